#include "fit/calc_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../../demo_fleet.h"
#include "analysis/load.h"

namespace rel {
namespace {

using Loaded = test::DemoFleet;

Loaded Demo() { return test::LoadDemoFleet(','); }

bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

TEST(CalculationRun, AllThreeFitsInOrderWithTheirConfidenceLines) {
    Loaded l = Demo();
    l.p.methods = {"1.1", "1.2", "2"};
    std::vector<Message> delivered;
    const RunResult r = CalculationRun(l.st, l.p, [&](const Message& s) { delivered.push_back(s); });
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.memo.size(), 8u);
    EXPECT_EQ(delivered, r.memo);
    const char* heads[8] = {"Расчёт модели по Пирсону методом спирального спуска выполнен за ",
                            "Шаг=",
                            "Доверительный 95% интервал частотной диаграммы = ",
                            "Расчёт модели по Пирсону методом Ньютона выполнен за ",
                            "Шаг=",
                            "Доверительный 95% интервал частотной диаграммы = ",
                            "Расчёт модели по Смирнову выполнен за ",
                            "Доверительный 95% интервал частотной диаграммы = "};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(StartsWith(RussianText(r.memo[i]), heads[i])) << i << ": " << RussianText(r.memo[i]);
    }
    // Each confidence line is the model's own, after its indicators.
    EXPECT_EQ(r.memo[2], HistConfidence(l.st, l.st.ModSpir, ',').line);
    EXPECT_EQ(r.memo[5], HistConfidence(l.st, l.st.ModNewton, ',').line);
    EXPECT_EQ(r.memo[7], HistConfidence(l.st, l.st.ModSmirn, ',').line);
    EXPECT_TRUE(l.st.ModSpir.Executed && l.st.ModNewton.Executed && l.st.ModSmirn.Executed);
    EXPECT_FALSE(l.st.ArrHist.empty());
    EXPECT_EQ(l.st.TPrirab, 300);
}

TEST(CalculationRun, OnlyTheTickedFitsRun) {
    Loaded l = Demo();
    l.p.methods = {"1.2"};
    l.st.ModSpir.A = 123;
    const RunResult r = CalculationRun(l.st, l.p);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.memo.size(), 3u);
    EXPECT_EQ(l.st.ModSpir.A, 123) << "model 1.1 keeps what an earlier run left";
    EXPECT_FALSE(r.Report("1.1"));
    EXPECT_TRUE(r.Report("1.2"));

    Loaded none = Demo();
    none.p.methods.clear();
    const RunResult rn = CalculationRun(none.st, none.p);
    EXPECT_TRUE(rn.ok);
    EXPECT_TRUE(rn.memo.empty());
    EXPECT_FALSE(none.st.ArrHist.empty()) << "the histogram is rebuilt all the same";
}

