#include "analysis/gen_run.h"

#include <chrono>

#include "stats/distrib.h"

namespace rel {

std::optional<GenStartRefusal> StartGenRun(AnalysisState& st, std::string_view population,
                                           std::string_view generations, std::string_view precision, bool fitSred,
                                           bool fitSKO, GenOptions& o) {
    // Population size, generation count and precision: a setting the optimiser
    // cannot run with is refused with its reason.
    if (auto bad = ReadGenSettings(population, generations, precision, o.decimalSep, o))
        return GenStartRefusal{true, GenSettingMessage(*bad, o.decimalSep), bad};
    st.FitSKO = fitSKO;
    st.FitSred = fitSred;
    // Histogram and the per-interval arrays of ModGen.
    Message none = PrepareGenStart(st);
    if (!none.empty())
        return GenStartRefusal{false, std::move(none), std::nullopt,
                               st.ArrHist.empty() ? RunStop::NoFailures : RunStop::NoIndependentFailures};
    return std::nullopt;
}

void HeadlessGenHost::AppendMemo(const Message& line) {
    memo.push_back(line);
    if (sink_) sink_(line);
}

GenRunResult RunGenHeadless(AnalysisState& st, const RunParams& p, const GenTexts& t, const MemoSink& sink) {
    GenRunResult res;
    auto refuse = [&res](Message why) {
        res.error = RussianText(why);
        res.refusal = std::move(why);
        return res;
    };

    // 1. Run parameters, as the start button takes them from the window.
    st.SredGar = p.SredGar;
    st.SKOGar = p.SKOGar;
    st.PeriodUchet = p.PeriodUchet;
    st.TPrirab = p.TPrirab;
    if (!st.FileLoaded)
        return refuse(PlainMessage(REL_MESSAGE("relan::Messages", "Файл исходных данных не загружен")));

    // 2. Settings, fit flags, histogram and the model record's arrays.
    GenOptions go;
    go.decimalSep = p.decimalSep;
    if (t.seed) {
        go.seed = *t.seed;
        go.reseedEachEvaluation = false;
    }
    if (auto refused = StartGenRun(st, t.population, t.generations, t.precision, p.FitSred, p.FitSKO, go))
        return refuse(std::move(refused->message));

    // 3. The run.
    HeadlessGenHost host(t.copyCount, sink);
    GenFlags flags;
    TGen gen(st, host, flags, go);
    const auto t0 = std::chrono::steady_clock::now();
    try {
        res.outcome = gen.Execute();
    } catch (const ReversedIntervalError&) {
        // An internal error: the run stops here and says so once.
        res.internal = true;
        res.memo = std::move(host.memo);
        return refuse(PlainMessage(kReversedIntervalText));
    }
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    res.ok = res.outcome.end != GenEnd::NotStarted;
    if (!res.ok) {
        res.error = res.outcome.error;
        res.refusal = res.outcome.refusal;
    }
    res.memo = std::move(host.memo);
    res.counter = host.counter;
    res.progress = host.progress;
    return res;
}

}  // namespace rel
