// Model 3's lognormal and exponential time laws and their comparison with Weibull's.
#include "fit/ml_laws.h"

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <memory>
#include <vector>

#include "fit/ml_model.h"
#include "ml_checks.h"

namespace rel {
namespace {

MlInput Design(double park, double sred, double sko, MlLaw law, std::vector<double> list = {}) {
    MlInput in;
    in.Park = park;
    in.Sred = sred;
    in.SKO = sko;
    in.warranty = std::move(list);
    in.law = law;
    return in;
}

// A fleet in service of 1500 products shipped over two years, a fifth of them with their
// warranty end known.
std::shared_ptr<const FleetAges> Cohorts() {
    MlCohortDesign d;
    d.n = 1500;
    d.knownShare = 0.2;
    return std::make_shared<FleetAges>(MlCohortAges(d, 3));
}

TEST(MlLaws, LognormalObjectiveDerivativesEqualNumerical) {
    // The lognormal law's objectives in the search's slots under each warranty law:
    // gradient against differences of values, Hessian against differences of gradients.
    const MlParams truth{1.25, 2600, 1.2, 2400, 500, MlLaw::Lognormal};
    MlInput fitted = Design(200, 2400, 500, MlLaw::Lognormal);
    fitted.FitSred = fitted.FitSKO = true;
    std::vector<double> list;
    for (int i = 0; i < 40; ++i) list.push_back(1200 + 55.0 * i);
    MlInput service = Design(1500, 4000, 600, MlLaw::Lognormal);
    service.ages = Cohorts();
    const MlInput inputs[] = {Design(200, 2400, 500, MlLaw::Lognormal), fitted,
                              Design(200, 0, 0, MlLaw::Lognormal, list), service};
    const ml::Target targets[] = {{ml::Target::kProfile, 0, 0},
                                  {ml::Target::kK, 1.7, 0},
                                  {ml::Target::kNAt, 0.6, 2000},
                                  {ml::Target::kGammaAt, 0.1, 450}};
    for (const MlInput& base : inputs) {
        MlInput in = base;
        in.times = in.ages ? MlSimulateInService(in, truth, 8).seen : MlSimulateFleet(in, truth, 21);
        ml::Prepared p;
        ASSERT_EQ(RussianText(ml::Prepare(in, p, nullptr)), "");
        ml::Evaluator ev(p);
        const ml::Vec x = {std::log(1.1), std::log(3000), std::log(2300), std::log(560)};
        const int dim = p.Dim();
        for (const ml::Target& tg : targets) {
            SCOPED_TRACE(::testing::Message() << "slots " << dim << " list " << p.list << " service "
                                              << (p.service != nullptr) << " target " << tg.kind);
            test::ExpectDerivativesMatch(ev, x, tg, dim);
        }
    }
}

TEST(MlLaws, LognormalExpectedCountsMatchDirectIntegration) {
    // Λ from c = ∫_c^∞ f(t)·S_W(t) dt of the lognormal law, under the normal warranty law and
    // a list, against plain adaptive quadrature in t; and the model's share by t adds up
    // with Λ from t. The far scale keeps F(W) − F(c) to a few parts in 1e12.
    struct Case {
        double sigma, median, Sred, SKO, from;
    };
    const Case cases[] = {{0.8, 3000, 2500, 550, 1}, {0.3, 1500, 1800, 600, 900}, {2.5, 1e7, 2500, 550, 2000}};
    const std::vector<double> list = {600, 1200, 1200, 2000, 2600, 3300};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sigma " << c.sigma << " median " << c.median);
        const MlParams p{1 / c.sigma, c.median, 1, c.Sred, c.SKO, MlLaw::Lognormal};
        auto density = [&](double t) {
            const double z = std::log(t / c.median) / c.sigma;
            return std::exp(-0.5 * z * z) / (t * c.sigma * std::sqrt(2 * M_PI));
        };
        auto normal = [&](double t) {
            return density(t) * 0.5 * std::erfc((t - c.Sred) / (c.SKO * std::sqrt(2.0)));
        };
        auto listed = [&](double t) {
            double share = 0;
            for (double w : list) share += w >= t ? 1.0 / list.size() : 0;
            return density(t) * share;
        };
        // In pieces on ln t, so that neither the density's peak nor the list's steps are skipped.
        auto integrate = [&](auto f, double top) {
            double s = 0;
            const int pieces = 400;
            const double a = std::log(c.from), b = std::log(top);
            for (int i = 0; i < pieces; ++i) {
                const double u0 = a + (b - a) * i / pieces, u1 = a + (b - a) * (i + 1) / pieces;
                s += boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
                    [&](double u) { return f(std::exp(u)) * std::exp(u); }, u0, u1, 8, 1e-14);
            }
            return s;
        };
        const double refNormal = integrate(normal, c.Sred + 12 * c.SKO);
        EXPECT_NEAR(MlLambda(Design(100, c.Sred, c.SKO, MlLaw::Lognormal), p, c.from), refNormal,
                    1e-8 * refNormal);
        // The list's steps at its ends: pieces between them.
        double refList = 0;
        std::vector<double> edges = {c.from};
        for (double w : list)
            if (w > edges.back()) edges.push_back(w);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i)
            refList += boost::math::quadrature::gauss_kronrod<double, 61>::integrate(listed, edges[i] + 1e-9,
                                                                                     edges[i + 1], 12, 1e-14);
        const MlInput listIn = Design(100, 0, 0, MlLaw::Lognormal, list);
        if (refList > 0) {
            EXPECT_NEAR(MlLambda(listIn, p, c.from), refList, 1e-8 * refList);
        }
        for (const MlInput& in : {Design(100, c.Sred, c.SKO, MlLaw::Lognormal), listIn}) {
            const double whole = MlLambda(in, p);
            for (double t : {50.0, 1200.0, 2600.0})
                EXPECT_NEAR(MlModelShare(in, p, t), 1 - MlLambda(in, p, t) / whole, 1e-8) << "t " << t;
        }
    }
}

