// The controls of the main window under their component names, and the builder
// that makes them and lays them out (top area, the panel of fleet and warranty
// figures, the two option pages, the chart, the progress log and the failure list).
// The window inherits them privately: they are its own, no one else's.
#pragma once

#include <QCoreApplication>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;
class QTabWidget;
class QToolButton;
class QWidget;

namespace relan {

class FailureListModel;
class LnChart;
class WrapButton;

struct Form1Ui {
    // The main window's texts are translated under the window's own name.
    Q_DECLARE_TR_FUNCTIONS(relan::TForm1)

public:
    // Makes every control as a child of `window` (its central widget), the failure
    // list over `problems`.
    void SetupUi(QMainWindow* window, FailureListModel* problems);
    // Gives the bands their first sizes once the window has its size: the figures
    // and the options at their natural widths, the chart the rest; the upper band
    // as high as its fields need, the failure list the rest.
    void ArrangeBands();
    // Keeps "Expand" in the upper right corner of the chart.
    void PlaceExpandButton();

    QLabel* DataTitleLabel = nullptr;
    QLabel* WarrantyTitleLabel = nullptr;
    QLabel* DataFileLabel = nullptr;
    QLineEdit* FilePath = nullptr;
    QPushButton* OpenFileStart = nullptr;

    QFrame* FiguresPanel = nullptr;
    QLabel* FleetSizeLabel = nullptr;
    QLineEdit* FleetSizeEdit = nullptr;
    QLabel* IndependentFailuresLabel = nullptr;
    QLineEdit* IndependentFailuresEdit = nullptr;
    QLineEdit* SredGarEdit = nullptr;
    QLineEdit* SkoGarEdit = nullptr;
    QLineEdit* PeriodEdit = nullptr;
    QLineEdit* BurnInEdit = nullptr;
    QLabel* WarrantyFileLabel = nullptr;
    QToolButton* WarrantyFileButton = nullptr;
    QLineEdit* WarrantyPathEdit = nullptr;
    QLabel* WarrantyResultLabel = nullptr;
    QLabel* ListCountLabel = nullptr;
    QLineEdit* ListCountEdit = nullptr;
    QLabel* ListMeanLabel = nullptr;
    QLineEdit* ListMeanEdit = nullptr;
    QLabel* ListSdLabel = nullptr;
    QLineEdit* ListSdEdit = nullptr;
    // A fleet in service: its ages file, what it holds, and the forecast's settings.
    QLabel* AgesLabel = nullptr;
    QToolButton* AgesButton = nullptr;
    QLineEdit* AgesPath = nullptr;
    QLabel* AgesInfo = nullptr;
    QLineEdit* UsageEdit = nullptr;
    QLineEdit* HorizonEdit = nullptr;

    QPlainTextEdit* ProgressMemo = nullptr;
    QTableView* FailureGrid = nullptr;
    LnChart* AccumulationChart = nullptr;
    QPushButton* ExpandChartButton = nullptr;

    QTabWidget* FitPages = nullptr;
    QWidget* MainFitPage = nullptr;
    QLabel* FitSettingsLabel = nullptr;
    QLabel* StepCoef11Label = nullptr;
    QLineEdit* StepCoef11Edit = nullptr;
    QLabel* StepCoef12Label = nullptr;
    QLineEdit* StepCoef12Edit = nullptr;
    QLabel* StepCoef2Label = nullptr;
    QLineEdit* StepCoef2Edit = nullptr;
    QPushButton* bbRaschet = nullptr;
    QCheckBox* SpirSpusk = nullptr;
    QCheckBox* BoxNewton = nullptr;
    QCheckBox* BoxSmirnow = nullptr;
    QCheckBox* BoxML = nullptr;
    QProgressBar* CalcProgressBar = nullptr;  // busy while "Расчет" runs
    QLabel* LabelElapsed = nullptr;           // the run's elapsed time beside it
    QPushButton* StopCalcBtn = nullptr;       // "Стоп": model 3's bootstrap ends with the replicates done
    QCheckBox* Sred_flag = nullptr;
    QCheckBox* SKO_Flag = nullptr;
    QGroupBox* DeviationGroup = nullptr;
    QButtonGroup* DeviationItems = nullptr;

    QWidget* GeneticPage = nullptr;
    QLabel* GeneticNoteLabel = nullptr;
    QLineEdit* PrecisionEdit = nullptr;
    QLineEdit* PopulationEdit = nullptr;
    QLineEdit* GenerationsEdit = nullptr;
    QLineEdit* CopyCountEdit = nullptr;
    QPushButton* btnCopyBest = nullptr;
    QLabel* CrossoverLabel = nullptr;
    QSlider* CrossoverBar = nullptr;
    QLabel* CrossoverValue = nullptr;  // the bar's probability, shown beside it
    QLabel* MutationValue = nullptr;
    QLabel* MutationLabel = nullptr;
    QSlider* MutationBar = nullptr;
    WrapButton* ToolBRunGenOptim = nullptr;
    QPushButton* StopBtn = nullptr;
    QLabel* GenProgressLabel = nullptr;
    QProgressBar* GenProgressBar = nullptr;
    QLabel* GenCounter = nullptr;  // the optimiser's count of recorded best members

    QSplitter* UpperSplitter = nullptr;
    QSplitter* LowerSplitter = nullptr;
    QSplitter* BodySplitter = nullptr;

private:
    void BuildTopArea(QWidget* host);
    QWidget* BuildPanel1(const QMainWindow* window);
    QWidget* BuildTabSheet1(const QMainWindow* window);
    QWidget* BuildTabSheet2(const QMainWindow* window);
    QTableView* BuildFailureList(FailureListModel* problems);
};

}  // namespace relan
