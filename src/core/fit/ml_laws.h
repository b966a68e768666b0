// Model 3's time laws compared: the Weibull, lognormal and exponential laws of a failure's
// operating time, each fitted by the same likelihood over the same fleet and warranty
// windows, ranked by AIC and by their distance to the mean cumulative function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fit/ml_fit.h"
#include "stats/mcf.h"

namespace rel {

struct MlLawOptions {
    MlLaw law = MlLaw::Weibull;  // the law of the forecast
    // The forecast's law chosen by AIC: Weibull's unless a law of as many parameters has an
    // AIC lower by more than kMlClearAIC, or a law of fewer parameters a lower AIC.
    bool automatic = false;
    bool intervals = true;
    std::function<bool()> cancelled;
    int threads = 0;  // 1: the two other laws one after the other on the caller's thread
};

// The laws fitted to `in` (its own law ignored); the Weibull fit is `weibull`, already made
// on the same input. `mcf`: the fleet's MCF for the distances (no points: none). `chosenFit`
// receives the fit of the chosen law when given.
MlLaws CompareLaws(const MlInput& in, const MlResult& weibull, const Mcf& mcf, const MlLawOptions& opt,
                   MlResult* chosenFit = nullptr);

// The comparison's notes: a law that fits clearly better than the chosen one; the law
// asked for that gave no fit.
std::vector<Message> MlLawNotes(const MlLaws& laws, MlLaw asked, bool automatic, char sep);
// "Модель 3: прогноз по логнормальному закону" (a law other than Weibull's).
Message MlForecastLawNote(MlLaw law);

// F(t) of the time law of p (A, B as a fit holds them).
double MlLawF(const MlParams& p, double t);

// "Вейбулла", "логнормальный", "экспоненциальный"; "weibull", "lognormal", "exponential".
const char* MlLawName(MlLaw law);
const char* MlLawId(MlLaw law);
// The law of an id; false when there is none.
bool MlLawFromId(const std::string& id, MlLaw& law);

}  // namespace rel
