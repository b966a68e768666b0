// The runs of the main window: "Расчет" and the genetic optimiser started through
// the run controller, what they report shown as it comes, and their ends.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "analysis/gen_run.h"
#include "dialogs.h"
#include "form1.h"
#include "core_words.h"
#include "language.h"
#include "form5.h"
#include "numbers.h"
#include "results/out_results.h"
#include "stats/criteria.h"
#include "startup.h"
#include "stats/distrib.h"
#include "text/format.h"
#include "wrap_button.h"

namespace relan {

void TForm1::ConnectRuns() {
    connect(&runs_, &RunController::MemoLine, this, &TForm1::MemoLine);
    // The counter has its own label: "Число поколений" is the user's setting.
    connect(&runs_, &RunController::CounterText, GenCounter,
            [this](const QString& text) { GenCounter->setText(tr("Записано лучших: ") + text); });
    connect(&runs_, &RunController::CrossoverMoved, this, [this](int pos) { ShowScheduled(CrossoverBar, pos); });
    connect(&runs_, &RunController::MutationMoved, this, [this](int pos) { ShowScheduled(MutationBar, pos); });
    connect(&runs_, &RunController::ProgressMoved, GenProgressBar, &QProgressBar::setValue);
    // Model 3 says how far it is: the busy bar becomes a measured one.
    connect(&runs_, &RunController::ModelStepMoved, this, [this](int permille) {
        CalcProgressBar->setRange(0, 1000);
        CalcProgressBar->setValue(permille);
    });
    connect(StopCalcBtn, &QPushButton::clicked, this, [this] {
        if (runs_.Current() == RunController::Kind::Calculation) runs_.RequestStop();
    });
    connect(&runs_, &RunController::CalculationDone, this, &TForm1::CalculationEnded);
    connect(&runs_, &RunController::OptimiserDone, this, &TForm1::OptimiserEnded);
    // The optimiser reads the bars and the copy count once per generation from
    // the values kept here; a bar moved by anyone but the schedule counts as the
    // user's move.
    connect(CrossoverBar, &QSlider::valueChanged, this, [this](int pos) {
        if (!showingSchedule_) runs_.SetCrossoverPercent(pos);
    });
    connect(MutationBar, &QSlider::valueChanged, this, [this](int pos) {
        if (!showingSchedule_) runs_.SetMutationPercent(pos);
    });
    connect(CopyCountEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { runs_.SetCopyCountText(text); });
}

void TForm1::ShowScheduled(QSlider* bar, int position) {
    showingSchedule_ = true;
    bar->setValue(position);
    showingSchedule_ = false;
}

bool TForm1::GenRunning() const { return runs_.Current() == RunController::Kind::Optimiser; }

void TForm1::SetRunInProgress(bool running) {
    const bool enabled = !running;
    // The run works on its own copy of the analysis: these are disabled for sense,
    // not for safety — a new file, other settings or another run would be a second
    // analysis started before the first has shown its results.
    QWidget* const inputs[] = {
        OpenFileStart,  FilePath,          WarrantyFileButton, bbRaschet,      ToolBRunGenOptim, SredGarEdit,
        SkoGarEdit,     PeriodEdit,        BurnInEdit,         StepCoef11Edit, StepCoef12Edit,   StepCoef2Edit,
        SpirSpusk,      BoxNewton,         BoxSmirnow,         BoxML,          Sred_flag,        SKO_Flag,
        DeviationGroup, ExpandChartButton, AgesButton,         UsageEdit,      HorizonEdit};
    for (QWidget* w : inputs) w->setEnabled(enabled);
    EnableMenuForRun(running);
}

void TForm1::ShowResults(const rel::ResultsContent& content) {
    for (const rel::Message& note : content.Messages) MemoLine(Worded(note));
    lastResults_ = content;
    actShowResults_->setEnabled(Form5 != nullptr);
    actSaveReport_->setEnabled(Form5 != nullptr);
    if (Form5) {
        Form5->SetReportSettings(HeaderSettings(content.Reported.TPrirab));
        Form5->ShowResults(content);
    }
}

ReportSettings TForm1::HeaderSettings(double burnIn) const {
    ReportSettings s;
    s.dataFile = loadedData_;
    s.warrantyFile = loadedWarranty_;
    s.agesFile = loadedAges_;
    // The models whose results the page shows, as their boxes name them.
    if (St.ModSpir.Executed) s.models << QStringLiteral("1.1");
    if (St.ModNewton.Executed) s.models << QStringLiteral("1.2");
    if (St.ModSmirn.Executed) s.models << QStringLiteral("2");
    if (St.ModML.Executed) s.models << QStringLiteral("3");
    if (St.ModGen.Executed) s.models << QCoreApplication::translate("relan::ReportHeader", kHeaderModelGen);
    if (St.ModSpir.Executed || St.ModNewton.Executed) s.item = lastItem_;
    s.burnIn = burnIn;
    s.fitSred = lastFitSred_;
    s.fitSKO = lastFitSKO_;
    s.virtualClock = runs_.Clock.evaluationsPerSecond;
    if (St.ModGen.Executed && genBase_.seed) s.seed = *genBase_.seed;
    if (St.ModML.Executed && lastML_) s.bootstrap = kMlBootstrap;
    return s;
}

void TForm1::ShowCalculationProgress(bool running) {
    if (running) {
        calcClock_.start();
        CalcProgressBar->setRange(0, 0);  // busy until model 3 says how far it is
        StopCalcBtn->setEnabled(true);
        ShowElapsed();
        elapsedTimer_->start();
    } else {
        elapsedTimer_->stop();
        StopCalcBtn->setEnabled(false);
        if (calcClock_.isValid()) ShowElapsed();
        CalcProgressBar->setRange(0, 1);
        CalcProgressBar->setValue(0);
    }
}

void TForm1::ShowElapsed() {
    const std::int64_t seconds = calcClock_.isValid() ? calcClock_.elapsed() / 1000 : 0;
    LabelElapsed->setText(QString::fromStdString(rel::LongTimeText(seconds)) + tr(" (ч:мин:с)"));
}

// ---- "Расчет" ----

void TForm1::bbRaschetClick() {
    if (runs_.Running()) return;  // one run at a time; the button is disabled meanwhile
    if (!DataReady()) return;
    if (!ReadRunParams()) return;
    if (!CheckDataPath()) return;

    rel::RunParams p;
    p.SredGar = St.SredGar;
    p.SKOGar = St.SKOGar;
    p.PeriodUchet = St.PeriodUchet;
    p.TPrirab = St.TPrirab;
    p.FitSKO = SKO_Flag->isChecked();
    p.FitSred = Sred_flag->isChecked();
    // A fleet in service: the forecast's hours per month (empty: the ages file's) and months.
    if (!ReadForecastSettings(p)) return;
    // The methods whose check boxes are ticked.
    p.methods.clear();
    for (const rel::FitMethod& m : rel::MethodTable::Standard()) {
        const auto* box = m.checkBox ? findChild<QCheckBox*>(QString::fromLatin1(m.checkBox)) : nullptr;
        if (box && box->isChecked()) p.methods.push_back(m.id);
    }
    p.mlBootstrap = kMlBootstrap;
    p.mlSeed = 1;
    const int item = RadioGroup1ItemIndex();
    p.item = item >= 0 ? item : rel::kItemStandard;
    p.decimalSep = DecimalSep();
    // The coefficients read with the locale's separator (the user may have typed
    // either); the run checks each as its fit starts.
    p.StepCoef11 = rel::StepCoefficient::Read(LocaleNumberText(StepCoef11Edit->text()), p.decimalSep);
    p.StepCoef12 = rel::StepCoefficient::Read(LocaleNumberText(StepCoef12Edit->text()), p.decimalSep);
    p.StepCoef2 = rel::StepCoefficient::Read(LocaleNumberText(StepCoef2Edit->text()), p.decimalSep);
    lastItem_ = p.item;
    lastFitSred_ = p.FitSred;
    lastFitSKO_ = p.FitSKO;

    // The fits take seconds: they run off this thread, on a copy of the analysis,
    // while the window keeps drawing, with the inputs that would start another
    // analysis disabled and the hourglass shown. Their memo lines arrive as they are
    // written.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetRunInProgress(true);
    ShowCalculationProgress(true);
    // The results read the burn-in field as it stands now: it stays disabled until the
    // run has ended.
    runs_.StartCalculation(St, p, LocaleNumberText(BurnInEdit->text()), lastML_, CurrentResultsWords());
}

void TForm1::CalculationEnded(const rel::AnalysisResult& analysis) {
    const rel::RunResult& r = analysis.run.calc;
    // The run's state, with its fitted records as the results report them, is the
    // window's now.
    St = analysis.state;
    ShowCalculationProgress(false);
    // Model 3's record holds this fit now: its intervals are kept with it.
    if (r.ml && r.ml->ok && St.ModML.Executed) lastML_ = r.ml;
    // The window closing during the run shows nothing more.
    const bool show = !runs_.Closing();
    if (r.ok && show && analysis.run.results) ShowResults(*analysis.run.results);
    QApplication::restoreOverrideCursor();
    SetRunInProgress(false);
    if (!show) return;
    if (r.internal) {
        ShowInternalError(*env_.dialogs, this);
        return;
    }
    if (!r.ok) {
        // A coefficient that is not a usable number, or data without a failure to
        // fit: the models completed before keep their values.
        if (r.refused) {
            const CoefficientBox box = CoefficientBoxOf(r.refused->field);
            if (box.edit) {
                box.edit->setFocus();
                box.edit->selectAll();
            }
        }
        WordedError(RunStopText(r));
        return;
    }
    QApplication::beep();
}

TForm1::CoefficientBox TForm1::CoefficientBoxOf(rel::RunField field) const {
    switch (field) {
        case rel::RunField::StepCoef11:
            return {StepCoef11Label, StepCoef11Edit};
        case rel::RunField::StepCoef12:
            return {StepCoef12Label, StepCoef12Edit};
        case rel::RunField::StepCoef2:
            return {StepCoef2Label, StepCoef2Edit};
        default:
            return {};
    }
}

QString TForm1::RunStopText(const rel::RunResult& r) const {
    switch (r.stop) {
        case rel::RunStop::Setting: {
            const QString why = r.refused->fault == rel::SettingFault::NotANumber ? tr("не является числом")
                                : r.refused->fault == rel::SettingFault::NotFinite
                                    ? tr("не является конечным числом")
                                    : tr("меньше 1 - шаг поиска рос бы вместо уменьшения");
            const QLabel* label = CoefficientBoxOf(r.refused->field).label;
            return tr("%1: \"%2\" %3. Расчет остановлен.")
                .arg(label ? label->text() : QString(), QString::fromStdString(r.refused->text), why);
        }
        case rel::RunStop::NoFailures:
            return tr("Гистограмма отказов пуста: в данных нет отказов. Модели не рассчитаны.");
        case rel::RunStop::NoIndependentFailures:
            return tr("В данных нет независимых отказов (все отказы - брак). Модели не рассчитаны.");
        default:
            // A fit's own reason for refusing the data.
            return Worded(r.stopMessage);
    }
}

// ---- The genetic optimiser ----

void TForm1::ToolBRunGenOptimClick() {
    if (runs_.Running()) return;  // one run at a time
    // 1-2. Run parameters as the calculation run takes them, the pre-run check.
    if (!DataReady()) return;
    if (!ReadRunParams()) return;
    if (!CheckDataPath()) return;

    // 3-8. Population size, generation count and precision (a setting the
    // optimiser cannot run with is refused with its reason), the fit flags, the
    // histogram and the per-interval arrays of ModGen.
    rel::GenOptions o = genBase_;
    o.decimalSep = DecimalSep();
    if (const auto refused = rel::StartGenRun(
            St, PopulationEdit->text().toStdString(), GenerationsEdit->text().toStdString(),
            LocaleNumberText(PrecisionEdit->text()), Sred_flag->isChecked(), SKO_Flag->isChecked(), o)) {
        if (refused->setting)
            Error(GenSettingWords(*refused->setting, o.decimalSep));
        else if (refused->stop == rel::RunStop::NoFailures)
            Message(tr("Гистограмма отказов пуста: в данных нет отказов. Подбор не запущен."));
        else
            Message(tr("В данных нет независимых отказов (все отказы - брак). Подбор не запущен."));
        return;
    }

    // 9. The optimiser's run, from the bars and the copy count as they stand.
    lastFitSred_ = Sred_flag->isChecked();
    lastFitSKO_ = SKO_Flag->isChecked();
    GenCounter->clear();
    runs_.StartOptimiser(St, o, CrossoverBar->value(), MutationBar->value(), CopyCountEdit->text());
    SetRunInProgress(true);
    ToolBRunGenOptim->setEnabled(false);
    PopulationEdit->setEnabled(false);
}

QString TForm1::GenSettingWords(const rel::GenSettingError& e, char decimalSep) {
    using E = rel::GenSettingError;
    const bool population = e.field == E::Population;
    const QString text = QString::fromStdString(e.text);
    switch (e.fault) {
        case E::NotAWholeNumber:
            return population ? tr("Размер популяции: \"%1\" не является целым числом").arg(text)
                              : tr("Число поколений: \"%1\" не является целым числом").arg(text);
        case E::NotANumber:
            return tr("Точность подбора: \"%1\" не является числом").arg(text);
        case E::TooSmall:
            return (population
                        ? tr("Размер популяции должен быть не меньше %1 (задано %2)").arg(rel::kMinPopulation)
                        : tr("Число поколений должно быть не меньше %1 (задано %2)").arg(rel::kMinGenerations))
                .arg(e.count);
        case E::TooLarge:
            return population ? tr("Размер популяции должен быть не больше %1 (задано %2)")
                                    .arg(rel::kMaxPopulation)
                                    .arg(e.count)
                              : tr("Число поколений должно быть от %1 до %2 (задано %3)")
                                    .arg(rel::kMinGenerations)
                                    .arg(rel::kMaxGenerations)
                                    .arg(e.count);
        case E::OutOfRange:
            return tr("Точность подбора %1 вне допустимых пределов: 1/точность, округленная до целого, должна "
                      "быть "
                      "от 1 до 2147483647")
                .arg(QString::fromStdString(rel::FormatGeneral(e.precision, decimalSep)));
    }
    return {};
}

void TForm1::StopBtnClick() { runs_.RequestStop(); }

void TForm1::btnCopyBestClick() { runs_.RequestCopyBest(); }

void TForm1::OptimiserEnded(const rel::GenOutcome& outcome, bool resultsDue, const rel::AnalysisState& state) {
    genOutcome_ = outcome;
    if (resultsDue) {
        // The run completed its model (and the window is not closing): the analysis
        // with its results is the window's now.
        const rel::MlResult* ml = lastML_ && state.ModML.Executed ? &*lastML_ : nullptr;
        const rel::AnalysisResult analysis =
            rel::ResultsOf(state, LocaleNumberText(BurnInEdit->text()), DecimalSep(), ml, CurrentResultsWords());
        St = analysis.state;
        ShowResults(*analysis.run.results);
    } else {
        St = state;
    }
    SetRunInProgress(false);
    ToolBRunGenOptim->setEnabled(true);
    PopulationEdit->setEnabled(true);
    if (genOutcome_.internal)
        ShowInternalError(*env_.dialogs, this);
    else if (genOutcome_.end == rel::GenEnd::NotStarted && !genOutcome_.refusal.empty())
        WordedError(Worded(genOutcome_.refusal));
}

}  // namespace relan
