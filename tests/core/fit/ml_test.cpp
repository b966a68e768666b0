#include "fit/ml_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/load.h"
#include "fit/ml_model.h"
#include "ml_checks.h"

namespace rel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MlInput Design(double park, double sred, double sko, std::vector<double> list = {}) {
    MlInput in;
    in.Park = park;
    in.Sred = sred;
    in.SKO = sko;
    in.warranty = std::move(list);
    return in;
}

// Λ = ∫_from^∞ f(t)·S_W(t) dt by adaptive quadrature of the density form, which has no
// difference of near-equal numbers at any scale.
double LambdaReference(double A, double B, double Sred, double SKO, double from) {
    auto f = [&](double t) {
        const double z = std::pow(t / B, A);
        return A / t * z * std::exp(-z) * 0.5 * std::erfc((t - Sred) / (SKO * std::sqrt(2.0)));
    };
    const double top = Sred + 12 * SKO;
    double err = 0;
    double s = 0;
    // In pieces, so that the peak of the density is never skipped.
    const int pieces = 64;
    for (int i = 0; i < pieces; ++i) {
        const double a = from + (top - from) * i / pieces, b = from + (top - from) * (i + 1) / pieces;
        s += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(f, a, b, 10, 1e-14, &err);
    }
    return s;
}

