#include "analysis/run.h"

#include "text/format.h"

namespace rel {

namespace {

// The results output of the run's state, and the state with the model records as it
// reports them.
void Report(AnalysisResult& out, const std::string& burnInText, char decimalSep, const MlResult* ml,
            const ResultsWords& words, const MethodTable& methods) {
    ResultsContent results = ComputeResults(out.state, burnInText, decimalSep, {}, ml, words, methods);
    static_cast<FittedModels&>(out.state) =
        ReportedModels(std::move(static_cast<FittedModels&>(out.state)), results.Reported, methods);
    out.run.results = std::move(results);
}

// The calculation run into `out`; false when it stopped (its reason in out.run).
bool Calculate(AnalysisResult& out, const RunParams& p, const MemoSink& sink, const MethodTable& methods) {
    out.run.calcRan = true;
    out.run.calc = CalculationRun(out.state, p, sink, methods);
    out.run.memo = out.run.calc.memo;
    if (out.run.calc.ok) return true;
    out.run.error = out.run.calc.error;
    out.run.refusal = out.run.calc.stopMessage;
    return false;
}

}  // namespace

AnalysisResult Analyse(AnalysisState loaded, const FitPlan& plan, const LoadedInputs& in, const MemoSink& sink,
                       const ResultsWords& words, const MethodTable& methods) {
    AnalysisResult out{std::move(loaded), {}};
    AnalysisRun& run = out.run;
    run.params = RunParamsAfterLoad(plan, in, out.state);
    const RunParams& p = run.params;
    const bool gen = plan.Has("gen");

    // 1. The calculation run, unless only the optimiser is asked for.
    bool fits = false;
    for (const FitMethod& m : methods) fits = fits || (m.fit && plan.Has(m.id));
    if ((fits || !gen) && !Calculate(out, p, sink, methods)) return out;

    // 2. The optimiser, with "Число поколений" as the load set it unless given.
    if (gen) {
        GenTexts t = plan.genTexts;
        if (!plan.generationsGiven)
            t.generations = in.data.view.GenerationsText.value_or(defaults::kGenerationsText);
        run.gen = RunGenHeadless(out.state, p, t, sink);
        run.memo.insert(run.memo.end(), run.gen->memo.begin(), run.gen->memo.end());
        if (!run.gen->ok) {
            run.error = run.gen->error;
            run.refusal = run.gen->refusal;
            return out;
        }
    }

    // 3. The results output, as the window shows it at the end of the last run: an
    // optimiser run that ended without showing its results leaves those of "Расчет".
    if (!run.gen || run.gen->outcome.resultsShown || run.calcRan)
        Report(out, FormatGeneral(p.TPrirab, p.decimalSep), p.decimalSep, run.calc.ml ? &*run.calc.ml : nullptr,
               words, methods);
    return out;
}

AnalysisResult Analyse(AnalysisState loaded, const RunParams& p, const std::string& burnInText,
                       const MlResult* heldMl, const MemoSink& sink, const ResultsWords& words,
                       const MethodTable& methods) {
    AnalysisResult out{std::move(loaded), {}};
    out.run.params = p;
    if (!Calculate(out, p, sink, methods)) return out;
    // Model 3's intervals go with its record while it holds that fit.
    const std::optional<MlResult>& own = out.run.calc.ml;
    const MlResult* ml = own && own->ok ? &*own : heldMl;
    Report(out, burnInText, p.decimalSep, out.state.ModML.Executed ? ml : nullptr, words, methods);
    return out;
}

AnalysisResult ResultsOf(AnalysisState fitted, const std::string& burnInText, char decimalSep, const MlResult* ml,
                         const ResultsWords& words, const MethodTable& methods) {
    AnalysisResult out{std::move(fitted), {}};
    Report(out, burnInText, decimalSep, ml, words, methods);
    return out;
}

}  // namespace rel
