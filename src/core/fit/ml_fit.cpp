// Model 3: the whole fit — checks of the input, point fit, intervals, goodness of fit.
#include <algorithm>
#include <cmath>
#include <string>

#include "fit/fit_clock.h"
#include "fit/ml_fit.h"
#include "fit/ml_model.h"
#include "text/format.h"

namespace rel {
namespace {

// A number with about four significant digits.
std::string Sig(double x, char sep) {
    if (!std::isfinite(x)) return "—";
    if (x == 0) return "0";
    const int mag = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    return FormatFixed(x, 0, std::clamp(3 - mag, 0, 10), sep);
}

std::string Range(const MlEstimate& e, char sep) {
    std::string r = "[";
    r += Sig(e.lo, sep);
    r += "; ";
    r += Sig(e.hi, sep);
    r += "]";
    return r;
}

// Notes on a point at a bound of the parameter range.
void NoteBounds(const ml::Prepared& p, const ml::PointFit& pf, char sep, MlResult& res) {
    using namespace ml;
    const Box box = SearchBox(p);
    const bool shapeHeld = p.law == MlLaw::Exponential;
    if (!shapeHeld && (pf.x[kSlotA] <= box.lo[kSlotA] + 1e-6 || pf.x[kSlotA] >= box.hi[kSlotA] - 1e-6))
        res.Notes.push_back({{kMlNoteShapeBound, {{Sig(kMlShapeMin, sep)}, {Sig(kMlShapeMax, sep)}}}});
    if (pf.x[kSlotB] <= box.lo[kSlotB] + 1e-6)
        res.Notes.push_back({{kMlNoteScaleBound, {{Sig(kMlScaleMin, sep)}}}});
}

// The memo's lines of the estimates and the notes on the figures that do not exist.
void DescribeFigures(const ml::FigureSet& fs, char sep, MlResult& res) {
    // On the ridge B and K are one point of many equally good ones: no figure is given.
    const std::string bText = Sig(res.Separable ? res.B : std::nan(""), sep);
    const std::string kText = Sig(res.Separable ? res.K_powtor : std::nan(""), sep);
    res.Memo.push_back({{REL_MESSAGE("relan::Messages",
                                     "Модель 3 (максимум правдоподобия): A = %1, B = %2 ч, K = %3 по %4 отказам"),
                         {{Sig(res.A, sep)}, {bText}, {kText}, {std::to_string(res.D)}}}});
    if (!res.Separable) res.Notes.push_back(PlainMessage(kMlNotSeparable));
    if (!std::isfinite(fs.G90.est)) res.Notes.push_back({{kMlNoteNoGamma90, {{"0" + std::string(1, sep) + "1"}}}});
    if (!std::isfinite(fs.G50.est)) res.Notes.push_back({{kMlNoteNoGamma50, {{"0" + std::string(1, sep) + "5"}}}});
    res.Memo.push_back(
        {{REL_MESSAGE("relan::Messages", "Модель 3: N(2000) = %1 %2, N(4000) = %3 %4 отказов на изделие"),
          {{Sig(fs.N2000.est, sep)}, {Range(fs.N2000, sep)}, {Sig(fs.N4000.est, sep)}, {Range(fs.N4000, sep)}}}});
    res.Notes.insert(res.Notes.end(), fs.notes.begin(), fs.notes.end());
}

// The p-value of λ by the parametric bootstrap, when asked for and the fleet can be
// simulated; `progress` gets the replicates done. False when the run was cancelled.
bool GoodnessOfFit(const MlInput& in, const ml::Prepared& p, const MlOptions& opt,
                   const std::function<void(int)>& progress, MlResult& res) {
    using namespace ml;
    const char sep = opt.decimalSep;
    auto isCancelled = [&]() { return opt.cancelled && opt.cancelled(); };
    const double products = std::round(in.Park);
    if (opt.bootstrap > 0 && (products < 1 || products > kMlMaxBootstrapFleet)) {
        res.Notes.push_back({{kMlNoteBootstrapFleet, {{Sig(in.Park, sep)}, {Sig(kMlMaxBootstrapFleet, sep)}}}});
    } else if (opt.bootstrap > 0) {
        MlParams fitted{res.A, res.B, res.K_powtor, res.Sred, res.SKO, in.law};
        const auto endBootstrap = [&] { return isCancelled() || (opt.stopBootstrap && opt.stopBootstrap()); };
        const BootOutcome bo =
            Bootstrap(in, fitted, opt.bootstrap, opt.seed, opt.threads, endBootstrap, progress, p.service);
        if (bo.cancelled && isCancelled()) return false;
        int valid = 0, above = 0;
        for (double l : bo.lambdas)
            if (std::isfinite(l)) {
                ++valid;
                if (l >= res.GofLambda) ++above;
            }
        res.GofReplicates = valid;
        if (bo.cancelled)
            res.Notes.push_back(
                {{kMlNoteBootstrapStopped, {{std::to_string(valid)}, {std::to_string(opt.bootstrap)}}}});
        if (valid > 0) {
            res.GofP = (1.0 + above) / (1.0 + valid);
            res.GofText = MlGofText(res.GofP, sep);
            const char* line =
                res.GofP >= 0.05
                    ? REL_MESSAGE("relan::Messages",
                                  "Модель 3: согласие с данными λ = %1, %2 (согласуется) по %3 повторам")
                    : REL_MESSAGE("relan::Messages",
                                  "Модель 3: согласие с данными λ = %1, %2 (не согласуется) по %3 повторам");
            res.Memo.push_back(
                {{line, {{Sig(res.GofLambda, sep)}, {MlGofNumber(res.GofP, sep)}, {std::to_string(valid)}}}});
        } else if (!bo.cancelled) {
            res.Notes.push_back(PlainMessage(kMlNoteNoReplicate));
        }
    }
    return true;
}

}  // namespace

MlResult FitML(const MlInput& in, const MlOptions& opt) {
    using namespace ml;
    const std::function<double()> now = opt.clock ? opt.clock : std::function<double()>(SteadySeconds);
    const double start = now();
    const char sep = opt.decimalSep;
    MlResult res;
    auto finish = [&]() {
        res.Seconds = now() - start;
        return res;
    };
    auto stopped = [&]() {
        res.Refuse(PlainMessage(kMlStoppedText));
        return finish();
    };
    auto isCancelled = [&]() { return opt.cancelled && opt.cancelled(); };

    Prepared p;
    Message err = Prepare(in, p, &res.Notes);
    if (!err.empty()) {
        res.Refuse(std::move(err));
        return finish();
    }
    res.D = static_cast<int>(p.D);
    const int total =
        1 + (opt.intervals ? kProfiledFigures : 0) + (p.service ? 1 : 0) + std::max(0, opt.bootstrap);
    int done = 0;
    auto next = [&]() {
        ++done;
        if (opt.progress) opt.progress(done, total);
        return !isCancelled();
    };
    if (isCancelled()) return stopped();

    Evaluator ev(p);
    const PointFit pf = FitPoint(ev);
    if (!pf.ok) {
        res.Refuse(PlainMessage(REL_MESSAGE(
            "relan::Messages",
            "Модель 3: подбор не удался — правдоподобие не вычисляется ни при каких допустимых параметрах")));
        return finish();
    }
    res.A = std::exp(pf.x[kSlotA]);
    res.B = std::exp(pf.x[kSlotB]);
    res.K_powtor = pf.K;
    res.Sred = p.fitSred ? std::exp(pf.x[kSlotSred]) : p.Sred;
    res.SKO = p.fitSKO ? std::exp(pf.x[kSlotSKO]) : p.SKO;
    res.LogLik = pf.ll;
    const Box box = SearchBox(p);
    const bool bCap = pf.x[kSlotB] >= box.hi[kSlotB] - 1e-3;
    res.Law = in.law;
    const bool shapeHeld = in.law == MlLaw::Exponential;
    NoteBounds(p, pf, sep, res);
    if (!next()) return stopped();

    FigureSet fs = PointFigures(ev, pf);
    if (opt.intervals && !ProfileFigures(ev, pf, fs, next)) return stopped();
    res.IntA = shapeHeld ? MlEstimate{1, 1, 1} : fs.A;
    res.IntB = fs.B;
    res.IntK = fs.K;
    res.N2000 = fs.N2000;
    res.N4000 = fs.N4000;
    res.N6000 = fs.N6000;
    res.Gamma90 = fs.G90;
    res.Gamma50 = fs.G50;
    res.Separable = !(bCap || (opt.intervals && (std::isnan(fs.K.hi) || std::isnan(fs.B.hi))));
    res.ok = true;

    DescribeFigures(fs, sep, res);

    // A fleet in service: the claims still to come.
    if (p.service) {
        res.Notes.insert(res.Notes.end(), p.service->notes.begin(), p.service->notes.end());
        if (!ForecastClaims(ev, pf, opt.intervals, res.Forecast, next)) return stopped();
        const MlEstimate& r = res.Forecast.Remaining;
        res.Memo.push_back(std::isfinite(r.lo)
                               ? Message{{kMlRemainingRangeLine, {{Sig(r.est, sep)}, {Range(r, sep)}}}}
                               : Message{{kMlRemainingLine, {{Sig(r.est, sep)}}}});
    }

    // Goodness of fit.
    res.GofLambda = GofLambda(ev, pf.x);
    const auto progress = [&](int n) {
        if (opt.progress) opt.progress(done + n, total);
    };
    if (!GoodnessOfFit(in, p, opt, progress, res)) return stopped();
    res.Seconds = now() - start;
    return res;
}

}  // namespace rel
