#include "fit/ml_laws.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "fit/ml_model.h"
#include "text/format.h"

namespace rel {
namespace {

constexpr MlLaw kLaws[] = {MlLaw::Weibull, MlLaw::Lognormal, MlLaw::Exponential};

// "по закону Вейбулла", "по логнормальному закону" …
const char* ByLaw(MlLaw law) {
    switch (law) {
        case MlLaw::Lognormal:
            return kMlByLognormalLaw;
        case MlLaw::Exponential:
            return kMlByExponentialLaw;
        default:
            return kMlByWeibullLaw;
    }
}

const char* FullName(MlLaw law) {
    switch (law) {
        case MlLaw::Lognormal:
            return kMlLognormalLawName;
        case MlLaw::Exponential:
            return kMlExponentialLawName;
        default:
            return kMlWeibullLawName;
    }
}

// sup |MCF(t) − K·F(t)| over the MCF's steps, each step's value before and after it.
double DistanceToMcf(const Mcf& mcf, const MlParams& p) {
    if (mcf.points.empty()) return std::numeric_limits<double>::quiet_NaN();
    double sup = 0, before = 0;
    for (const McfPoint& m : mcf.points) {
        const double n = p.K * MlLawF(p, m.t);
        sup = std::max({sup, std::fabs(m.Value - n), std::fabs(before - n)});
        before = m.Value;
    }
    return sup;
}

MlLawFit FromResult(MlLaw law, const MlResult& r, int warrantyParams, const Mcf& mcf) {
    MlLawFit f;
    f.law = law;
    if (!r.ok) {
        f.error = r.error;
        return f;
    }
    f.fitted = true;
    f.A = r.A;
    f.B = r.B;
    f.K = r.K_powtor;
    f.Separable = r.Separable;
    f.Params = (law == MlLaw::Exponential ? 2 : 3) + warrantyParams;
    f.LogLik = r.LogLik;
    f.AIC = 2.0 * f.Params - 2.0 * r.LogLik;
    f.N2000 = r.N2000;
    f.N4000 = r.N4000;
    f.Scale = r.IntB;
    switch (law) {
        case MlLaw::Lognormal:  // σ = 1/A: the ends swap
            f.Shape = {1 / r.IntA.est, 1 / r.IntA.hi, 1 / r.IntA.lo};
            break;
        case MlLaw::Exponential:
            f.Shape = {1, 1, 1};
            break;
        default:
            f.Shape = r.IntA;
    }
    f.Distance = DistanceToMcf(mcf, MlParams{r.A, r.B, r.K_powtor, r.Sred, r.SKO, law});
    return f;
}

}  // namespace

double MlLawF(const MlParams& p, double t) {
    if (!(t > 0)) return 0;
    if (p.law == MlLaw::Lognormal) return 0.5 * std::erfc(-p.A * std::log(t / p.B) / std::sqrt(2.0));
    return -std::expm1(-std::pow(t / p.B, p.A));
}

const char* MlLawName(MlLaw law) {
    switch (law) {
        case MlLaw::Lognormal:
            return "логнормальный";
        case MlLaw::Exponential:
            return "экспоненциальный";
        default:
            return "Вейбулла";
    }
}

const char* MlLawId(MlLaw law) {
    switch (law) {
        case MlLaw::Lognormal:
            return "lognormal";
        case MlLaw::Exponential:
            return "exponential";
        default:
            return "weibull";
    }
}

bool MlLawFromId(const std::string& id, MlLaw& law) {
    for (MlLaw l : kLaws)
        if (id == MlLawId(l)) {
            law = l;
            return true;
        }
    return false;
}

MlLaws CompareLaws(const MlInput& in, const MlResult& weibull, const Mcf& mcf, const MlLawOptions& opt,
                   MlResult* chosenFit) {
    MlLaws out;
    if (!weibull.ok) return out;
    // The warranty figures fitted with each law count among its parameters.
    ml::Prepared prepared;
    int warrantyParams = 0;
    if (ml::Prepare(in, prepared, nullptr).empty())
        warrantyParams = (prepared.fitSred ? 1 : 0) + (prepared.fitSKO ? 1 : 0);

    // The lognormal and exponential fits are independent: one on a thread of its own.
    MlResult others[2];
    auto fit = [&](int i) {
        MlInput q = in;
        q.law = kLaws[i + 1];
        q.causes.clear();
        q.causeNames.clear();
        MlOptions o;
        o.bootstrap = 0;
        o.threads = 1;
        o.intervals = opt.intervals;
        o.cancelled = opt.cancelled;
        o.decimalSep = '.';
        others[i] = FitML(q, o);
    };
    if (opt.threads == 1) {
        fit(0);
        fit(1);
    } else {
        std::thread worker(fit, 0);
        fit(1);
        worker.join();
    }
    if (opt.cancelled && opt.cancelled()) return out;

    const MlResult* results[3] = {&weibull, &others[0], &others[1]};
    for (int i = 0; i < 3; ++i) out.laws.push_back(FromResult(kLaws[i], *results[i], warrantyParams, mcf));
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (out.laws[i].fitted && std::isfinite(out.laws[i].AIC) &&
            (best < 0 || out.laws[i].AIC < out.laws[best].AIC))
            best = i;
    if (best < 0) return out;
    out.compared = true;
    out.laws[best].Best = true;
    for (MlLawFit& f : out.laws)
        if (f.fitted) f.DeltaAIC = f.AIC - out.laws[best].AIC;
    // Automatic: Weibull's law, the default, gives way to a law of as many parameters only
    // when that law fits clearly better (AIC lower by more than kMlClearAIC: the likelihood
    // tells the two families apart only on a clear margin), and to a law of fewer
    // parameters (the exponential, Weibull's at A = 1) whenever its AIC is lower.
    int chosen = 0;
    if (opt.automatic) {
        const MlLawFit& w = out.laws[0];
        for (int i = 1; i < 3; ++i) {
            const MlLawFit& f = out.laws[i];
            if (!f.fitted || !std::isfinite(f.AIC)) continue;
            const bool wins = f.Params < w.Params ? f.AIC < w.AIC : w.AIC - f.AIC > kMlClearAIC;
            if (wins && (chosen == 0 || f.AIC < out.laws[chosen].AIC)) chosen = i;
        }
    } else
        for (int i = 0; i < 3; ++i)
            if (kLaws[i] == opt.law && out.laws[i].fitted) chosen = i;
    out.chosen = kLaws[chosen];
    out.clearlyBetter = out.laws[chosen].AIC - out.laws[best].AIC > kMlClearAIC;
    if (chosenFit) *chosenFit = *results[chosen];
    return out;
}

// The comparison's notes.
std::vector<Message> MlLawNotes(const MlLaws& laws, MlLaw asked, bool automatic, char sep) {
    std::vector<Message> notes;
    if (!laws.compared) return notes;
    const auto best = std::find_if(laws.laws.begin(), laws.laws.end(), [](const MlLawFit& f) { return f.Best; });
    const MlLawFit* chosen = nullptr;
    for (const MlLawFit& f : laws.laws)
        if (f.law == laws.chosen) chosen = &f;
    if (laws.clearlyBetter && best != laws.laws.end() && chosen)
        notes.push_back({{kMlNoteLawBetter,
                          {{FullName(best->law), true},
                           {FullName(laws.chosen), true},
                           {FormatFixed(chosen->AIC - best->AIC, 0, 1, sep)}}}});
    if (!automatic && asked != laws.chosen)
        notes.push_back({{kMlNoteLawNotFitted, {{FullName(asked), true}, {ByLaw(laws.chosen), true}}}});
    return notes;
}

Message MlForecastLawNote(MlLaw law) { return {{kMlNoteForecastLaw, {{ByLaw(law), true}}}}; }

}  // namespace rel
