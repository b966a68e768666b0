#include "fit/calc_run.h"

#include "fit/methods.h"

#include "data/ages_file.h"
#include "data/histogram.h"
#include "stats/criteria.h"
#include "stats/distrib.h"
#include "text/text.h"

#include <cmath>

namespace rel {

StepCoefficient StepCoefficient::Read(std::string text, char sep) {
    StepCoefficient c;
    c.value = ParseLocaleNumber(text, sep);
    c.text = std::move(text);
    return c;
}

bool RunParams::Runs(std::string_view id) const {
    for (const std::string& m : methods)
        if (m == id) return true;
    return false;
}

std::optional<SettingError> RunParams::Check(RunField f) const {
    auto fault = [f](SettingFault why) { return std::optional<SettingError>(SettingError{f, why, {}}); };
    auto range = [&](bool within) { return within ? std::nullopt : fault(SettingFault::OutOfRange); };
    const StepCoefficient* coef = nullptr;
    switch (f) {
        case RunField::None:
            return std::nullopt;
        case RunField::BurnIn:
            return range(InRange(TPrirab, kBurnInRange));
        case RunField::Usage:
            return range(std::isnan(UsageMonth) || (UsageMonth > 0 && UsageMonth <= kMaxHoursPerMonth));
        case RunField::Horizon:
            return range(Horizon >= 1 && Horizon <= kMlMaxHorizon);
        case RunField::Item:
            return range(item >= 0 && item <= 2);
        case RunField::Bootstrap:
            return range(mlBootstrap >= 0 && mlBootstrap <= kMaxBootstrap);
        case RunField::StepCoef11:
            coef = &StepCoef11;
            break;
        case RunField::StepCoef12:
            coef = &StepCoef12;
            break;
        case RunField::StepCoef2:
            coef = &StepCoef2;
            break;
    }
    const auto refuse = [&](SettingFault why) {
        return std::optional<SettingError>(SettingError{f, why, coef->text});
    };
    if (!coef->value) return refuse(SettingFault::NotANumber);
    if (!std::isfinite(*coef->value)) return refuse(SettingFault::NotFinite);
    if (*coef->value < 1.0) return refuse(SettingFault::BelowOne);
    return std::nullopt;
}

std::optional<SettingError> RunParams::Validate() const {
    for (RunField f : {RunField::BurnIn, RunField::Usage, RunField::Horizon, RunField::Item, RunField::Bootstrap})
        if (auto e = Check(f)) return e;
    return std::nullopt;
}

const StepCoefficient* RunParams::Coefficient(RunField f) const {
    switch (f) {
        case RunField::StepCoef11:
            return &StepCoef11;
        case RunField::StepCoef12:
            return &StepCoef12;
        case RunField::StepCoef2:
            return &StepCoef2;
        default:
            return nullptr;
    }
}

const FitReport* RunResult::Report(std::string_view id) const {
    for (const FitReport& r : fits)
        if (r.id == id) return &r;
    return nullptr;
}

RunResult CalculationRun(AnalysisState& st, const RunParams& p, const MemoSink& sink) {
    return CalculationRun(st, p, sink, MethodTable::Standard());
}

namespace {

RunResult RunMethods(AnalysisState& st, const RunParams& p, const MemoSink& sink, const MethodTable& methods) {
    RunResult res;
    auto write = [&](const Message& line) {
        res.memo.push_back(line);
        if (sink) sink(line);
    };
    auto stop = [&](RunStop why, Message message) {
        res.ok = false;
        res.stop = why;
        res.error = RussianText(message);
        res.stopMessage = std::move(message);
        return res;
    };

    // The figures of the window, each stored as it is taken; then the fit flags.
    st.SredGar = p.SredGar;
    st.SKOGar = p.SKOGar;
    st.PeriodUchet = p.PeriodUchet;
    st.TPrirab = p.TPrirab;
    st.FitSKO = p.FitSKO;
    st.FitSred = p.FitSred;
    st.UsageMonth = p.UsageMonth;
    st.Horizon = p.Horizon;

    BuildHist(st);

    std::vector<const FitMethod*> run;
    for (const FitMethod* m : methods.InRunOrder())
        if (m->fit && p.Runs(m->id)) run.push_back(m);
    if (run.empty()) return res;
    if (st.ArrHist.empty())
        return stop(
            RunStop::NoFailures,
            PlainMessage(REL_MESSAGE("relan::Messages",
                                     "Гистограмма отказов пуста: в данных нет отказов. Модели не рассчитаны.")));
    if (st.KolOtkNez <= 0)
        return stop(RunStop::NoIndependentFailures,
                    PlainMessage(REL_MESSAGE(
                        "relan::Messages",
                        "В данных нет независимых отказов (все отказы - брак). Модели не рассчитаны.")));

    FitOptions opt;
    opt.item = p.item;
    opt.decimalSep = p.decimalSep;
    opt.clock = p.clock;
    for (const FitMethod* m : run) {
        Mod_Weib& M = RecordOf(st, *m);
        if (const StepCoefficient* coef = p.Coefficient(m->stepField)) {
            // Model 1.1 sizes its record's arrays before it reads its coefficient.
            if (m->sizesRecordFirst) {
                const std::size_t H = st.ArrHist.size();
                M.F_Weib.resize(H);
                M.F_norm.resize(H);
                M.Kol_F_priv.resize(H);
            }
            if (auto refused = p.Check(m->stepField)) {
                res.refused = refused;
                return stop(RunStop::Setting, StepCoefRefusal(refused->fault, m->stepLabel, coef->text));
            }
            opt.StepCoef = *coef->value;
        }
        const double t0 = SteadySeconds();
        FitReport rep = m->fit(st, p, opt);
        rep.id = m->id;
        rep.wall = SteadySeconds() - t0;
        if (rep.ml) res.ml = std::move(rep.ml);
        rep.ml.reset();
        if (!rep.summary.ok) {
            Message why = rep.summary.refusal;
            res.fits.push_back(std::move(rep));
            return stop(RunStop::FitRefused, std::move(why));
        }
        // The record and the warranty figures the fit fitted are stored; the memo
        // gets the fit's lines and the model's confidence line.
        M = rep.model;
        st.SredGar = rep.SredGar;
        st.SKOGar = rep.SKOGar;
        for (const Message& line : rep.summary.memo) write(line);
        write(HistConfidence(st, M, p.decimalSep).line);
        res.fits.push_back(std::move(rep));
    }
    return res;
}

}  // namespace

RunResult CalculationRun(AnalysisState& st, const RunParams& p, const MemoSink& sink, const MethodTable& methods) {
    try {
        return RunMethods(st, p, sink, methods);
    } catch (const ReversedIntervalError&) {
        // An internal error: the run stops here and says so once; what was loaded stays.
        RunResult res;
        res.ok = false;
        res.internal = true;
        res.stop = RunStop::Internal;
        res.error = kReversedIntervalText;
        res.stopMessage = PlainMessage(kReversedIntervalText);
        const Message& line = res.stopMessage;
        if (sink) sink(line);
        res.memo.push_back(line);
        return res;
    }
}

void StoreML(const AnalysisState& st, const MlResult& r, Mod_Weib& M) {
    M.A = r.A;
    M.B = r.B;
    M.K_powtor = r.K_powtor;
    M.Sred = r.Sred;
    M.SKO = r.SKO;
    M.Executed = true;
    const Hist40& h = st.ArrHist;
    const std::size_t H = h.size();
    M.F_Weib.assign(H, 0.0);
    M.F_norm.assign(H, 0.0);
    M.Kol_F_priv.assign(H, 0.0);
    double prev = 0.0;
    for (std::size_t j = 0; j < H; ++j) {
        const double t = h[j].time;
        M.F_Weib[j] = WeibInterval(M.A, M.B, prev, t);
        M.F_norm[j] = NormF(M.Sred, M.SKO, (prev + t) / 2);
        M.Kol_F_priv[j] = st.Park * M.K_powtor * M.F_Weib[j] * (1.0 - M.F_norm[j]);
        prev = t;
    }
    M.Unsens = 0.0;
    M.Kol_Nakopl = 0.0;
    for (double k : M.Kol_F_priv) M.Kol_Nakopl = M.Kol_Nakopl + k;
    ModelIndicators(st, M, st.TPrirab);
}

}  // namespace rel
