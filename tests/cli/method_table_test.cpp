// A fitting method is one record of the method table and one fit function: a method
// that exists only here is asked for by its id, runs in the calculation run, and
// shows in the results table, the charts and the JSON like the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/run.h"
#include "export/results_json.h"
#include "data/warranty_file.h"
#include "fit/methods.h"
#include "stats/criteria.h"
#include "stats/distrib.h"

namespace {

// "Fits" a law given in advance: A 1.5, B 3000 h, K 1.2, with the run's warranty
// figures, its interval values over the histogram and its indicators.
rel::FitReport FixedLaw(const rel::AnalysisState& st, const rel::RunParams&, const rel::FitOptions&) {
    rel::FitReport r;
    rel::Mod_Weib& M = r.model;
    M.A = 1.5;
    M.B = 3000;
    M.K_powtor = 1.2;
    M.Sred = r.SredGar = st.SredGar;
    M.SKO = r.SKOGar = st.SKOGar;
    double prev = 0.0;
    for (const rel::Hist_Rec& h : st.ArrHist) {
        M.F_Weib.push_back(rel::WeibInterval(M.A, M.B, prev, h.time));
        M.F_norm.push_back(rel::NormF(M.Sred, M.SKO, (prev + h.time) / 2));
        M.Kol_F_priv.push_back(st.Park * M.K_powtor * M.F_Weib.back() * (1.0 - M.F_norm.back()));
        prev = h.time;
    }
    M.Executed = true;
    rel::ModelIndicators(st, M, st.TPrirab);
    r.summary.memo = {rel::PlainMessage("Закон задан заранее")};
    return r;
}

rel::MethodTable WithFixedLaw() {
    rel::MethodTable t = rel::MethodTable::Standard();
    t.Add({.id = "fixed",
           .record = "ModFixed",
           .tableCaption = "Заданный закон",
           .tableCaptionEn = "Given law",
           .title = "Заданный закон Вейбулла",
           .titleEn = "Given Weibull law",
           .rate = "SeriesFixedRate",
           .accumulated = "SeriesFixedAcc",
           .fit = FixedLaw,
           .criterion = [](const rel::AnalysisState&, const rel::Mod_Weib& M, int) { return M.A * 10; }});
    return t;
}

// The demo fleet loaded, and the request of `models` checked against `methods` (with
// a virtual clock unless `wallClock`).
struct DemoPlan {
    rel::FitPlan plan;
    rel::AnalysisState st;
    rel::LoadedInputs in;
};

DemoPlan PlanOnDemo(const char* models, const rel::MethodTable& methods, bool wallClock = false) {
    rel::FitRequest request;
    request.data = RELAN_EXAMPLES "/demo-fleet.txt";
    request.models = models;
    if (!wallClock) request.virtualClock = "200000";
    const rel::CheckedRequest checked = rel::CheckFitRequest(request, false, methods);
    EXPECT_TRUE(checked.plan) << checked.error.message;
    DemoPlan d;
    if (checked.plan) d.plan = *checked.plan;
    d.in = rel::LoadInputs(d.st, request.data, "", '.');
    EXPECT_TRUE(d.in.error.empty()) << d.in.error;
    return d;
}

TEST(MethodTable, AMethodOfOneRecordAndOneFunctionRunsAndShows) {
    const rel::MethodTable methods = WithFixedLaw();
    auto [plan, st, in] = PlanOnDemo("1.1,fixed", methods);

    const rel::AnalysisResult analysis = rel::Analyse(std::move(st), plan, in, {}, rel::RussianWords(), methods);
    const rel::AnalysisRun& run = analysis.run;
    ASSERT_TRUE(run.calc.ok) << run.error;
    ASSERT_TRUE(run.results);
    const std::vector<std::string> memo = rel::RussianTexts(run.memo);
    EXPECT_NE(std::find(memo.begin(), memo.end(), "Закон задан заранее"), memo.end());

    // Its column after the standard ones that ran, with its caption and figures.
    const rel::ResultsTable& t = run.results->Table;
    ASSERT_EQ(t.Models.size(), 2u);
    EXPECT_EQ(t.Models[0].record, "ModSpir");
    EXPECT_EQ(t.Models[1].record, "ModFixed");
    EXPECT_EQ(t.Cell(2, 0).text, "Заданный закон");
    EXPECT_EQ(t.Cell(2, 1).text, "  1.500 / 3000.00");
    EXPECT_EQ(t.Cell(3, 0).text, "Данные эксплуатации");
    // Its chart series, named in its record.
    const rel::ChartSeries* rate = run.results->Chart1.Find("SeriesFixedRate");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->Title, "Заданный закон Вейбулла");
    EXPECT_FALSE(rate->Points.empty());
    EXPECT_TRUE(run.results->Chart2.Find("SeriesFixedAcc"));