TEST(MlLikelihood, AnalyticGradientEqualsNumerical) {
    const MlParams truth{1.4, 2600, 1.2, 2400, 500};
    struct Case {
        const char* name;
        MlInput in;
        MlParams at;
    };
    std::vector<double> list;
    for (int i = 0; i < 60; ++i) list.push_back(1500 + 40.0 * i);
    MlInput fitted = Design(150, 2400, 500);
    fitted.FitSred = fitted.FitSKO = true;
    const std::vector<Case> cases = {
        {"normal law held", Design(150, 2400, 500), {1.1, 3100, 0.9, 2300, 620}},
        {"normal law fitted", fitted, {1.1, 3100, 0.9, 2300, 620}},
        {"warranty list", Design(60, 0, 0, list), {1.7, 2200, 1.5, 0, 0}},
        {"step at Sred", Design(150, 4000, 0), {0.8, 5000, 2.0, 4000, 0}},
        {"scale at its cap", fitted, {1.3, 1e9, 1e5, 2400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MlInput in = c.in;
        in.times = MlSimulateFleet(in, truth, 11);
        ASSERT_GT(in.times.size(), 50u);
        const MlLogLikValue g = MlLogLik(in, c.at);
        ASSERT_TRUE(std::isfinite(g.value));
        const double grad[5] = {g.dA, g.dB, g.dK, g.dSred, g.dSKO};
        const int nPar = in.FitSred ? 5 : 3;
        for (int i = 0; i < nPar; ++i) {
            MlParams up = c.at, dn = c.at;
            double* pu[5] = {&up.A, &up.B, &up.K, &up.Sred, &up.SKO};
            double* pd[5] = {&dn.A, &dn.B, &dn.K, &dn.Sred, &dn.SKO};
            const double h = 1e-5 * *pu[i];
            *pu[i] += h;
            *pd[i] -= h;
            const double num = (MlLogLik(in, up).value - MlLogLik(in, dn).value) / (2 * h);
            // Compared as derivatives in ln(parameter): the log-likelihood per relative change.
            const double x = *pu[i] - h;
            EXPECT_NEAR(x * grad[i], x * num, 1e-6 * (1 + std::fabs(x * num))) << "slot " << i;
        }
    }
}

TEST(MlLikelihood, ObjectiveDerivativesEqualNumerical) {
    // Every objective the search and the profiles maximise, in the search's slots
    // (ln A, ln B, ln Sred, ln SKO): gradient against differences of values, Hessian
    // against differences of gradients.
    MlInput fitted = Design(200, 2400, 500);
    fitted.FitSred = fitted.FitSKO = true;
    std::vector<double> list;
    for (int i = 0; i < 40; ++i) list.push_back(1200 + 55.0 * i);
    const MlInput inputs[] = {Design(200, 2400, 500), fitted, Design(200, 0, 0, list)};
    const ml::Target targets[] = {{ml::Target::kProfile, 0, 0},
                                  {ml::Target::kK, 1.7, 0},
                                  {ml::Target::kNAt, 0.6, 2000},
                                  {ml::Target::kGammaAt, 0.1, 450}};
    for (const MlInput& base : inputs) {
        MlInput in = base;
        in.times = MlSimulateFleet(in, {1.4, 2600, 1.2, 2400, 500}, 21);
        ml::Prepared p;
        ASSERT_EQ(RussianText(ml::Prepare(in, p, nullptr)), "");
        ml::Evaluator ev(p);
        const ml::Vec x = {std::log(1.2), std::log(3000), std::log(2300), std::log(560)};
        const int dim = p.Dim();
        for (const ml::Target& tg : targets) {
            SCOPED_TRACE(::testing::Message() << "slots " << dim << " list " << p.list << " target " << tg.kind);
            EXPECT_DOUBLE_EQ(ev.Evaluate(x, tg, false).v, ev.Evaluate(x, tg, true).v);
            test::ExpectDerivativesMatch(ev, x, tg, dim);
        }
    }
}

TEST(MlLikelihood, LambdaFromOneHourMatchesIndependentQuadrature) {
    // Λ from 1 h over a grid of shapes 0.3–20, scales 10 h–1e6 h, warranty means
    // 100–10000 h and deviations 0–0.6 of the mean (and one of 0.8), against values of
    // E_W[F(max(W, 1 h)) − F(1 h)] integrated over W at 30 digits by
    // scripts/ml_lambda_reference.py. The wide laws with a steep or early Weibull curve
    // (a kink at 1 h and a step of F within the law) are where a fixed rule over W fails.
    struct Case {
        double A, B, Sred, SKO, lambda;
    };
    const Case cases[] = {
        {0.3, 10, 100, 0, 0.46983301297953026},
        {0.3, 10, 100, 20, 0.46755309294430774},
        {0.3, 10, 100, 40, 0.45647589239057247},
        {0.3, 10, 100, 60, 0.43214799935591443},
        {0.3, 10, 500, 0, 0.56639702639920239},
        {0.3, 10, 500, 100, 0.56498986522755247},
        {0.3, 10, 500, 200, 0.55566290303907067},
        {0.3, 10, 500, 300, 0.52746228680847466},
        {0.3, 10, 10000, 0, 0.60545595420629514},
        {0.3, 10, 10000, 2000, 0.6053908323752395},
        {0.3, 10, 10000, 4000, 0.60096708143536605},
        {0.3, 10, 10000, 6000, 0.57475910172334922},
        {0.3, 300, 100, 0, 0.34758798926922196},
        {0.3, 300, 100, 20, 0.34554712859464876},
        {0.3, 300, 100, 40, 0.33694752074554991},
        {0.3, 300, 100, 60, 0.32072636624844326},
        {0.3, 300, 500, 0, 0.5229872440484218},
        {0.3, 300, 500, 100, 0.52054792824403363},
        {0.3, 300, 500, 200, 0.50923807218603736},
        {0.3, 300, 500, 300, 0.48416937102291279},
        {0.3, 300, 10000, 0, 0.77763725296927156},
        {0.3, 300, 10000, 2000, 0.77596422023170917},
        {0.3, 300, 10000, 4000, 0.76452118511655235},
        {0.3, 300, 10000, 6000, 0.72725763672098842},
        {0.3, 10000, 100, 0, 0.16097797194672416},
        {0.3, 10000, 100, 20, 0.16001896820533208},
        {0.3, 10000, 100, 40, 0.15613368148847182},
        {0.3, 10000, 100, 60, 0.14918384278658097},
        {0.3, 10000, 500, 0, 0.27326965751891337},
        {0.3, 10000, 500, 100, 0.2718574324615566},
        {0.3, 10000, 500, 200, 0.26583277804452197},
        {0.3, 10000, 500, 300, 0.25376490167746713},
        {0.3, 10000, 10000, 0, 0.57097414758512679},
        {0.3, 10000, 10000, 2000, 0.56862626168643654},
        {0.3, 10000, 10000, 4000, 0.5574431239290264},
        {0.3, 10000, 10000, 6000, 0.53089329761047197},
        {0.3, 1e+06, 100, 0, 0.045422412749121874},
        {0.3, 1e+06, 100, 20, 0.045153281823379044},
        {0.3, 1e+06, 100, 40, 0.044077874112465417},
        {0.3, 1e+06, 100, 60, 0.042194913546830322},
        {0.3, 1e+06, 500, 0, 0.08147806369498581},
        {0.3, 1e+06, 500, 100, 0.081051645726936634},
        {0.3, 1e+06, 500, 200, 0.079280922338194718},
        {0.3, 1e+06, 500, 300, 0.075869004773172502},
        {0.3, 1e+06, 10000, 0, 0.20640038469584604},
        {0.3, 1e+06, 10000, 2000, 0.20544136683187168},
        {0.3, 1e+06, 10000, 4000, 0.20126788221203595},
        {0.3, 1e+06, 10000, 6000, 0.19241244691892432},
        {1.5, 10, 100, 0, 0.96887199434005696},
        {1.5, 10, 100, 20, 0.96886101554477825},
        {1.5, 10, 100, 40, 0.95670341606873315},
        {1.5, 10, 100, 60, 0.90462983754886898},
        {1.5, 10, 500, 0, 0.96887199434007543},
        {1.5, 10, 500, 100, 0.96887152313648464},
        {1.5, 10, 500, 200, 0.96199687841444381},
        {1.5, 10, 500, 300, 0.919470182160225},
        {1.5, 10, 10000, 0, 0.96887199434007543},
        {1.5, 10, 10000, 2000, 0.96887170980245293},
        {1.5, 10, 10000, 4000, 0.96281598254625308},
        {1.5, 10, 10000, 6000, 0.9224196235743114},
        {1.5, 300, 100, 0, 0.17487207849831404},
        {1.5, 300, 100, 20, 0.1759120391212371},
        {1.5, 300, 100, 40, 0.17954203140256807},
        {1.5, 300, 100, 60, 0.18692750834754155},
        {1.5, 300, 500, 0, 0.88351631328919218},
        {1.5, 300, 500, 100, 0.86308534108958502},
        {1.5, 300, 500, 200, 0.80820204156398803},
        {1.5, 300, 500, 300, 0.74864644125934151},
        {1.5, 300, 10000, 0, 0.99980756842760074},
        {1.5, 300, 10000, 2000, 0.99980692137883212},
        {1.5, 300, 10000, 4000, 0.99225188151994311},
        {1.5, 300, 10000, 6000, 0.94728222010692484},
        {1.5, 10000, 100, 0, 0.00099850016712500817},
        {1.5, 10000, 100, 20, 0.0010135603266718114},
        {1.5, 10000, 100, 40, 0.0010607658260828739},
        {1.5, 10000, 100, 60, 0.001144683043822219},
        {1.5, 10000, 500, 0, 0.011117072162158003},
        {1.5, 10000, 500, 100, 0.011278695754331153},
        {1.5, 10000, 500, 200, 0.011786168971643436},
        {1.5, 10000, 500, 300, 0.012690165275658076},
        {1.5, 10000, 10000, 0, 0.63211955882905768},
        {1.5, 10000, 10000, 2000, 0.62155067537447411},
        {1.5, 10000, 10000, 4000, 0.59613351101302148},
        {1.5, 10000, 10000, 6000, 0.57162130975211421},
        {1.5, 1e+06, 100, 0, 9.9899950000066667e-7},
        {1.5, 1e+06, 100, 20, 1.0141195451101923e-6},
        {1.5, 1e+06, 100, 40, 1.0615047101318148e-6},
        {1.5, 1e+06, 100, 60, 1.1457228347953546e-6},
        {1.5, 1e+06, 500, 0, 1.1179277387732372e-5},
        {1.5, 1e+06, 500, 100, 1.1348317798611863e-5},
        {1.5, 1e+06, 500, 200, 1.1878013391891104e-5},
        {1.5, 1e+06, 500, 300, 1.2819134937688106e-5},
        {1.5, 1e+06, 10000, 0, 0.00099949916662500883},
        {1.5, 1e+06, 10000, 2000, 0.001014559325836604},
        {1.5, 1e+06, 10000, 4000, 0.001061758353259244},
        {1.5, 1e+06, 10000, 6000, 0.0011456332961091681},
        {4, 10, 100, 0, 0.99990000499983334},
        {4, 10, 100, 20, 0.99989678247253907},
        {4, 10, 100, 40, 0.98826150232894995},
        {4, 10, 100, 60, 0.93492264186709433},
        {4, 10, 500, 0, 0.99990000499983334},
        {4, 10, 500, 100, 0.99989954446245833},
        {4, 10, 500, 200, 0.99284623969496227},
        {4, 10, 500, 300, 0.94902628377186922},
        {4, 10, 10000, 0, 0.99990000499983334},
        {4, 10, 10000, 2000, 0.9998997115561178},
        {4, 10, 10000, 4000, 0.99365112014245498},
        {4, 10, 10000, 6000, 0.95196395144349228},
        {4, 300, 100, 0, 0.012269783640932667},
        {4, 300, 100, 20, 0.015180848805929397},
        {4, 300, 100, 40, 0.024225371333555948},
        {4, 300, 100, 60, 0.039803110032076937},
        {4, 300, 500, 0, 0.99955438228095119},
        {4, 300, 500, 100, 0.96586300192845386},
        {4, 300, 500, 200, 0.85663106339143119},
        {4, 300, 500, 300, 0.7693309044732225},
        {4, 300, 10000, 0, 0.99999999987654321},
        {4, 300, 10000, 2000, 0.99999941450381447},
        {4, 300, 10000, 4000, 0.99248339749412288},
        {4, 300, 10000, 6000, 0.94751429133896417},
        {4, 10000, 100, 0, 9.9999998500000002e-9},
        {4, 10000, 100, 20, 1.2447999775730665e-8},
        {4, 10000, 100, 40, 2.0367724568598809e-8},
        {4, 10000, 100, 60, 3.5463228832574559e-8},
        {4, 10000, 500, 0, 6.24998046869069e-6},
        {4, 10000, 500, 100, 7.7799515011166023e-6},
        {4, 10000, 500, 200, 1.2729581343334718e-5},
        {4, 10000, 500, 300, 2.216335495280176e-5},
        {4, 10000, 10000, 0, 0.63212055882855758},
        {4, 10000, 10000, 2000, 0.60911790790845781},
        {4, 10000, 10000, 4000, 0.57707993279042231},
        {4, 10000, 10000, 6000, 0.55669854839670407},
        {4, 1e+06, 100, 0, 9.9999998999999995e-17},
        {4, 1e+06, 100, 20, 1.2447999899888103e-16},
        {4, 1e+06, 100, 40, 2.0367725200855229e-16},
        {4, 1e+06, 100, 60, 3.5463231815173714e-16},
        {4, 1e+06, 500, 0, 6.2499999998998047e-14},
        {4, 1e+06, 500, 100, 7.7799999998295579e-14},
        {4, 1e+06, 500, 200, 1.2729828312522086e-13},
        {4, 1e+06, 500, 300, 2.2164519943805986e-13},
        {4, 1e+06, 10000, 0, 9.9999999499999992e-9},
        {4, 1e+06, 10000, 2000, 1.2447999875730629e-8},
        {4, 1e+06, 10000, 4000, 2.0367724667941858e-8},
        {4, 1e+06, 10000, 6000, 3.5463228927661344e-8},
        {20, 10, 100, 0, 1.0},
        {20, 10, 100, 20, 0.99999677795457212},
        {20, 10, 100, 40, 0.98797624333308259},
        {20, 10, 100, 60, 0.93375308881408372},
        {20, 10, 500, 0, 1.0},
        {20, 10, 500, 100, 0.99999952702402875},
        {20, 10, 500, 200, 0.99288320675644437},
        {20, 10, 500, 300, 0.94889295633905722},
        {20, 10, 10000, 0, 1.0},
        {20, 10, 10000, 2000, 0.99999970602269218},
        {20, 10, 10000, 4000, 0.9937475444843368},
        {20, 10, 10000, 6000, 0.95204802616633486},
        {20, 300, 100, 0, 2.8679719903811781e-10},
        {20, 300, 100, 20, 3.6449603034380495e-8},
        {20, 300, 100, 40, 1.9378671618640513e-5},
        {20, 300, 100, 60, 0.0012282299236236456},
        {20, 300, 500, 0, 1.0},
        {20, 300, 500, 100, 0.97975492584396594},
        {20, 300, 500, 200, 0.84978830908096574},
        {20, 300, 500, 300, 0.75549646322415715},
        {20, 300, 10000, 0, 1.0},
        {20, 300, 10000, 2000, 0.99999939434325515},
        {20, 300, 10000, 4000, 0.99238708308376901},
        {20, 300, 10000, 6000, 0.94716698758821857},
        {20, 10000, 100, 0, 1.0e-40},
        {20, 10000, 100, 20, 1.270925973689626e-38},
        {20, 10000, 100, 40, 7.0465257876265226e-36},
        {20, 10000, 100, 60, 1.1721405540888384e-33},
        {20, 10000, 500, 0, 9.5367431640625e-27},
        {20, 10000, 500, 100, 1.2120494591606589e-24},
        {20, 10000, 500, 200, 6.7200906635883598e-22},
        {20, 10000, 500, 300, 1.1178403416395773e-19},
        {20, 10000, 10000, 0, 0.63212055882855768},
        {20, 10000, 10000, 2000, 0.54919215559869925},
        {20, 10000, 10000, 4000, 0.52592473934036886},
        {20, 10000, 10000, 6000, 0.51746593837956132},
        {20, 1e+06, 100, 0, 1.0e-80},
        {20, 1e+06, 100, 20, 1.270925973689626e-78},
        {20, 1e+06, 100, 40, 7.0465257876265226e-76},
        {20, 1e+06, 100, 60, 1.1721405540888384e-73},
        {20, 1e+06, 500, 0, 9.5367431640625e-67},
        {20, 1e+06, 500, 100, 1.2120494591614017e-64},
        {20, 1e+06, 500, 200, 6.7200906635537363e-62},
        {20, 1e+06, 500, 300, 1.1178403416527161e-59},
        {20, 1e+06, 10000, 0, 1.0e-40},
        {20, 1e+06, 10000, 2000, 1.270925973689626e-38},
        {20, 1e+06, 10000, 4000, 7.0465257876265226e-36},
        {20, 1e+06, 10000, 6000, 1.1721405540888384e-33},
        {20, 300, 500, 400, 0.69823500430525813},
    };
    for (const Case& c : cases) {
        const double got = MlLambda(Design(100, c.Sred, c.SKO), {c.A, c.B, 1, c.Sred, c.SKO});
        EXPECT_NEAR(got, c.lambda, 1e-6 * c.lambda)
            << "A " << c.A << " B " << c.B << " Sred " << c.Sred << " SKO " << c.SKO;
    }
}

TEST(MlLikelihood, LambdaFromALaterTimeMatchesDirectIntegration) {
    struct Case {
        double A, B, Sred, SKO, from;
    };
    // The last one: a scale of 1e9 h, where 1 − F(t) differs from 1 by 1e-9 and less, so
    // that F(W) − F(c) taken as a plain difference would keep no correct digit.
    const Case cases[] = {{1.3, 2900, 2500, 550, 3100},
                          {2.0, 1500, 1800, 600, 900},
                          {0.3, 1e9, 2500, 550, 2000},
                          {20, 300, 500, 400, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "A " << c.A << " B " << c.B << " from " << c.from);
        const double ref = LambdaReference(c.A, c.B, c.Sred, c.SKO, c.from);
        const double got = MlLambda(Design(100, c.Sred, c.SKO), {c.A, c.B, 1, c.Sred, c.SKO}, c.from);
        EXPECT_NEAR(got, ref, 1e-8 * ref);
    }
}

TEST(MlLikelihood, ModelShareAgreesWithTheTailIntegral) {
    // The share by t and Λ from t come from different rules; they must add up.
    std::vector<double> list = {600, 1200, 1200, 2000, 2600, 3300};
    const MlInput ins[] = {Design(100, 2500, 550), Design(100, 2500, 150), Design(100, 0, 0, list)};
    const MlParams p{1.6, 2200, 1, 2500, 550};
    for (const MlInput& in : ins) {
        MlParams q = p;
        q.SKO = in.SKO;
        const double whole = MlLambda(in, q);
        for (double t : {50.0, 700.0, 1200.0, 2400.0, 2600.0, 3200.0}) {
            const double share = MlModelShare(in, q, t);
            EXPECT_NEAR(share, 1 - MlLambda(in, q, t) / whole, 1e-8) << "SKO " << in.SKO << " t " << t;
        }
    }
}

TEST(MlLikelihood, WarrantyListEqualsTheProductsOwnPoissonLikelihood) {
    // Five products with known warranty ends; each records the failures of its own
    // Poisson process of intensity K·f(t) on [1 h, W_i]. The pooled record is their sum.
    const std::vector<double> W = {800, 1500, 2000, 2600, 3000};
    MlInput in = Design(5, 0, 0, W);
    in.times = {0.5, 50, 300, 700, 1200, 1400, 1400, 2500, 2950};
    for (const MlParams& p : {MlParams{1.3, 2000, 1.5, 0, 0}, MlParams{0.7, 900, 0.6, 0, 0}}) {
        auto F = [&](double t) { return 1 - std::exp(-std::pow(t / p.B, p.A)); };
        auto lnf = [&](double t) {
            return std::log(p.A / p.B) + (p.A - 1) * std::log(t / p.B) - std::pow(t / p.B, p.A);
        };
        double direct = 0;
        for (double w : W) direct -= p.K * (F(w) - F(1));
        for (double t : in.times) {
            if (t < 1) continue;
            int atRisk = 0;
            for (double w : W) atRisk += w >= t;
            direct += std::log(p.K) + lnf(t) + std::log(atRisk);
        }
        EXPECT_NEAR(MlLogLik(in, p).value, direct, 1e-11 * std::fabs(direct));
    }
}

// Share of fits whose interval covers the truth, and the mean of ln(estimate).
struct Tally {
    int n = 0, covered = 0;
    double sumLn = 0, sumLn2 = 0;
    void Add(const MlEstimate& e, double truth) {
        ++n;
        const double lo = std::isnan(e.lo) ? 0 : e.lo, hi = std::isnan(e.hi) ? HUGE_VAL : e.hi;
        covered += lo <= truth && truth <= hi;
        sumLn += std::log(e.est);
        sumLn2 += std::log(e.est) * std::log(e.est);
    }
    double Coverage() const { return static_cast<double>(covered) / n; }
    double Mean() const { return sumLn / n; }
    double SD() const { return std::sqrt(std::max(0.0, sumLn2 / n - Mean() * Mean())); }
};

TEST(MlFit, UnbiasedWithNominalCoverageOnSimulatedFleets) {
    std::vector<double> list;
    for (int i = 0; i < 300; ++i) list.push_back(1000 + 10.0 * i);
    struct Setting {
        const char* name;
        MlInput design;
        MlParams truth;
        bool separable;  // the failures reach far enough along the curve to tell B from K
    };
    const Setting settings[] = {
        {"fewer failures than products", Design(1000, 2500, 500), {1.5, 3000, 0.3, 2500, 500}, false},
        {"more failures than products", Design(100, 2000, 400), {1.2, 2000, 4.0, 2000, 400}, true},
        {"warranty list", Design(300, 0, 0, list), {2.0, 2500, 1.0, 0, 0}, true},
    };
    const int fleets = 150;
    Tally pooledA, pooledB, pooledK, pooledN, pooledG;
    std::uint64_t seed = 1000;
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        Tally a, b, k, n2000;
        const double nTrue = s.truth.K * -std::expm1(-std::pow(2000 / s.truth.B, s.truth.A));
        const double gTrue = s.truth.B * std::pow(-std::log1p(-0.1 / s.truth.K), 1 / s.truth.A);
        MlOptions opt;
        opt.bootstrap = 0;
        for (int f = 0; f < fleets; ++f) {
            MlInput in = s.design;
            in.times = MlSimulateFleet(in, s.truth, ++seed);
            const MlResult r = FitML(in, opt);
            ASSERT_TRUE(r.ok) << r.error;
            a.Add(r.IntA, s.truth.A);
            b.Add(r.IntB, s.truth.B);
            k.Add(r.IntK, s.truth.K);
            n2000.Add(r.N2000, nTrue);
            pooledA.Add(r.IntA, s.truth.A);
            pooledB.Add(r.IntB, s.truth.B);
            pooledK.Add(r.IntK, s.truth.K);
            pooledN.Add(r.N2000, nTrue);
            pooledG.Add(r.Gamma90, gTrue);
        }
        // Unbiased within the spread: the mean log estimate within four standard errors.
        // (Where half the fleets leave B and K on the ridge, only A and N(t) are estimable.)
        std::vector<std::pair<const Tally*, double>> checks = {{&a, s.truth.A}, {&n2000, nTrue}};
        if (s.separable) checks.insert(checks.end(), {{&b, s.truth.B}, {&k, s.truth.K}});
        for (const auto& [t, truth] : checks)
            EXPECT_NEAR(t->Mean(), std::log(truth), 4 * t->SD() / std::sqrt(fleets));
    }
    const std::pair<const char*, const Tally*> pooled[] = {
        {"A", &pooledA}, {"B", &pooledB}, {"K", &pooledK}, {"N(2000)", &pooledN}, {"gamma 90%", &pooledG}};
    for (const auto& [name, t] : pooled) {
        EXPECT_GE(t->Coverage(), 0.92) << name;
        EXPECT_LE(t->Coverage(), 0.98) << name;
    }
}

TEST(MlFit, BAndKNotSeparableOnTheEarlyPartOfTheCurve) {
    // Warranty ends far before the scale: only K·(t/B)^A is seen.
    MlInput in = Design(500, 1500, 300);
    in.times = MlSimulateFleet(in, {1.5, 1e6, 2e4, 1500, 300}, 5);
    ASSERT_GT(in.times.size(), 200u);
    MlOptions opt;
    opt.bootstrap = 0;
    const MlResult r = FitML(in, opt);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.Separable);
    EXPECT_TRUE(std::isnan(r.IntK.hi));
    EXPECT_NE(std::find(r.Notes.begin(), r.Notes.end(), PlainMessage(kMlNotSeparable)), r.Notes.end());
    // N(t) is still told, with a closed interval around the truth 2e4·(2000/1e6)^1.5.
    const double nTrue = 2e4 * -std::expm1(-std::pow(2000 / 1e6, 1.5));
    EXPECT_LT(r.N2000.lo, nTrue);
    EXPECT_GT(r.N2000.hi, nTrue);
    EXPECT_TRUE(std::isfinite(r.Gamma90.lo) && std::isfinite(r.Gamma90.hi));
}

