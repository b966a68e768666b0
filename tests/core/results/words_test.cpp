// The results output in English words: the same figures as in Russian, and no
// Russian word left besides the data file's own texts (its title, the causes).
#include <gtest/gtest.h>

#include <string>

#include "../../demo_fleet.h"
#include "analysis/load.h"
#include "fit/calc_run.h"
#include "fit/ml_laws.h"
#include "results/ml_summary.h"
#include "results/out_results.h"

namespace rel {
namespace {

// Whether UTF-8 text holds a Cyrillic letter (U+0400..U+04FF: lead bytes D0..D3).
bool HasCyrillic(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}

std::string Without(std::string s, const std::string& part) {
    if (part.empty()) return s;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
    return s;
}

TEST(EnglishWords, DemoFleetTableAndChartsHaveTheRussianFiguresInEnglishWords) {
    auto [st, p] = test::LoadDemoFleet('.');
    p.methods = {"1.1", "1.2", "2"};
    ASSERT_TRUE(CalculationRun(st, p).ok);

    const ResultsContent ru = ComputeResults(st, "300", '.');
    const ResultsContent en = ComputeResults(st, "300", '.', {}, nullptr, EnglishWords());
    EXPECT_EQ(en.Label10, st.DataTitle + " (420 units)");
    EXPECT_EQ(en.Table.Cell(0, 10).text, "Failure rate/1000 h (300,1000 h)");
    EXPECT_EQ(en.Table.Cell(1, 0).text, "Pearson/Newton");
    EXPECT_EQ(en.Table.Cell(1, 7).text, " 2500.0 h");
    EXPECT_EQ(ru.Table.Cell(1, 7).text, " 2500.0 ч");
    for (int c = 0; c < kResShownCols; ++c)
        for (int r = 0; r < kResRows; ++r) {
            const std::string& cell = en.Table.Cell(c, r).text;
            EXPECT_FALSE(HasCyrillic(cell)) << c << "," << r << ": " << cell;
            // A cell without words shows the Russian figure.
            if (!HasCyrillic(ru.Table.Cell(c, r).text)) {
                EXPECT_EQ(cell, ru.Table.Cell(c, r).text) << c << "," << r;
            }
        }
    for (const ChartContent* chart : {&en.Chart1, &en.Chart2, &en.Chart3})
        for (const ChartSeries& s : chart->Series) {
            std::string title = s.Title;
            for (const Vid_otkaza& v : st.ArrVidFile) title = Without(title, v.Nazv_Prich);
            EXPECT_FALSE(HasCyrillic(title)) << s.Name << ": " << s.Title;
        }
    // The figures of the charts are the same.
    ASSERT_EQ(en.Chart1.Series.size(), ru.Chart1.Series.size());
    for (std::size_t i = 0; i < en.Chart1.Series.size(); ++i)
        EXPECT_EQ(en.Chart1.Series[i].Points.size(), ru.Chart1.Series[i].Points.size())
            << en.Chart1.Series[i].Name;
}

TEST(EnglishWords, ModelThreeBlockAndTheFitsNotesReadInEnglish) {
    MlResult r;
    r.A = 1.5;
    r.B = 3000;
    r.K_powtor = 0.4;
    r.GofP = 0.3;
    r.Separable = false;
    // Every note the fit writes, with the figures it puts in them: its Russian as the fit
    // has always written it, and its English.
    struct Case {
        Message note;
        const char* ru;
        const char* en;
    };
    const Case cases[] = {
        {{{kMlNoteShapeBound, {{"0.2"}, {"20"}}}},
         "Модель 3: A на границе допустимого диапазона (0.2 … 20)",
         "Model 3: A is at the bound of its allowed range (0.2 … 20)"},
        {{{kMlNoteScaleBound, {{"1"}}}},
         "Модель 3: B на нижней границе допустимого диапазона (1 ч)",
         "Model 3: B is at the lower bound of its allowed range (1 h)"},
        {{{kMlNoteNoGamma90, {{"0.1"}}}},
         "Модель 3: K·F(t) не достигает 0.1 — гамма-ресурс 90% не определен",
         "Model 3: K·F(t) does not reach 0.1: the 90% gamma life is undefined"},
        {{{kMlNoteNoGamma50, {{"0.5"}}}},
         "Модель 3: K·F(t) не достигает 0.5 — гамма-ресурс 50% не определен",
         "Model 3: K·F(t) does not reach 0.5: the 50% gamma life is undefined"},
        {{{kMlNoteBootstrapFleet, {{"2000000"}, {"100000"}}}},
         "Модель 3: согласие не оценено — бутстреп моделирует парки от 1 изделия, а парк 2000000 вне пределов 1 … "
         "100000",
         "Model 3: goodness of fit not assessed: the bootstrap simulates fleets of 1 product or more and the "
         "fleet of "
         "2000000 is outside 1 … 100000"},
        {PlainMessage(kMlNoteNoReplicate),
         "Модель 3: согласие не оценено — ни один смоделированный парк не дал подбора",
         "Model 3: goodness of fit not assessed: no simulated fleet could be fitted"},
        {{{kMlNoteBootstrapStopped, {{"37"}, {"400"}}}},
         "Модель 3: бутстреп остановлен командой «Стоп» после 37 повторов из 400",
         "Model 3: the bootstrap was stopped by «Stop» after 37 replicates of 400"},
        {{{kMlNoteRejects, {{"9"}}}},
         "Модель 3: отказы ниже 1 ч (брак) не учитываются: 9",
         "Model 3: failures below 1 h (rejects) are not counted: 9"},
        {{{kMlNoteListShares, {{"300"}, {"420"}}}},
         "Модель 3: в списке окончаний гарантии 300 значений при парке 420 — используются доли списка",
         "Model 3: the list of warranty ends holds 300 values for a fleet of 420: the list is used as shares"},
        {PlainMessage(kMlNoteListHeld), "Модель 3: задан список окончаний гарантии — Sred и СКО не подбираются",
         "Model 3: a list of warranty ends is given: the warranty mean and SD are not fitted"},
        {{{kMlNoteSdFromZero, {{"250"}}}},
         "Модель 3: СКО = 0, подбор СКО начат с 250 ч",
         "Model 3: SD = 0, the SD fit starts from 250 h"},
        {PlainMessage(kMlNoteSdZeroMeanHeld),
         "Модель 3: при СКО = 0 гарантия кончается у всех изделий при Sred — Sred не подбирается",
         "Model 3: with SD = 0 every product leaves warranty at the mean: the mean is not fitted"},
        {{{kMlNoteLowerOpen, {{"K"}, {kMlOpenNotSettled, true}}}},
         "Модель 3: нижняя граница интервала K оставлена открытой — отклонение не сходится к порогу 95%",
         "Model 3: the lower end of the interval of K is left open: the deviance does not settle at the 95% "
         "threshold there"},
        {{{kMlNoteUpperOpen, {{kMlGamma90Name, true}, {kMlOpenNotConverged, true}}}},
         "Модель 3: верхняя граница интервала Гамма 90% оставлена открытой — поиск не сошелся",
         "Model 3: the upper end of the interval of Gamma 90% is left open: the search did not converge"},
        {PlainMessage(kMlNoteServiceHeld),
         "Модель 3: парк в эксплуатации — Sred и СКО окончания гарантии не подбираются, берутся заданные",
         "Model 3: a fleet in service — the warranty end figures Sred and SD are not fitted; the given ones are "
         "used"},
        {{{kMlNoteUsageMean, {{"12"}, {"150.0"}}}},
         "Модель 3: наработка в месяц не задана для 12 изделий — взята средняя по остальным, 150.0 ч",
         "Model 3: no hours per month are given for 12 products: the mean of the others is taken, 150.0 h"},
        {PlainMessage(kMlNoteNoMonthly),
         "Модель 3: помесячный прогноз не построен — не задана наработка в месяц (ни в файле наработок, ни для "
         "парка)",
         "Model 3: no monthly forecast — no hours per month are given (neither in the ages file nor for the "
         "fleet)"},
        {{{kMlNoteLawBetter, {{kMlLognormalLawName, true}, {kMlWeibullLawName, true}, {"7.3"}}}},
         "Модель 3: логнормальный закон описывает данные заметно лучше, чем закон Вейбулла (AIC меньше на 7.3)",
         "Model 3: the lognormal law describes the data clearly better than the Weibull law (AIC lower by 7.3)"},
        {{{kMlNoteLawNotFitted, {{kMlExponentialLawName, true}, {kMlByWeibullLaw, true}}}},
         "Модель 3: экспоненциальный закон не подобран — прогноз по закону Вейбулла",
         "Model 3: the exponential law gave no fit: the forecast is by the Weibull law"},
        {MlForecastLawNote(MlLaw::Lognormal), "Модель 3: прогноз по логнормальному закону",
         "Model 3: the forecast by the lognormal law"},
    };
    r.Notes = {PlainMessage(kMlNotSeparable)};
    for (const Case& c : cases) r.Notes.push_back(c.note);
    const MlSummary en = SummarizeML(r, '.', EnglishWords());
    EXPECT_EQ(en.title, "Model 3 (maximum likelihood): estimates and 95% confidence intervals");
    EXPECT_EQ(en.verdict.rfind("Goodness of fit (bootstrap): ", 0), 0u) << en.verdict;
    for (const MlSummaryRow& row : en.rows) EXPECT_FALSE(HasCyrillic(row.label)) << row.label;
    const MlSummary ru = SummarizeML(r, '.');
    ASSERT_EQ(en.notes.size(), r.Notes.size());
    ASSERT_EQ(ru.notes.size(), r.Notes.size());
    EXPECT_EQ(en.notes[0], EnglishWords().notSeparableNote);
    EXPECT_EQ(ru.notes[0], kMlNotSeparable);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(RussianText(c.note), c.ru);
        EXPECT_EQ(ru.notes[i + 1], c.ru);
        EXPECT_EQ(en.notes[i + 1], c.en);
        // A note in the progress log reads as in the results, and its Russian is the note's.
        const Message line = NoteLine(c.note);
        EXPECT_EQ(RussianText(line), c.ru);
        ASSERT_TRUE(NoteOfLine(line));
        EXPECT_EQ(WordedNote(*NoteOfLine(line), EnglishWords()), c.en);
    }
    EXPECT_EQ(WordedNote(PlainMessage(kMlNotSeparable), EnglishWords()), EnglishWords().notSeparableNote);
    EXPECT_FALSE(NoteOfLine(PlainMessage(kMlNoteNoReplicate)));
}

}  // namespace
}  // namespace rel
