#include "fit/fit_common.h"

#include <cmath>

#include "fit/fits.h"
#include "text/format.h"
#include "stats/distrib.h"

namespace rel {

namespace fitdetail {

void FinalIntervalValues(const AnalysisState& st, Mod_Weib& M, bool clampWeib) {
    const Hist40& h = st.ArrHist;
    const std::size_t H = h.size();
    if (M.F_Weib.size() < H) M.F_Weib.resize(H);
    if (M.F_norm.size() < H) M.F_norm.resize(H);
    if (M.Kol_F_priv.size() < H) M.Kol_F_priv.resize(H);
    double prev = 0.0;
    for (std::size_t j = 0; j < H; ++j) {
        const double t = h[j].time;
        double p = WeibInterval(M.A, M.B, prev, t);
        if (clampWeib && p < 0.0) p = 0.0;
        M.F_Weib[j] = p;
        M.F_norm[j] = NormF(M.Sred, M.SKO, (prev + t) / 2);
        M.Kol_F_priv[j] = st.Park * M.K_powtor * M.F_Weib[j] * (1.0 - M.F_norm[j]);
        prev = t;
    }
}

FitReport StartReport(const AnalysisState& st, const char* id, const Mod_Weib& record) {
    FitReport rep;
    rep.id = id;
    rep.model = record;
    rep.SredGar = st.SredGar;
    rep.SKOGar = st.SKOGar;
    return rep;
}

}  // namespace fitdetail

Message StepCoefRefusal(SettingFault fault, const char* label, const std::string& text) {
    const char* why = fault == SettingFault::NotANumber ? REL_MESSAGE("relan::Messages", "не является числом")
                      : fault == SettingFault::NotFinite
                          ? REL_MESSAGE("relan::Messages", "не является конечным числом")
                          : REL_MESSAGE("relan::Messages", "меньше 1 - шаг поиска рос бы вместо уменьшения");
    return {{REL_MESSAGE("relan::Messages", "%1: \"%2\" %3. Расчет остановлен."),
             {{label, true}, {text}, {why, true}}}};
}

std::optional<Message> CheckStepCoef(double coef, const char* label, const std::string& text) {
    if (!std::isfinite(coef)) return StepCoefRefusal(SettingFault::NotFinite, label, text);
    if (coef < 1.0) return StepCoefRefusal(SettingFault::BelowOne, label, text);
    return std::nullopt;
}

Message NotConvergedLine(const char* model) {
    return {
        {REL_MESSAGE("relan::Messages",
                     "%1: поиск остановлен по времени, не сойдясь (шаги параметров не стали меньше допусков) - "
                     "оценки могут быть не наилучшими."),
         {{model, true}}}};
}

Message ElapsedLine(const char* text, std::int64_t wholeSeconds) {
    return {{text, {{LongTimeText(wholeSeconds)}}}};
}

Message StepLine(double shapeStep, double Sred, double SKO, char sep) {
    // "%12.10e": ten significant digits, i.e. nine after the separator.
    return {
        {REL_MESSAGE("relan::Messages", "Шаг=%1  Sred=%2 SKO=%3"),
         {{FormatSci(shapeStep, 12, 9, sep)}, {FormatFixed(Sred, 10, 3, sep)}, {FormatFixed(SKO, 10, 3, sep)}}}};
}

}  // namespace rel