MlInput FixtureFleet(const char* name) {
    AnalysisState st;
    EXPECT_TRUE(LoadFailureFile(st, std::string(RELAN_FIXTURES) + "/model3/" + name, '.').ok) << name;
    return MlInputFromState(st);
}

// The profile objective's maximum reached by the trust-region search from x.
double SearchFrom(ml::Evaluator& ev, const ml::Vec& x) {
    const ml::Prepared& p = ev.Data();
    const ml::OptResult o = ml::MaximiseTR([&](const ml::Vec& y) { return ev.Evaluate(y, {}, true); }, x,
                                           ml::FreeMask(p), ml::SearchBox(p));
    return o.e.Finite() ? o.e.v : -HUGE_VAL;
}

TEST(MlFit, PointFitReachesTheHighestMaximum) {
    // Steep wear-out seen only early (shape 4, scale 4000 h, warranty 2500 ± 400 h, 500
    // products): the likelihood has a maximum within the data and a ridge towards the cap
    // on B a little lower, which the coarse grid ranks first. The fit must end at the
    // maximum: at least as high as the search started from the truth.
    MlOptions opt;
    opt.bootstrap = 0;
    opt.intervals = false;
    const MlResult fixture = FitML(FixtureFleet("wear-early.txt"), opt);
    ASSERT_TRUE(fixture.ok) << fixture.error;
    EXPECT_GE(fixture.LogLik, -390.96);
    EXPECT_NEAR(fixture.A, 4.285, 0.01);
    EXPECT_NEAR(fixture.B, 2977, 5);

    const MlParams truth{4.0, 4000, 1.0, 2500, 400};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MlInput in = Design(500, 2500, 400);
        in.times = MlSimulateFleet(in, truth, seed);
        const MlResult r = FitML(in, opt);
        ASSERT_TRUE(r.ok) << r.error;
        ml::Prepared p;
        ASSERT_EQ(RussianText(ml::Prepare(in, p, nullptr)), "");
        ml::Evaluator ev(p);
        const ml::Vec fromTruth = {std::log(truth.A), std::log(truth.B), std::log(2500.0), std::log(400.0)};
        EXPECT_GE(r.LogLik, SearchFrom(ev, fromTruth) - 1e-6) << "seed " << seed;
    }
}

