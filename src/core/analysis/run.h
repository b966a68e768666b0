// One analysis from the loaded inputs to the results, as a command line runs it:
// the calculation run of the chosen models (as "Расчет" does), then the optimiser
// when it is asked for (as its start button would after "Расчет"), then the results
// output as the window shows it at the end of the last run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/gen_run.h"
#include "analysis/load.h"
#include "analysis/request.h"
#include "fit/calc_run.h"
#include "results/out_results.h"

namespace rel {

struct AnalysisRun {
    RunParams params;
    bool calcRan = false;                   // the calculation run took place
    RunResult calc;                         // what it reported (ok when it did not run)
    std::optional<GenRunResult> gen;        // the optimiser's run, when asked for
    std::optional<ResultsContent> results;  // the results output, when the runs reach it
    std::vector<Message> memo;              // every progress line, in order
    // Why the analysis stopped before its results, empty when it did not: in Russian,
    // and the same as a message of the table.
    std::string error;
    Message refusal;
};

// One analysis as a value: the state after the run (the loaded data and the run's
// settings as given, the run's histogram, the model records as the results report
// them) and what the run reported.
struct AnalysisResult {
    AnalysisState state;
    AnalysisRun run;
};

// The whole analysis of the loaded state (taken by value: the caller's stays as it
// was unless it moves it in), as relan-cli fit, relan-cli batch, relan --report and
// the Python module run it. Progress lines go to `sink` as they come. `words`: the
// labels and titles of the results (Russian by default). `methods`: the fitting
// methods the plan's ids name.
AnalysisResult Analyse(AnalysisState loaded, const FitPlan& plan, const LoadedInputs& in,
                       const MemoSink& sink = {}, const ResultsWords& words = RussianWords(),
                       const MethodTable& methods = MethodTable::Standard());

// The calculation run of the settings' methods and, when it completes, its results, as
// the window's "Расчет" runs them on its own copy of the analysis. `burnInText`: the
// burn-in field as the results read it. `heldMl`: model 3's result that its record
// holds from an earlier run (this run's own when it fits model 3), null: none.
AnalysisResult Analyse(AnalysisState loaded, const RunParams& p, const std::string& burnInText,
                       const MlResult* heldMl, const MemoSink& sink = {},
                       const ResultsWords& words = RussianWords(),
                       const MethodTable& methods = MethodTable::Standard());

// The results of a fitted state, as a value: the state with the model records as the
// results report them, and the results output (burn-in from `burnInText`, `ml`: model
// 3's result when its record holds one). The window's optimiser ends with it.
AnalysisResult ResultsOf(AnalysisState fitted, const std::string& burnInText, char decimalSep, const MlResult* ml,
                         const ResultsWords& words = RussianWords(),
                         const MethodTable& methods = MethodTable::Standard());

}  // namespace rel
