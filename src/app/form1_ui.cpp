#include "form1_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "failure_list_model.h"
#include "form1_makers.h"
#include "lnchart.h"
#include "numbers.h"
#include "probability_bar.h"
#include "wrap_button.h"

namespace relan {

void Form1Ui::SetupUi(QMainWindow* window, FailureListModel* problems) {
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("Form1Client"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(4);

    auto* top = new QWidget(central);
    top->setObjectName(QStringLiteral("TopArea"));
    BuildTopArea(top);
    outer->addWidget(top);

    // Upper band: the fleet and warranty figures, the fitting options, the chart.
    auto* upper = new QSplitter(Qt::Horizontal);
    upper->setObjectName(QStringLiteral("UpperSplitter"));
    upper->setChildrenCollapsible(false);
    upper->addWidget(Scrolled(BuildPanel1(window)));

    FitPages = new QTabWidget;
    FitPages->setObjectName(QStringLiteral("PageControl"));
    FitPages->setUsesScrollButtons(true);
    FitPages->setElideMode(Qt::ElideNone);
    FitPages->setStyleSheet(
        QStringLiteral("QTabWidget#PageControl::pane { border: 1px solid palette(mid); top: -1px; }"
                       "QTabBar::tab { border: 1px solid palette(dark); border-radius: 3px;"
                       " background: palette(button); padding: 4px 8px; margin: 1px 3px 3px 0px; }"
                       "QTabBar::tab:selected { background: palette(light); border-color: palette(shadow);"
                       " }"));
    MainFitPage = BuildTabSheet1(window);
    GeneticPage = BuildTabSheet2(window);
    FitPages->addTab(Scrolled(MainFitPage), tr("1. Основной подбор параметров распределения"));
    FitPages->addTab(Scrolled(GeneticPage), tr("2. Генетический алгоритм"));
    upper->addWidget(FitPages);

    AccumulationChart = new LnChart(false);
    AccumulationChart->setMinimumSize(280, 220);
    ExpandChartButton = new QPushButton(QStringLiteral("Expand"), AccumulationChart);
    ExpandChartButton->setObjectName(QStringLiteral("Button2"));
    ExpandChartButton->adjustSize();
    QObject::connect(AccumulationChart, &LnChart::Resized, AccumulationChart, [this] { PlaceExpandButton(); });
    upper->addWidget(AccumulationChart);
    upper->setStretchFactor(0, 0);
    upper->setStretchFactor(1, 0);
    upper->setStretchFactor(2, 1);

    // Lower band: the progress log and the failure list.
    auto* lower = new QSplitter(Qt::Horizontal);
    lower->setObjectName(QStringLiteral("LowerSplitter"));
    lower->setChildrenCollapsible(false);
    ProgressMemo = new QPlainTextEdit;
    ProgressMemo->setObjectName(QStringLiteral("Memo2"));
    // Long lines wrap at the right edge instead of being cut there.
    ProgressMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ProgressMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ProgressMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ProgressMemo->setPlainText(tr("Ход решения"));
    ProgressMemo->setMinimumWidth(200);
    lower->addWidget(ProgressMemo);

    lower->addWidget(BuildFailureList(problems));
    lower->setStretchFactor(0, 0);
    lower->setStretchFactor(1, 1);

    auto* body = new QSplitter(Qt::Vertical, central);
    body->setObjectName(QStringLiteral("BodySplitter"));
    body->setChildrenCollapsible(false);
    body->addWidget(upper);
    body->addWidget(lower);
    body->setStretchFactor(0, 3);
    body->setStretchFactor(1, 2);
    outer->addWidget(body, 1);

    window->setCentralWidget(central);

    UpperSplitter = upper;
    LowerSplitter = lower;
    BodySplitter = body;
}

QTableView* Form1Ui::BuildFailureList(FailureListModel* problems) {
    FailureGrid = new QTableView;
    FailureGrid->setModel(problems);
    FailureGrid->setObjectName(QStringLiteral("Problems_Grid"));
    FailureGrid->setToolTip(tr("Данные из файла об отказах изделий"));
    FailureGrid->verticalHeader()->hide();
    FailureGrid->verticalHeader()->setDefaultSectionSize(FailureGrid->fontMetrics().height() + 6);
    FailureGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FailureGrid->horizontalHeader()->setHighlightSections(false);
    FailureGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FailureGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: palette(tool-tip-base); color: "
                       "palette(tool-tip-text); border: 0px; border-right: 1px solid palette(mid);"
                       " border-bottom: 1px solid palette(mid); padding: 2px 4px; }"));
    for (int c = 0; c < FailureListModel::kColumns; ++c) FailureGrid->setColumnWidth(c, 64);
    FailureGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    return FailureGrid;
}