// Deviance of a figure held at `value`, maximised over the rest by searches from every
// other point of the coarse grid: an independent look at where an interval ends.
double DevianceByGrid(ml::Evaluator& ev, double ll, const char* figure, double value) {
    const ml::Prepared& p = ev.Data();
    const ml::Box box = ml::SearchBox(p);
    ml::Mask free = ml::FreeMask(p);
    ml::Target tg;
    const std::string f = figure;
    if (f == "K") tg = {ml::Target::kK, value, 0};
    if (f == "N4000") tg = {ml::Target::kNAt, value, 4000};
    if (f == "A") free[ml::kSlotA] = false;
    double best = -HUGE_VAL;
    for (int i = 0; i < ml::kGridA; i += 2)
        for (int j = 0; j < ml::kGridB; j += 2) {
            ml::Vec x = ml::GridPoint(box, ml::StartVector(p), i, j);
            if (f == "A") x[ml::kSlotA] = std::log(value);
            const ml::OptResult o =
                ml::MaximiseTR([&](const ml::Vec& y) { return ev.Evaluate(y, tg, true); }, x, free, box);
            if (o.e.Finite()) best = std::max(best, o.e.v);
        }
    return 2 * (ll - best);
}

TEST(MlFit, IntervalEndsLieAtTheTargetDeviance) {
    MlOptions opt;
    opt.bootstrap = 0;
    // Early failures of a fleet with a second maximum at a small K: the ridge's K of 10.4
    // and K = 1.2 (deviance 1.57) are both inside the region.
    const MlResult infant = FitML(FixtureFleet("infant.txt"), opt);
    ASSERT_TRUE(infant.ok) << infant.error;
    EXPECT_LT(infant.IntK.lo, 1.2);
    EXPECT_TRUE(std::isnan(infant.IntK.hi) || infant.IntK.hi > 1.2);

    // Each closed end of A, K and N(4000) on seeded fleets of both kinds lies where the
    // deviance, maximised from all over the grid, reaches 3.841: an end inside the region
    // (too narrow) or beyond it would show.
    struct Kind {
        const char* name;
        MlInput design;
        MlParams truth;
    };
    const Kind kinds[] = {
        {"infant mortality", Design(200, 2500, 400), {0.5, 3000, 1.0, 2500, 400}},
        {"early wear-out", Design(500, 2500, 400), {4.0, 4000, 1.0, 2500, 400}},
    };
    for (const Kind& k : kinds) {
        for (std::uint64_t seed = 301; seed <= 305; ++seed) {
            SCOPED_TRACE(::testing::Message() << k.name << ", seed " << seed);
            MlInput in = k.design;
            in.times = MlSimulateFleet(in, k.truth, seed);
            const MlResult r = FitML(in, opt);
            ASSERT_TRUE(r.ok) << r.error;
            ml::Prepared p;
            ASSERT_EQ(RussianText(ml::Prepare(in, p, nullptr)), "");
            ml::Evaluator ev(p);
            const std::pair<const char*, const MlEstimate*> figures[] = {
                {"A", &r.IntA}, {"K", &r.IntK}, {"N4000", &r.N4000}};
            for (const auto& [name, e] : figures)
                for (double end : {e->lo, e->hi}) {
                    if (std::isnan(end)) continue;
                    EXPECT_NEAR(DevianceByGrid(ev, r.LogLik, name, end), kMlDeviance95, 0.02)
                        << name << " end " << end;
                }
        }
    }
}

