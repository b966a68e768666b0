// One analysis asked for from a command line (relan-cli fit, relan --report): the
// options as the user typed them, checked in one place, and the run they describe.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/gen_run.h"
#include "analysis/load.h"
#include "data/failure_file.h"
#include "fit/calc_run.h"
#include "fit/defaults.h"
#include "fit/methods.h"

namespace rel {

// The options' texts as given; an empty optional was not given.
struct FitRequest {
    std::string data;                            // failure data file
    std::string warranty;                        // warranty end-time file (empty: none)
    std::string ages;                            // the fleet's ages file (empty: none)
    std::optional<std::string> usage;            // hours per month of the fleet's products
    std::string horizon = "12";                  // months of the forecast
    bool skipBadRows = false;                    // load the good failure rows of a file with bad ones
    std::string models = defaults::kModelsText;  // from 1.1, 1.2, 2, 3 and gen, comma-separated
    bool fitSred = false, fitSKO = false;
    std::string burnIn = defaults::kBurnInText;  // h
    std::string item = "1";                      // deviation form of the Pearson criterion
    std::optional<std::string> stepCoef11, stepCoef12, stepCoef2;
    std::optional<std::string> virtualClock;
    bool decimalComma = false;  // texts written with a decimal comma
    // The optimiser's settings.
    std::string population = defaults::kPopulationText;
    std::optional<std::string> generations;  // default: as the load sets it
    std::string precision = defaults::kPrecision.Text('.');
    std::string copyCount = defaults::kCopyCountText;
    std::optional<std::string> seed;                   // the optimiser's and model 3's bootstrap
    std::string bootstrap = defaults::kBootstrapText;  // model 3: bootstrap replicates (0: none)
    bool allCauses = false;                            // model 3 per cause: fit causes with few failures too
    std::string law = "weibull";  // model 3's forecast law: weibull, lognormal, exponential, auto
};

// A refused option: which one, and why in the words shown to the user.
struct RequestError {
    std::string option;   // "--burn-in"
    std::string message;  // "--burn-in: \"abc\" не является числом"
    Message refusal;      // the same as a message of the table, for a front end to word
};

// The request checked: every option a number where it must be one. Nothing here
// depends on the input files.
struct FitPlan {
    std::string data, warranty, ages;
    BadRowPolicy badRows = BadRowPolicy::Refuse;
    // The run's settings as the options give them (the methods by id as --models names
    // them, each once, "gen" for the optimiser). The settings the loads decide (the
    // warranty figures, the accounting period, a step coefficient not given) are
    // filled by RunParamsAfterLoad.
    RunParams run;
    bool Has(std::string_view id) const { return run.Runs(id); }
    // The step coefficients given as options (the others are the load's texts).
    bool stepCoef11Given = false, stepCoef12Given = false, stepCoef2Given = false;
    GenTexts genTexts;  // precision with the run's separator; generations filled after the load
    bool generationsGiven = false;
};

// Highest rate of the virtual clock (criterion evaluations per second). Models 1.1
// and 1.2 evaluate their criterion over the histogram (at most 41 intervals), about a
// million times a second, and their time rules end them within about eleven virtual
// seconds: at this rate they end within two or three minutes whatever the fleet.
inline constexpr std::uint64_t kMaxVirtualClock = 10000000;

// Model 2 evaluates its criterion over every failure row and runs at least ten
// virtual seconds: the clock's rate times the failure rows may be at most this much.
// On 100,000 failures the highest rate is 2000, and model 2 ends within two minutes.
inline constexpr std::uint64_t kMaxVirtualClockWork = 200000000;

// Checks the request. `allowGen`: whether the optimiser may be asked for.
// Returns the plan, or the first refused option.
struct CheckedRequest {
    std::optional<FitPlan> plan;
    RequestError error;
};
// `methods`: the fitting methods --models may name.
CheckedRequest CheckFitRequest(const FitRequest& r, bool allowGen,
                               const MethodTable& methods = MethodTable::Standard());

// The virtual clock's rate against the loaded failures when model 2 is asked for:
// nothing when model 2 can end within minutes at that rate, otherwise the refusal of
// --virtual-clock naming the rate the file allows.
std::optional<RequestError> CheckClockForFailures(const FitPlan& plan, std::size_t failureRows);

// The run parameters as the window holds them after the loads: its warranty figures
// at the precision of the texts it shows, its defaults for the settings the plan
// leaves open (a step-reduction coefficient not given is the text the load writes).
RunParams RunParamsAfterLoad(const FitPlan& plan, const LoadedInputs& in, const AnalysisState& st);

// A number option: the point or the comma as decimal separator, a finite value
// within [lo, hi] (above lo when `aboveLo`). Nothing when the text is such a number;
// otherwise the refusal naming the option, the text and the range.
std::optional<RequestError> CheckNumberOption(const char* option, const std::string& text, double lo, double hi,
                                              bool aboveLo, const char* rangeText, double& value);

// A text of a number given on a command line with the point or the comma, written
// with the separator `sep` (as the window's box would hold it).
std::string WithSeparator(std::string text, char sep);

}  // namespace rel