void Form1Ui::BuildTopArea(QWidget* host) {
    auto* g = new QGridLayout(host);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);

    DataTitleLabel = MakeLabel(host, "Label10", QString());
    QFont big = DataTitleLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    DataTitleLabel->setFont(big);
    DataTitleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DataTitleLabel->setMinimumHeight(QFontMetrics(big).height());

    WarrantyTitleLabel = MakeLabel(host, "Label15", QString(), true);
    WarrantyTitleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    DataFileLabel = MakeLabel(host, "Label1", tr("Файл исходных данных:"));
    // Empty until a file has been loaded: it names the file whose data are shown.
    FilePath = MakeEdit(host, "FilePath");
    FilePath->setPlaceholderText(tr("выберите файл кнопкой «Путь»"));
    DataFileLabel->setBuddy(FilePath);
    OpenFileStart = new QPushButton(host->style()->standardIcon(QStyle::SP_DialogOpenButton), tr("Путь"), host);
    OpenFileStart->setObjectName(QStringLiteral("OpenFileStart"));
    OpenFileStart->setToolTip(
        tr("Файл содержит строки комментария, среднего времени окончания гарантии, СКО гарантии, "
           "парка, числа всех отказов и массив времен отказов"));
    OpenFileStart->setDefault(true);
    OpenFileStart->setMinimumWidth(90);

    g->addWidget(DataTitleLabel, 0, 0, 1, 3);
    g->addWidget(WarrantyTitleLabel, 1, 0, 1, 3);
    g->addWidget(DataFileLabel, 2, 0);
    g->addWidget(FilePath, 2, 1);
    g->addWidget(OpenFileStart, 2, 2);
    g->setColumnStretch(1, 1);
}