    // Its record in the JSON, with its own criterion; the results grid shows its column.
    const nlohmann::json j = relcli::FitJson(analysis.state, run, methods);
    ASSERT_TRUE(j.contains("ModFixed")) << j.dump();
    EXPECT_EQ(j["ModFixed"]["A"], 1.5);
    EXPECT_EQ(j["ModFixed"]["Criterion"], 15.0);
    EXPECT_TRUE(j.contains("ModSpir"));
    EXPECT_EQ(j["Result_Grid"][0][2], "Заданный закон");
    EXPECT_TRUE(j["Kolmogorov"].contains("ModFixed"));

    // The standard table does not know it: --models refuses the id there.
    rel::FitRequest request;
    request.data = RELAN_EXAMPLES "/demo-fleet.txt";
    request.models = "fixed";
    const rel::CheckedRequest standard = rel::CheckFitRequest(request, false);
    EXPECT_FALSE(standard.plan);
    EXPECT_EQ(standard.error.message, "неизвестная модель в --models: \"fixed\" (допустимы 1.1, 1.2, 2, 3)");
}

// English captions come from the record; a warranty load clears the record with the others.
TEST(MethodTable, AnAddedMethodHasItsEnglishNamesAndIsClearedByAWarrantyLoad) {
    const rel::MethodTable methods = WithFixedLaw();
    auto [plan, st, in] = PlanOnDemo("fixed", methods, true);
    rel::AnalysisResult a = rel::Analyse(std::move(st), plan, in, {}, rel::EnglishWords(), methods);
    const rel::AnalysisRun& run = a.run;
    st = std::move(a.state);
    ASSERT_TRUE(run.results);
    EXPECT_EQ(run.results->Table.Cell(1, 0).text, "Given law");
    EXPECT_EQ(run.results->Chart1.Find("SeriesFixedRate")->Title, "Given Weibull law");
    ASSERT_TRUE(st.MoreModels.at("ModFixed").Executed);

    const rel::WarrantyResult w = rel::LoadWarrantyFile(st, RELAN_EXAMPLES "/gar-demo.txt", '.');
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_FALSE(st.MoreModels.at("ModFixed").Executed);
}

// A reversed interval met inside a run is the analysis' internal error: the run stops
// there and says so once; the fits before it and the loaded data stay, and the next run
// goes on as usual.
TEST(MethodTable, AnInternalErrorStopsTheRunAndKeepsTheData) {
    rel::MethodTable methods = rel::MethodTable::Standard();
    methods.Add({.id = "reversed",
                 .record = "ModReversed",
                 .tableCaption = "Обратный",
                 .tableCaptionEn = "Reversed",
                 .title = "Обратный интервал",
                 .titleEn = "Reversed interval",
                 .fit =
                     [](const rel::AnalysisState&, const rel::RunParams&, const rel::FitOptions&) {
                         rel::FitReport r;
                         r.model.A = rel::WeibInterval(1.5, 3000, 2000, 1000);
                         return r;
                     },
                 .criterion = [](const rel::AnalysisState&, const rel::Mod_Weib&, int) { return 0.0; }});
    auto [plan, st, in] = PlanOnDemo("1.1,reversed", methods);
    const std::size_t failures = st.ArrProblems.size();
    std::vector<std::string> lines;
    const rel::AnalysisResult analysis = rel::Analyse(
        st, plan, in, [&](const rel::Message& l) { lines.push_back(rel::RussianText(l)); }, rel::RussianWords(),
        methods);
    EXPECT_FALSE(analysis.run.calc.ok);
    EXPECT_TRUE(analysis.run.calc.internal);
    EXPECT_EQ(analysis.run.error, rel::kReversedIntervalText);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), rel::kReversedIntervalText), 1);
    EXPECT_FALSE(analysis.run.results);
    EXPECT_EQ(analysis.state.ArrProblems.size(), failures);
    EXPECT_TRUE(analysis.state.ModSpir.Executed);  // fitted before the error
    // The loaded state is the caller's and runs again.
    const rel::FitPlan again = PlanOnDemo("1.1", methods).plan;
    EXPECT_TRUE(rel::Analyse(st, again, in, {}, rel::RussianWords(), methods).run.calc.ok);
}

}  // namespace
