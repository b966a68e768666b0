// The calculation run behind "Расчет": take the run parameters, rebuild the
// histogram, run each ticked fit in the order 1.1, 1.2, 2 and complete each fitted
// model with its indicators and its confidence line. The window and the command
// lines both call it; the window reads its fields into RunParams first (and runs its
// pre-run check), and shows the results afterwards.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state.h"
#include "fit/defaults.h"
#include "fit/fit_clock.h"
#include "fit/fits.h"
#include "fit/ml_fit.h"
#include "fit/settings.h"

namespace rel {

struct RunParams {
    double SredGar = 0.0;                // mean warranty end time, h
    double SKOGar = 0.0;                 // its standard deviation, h
    double PeriodUchet = 0.0;            // accounting period (stored only)
    double TPrirab = defaults::kBurnIn;  // burn-in time, h
    bool FitSred = false;                // fit the mean warranty end time too
    bool FitSKO = false;                 // fit its standard deviation too
    // A fleet in service: hours per month of the products whose ages line gives none
    // (NaN: not given) and the months of the forecast.
    double UsageMonth = std::numeric_limits<double>::quiet_NaN();
    int Horizon = 12;
    // The methods to fit, by id ("1.1", "1.2", "2", "3"); they run in the table's run
    // order whatever the order here.
    std::vector<std::string> methods{"1.1"};
    // The step-reduction coefficients of models 1.1, 1.2 and 2, checked as their fit
    // starts (the fits before a refused one keep what they fitted).
    StepCoefficient StepCoef11 = StepCoefficient::Default(defaults::kStepCoef11);
    StepCoefficient StepCoef12 = StepCoefficient::Default(defaults::kStepCoef12);
    StepCoefficient StepCoef2 = StepCoefficient::Default(defaults::kStepCoef2);
    int item = kItemStandard;  // deviation form of the Pearson criterion
    char decimalSep = '.';
    FitClock clock;
    // Model 3: bootstrap replicates of its goodness of fit (0: none) and their seed;
    // a request to end the run early (polled between the bootstrap's replicates).
    int mlBootstrap = defaults::kBootstrap;
    std::uint64_t mlSeed = defaults::kSeed;
    // Model 3 per cause: fit causes with fewer than kMlCauseMinFailures failures too.
    bool mlAllCauses = false;
    // Model 3's time laws: the law of its forecast, or the one of lowest AIC.
    MlLaw mlLaw = MlLaw::Weibull;
    bool mlLawAuto = false;
    std::function<bool()> cancelled;
    // Model 3's own threads (its bootstrap, its causes, its time laws); 0: the machine's
    // cores. A front end that runs several analyses side by side gives each its share.
    int mlThreads = 0;
    // Model 3's parts beyond the pooled fit: the fit per cause, and the time laws compared
    // (the forecast of a fleet in service by another law than Weibull's needs them). A
    // front end that shows neither may leave them out; the pooled figures stay the same.
    bool mlByCause = true;
    bool mlCompareLaws = true;
    // "Стоп": model 3's bootstrap ends early with the replicates done (polled during it).
    std::function<bool()> mlStopBootstrap;
    // Model 3's steps done of its total (the fit, each interval, each bootstrap
    // replicate), called on the run's thread; may be empty.
    std::function<void(int done, int total)> mlProgress;

    bool Runs(std::string_view id) const;

    // One setting against its rule: the burn-in time within kBurnInRange, the hours
    // per month not given or above 0 up to 744, the forecast's months 1 to
    // kMlMaxHorizon, the deviation form 0 to 2, the bootstrap 0 to kMaxBootstrap, a
    // step coefficient a finite number of at least 1.
    std::optional<SettingError> Check(RunField f) const;
    // The first figure a run cannot take, in the order above: what a front end checks
    // once it has filled the settings, before it starts the run. The step
    // coefficients are not among them: each is checked as its fit starts, so that the
    // fits before a refused one keep what they fitted.
    std::optional<SettingError> Validate() const;
    // The step coefficient a field names, nullptr for a field that is none.
    const StepCoefficient* Coefficient(RunField f) const;
};

// Receives each memo line as soon as it is written.
using MemoSink = std::function<void(const Message&)>;

class MethodTable;

// Why a run stopped before its end.
enum class RunStop {
    None,
    Setting,                // a step coefficient refused as its fit started (`refused`)
    NoFailures,             // a fit asked for, but the histogram has no interval
    NoIndependentFailures,  // a fit asked for, but every failure is a reject
    FitRefused,             // a fit refused its data (its own reason in `error`)
    Internal,               // an internal error (a reversed interval)
};

struct RunResult {
    bool ok = true;
    RunStop stop = RunStop::None;
    // The stop in the memo's words (Russian), as relan-cli prints it, and the same as a
    // message of the table, which a front end in another language words (the window
    // words a refused setting from `stop` and `refused`, with its own field names).
    std::string error;
    Message stopMessage;
    bool internal = false;                // an internal error stopped it (a reversed interval)
    std::optional<SettingError> refused;  // RunStop::Setting: the coefficient and why
    std::vector<Message> memo;            // every line written, in order
    // What each fit that ran reported, in the order they ran (a refused fit last).
    std::vector<FitReport> fits;
    std::optional<MlResult> ml;  // model 3: estimates, intervals, verdict (taken from its report)

    // The report of the method of that id, nullptr when it did not run.
    const FitReport* Report(std::string_view id) const;
};

// The model record of a model-3 fit: its parameters, its interval values over the
// histogram (with its own warranty figures), its indicators.
void StoreML(const AnalysisState& st, const MlResult& r, Mod_Weib& M);

// Runs the calculation on st: each method of `methods` that p asks for, in run order,
// its record and fitted warranty figures stored as its fit returns. A coefficient text that is not a number, or a
// value below 1, stops the run before that fit with a message naming the box and its text; models fitted before
// keep their new values. A run with a fit ticked but no histogram interval or no independent failure fits nothing
// and says so.
RunResult CalculationRun(AnalysisState& st, const RunParams& p, const MemoSink& sink = {});
RunResult CalculationRun(AnalysisState& st, const RunParams& p, const MemoSink& sink, const MethodTable& methods);

}  // namespace rel