TEST(MlFit, DegenerateInputsGiveAMessage) {
    struct Case {
        const char* name;
        MlInput in;
        bool ok;
    };
    auto with = [](MlInput in, std::vector<double> t) {
        in.times = std::move(t);
        return in;
    };
    const MlInput base = Design(100, 2500, 500);
    const std::vector<double> some = {120, 480, 900, 1500, 2100};
    const std::vector<Case> cases = {
        {"no failure from 1 h", with(base, {0, 0.5, 0.9}), false},
        {"a single failure", with(base, {0.2, 700}), false},
        {"all at one time", with(base, {700, 700, 700}), false},
        {"all within a millionth", with(base, {700, 700.0001, 700.0002}), false},
        {"empty fleet", with(Design(0, 2500, 500), some), false},
        {"negative fleet", with(Design(-5, 2500, 500), some), false},
        {"fleet not a number", with(Design(kNaN, 2500, 500), some), false},
        {"warranty mean not a number", with(Design(100, kNaN, 500), some), false},
        {"negative deviation", with(Design(100, 2500, -1), some), false},
        {"deviation 0, failure after the warranty end", with(Design(100, 2000, 0), some), false},
        {"deviation 0, failures within", with(Design(100, 2500, 0), some), true},
        {"failure time not a number", with(base, {120, kNaN, 900}), false},
        {"failure after the last listed end", with(Design(100, 0, 0, {1000, 2000}), some), false},
        {"list shorter than the fleet", with(Design(100, 0, 0, {1000, 2200, 2500}), some), true},
        {"failure far beyond every warranty end", with(Design(100, 2500, 100), {300, 900, 1e6}), false},
        {"extreme times", with(Design(100, 5e8, 1e8), {1, 1.0000001, 2, 1e9}), true},
        {"fleet of a thousandth", with(Design(1e-3, 2500, 500), some), true},
        {"deviation of a millionth", with(Design(100, 2500, 1e-6), {100, 200, 2500}), true},
        {"two failures only", with(base, {10, 3000}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MlOptions opt;
        opt.bootstrap = 20;
        const MlResult r = FitML(c.in, opt);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!r.ok) {
            EXPECT_EQ(r.error.rfind("Модель 3", 0), 0u) << r.error;
            continue;
        }
        for (double v : {r.A, r.B, r.K_powtor, r.LogLik, r.N2000.est, r.GofLambda}) EXPECT_TRUE(std::isfinite(v));
        for (const MlEstimate& e : {r.IntA, r.IntB, r.IntK, r.N2000, r.N6000, r.Gamma90}) {
            if (std::isnan(e.est)) continue;  // a gamma life never reached
            if (!std::isnan(e.lo)) {
                EXPECT_LE(e.lo, e.est);
            }
            if (!std::isnan(e.hi)) {
                EXPECT_GE(e.hi, e.est);
            }
        }
    }
}

// "Стоп" during the bootstrap: the fit keeps its estimates and intervals, the p-value
// comes from the replicates done and a note says so; the run's end (cancelled) still
// ends the fit.
TEST(MlFit, StoppedBootstrapKeepsTheFitWithTheReplicatesDone) {
    MlInput in = Design(500, 2500, 500);
    in.times = MlSimulateFleet(in, {1.4, 3000, 1.0, 2500, 500}, 3);
    MlOptions opt;
    opt.bootstrap = 400;
    opt.threads = 2;
    int polls = 0;
    opt.stopBootstrap = [&] { return ++polls > 2; };
    const MlResult r = FitML(in, opt);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(std::isfinite(r.IntA.lo));
    EXPECT_LT(r.GofReplicates, 400);
    const std::string note = "Модель 3: бутстреп остановлен командой «Стоп» после " +
                             std::to_string(r.GofReplicates) + " повторов из 400";
    const std::vector<std::string> notes = RussianTexts(r.Notes);
    EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end());
    if (r.GofReplicates > 0) {
        EXPECT_TRUE(std::isfinite(r.GofP));
    }
    opt.stopBootstrap = {};
    opt.cancelled = [&] { return polls++ > 6; };
    EXPECT_FALSE(FitML(in, opt).ok);
}