TEST(CalculationRun, CoefficientTextsThatStopTheRun) {
    const struct {
        const char* what;
        std::string coef11, coef12;
        RunField field;
        const char* label;
        bool spiralDone;
    } cases[] = {
        {"1.1 not a number", "abc", "1,00025", RunField::StepCoef11, kStepCoefLabel11, false},
        {"1.2 not a number", "1,00025", "1.5", RunField::StepCoef12, kStepCoefLabel12, true},
        {"1.2 below one", "1,00025", "0,5", RunField::StepCoef12, kStepCoefLabel12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l = Demo();
        l.p.methods = {"1.1", "1.2"};
        l.p.StepCoef11 = StepCoefficient::Read(c.coef11, l.p.decimalSep);
        l.p.StepCoef12 = StepCoefficient::Read(c.coef12, l.p.decimalSep);
        l.st.ModNewton.A = 77;
        l.st.ModSpir.B = 88;
        const RunResult r = CalculationRun(l.st, l.p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.stop, RunStop::Setting);
        ASSERT_TRUE(r.refused);
        EXPECT_EQ(r.refused->field, c.field);
        EXPECT_NE(r.error.find(c.label), std::string::npos) << r.error;
        const std::string& text = c.field == RunField::StepCoef11 ? c.coef11 : c.coef12;
        EXPECT_NE(r.error.find("\"" + text + "\""), std::string::npos) << r.error;
        EXPECT_EQ(l.st.ModNewton.A, 77);
        EXPECT_EQ(l.st.ModSpir.Executed, c.spiralDone);
        EXPECT_EQ(r.memo.size(), c.spiralDone ? 3u : 0u) << "model 1.1 keeps its new values";
        if (!c.spiralDone) {
            EXPECT_EQ(l.st.ModSpir.B, 88);
            EXPECT_EQ(l.st.ModSpir.F_Weib.size(), l.st.ArrHist.size()) << "sized before the coefficient is read";
        }
    }
}

// Each setting against its rule, and Validate naming the first figure refused (the
// step coefficients are left to the run, which checks each as its fit starts).
TEST(RunParams, EachSettingAgainstItsRule) {
    const struct {
        const char* what;
        void (*set)(RunParams&);
        RunField field;
        std::optional<SettingFault> fault;
    } cases[] = {
        {"defaults", [](RunParams&) {}, RunField::BurnIn, std::nullopt},
        {"burn-in 0", [](RunParams& p) { p.TPrirab = 0; }, RunField::BurnIn, std::nullopt},
        {"burn-in negative", [](RunParams& p) { p.TPrirab = -1; }, RunField::BurnIn, SettingFault::OutOfRange},
        {"burn-in 2e9", [](RunParams& p) { p.TPrirab = 2e9; }, RunField::BurnIn, SettingFault::OutOfRange},
        {"usage not given", [](RunParams& p) { p.UsageMonth = std::nan(""); }, RunField::Usage, std::nullopt},
        {"usage 0", [](RunParams& p) { p.UsageMonth = 0; }, RunField::Usage, SettingFault::OutOfRange},
        {"usage 744", [](RunParams& p) { p.UsageMonth = 744; }, RunField::Usage, std::nullopt},
        {"horizon 0", [](RunParams& p) { p.Horizon = 0; }, RunField::Horizon, SettingFault::OutOfRange},
        {"horizon 121", [](RunParams& p) { p.Horizon = kMlMaxHorizon + 1; }, RunField::Horizon,
         SettingFault::OutOfRange},
        {"item 3", [](RunParams& p) { p.item = 3; }, RunField::Item, SettingFault::OutOfRange},
        {"bootstrap -1", [](RunParams& p) { p.mlBootstrap = -1; }, RunField::Bootstrap, SettingFault::OutOfRange},
        {"coefficient 1", [](RunParams& p) { p.StepCoef11 = StepCoefficient::Read("1", '.'); },
         RunField::StepCoef11, std::nullopt},
        {"coefficient text", [](RunParams& p) { p.StepCoef12 = StepCoefficient::Read("abc", '.'); },
         RunField::StepCoef12, SettingFault::NotANumber},
        {"coefficient 0.5", [](RunParams& p) { p.StepCoef2 = StepCoefficient::Read("0.5", '.'); },
         RunField::StepCoef2, SettingFault::BelowOne},
        {"coefficient infinite", [](RunParams& p) { p.StepCoef2.value = HUGE_VAL; }, RunField::StepCoef2,
         SettingFault::NotFinite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunParams p;
        c.set(p);
        const std::optional<SettingError> e = p.Check(c.field);
        ASSERT_EQ(e.has_value(), c.fault.has_value());
        if (e) {
            EXPECT_EQ(e->field, c.field);
            EXPECT_EQ(e->fault, *c.fault);
        }
        const bool stepField =
            c.field == RunField::StepCoef11 || c.field == RunField::StepCoef12 || c.field == RunField::StepCoef2;
        const std::optional<SettingError> all = p.Validate();
        EXPECT_EQ(all.has_value(), e.has_value() && !stepField);
        if (all) {
            EXPECT_EQ(all->field, c.field);
        }
    }
}

TEST(CalculationRun, UnitCoefficientsFinish) {
    Loaded l = Demo();
    l.p.methods = {"1.1", "1.2", "2"};
    l.p.StepCoef11 = l.p.StepCoef12 = l.p.StepCoef2 = StepCoefficient::Read("1", l.p.decimalSep);
    const RunResult r = CalculationRun(l.st, l.p);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.memo.size(), 8u);
}

TEST(CalculationRun, WarrantyFiguresFittedByTheLastPearsonFitServeModelTwo) {
    Loaded l = Demo();
    l.p.methods = {"1.1", "1.2", "2"};
    l.p.FitSred = true;
    const RunResult r = CalculationRun(l.st, l.p);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(l.st.FitSred);
    EXPECT_EQ(l.st.SredGar, l.st.ModNewton.Sred);
    EXPECT_EQ(l.st.ModSmirn.Sred, l.st.SredGar);
    EXPECT_EQ(l.st.SKOGar, l.p.SKOGar) << "not fitted";
}

TEST(CalculationRun, NothingToFitIsSaidSo) {
    Loaded l = Demo();
    l.st.KolOtkNez = 0;
    l.st.ModSpir.A = 5;
    RunResult r = CalculationRun(l.st, l.p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.stop, RunStop::NoIndependentFailures);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(l.st.ModSpir.A, 5);

    Loaded e = Demo();
    e.st.ArrProblems.clear();
    r = CalculationRun(e.st, e.p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(e.st.ArrHist.empty());
}

TEST(CalculationRun, VirtualClockGivesTheSameRunTwice) {
    Loaded a = Demo(), b = Demo();
    a.p.methods = {"1.1", "1.2", "2"};
    b.p = a.p;
    const RunResult ra = CalculationRun(a.st, a.p), rb = CalculationRun(b.st, b.p);
    EXPECT_EQ(ra.memo, rb.memo);
    for (auto pm : {&AnalysisState::ModSpir, &AnalysisState::ModNewton, &AnalysisState::ModSmirn}) {
        EXPECT_EQ((a.st.*pm).A, (b.st.*pm).A);
        EXPECT_EQ((a.st.*pm).B, (b.st.*pm).B);
        EXPECT_EQ((a.st.*pm).K_powtor, (b.st.*pm).K_powtor);
        EXPECT_EQ((a.st.*pm).SKO_out, (b.st.*pm).SKO_out);
    }
}

TEST(CalculationRun, ModelThreeAfterTheOthersWithItsRecordAndLines) {
    Loaded l = Demo();
    l.p.methods.push_back("3");
    l.p.mlBootstrap = 20;
    const RunResult r = CalculationRun(l.st, l.p);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.ml && r.ml->ok);
    // Model 1.1 first, then model 3 with its estimates, notes and confidence line.
    ASSERT_TRUE(r.Report("1.1"));
    const auto first3 = std::find_if(r.memo.begin(), r.memo.end(), [](const Message& m) {
        return StartsWith(RussianText(m), "Расчёт модели 3");
    });
    ASSERT_NE(first3, r.memo.end());
    EXPECT_GT(first3 - r.memo.begin(), 2);
    EXPECT_TRUE(StartsWith(RussianText(r.memo.back()), "Доверительный 95% интервал частотной диаграммы"));
    // The record carries the fit; its warranty figures are its own, the state's stay.
    const Mod_Weib& M = l.st.ModML;
    EXPECT_TRUE(M.Executed);
    EXPECT_EQ(M.A, r.ml->A);
    EXPECT_EQ(M.K_powtor, r.ml->K_powtor);
    EXPECT_EQ(M.Kol_F_priv.size(), l.st.ArrHist.size());
    EXPECT_EQ(l.st.SredGar, 2500);
    // A warranty file clears it with the other models.
    ASSERT_TRUE(LoadWarrantyFile(l.st, std::string(RELAN_EXAMPLES) + "/gar-demo.txt", ',').ok);
    EXPECT_FALSE(l.st.ModML.Executed);
}

}  // namespace
}  // namespace rel