TEST(MlLaws, EachLawRecoversItsFleetAndTheComparisonTellsThemApart) {
    // Seeded fleets of about 700 failures from each law: the law's own fit covers its
    // truth, and the comparison marks it best (the exponential fleet: its own law or
    // Weibull's, which holds it at A = 1 with one parameter more).
    struct Case {
        MlParams truth;
        double shape;  // σ for the lognormal law, A for the others
    };
    const Case cases[] = {{{1 / 0.8, 2500, 1.0, 4000, 600, MlLaw::Lognormal}, 0.8},
                          {{2.0, 3000, 1.0, 4000, 600, MlLaw::Weibull}, 2.0},
                          {{1.0, 5000, 1.5, 4000, 600, MlLaw::Exponential}, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MlLawId(c.truth.law));
        MlInput in = Design(1000, 4000, 600, MlLaw::Weibull);
        in.times = MlSimulateFleet(in, c.truth, 1);
        MlOptions o;
        o.bootstrap = 0;
        const MlResult weibull = FitML(in, o);
        ASSERT_TRUE(weibull.ok) << weibull.error;
        MlLawOptions lo;
        lo.automatic = true;
        MlResult chosen;
        const MlLaws laws = CompareLaws(in, weibull, Mcf{}, lo, &chosen);
        ASSERT_TRUE(laws.compared);
        ASSERT_EQ(laws.laws.size(), 3u);
        const MlLawFit& own = laws.laws[static_cast<std::size_t>(c.truth.law)];
        ASSERT_TRUE(own.fitted) << own.error;
        EXPECT_EQ(own.law, c.truth.law);
        if (c.truth.law == MlLaw::Exponential) {
            EXPECT_EQ(own.Params, 2);
            EXPECT_EQ(own.Shape.est, 1);
            EXPECT_TRUE(laws.chosen == MlLaw::Exponential || laws.chosen == MlLaw::Weibull);
        } else {
            EXPECT_EQ(own.Params, 3);
            EXPECT_LT(own.Shape.lo, c.shape);
            EXPECT_GT(own.Shape.hi, c.shape);
            EXPECT_EQ(laws.chosen, c.truth.law);
            EXPECT_TRUE(own.Best);
        }
        EXPECT_LT(own.Scale.lo, c.truth.B);
        EXPECT_GT(own.Scale.hi, c.truth.B);
        const double n4000 = c.truth.K * MlLawF(c.truth, 4000);
        EXPECT_LT(own.N4000.lo, n4000);
        EXPECT_GT(own.N4000.hi, n4000);
        EXPECT_EQ(chosen.Law, laws.chosen);
        // AIC: 2k − 2 ln L, differences from the best.
        for (const MlLawFit& f : laws.laws) {
            ASSERT_TRUE(f.fitted);
            EXPECT_DOUBLE_EQ(f.AIC, 2.0 * f.Params - 2 * f.LogLik);
            EXPECT_GE(f.DeltaAIC, 0);
            EXPECT_TRUE(std::isnan(f.Distance));  // no MCF given
        }
    }
}

TEST(MlLaws, ForecastAndDistanceFollowTheChosenLaw) {
    // A fleet in service whose times are lognormal: with the law asked for, the forecast is
    // that law's; the distance to the MCF is the largest gap at its steps.
    MlInput in = Design(1500, 4000, 600, MlLaw::Weibull);
    in.ages = Cohorts();
    const MlParams truth{1 / 0.9, 2500, 1.2, 4000, 600, MlLaw::Lognormal};
    in.times = MlSimulateInService(in, truth, 4).seen;
    MlOptions o;
    o.bootstrap = 0;
    o.intervals = false;
    const MlResult weibull = FitML(in, o);
    ASSERT_TRUE(weibull.ok) << weibull.error;
    Mcf mcf;
    mcf.points = {{500, 0.05, 0.04, 0.06}, {1500, 0.2, 0.17, 0.23}};
    MlLawOptions lo;
    lo.law = MlLaw::Lognormal;
    lo.intervals = false;
    MlResult chosen;
    const MlLaws laws = CompareLaws(in, weibull, mcf, lo, &chosen);
    ASSERT_TRUE(laws.compared);
    EXPECT_EQ(laws.chosen, MlLaw::Lognormal);
    ASSERT_TRUE(chosen.Forecast.InService);
    EXPECT_EQ(chosen.Law, MlLaw::Lognormal);
    EXPECT_NE(chosen.Forecast.Remaining.est, weibull.Forecast.Remaining.est);
    const MlLawFit& f = laws.laws[1];
    const MlParams at{f.A, f.B, f.K, 4000, 600, MlLaw::Lognormal};
    const double n500 = f.K * MlLawF(at, 500), n1500 = f.K * MlLawF(at, 1500);
    const double gap =
        std::max({std::fabs(0.05 - n500), std::fabs(0 - n500), std::fabs(0.2 - n1500), std::fabs(0.05 - n1500)});
    EXPECT_DOUBLE_EQ(f.Distance, gap);
    // The notes: none when no law is clearly better than the chosen one, a sentence otherwise.
    const std::vector<Message> notes = MlLawNotes(laws, MlLaw::Lognormal, false, '.');
    EXPECT_EQ(notes.empty(), !laws.clearlyBetter);
}

}  // namespace
}  // namespace rel