QWidget* Form1Ui::BuildPanel1(const QMainWindow* window) {
    FiguresPanel = new QFrame;
    FiguresPanel->setObjectName(QStringLiteral("Panel1"));
    FiguresPanel->setFrameShape(QFrame::StyledPanel);
    FiguresPanel->setFrameShadow(QFrame::Raised);
    auto* g = new QGridLayout(FiguresPanel);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(3);
    const int fieldWidth = window->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 12;

    int row = 0;
    auto addRow = [&](QLabel* label, QWidget* field) {
        label->setWordWrap(true);
        g->addWidget(label, row, 0);
        field->setFixedWidth(fieldWidth);
        g->addWidget(field, row, 1, Qt::AlignTop);
        ++row;
    };
    QLabel* l = nullptr;

    FleetSizeLabel = MakeLabel(FiguresPanel, "Label2", tr("Среднее количество объектов в гарантийный период"));
    // The fleet size and the failure count come from the data file: every figure is
    // computed from the file's, so the fields only show them.
    FleetSizeEdit = MakeEdit(FiguresPanel, "meKolAll");
    FleetSizeEdit->setReadOnly(true);
    FleetSizeEdit->setToolTip(tr("Из файла данных"));
    FleetSizeLabel->setBuddy(FleetSizeEdit);
    addRow(FleetSizeLabel, FleetSizeEdit);
    IndependentFailuresLabel =
        MakeLabel(FiguresPanel, "Label3", tr("Количество независимых отказов 2-3 групп сложности"));
    IndependentFailuresEdit = MakeEdit(FiguresPanel, "meKolOtk");
    IndependentFailuresEdit->setReadOnly(true);
    IndependentFailuresEdit->setToolTip(tr("Из файла данных"));
    IndependentFailuresLabel->setBuddy(IndependentFailuresEdit);
    addRow(IndependentFailuresLabel, IndependentFailuresEdit);
    SredGarEdit = MakeLabeledEdit(FiguresPanel, "meSred", tr(" Среднее время гарантии"), QString(), &l);
    l->setToolTip(tr("Среднее время наблюдений"));
    addRow(l, SredGarEdit);
    SkoGarEdit = MakeLabeledEdit(FiguresPanel, "meSKO", tr(" СКО времени гарантии"), QString(), &l);
    addRow(l, SkoGarEdit);
    PeriodEdit =
        MakeLabeledEdit(FiguresPanel, "LabeledEdit2", tr(" Расчетный период учета отказов"), QString(), &l);
    l->setToolTip(tr("Среднее время наблюдений"));
    // The period is kept with the run but enters no figure: shown, not edited.
    PeriodEdit->setReadOnly(true);
    PeriodEdit->setToolTip(tr("Из файла данных (среднее время гарантии); в расчете не используется"));
    addRow(l, PeriodEdit);
    BurnInEdit = MakeLabeledEdit(FiguresPanel, "LabeledEdit3", tr(" Расч. время приработки"),
                                 QString::fromLatin1(rel::defaults::kBurnInText), &l);
    addRow(l, BurnInEdit);

    auto* line = new QFrame(FiguresPanel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    g->addWidget(line, row++, 0, 1, 2);

    WarrantyFileLabel = MakeLabel(FiguresPanel, "Label9", tr("Файл данных времен окончания гарантии"), true);
    g->addWidget(WarrantyFileLabel, row++, 0, 1, 2);
    WarrantyFileButton = new QToolButton(FiguresPanel);
    WarrantyFileButton->setObjectName(QStringLiteral("SpeedButton1"));
    WarrantyFileButton->setText(QStringLiteral("File"));
    WarrantyFileButton->setAutoRaise(false);
    WarrantyFileButton->setMinimumWidth(60);
    WarrantyPathEdit = MakeEdit(FiguresPanel, "Edit4", QStringLiteral("c:\\"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(WarrantyFileButton);
    fileRow->addWidget(WarrantyPathEdit, 1);
    g->addLayout(fileRow, row++, 0, 1, 2);

    WarrantyResultLabel =
        MakeLabel(FiguresPanel, "Label14", tr("Результат расчета массива времен окончания гарантии"), true);
    QFont bold = WarrantyResultLabel->font();
    bold.setBold(true);
    WarrantyResultLabel->setFont(bold);
    g->addWidget(WarrantyResultLabel, row++, 0, 1, 2);
    ListCountLabel = MakeLabel(FiguresPanel, "Label11", tr("Количество объектов анализа"));
    ListCountEdit = MakeEdit(FiguresPanel, "MaskEdit1");
    ListCountLabel->setBuddy(ListCountEdit);
    addRow(ListCountLabel, ListCountEdit);
    ListMeanLabel = MakeLabel(FiguresPanel, "Label12", tr("Среднее время гарантии, ч."));
    ListMeanEdit = MakeEdit(FiguresPanel, "MaskEditSrednee");
    ListMeanLabel->setBuddy(ListMeanEdit);
    addRow(ListMeanLabel, ListMeanEdit);
    ListSdLabel = MakeLabel(FiguresPanel, "Label13", tr("СКО времени гарантии, ч."));
    ListSdEdit = MakeEdit(FiguresPanel, "MaskEditSKO");
    ListSdLabel->setBuddy(ListSdEdit);
    addRow(ListSdLabel, ListSdEdit);

    auto* line2 = new QFrame(FiguresPanel);
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    g->addWidget(line2, row++, 0, 1, 2);
    AgesLabel = MakeLabel(FiguresPanel, "AgesLabel", tr("Файл наработок парка"), true);
    AgesLabel->setToolTip(
        tr("Парк в эксплуатации: наработка каждого изделия сейчас, окончание его гарантии и "
           "наработка в месяц, если известны"));
    g->addWidget(AgesLabel, row++, 0, 1, 2);
    AgesButton = new QToolButton(FiguresPanel);
    AgesButton->setObjectName(QStringLiteral("AgesButton"));
    AgesButton->setText(tr("Файл…"));
    AgesButton->setAutoRaise(false);
    AgesButton->setMinimumWidth(60);
    AgesPath = MakeEdit(FiguresPanel, "AgesPath");
    AgesPath->setReadOnly(true);
    auto* agesRow = new QHBoxLayout;
    agesRow->addWidget(AgesButton);
    agesRow->addWidget(AgesPath, 1);
    g->addLayout(agesRow, row++, 0, 1, 2);
    AgesInfo = MakeLabel(FiguresPanel, "AgesInfo", QString(), true);
    AgesInfo->setWordWrap(true);
    g->addWidget(AgesInfo, row++, 0, 1, 2);
    QLabel* usage = MakeLabel(FiguresPanel, "UsageLabel", tr("Наработка в месяц, ч (для изделий без своей)"));
    UsageEdit = MakeEdit(FiguresPanel, "UsageEdit");
    UsageEdit->setToolTip(tr("Пусто — берется из файла наработок"));
    usage->setBuddy(UsageEdit);
    addRow(usage, UsageEdit);
    QLabel* horizon = MakeLabel(FiguresPanel, "HorizonLabel", tr("Месяцев прогноза"));
    HorizonEdit = MakeEdit(FiguresPanel, "HorizonEdit", QStringLiteral("12"));
    horizon->setBuddy(HorizonEdit);
    addRow(horizon, HorizonEdit);

    g->setColumnStretch(0, 1);
    g->setRowStretch(row, 1);
    return FiguresPanel;
}

void Form1Ui::ArrangeBands() {
    // The figures and the options at their natural widths, the chart takes the
    // rest; the upper band as high as its fields need, the failure list the rest.
    const int width = UpperSplitter->width();
    const int w1 = std::clamp(width / 4, 300, 420);
    const int w2 =
        std::max({MainFitPage->minimumSizeHint().width() + 24, GeneticPage->minimumSizeHint().width() + 24,
                  FitPages->tabBar()->sizeHint().width() + 8});
    UpperSplitter->setSizes({w1, w2, std::max(280, width - w1 - w2)});
    LowerSplitter->setSizes({w1, std::max(300, width - w1)});
    const int height = BodySplitter->height();
    const int need = std::max({FiguresPanel->sizeHint().height(),
                               MainFitPage->sizeHint().height() + FitPages->tabBar()->sizeHint().height() + 12,
                               GeneticPage->sizeHint().height() + FitPages->tabBar()->sizeHint().height() + 12});
    const int up = std::clamp(need + 6, height / 2, height * 3 / 5);
    BodySplitter->setSizes({up, std::max(150, height - up)});
}

void Form1Ui::PlaceExpandButton() {
    ExpandChartButton->adjustSize();
    ExpandChartButton->move(AccumulationChart->width() - ExpandChartButton->width() - 6, 6);
    ExpandChartButton->raise();
}

}  // namespace relan