// A bootstrap replicate, simulated by counts, records on average K·n·Λ failures from
// 1 h, whichever way it is drawn: product by product for a small fleet, products counted
// into the normal law's bins or a list's entries for a large one, and Poisson counts on
// the data's own distinct times for a data set of many failures, each at its cell's end.
TEST(MlSimulateReplicate, RecordsTheModelsMeanCountEachWayItIsDrawn) {
    const MlParams truth{1.3, 2900, 1.2, 2500, 550};
    MlInput bigData = Design(1e5, 2500, 550);
    bigData.times = MlSimulateFleet(bigData, truth, 8);
    for (double& t : bigData.times) t = std::round(t);  // whole hours: about 5000 distinct times
    ASSERT_GT(bigData.times.size(), kMlCellFailures);
    std::vector<double> list;
    for (int i = 0; i < 700; ++i) list.push_back(1800 + i);
    const struct {
        const char* what;
        MlInput design;
        int replicates;
    } cases[] = {
        {"300 products, one by one", Design(300, 2500, 550), 400},
        {"a million products in bins", Design(1e6, 2500, 550 * 1.0), 200},
        {"a list shorter than the fleet", Design(5000, 0, 0, list), 200},
        {"one listed end each", Design(700, 0, 0, list), 200},
        {"counts on the data's times", bigData, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MlParams p = truth;
        if (c.design.Park >= 1e6) p.K = 5e-4;  // about 300 failures
        const double want = p.K * c.design.Park * MlLambda(c.design, p, kMlRejectTime);
        double sum = 0;
        for (int r = 0; r < c.replicates; ++r) {
            const std::vector<double> t = MlSimulateReplicate(c.design, p, MlReplicateSeed(7, r));
            ASSERT_TRUE(std::is_sorted(t.begin(), t.end()));
            sum += static_cast<double>(
                std::count_if(t.begin(), t.end(), [](double x) { return x >= kMlRejectTime; }));
            if (&c == &cases[4] && r == 0) {
                // Every time is one of the data's or beyond the latest of them.
                const double latest = *std::max_element(bigData.times.begin(), bigData.times.end());
                for (double x : t)
                    ASSERT_TRUE(x > latest || std::binary_search(bigData.times.begin(), bigData.times.end(), x))
                        << x;
            }
        }
        const double mean = sum / c.replicates;
        // The count is Poisson-like: within four standard errors of its mean.
        EXPECT_NEAR(mean, want, 4 * std::sqrt(want * 1.3 / c.replicates) + 1e-9 * want) << want;
    }
    // The same seed, the same replicate.
    EXPECT_EQ(MlSimulateReplicate(cases[1].design, {1.3, 2900, 5e-4, 2500, 550}, 3),
              MlSimulateReplicate(cases[1].design, {1.3, 2900, 5e-4, 2500, 550}, 3));
}

TEST(MlFit, BootstrapSameSeedSameResultOnAnyThreadCount) {
    MlInput in = Design(300, 2500, 550);
    in.times = MlSimulateFleet(in, {1.3, 2900, 1.0, 2500, 550}, 3);
    MlOptions opt;
    opt.intervals = false;
    opt.bootstrap = 60;
    opt.seed = 99;
    opt.threads = 1;
    const MlResult one = FitML(in, opt);
    opt.threads = 3;
    const MlResult three = FitML(in, opt);
    ASSERT_TRUE(one.ok && three.ok);
    EXPECT_EQ(one.GofP, three.GofP);
    EXPECT_EQ(one.GofReplicates, 60);
    EXPECT_GT(one.GofP, 0.05);  // the fleet comes from the model
    // The seed is used: another few seeds do not all give the same p.
    bool differs = false;
    for (std::uint64_t s = 100; s < 104 && !differs; ++s) {
        opt.seed = s;
        differs = FitML(in, opt).GofP != one.GofP;
    }
    EXPECT_TRUE(differs);
}

TEST(MlFit, BootstrapRejectsAFleetTheModelCannotDescribe) {
    // Two failure waves: half the failures early, half late, nothing between.
    MlInput in = Design(300, 2500, 300);
    for (int i = 0; i < 100; ++i) in.times.push_back(50 + i * 0.5);
    for (int i = 0; i < 100; ++i) in.times.push_back(2000 + i * 2.0);
    MlOptions opt;
    opt.intervals = false;
    opt.bootstrap = 100;
    const MlResult r = FitML(in, opt);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(r.GofP, 0.05);
    EXPECT_NE(r.GofText.find("(не согласуется)"), std::string::npos);
}

TEST(MlFit, GofTextFormat) {
    const std::pair<double, const char*> cases[] = {
        {0.43, "p = 0.43 (согласуется)"},  {0.002, "p = 0.002 (не согласуется)"},
        {0.05, "p = 0.050 (согласуется)"}, {0.0004, "p < 0.001 (не согласуется)"},
        {1.0, "p = 1.00 (согласуется)"},
    };
    for (const auto& [p, text] : cases) EXPECT_EQ(MlGofText(p, '.'), text);
    EXPECT_EQ(MlGofText(0.43, ','), "p = 0,43 (согласуется)");
}

TEST(MlFit, CancelProgressAndClock) {
    MlInput in = Design(300, 2500, 550);
    in.times = MlSimulateFleet(in, {1.3, 2900, 1.0, 2500, 550}, 4);
    double fake = 100;
    int polls = 0, lastDone = 0, lastTotal = 0;
    bool increasing = true;
    MlOptions opt;
    opt.bootstrap = 10;
    opt.clock = [&] { return fake += 0.5; };
    opt.progress = [&](int done, int total) {
        increasing = increasing && done > lastDone && done <= total;
        lastDone = done;
        lastTotal = total;
    };
    const MlResult full = FitML(in, opt);
    ASSERT_TRUE(full.ok);
    EXPECT_TRUE(increasing);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(lastTotal, 1 + 8 + 10);
    EXPECT_DOUBLE_EQ(full.Seconds, 0.5);  // start and end readings of the clock

    opt.cancelled = [&] { return ++polls > 3; };
    const MlResult stopped = FitML(in, opt);
    EXPECT_FALSE(stopped.ok);
    EXPECT_NE(stopped.error.find("прерван"), std::string::npos);
}

TEST(MlFit, DemoFleetSanity) {
    // The demo fleet was simulated as a renewal process: shape 1.3, scale 2900 h,
    // warranty 2500 ± 550 h, 420 products. The expected renewals by 2000 h are about
    // 0.55 per product; the Poisson model should land near that. (The warranty ends
    // before the scale, so B and K may well not be told apart here.)
    AnalysisState st;
    ASSERT_TRUE(LoadFailureFile(st, std::string(RELAN_EXAMPLES) + "/demo-fleet.txt", '.').ok);
    MlOptions opt;
    opt.bootstrap = 50;
    const MlResult r = FitML(MlInputFromState(st), opt);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(r.A, 0.8);
    EXPECT_LT(r.A, 2.5);
    EXPECT_GT(r.N2000.est, 0.35);
    EXPECT_LT(r.N2000.est, 0.9);
    EXPECT_LT(r.N2000.lo, r.N2000.est);
    EXPECT_GT(r.N2000.hi, r.N2000.est);
    EXPECT_TRUE(std::isfinite(r.GofP));
}

}  // namespace
}  // namespace rel
