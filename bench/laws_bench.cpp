// Model 3's time laws: the seeded validation of their comparison against known truth.
//
// BM_LawsValidation (`laws_bench --benchmark_filter=BM_LawsValidation`; the argument is the
// fleets per setting): fleets of about 400 recorded failures whose times follow a lognormal
// or a Weibull law, under a normal warranty law, a warranty list, or in service; each is
// fitted by the three laws and one is picked as --law auto picks it (Weibull's unless the
// lognormal law's AIC is lower by more than 4 or the exponential law's is lower). Prints
// per setting how often each law is picked, how often a law other than Weibull's fits clearly better
// (ΔAIC > 4), the coverage of N(4000)'s 95 % interval by the true law's fit and by the
// Weibull fit, and the Weibull fit's mean N(4000) against the truth (its bias when the
// times are lognormal).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "fit/ml_laws.h"

namespace {

enum class Record { Normal, Listed, InService };

struct Setting {
    const char* name;
    Record record;
    rel::MlParams law;  // K is scaled so that about 400 failures are recorded
};

// The design of a setting's fleets: 1000 products.
rel::MlInput Design(const Setting& s, std::uint64_t seed) {
    rel::MlInput in;
    in.Park = 1000;
    in.Sred = 4000;
    in.SKO = 600;
    if (s.record == Record::Listed)
        for (int i = 0; i < 1000; ++i) in.warranty.push_back(3000 + 2000.0 * ((i * 37) % 1000) / 1000);
    if (s.record == Record::InService) {
        rel::MlCohortDesign d;
        d.n = 1000;
        d.knownShare = 0.2;
        in.ages = std::make_shared<rel::FleetAges>(rel::MlCohortAges(d, seed));
    }
    return in;
}

struct Tally {
    int fleets = 0, failures = 0, picked[3] = {}, clearly = 0, ownCover = 0, weibullCover = 0;
    double weibullN4000 = 0;
    void Add(const Tally& o) {
        fleets += o.fleets;
        failures += o.failures;
        for (int k = 0; k < 3; ++k) picked[k] += o.picked[k];
        clearly += o.clearly;
        ownCover += o.ownCover;
        weibullCover += o.weibullCover;
        weibullN4000 += o.weibullN4000;
    }
};

void BM_LawsValidation(benchmark::State& state) {
    using rel::MlLaw;
    const Setting settings[] = {
        {"lognormal σ 0.8, normal warranty law", Record::Normal, {1 / 0.8, 2500, 1, 4000, 600, MlLaw::Lognormal}},
        {"lognormal σ 0.5, warranty list", Record::Listed, {1 / 0.5, 3000, 1, 4000, 600, MlLaw::Lognormal}},
        {"lognormal σ 1.0, fleet in service", Record::InService, {1.0, 2500, 1, 4000, 600, MlLaw::Lognormal}},
        {"Weibull A 1.5, normal warranty law", Record::Normal, {1.5, 3000, 1, 4000, 600, MlLaw::Weibull}},
        {"Weibull A 0.8, warranty list", Record::Listed, {0.8, 5000, 1, 4000, 600, MlLaw::Weibull}},
        {"Weibull A 3, fleet in service", Record::InService, {3.0, 3500, 1, 4000, 600, MlLaw::Weibull}},
    };
    const int fleets = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::printf(
            "\n| setting | fleets | failures | picked Weibull | lognormal | exponential | another law clearly "
            "better | N4000 cover, true law | N4000 cover, Weibull | Weibull N4000 / truth |\n"
            "|---|---|---|---|---|---|---|---|---|---|\n");
        std::uint64_t seedBase = 700000;
        for (const Setting& s : settings) {
            // K such that the fleet records about 400 failures: n·K·Λ = 400.
            rel::MlParams truth = s.law;
            rel::MlInput probe = Design(s, seedBase);
            probe.law = truth.law;
            truth.K = 400 / (probe.Park * rel::MlLambda(probe, {truth.A, truth.B, 1, 4000, 600, truth.law}));
            const double n4000 = truth.K * rel::MlLawF(truth, 4000);
            Tally parts[2];
            auto work = [&](int part) {
                rel::MlOptions o;
                o.bootstrap = 0;
                o.threads = 1;
                rel::MlLawOptions lo;
                lo.automatic = true;
                for (int f = part; f < fleets; f += 2) {
                    const std::uint64_t seed = seedBase + 10 * static_cast<std::uint64_t>(f);
                    rel::MlInput in = Design(s, seed);
                    in.times = s.record == Record::InService ? rel::MlSimulateInService(in, truth, seed + 1).seen
                                                             : rel::MlSimulateFleet(in, truth, seed + 1);
                    const rel::MlResult weibull = rel::FitML(in, o);
                    if (!weibull.ok) continue;
                    const rel::MlLaws laws = rel::CompareLaws(in, weibull, rel::Mcf{}, lo);
                    if (!laws.compared) continue;
                    Tally& t = parts[part];
                    ++t.fleets;
                    t.failures += weibull.D;
                    ++t.picked[static_cast<int>(laws.chosen)];
                    for (const rel::MlLawFit& l : laws.laws)
                        t.clearly +=
                            l.law != MlLaw::Weibull && l.fitted && laws.laws[0].AIC - l.AIC > rel::kMlClearAIC;
                    const rel::MlLawFit& own = laws.laws[static_cast<std::size_t>(truth.law)];
                    t.ownCover += !(own.N4000.lo > n4000) && !(own.N4000.hi < n4000);
                    t.weibullCover += !(weibull.N4000.lo > n4000) && !(weibull.N4000.hi < n4000);
                    t.weibullN4000 += weibull.N4000.est;
                }
            };
            std::thread other(work, 1);
            work(0);
            other.join();
            parts[0].Add(parts[1]);
            const Tally& t = parts[0];
            const double n = std::max(1, t.fleets);
            std::printf("| %s | %d | %.0f | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.3f |\n",
                        s.name, t.fleets, t.failures / n, 100 * t.picked[0] / n, 100 * t.picked[1] / n,
                        100 * t.picked[2] / n, 100 * t.clearly / n, 100 * t.ownCover / n, 100 * t.weibullCover / n,
                        t.weibullN4000 / n / n4000);
            seedBase += 100000;
        }
    }
}
BENCHMARK(BM_LawsValidation)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
