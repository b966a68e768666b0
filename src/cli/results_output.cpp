#include "cli/results_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/common.h"
#include "fit/ml_laws.h"
#include "stats/distrib.h"
#include "stats/mcf.h"
#include "text/text.h"

namespace relcli {

std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

namespace {

std::string PadTo(const std::string& s, std::size_t width) {
    const std::size_t n = rel::Utf8Length(s);
    return n < width ? s + std::string(width - n, ' ') : s;
}

}  // namespace

std::string CsvNumber(double x) {
    if (!std::isfinite(x)) return {};
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

namespace {

// The numeric CSV's columns: the fixed ones, then those that a fleet in service,
// model 3 per cause and its time laws compared add.
std::vector<std::string> NumericHeader(bool inService, bool causes, bool laws) {
    std::vector<std::string> header = {"model",
                                       "caption",
                                       "A",
                                       "B_h",
                                       "K_powtor",
                                       "Gamma50_h",
                                       "Gamma50_observed_h",
                                       "Gamma90_h",
                                       "failures",
                                       "failures_per_divisor",
                                       "CI95_failures",
                                       "SKO_out",
                                       "Sred_h",
                                       "SKO_h",
                                       "Kolmogorov",
                                       "Kolmogorov_critical",
                                       "Kolmogorov_rejected",
                                       "LamStart_per_1000h",
                                       "Lam1000_per_1000h",
                                       "Lam_observed_per_1000h",
                                       "N2000",
                                       "N4000",
                                       "N6000",
                                       "A_lo",
                                       "A_hi",
                                       "B_lo_h",
                                       "B_hi_h",
                                       "K_powtor_lo",
                                       "K_powtor_hi",
                                       "N2000_lo",
                                       "N2000_hi",
                                       "N4000_lo",
                                       "N4000_hi",
                                       "N6000_lo",
                                       "N6000_hi",
                                       "Gamma50_lo_h",
                                       "Gamma50_hi_h",
                                       "Gamma90_lo_h",
                                       "Gamma90_hi_h",
                                       "warranty_source"};
    // A fleet in service: model 3's claims still to come under warranty, in all and
    // over the forecast's months, with their 95 % predictive intervals.
    if (inService)
        for (const char* h : {"claims_to_come", "claims_to_come_lo", "claims_to_come_hi", "claims_horizon",
                              "claims_horizon_lo", "claims_horizon_hi", "horizon_months"})
            header.push_back(h);
    // Model 3 per cause: each cause's expected claims within warranty per product with
    // their interval and its share, and the test of one law for all causes.
    if (causes)
        for (const char* h : {"claims_within_warranty", "claims_within_warranty_lo", "claims_within_warranty_hi",
                              "cause_share", "chi2", "df", "p"})
            header.push_back(h);
    // Model 3's time laws compared: each law's likelihood, AIC, distance to the MCF and
    // its mark.
    if (laws)
        for (const char* h : {"log_lik", "aic", "delta_aic", "mcf_distance", "law_mark"}) header.push_back(h);
    return header;
}

// One row of the numeric CSV, its cells set by column name.
class NumericRow {
public:
    explicit NumericRow(const std::vector<std::string>& header) : header_(header), cells_(header.size()) {}

    std::string& operator[](const std::string& name) { return cells_[At(name)]; }
    void Set(const std::string& name, double x) { cells_[At(name)] = CsvNumber(x); }
    // The column's value with its interval, under NAME, NAME_lo and NAME_hi.
    void SetInterval(const std::string& name, const std::string& lo, const std::string& hi, double est, double l,
                     double h) {
        Set(name, est);
        Set(lo, l);
        Set(hi, h);
    }
    void Print(std::ostream& os) const {
        for (std::size_t i = 0; i < cells_.size(); ++i) os << (i ? "," : "") << CsvField(cells_[i]);
        os << '\n';
    }

private:
    std::size_t At(const std::string& name) const {
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (header_[i] == name) return i;
        return header_.size() - 1;  // not reached: every name is in the header
    }
    const std::vector<std::string>& header_;
    std::vector<std::string> cells_;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A fitted model's row: its record's figures; model 3's from its estimates, with
// their intervals and a fleet in service's claims to come.
void ModelRow(NumericRow& row, const rel::AnalysisState& st, const rel::ResultModelColumn& mc,
              const rel::Mod_Weib& M, const rel::MlResult* ml, bool inService) {
    const bool isML = mc.record == "ModML" && ml;
    const bool ridge = isML && !ml->Separable;
    row["model"] = mc.record;
    row["caption"] = mc.caption;
    row["warranty_source"] = mc.WarrantySource;
    row.Set("A", M.A);
    row.Set("B_h", ridge ? kNaN : M.B);
    row.Set("K_powtor", ridge ? kNaN : M.K_powtor);
    row.Set("Gamma50_h", isML ? ml->Gamma50.est : rel::WeibQuantile(M.A, M.B, 0.5 / M.K_powtor));
    row.Set("Gamma90_h", isML ? ml->Gamma90.est : rel::WeibQuantile(M.A, M.B, 0.1 / M.K_powtor));
    row.Set("failures", M.Kol_Nakopl);
    row.Set("failures_per_divisor", M.Kol_Nakopl / st.DelitOtk);
    row.Set("CI95_failures", 1.96 * M.SKO_out);
    row.Set("SKO_out", M.SKO_out);
    row.Set("Sred_h", M.Sred);
    row.Set("SKO_h", M.SKO);
    row.Set("Kolmogorov", mc.KolmCrt);
    row.Set("Kolmogorov_critical", mc.KolmTxt.empty() ? kNaN : 1.3581);
    row["Kolmogorov_rejected"] = mc.KolmTxt.empty() ? "" : (mc.Rejected ? "1" : "0");
    row.Set("LamStart_per_1000h", M.LamStart);
    row.Set("Lam1000_per_1000h", M.Lam1000);
    row.Set("N2000", isML ? ml->N2000.est : M.K_powtor * rel::WeibInterval(M.A, M.B, 0.0, 2000.0));
    row.Set("N4000", isML ? ml->N4000.est : M.K_powtor * rel::WeibInterval(M.A, M.B, 0.0, 4000.0));
    row.Set("N6000", isML ? ml->N6000.est : M.K_powtor * rel::WeibInterval(M.A, M.B, 0.0, 6000.0));
    if (!isML) return;
    row.Set("A_lo", ml->IntA.lo);
    row.Set("A_hi", ml->IntA.hi);
    row.Set("B_lo_h", ml->IntB.lo);
    row.Set("B_hi_h", ml->IntB.hi);
    row.Set("K_powtor_lo", ml->IntK.lo);
    row.Set("K_powtor_hi", ml->IntK.hi);
    row.Set("N2000_lo", ml->N2000.lo);
    row.Set("N2000_hi", ml->N2000.hi);
    row.Set("N4000_lo", ml->N4000.lo);
    row.Set("N4000_hi", ml->N4000.hi);
    row.Set("N6000_lo", ml->N6000.lo);
    row.Set("N6000_hi", ml->N6000.hi);
    row.Set("Gamma50_lo_h", ml->Gamma50.lo);
    row.Set("Gamma50_hi_h", ml->Gamma50.hi);
    row.Set("Gamma90_lo_h", ml->Gamma90.lo);
    row.Set("Gamma90_hi_h", ml->Gamma90.hi);
    if (!inService) return;
    const rel::MlForecast& f = ml->Forecast;
    row.SetInterval("claims_to_come", "claims_to_come_lo", "claims_to_come_hi", f.Remaining.est, f.Remaining.lo,
                    f.Remaining.hi);
    if (f.Months.empty()) return;
    const rel::MlForecastMonth& last = f.Months.back();
    row.SetInterval("claims_horizon", "claims_horizon_lo", "claims_horizon_hi", last.Cumulative, last.CumLo,
                    last.CumHi);
    row.Set("horizon_months", last.Month);
}

// The shape, scale, K and N(2000), N(4000) with their intervals of a fit per cause or
// of a time law: shape and scale in the A and B columns; B and K empty on a ridge.
void FitFigures(NumericRow& row, const rel::MlEstimate& shape, const rel::MlEstimate& scale, double K,
                bool separable, const rel::MlEstimate& n2000, const rel::MlEstimate& n4000) {
    row.Set("A", shape.est);
    row.Set("A_lo", shape.lo);
    row.Set("A_hi", shape.hi);
    row.Set("B_h", separable ? scale.est : kNaN);
    row.Set("K_powtor", separable ? K : kNaN);
    row.Set("B_lo_h", scale.lo);
    row.Set("B_hi_h", scale.hi);
    row.SetInterval("N2000", "N2000_lo", "N2000_hi", n2000.est, n2000.lo, n2000.hi);
    row.SetInterval("N4000", "N4000_lo", "N4000_hi", n4000.est, n4000.lo, n4000.hi);
}

// Model 3 per cause: a row a cause, then the test.
void CauseRows(std::ostream& os, const std::vector<std::string>& header, const rel::MlCauses& causes) {
    for (const rel::MlCauseFit& c : causes.causes) {
        NumericRow row(header);
        row["model"] = "cause " + std::to_string(c.cause);
        row["caption"] = c.name;
        row.Set("failures", c.failures);
        if (c.fitted) {
            const rel::MlEstimate scale{c.B, c.IntB.lo, c.IntB.hi};
            FitFigures(row, c.IntA, scale, c.K, c.Separable, c.N2000, c.N4000);
            row.Set("A", c.A);
        }
        row.SetInterval("claims_within_warranty", "claims_within_warranty_lo", "claims_within_warranty_hi",
                        c.Claims.est, c.Claims.lo, c.Claims.hi);
        row.Set("cause_share", c.Share);
        row.Print(os);
    }
    if (!causes.tested) return;
    NumericRow row(header);
    row["model"] = "causes_test";
    row["caption"] = causes.Differ ? "differ" : "same";
    row.Set("chi2", causes.Chi2);
    row.Set("df", causes.Df);
    row.Set("p", causes.P);
    row.Print(os);
}

// Model 3's time laws: a row a law (lognormal: σ of ln t and the median in A and B;
// exponential: 1 and the mean).
void LawRows(std::ostream& os, const std::vector<std::string>& header, const rel::MlLaws& laws) {
    for (const rel::MlLawFit& f : laws.laws) {
        NumericRow row(header);
        row["model"] = std::string("law ") + rel::MlLawId(f.law);
        row["caption"] = rel::MlLawName(f.law);
        if (f.fitted) {
            FitFigures(row, f.Shape, f.Scale, f.K, f.Separable, f.N2000, f.N4000);
            row.Set("log_lik", f.LogLik);
            row.Set("aic", f.AIC);
            row.Set("delta_aic", f.DeltaAIC);
            row.Set("mcf_distance", f.Distance);
        }
        std::string mark = f.Best ? "best" : "";
        if (f.law == laws.chosen) mark += mark.empty() ? "forecast" : " forecast";
        row["law_mark"] = mark;
        row.Print(os);
    }
}

// The figures of the operational data.
void DataRow(NumericRow& row, const rel::AnalysisState& st, const rel::ResultsTable& t) {
    row["model"] = "data";
    row["caption"] = rel::Trim(t.Cell(t.ColRes, 0).text);
    row.Set("Gamma50_h", st.Gamma50Cenz);
    row.Set("Gamma50_observed_h", st.Gamma50Nabl);
    row.Set("Gamma90_h", st.Gamma90);
    row.Set("failures", st.KolOtkNez);
    row.Set("Lam_observed_per_1000h", t.LamData);
    row.Set("N2000", st.Otk2000);
}

// The mean cumulative function at 2000, 4000 and 6000 h with its band, where products
// are still observed then.
void McfRow(NumericRow& row, const rel::Mcf& mcf) {
    row["model"] = "mcf";
    row["caption"] = "MCF";
    for (const auto& [name, at_t] : {std::pair{"N2000", 2000.0}, {"N4000", 4000.0}, {"N6000", 6000.0}}) {
        const std::optional<rel::McfPoint> p = rel::McfPointAt(mcf, at_t);
        if (!p) continue;
        const std::string n = name;
        row.SetInterval(n, n + "_lo", n + "_hi", p->Value, p->Lo, p->Hi);
    }
}

}  // namespace

void PrintNumericCsv(std::ostream& os, const rel::AnalysisState& st, const rel::ResultsContent& rc,
                     const rel::MlResult* ml) {
    const bool inService = ml && ml->ok && ml->Forecast.InService;
    const rel::MlCauses* causes = ml && ml->ok && !ml->Causes.causes.empty() ? &ml->Causes : nullptr;
    const rel::MlLaws* laws = ml && ml->ok && ml->Laws.compared ? &ml->Laws : nullptr;
    const std::vector<std::string> header = NumericHeader(inService, causes, laws);
    for (std::size_t i = 0; i < header.size(); ++i) os << (i ? "," : "") << CsvField(header[i]);
    os << '\n';
    for (const rel::ResultModelColumn& mc : rc.Table.Models) {
        if (const rel::Mod_Weib* rec = st.ModelNamed(mc.record)) {
            NumericRow row(header);
            ModelRow(row, st, mc, *rec, ml, inService);
            row.Print(os);
        }
    }
    if (causes) CauseRows(os, header, *causes);
    if (laws) LawRows(os, header, *laws);
    NumericRow data(header);
    DataRow(data, st, rc.Table);
    data.Print(os);
    NumericRow mcf(header);
    McfRow(mcf, rc.MCF);
    mcf.Print(os);
}

void PrintResultsTable(std::ostream& os, const rel::ResultsContent& rc, bool csv) {
    const rel::ResultsTable& t = rc.Table;
    if (csv) {
        for (int row = 0; row < rel::kResRows; ++row) {
            for (int c = 0; c < t.ShownColumns(); ++c) {
                if (c > 0) os << ',';
                os << CsvField(t.Cell(c, row).text);
            }
            os << '\n';
        }
        return;
    }
    const int cols = std::clamp(t.ColRes + 1, 1, rel::kResCols);
    std::vector<std::size_t> width(static_cast<std::size_t>(cols), 0);
    for (int c = 0; c < cols; ++c)
        for (int row = 0; row < rel::kResRows; ++row)
            width[static_cast<std::size_t>(c)] =
                std::max(width[static_cast<std::size_t>(c)], rel::Utf8Length(t.Cell(c, row).text));
    for (int row = 0; row < rel::kResRows; ++row) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            if (c > 0) line += " | ";
            line += PadTo(t.Cell(c, row).text, width[static_cast<std::size_t>(c)]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        os << line << '\n';
        if (row == 0) {
            std::string rule;
            for (int c = 0; c < cols; ++c) {
                if (c > 0) rule += "-+-";
                rule += std::string(width[static_cast<std::size_t>(c)], '-');
            }
            os << rule << '\n';
        }
    }
}

}  // namespace relcli
