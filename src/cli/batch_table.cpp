#include "cli/batch_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/results_output.h"
#include "fit/ml_fit.h"
#include "text/text.h"

namespace relcli {

namespace {

const double kNan = std::nan("");

// The cells of a row addressed by their columns' names.
class RowCells {
public:
    explicit RowCells(const std::vector<BatchColumn>& columns) : columns_(columns), cells_(columns.size()) {}
    void Text(const std::string& id, const std::string& text) { cells_[At(id)] = text; }
    void Number(const std::string& id, double x) {
        if (std::isfinite(x)) cells_[At(id)] = x;
    }
    void Estimate(const std::string& id, const std::string& loId, const std::string& hiId,
                  const rel::MlEstimate& e) {
        Number(id, e.est);
        Number(loId, e.lo);
        Number(hiId, e.hi);
    }
    std::vector<SheetCell> Take() { return std::move(cells_); }

private:
    std::size_t At(const std::string& id) const {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].id == id) return i;
        return columns_.size();  // not reached: every name is a column
    }
    const std::vector<BatchColumn>& columns_;
    std::vector<SheetCell> cells_;
};

// The columns' names of the three figures of an estimate.
std::array<std::string, 3> Triple(const std::string& name, const std::string& unit = "") {
    return {name + unit, name + "_lo" + unit, name + "_hi" + unit};
}

// Rows of the file and its companions, shared by every row of a fleet.
void FileCells(RowCells& r, const FleetFiles& files) {
    r.Text("file", files.data);
    r.Text("warranty_file", files.warranty);
    r.Text("ages_file", files.ages);
}

void LoadCells(RowCells& r, const rel::AnalysisState& st, const std::string& title) {
    r.Text("title", title);
    r.Number("fleet", st.Park);
    r.Number("failures", st.KolOtkNez);
    const auto rejects = std::count_if(st.ArrProblems.begin(), st.ArrProblems.end(),
                                       [](const rel::FailureRef& f) { return f.time < rel::kMlRejectTime; });
    r.Number("rejects", static_cast<double>(rejects));
}

std::string CellText(const SheetCell& c) {
    if (const auto* x = std::get_if<double>(&c)) return CsvNumber(*x);
    if (const auto* t = std::get_if<std::string>(&c)) return *t;
    return {};
}

nlohmann::ordered_json CellJson(const SheetCell& c) {
    if (const auto* x = std::get_if<double>(&c)) return std::isfinite(*x) ? nlohmann::ordered_json(*x) : nullptr;
    if (const auto* t = std::get_if<std::string>(&c)) return *t;
    return nullptr;
}

}  // namespace

BatchLayout LayoutOf(const rel::FitPlan& plan, const rel::MethodTable& methods) {
    BatchLayout l;
    for (const rel::FitMethod* m : methods.InRunOrder())
        if (m->fit && plan.Has(m->id)) l.models.push_back(m);
    l.ml = plan.Has("3");
    l.byCause = l.ml && plan.run.mlByCause;
    return l;
}

std::vector<BatchColumn> FleetColumns(const BatchLayout& layout) {
    std::vector<BatchColumn> c = {{"file", "Файл данных"},
                                  {"title", "Название"},
                                  {"status", "Состояние"},
                                  {"reason", "Причина ошибки"},
                                  {"warranty_file", "Файл гарантии"},
                                  {"ages_file", "Файл наработок"},
                                  {"fleet", "Парк, изделий"},
                                  {"failures", "Отказов"},
                                  {"rejects", "Брак"}};
    for (const rel::FitMethod* m : layout.models) {
        const std::string rec = m->record, cap = std::string(m->tableCaption) + ": ";
        c.push_back({rec + "_A", cap + "A"});
        c.push_back({rec + "_B_h", cap + "B, ч"});
        c.push_back({rec + "_K_powtor", cap + "K"});
        c.push_back({rec + "_Kolmogorov", cap + "критерий Колмогорова"});
        c.push_back({rec + "_Kolmogorov_rejected", cap + "отвергнута критерием Колмогорова"});
    }
    if (layout.ml) {
        const char* b95[] = {"", ": нижняя граница 95%", ": верхняя граница 95%"};
        auto triple = [&](const std::string& name, const std::string& unit, const std::string& caption) {
            const auto ids = Triple(name, unit);
            for (int i = 0; i < 3; ++i) c.push_back({ids[i], caption + b95[i]});
        };
        triple("N2000", "", "Модель 3: отказов на изделие за 2000 ч");
        triple("N4000", "", "Модель 3: отказов на изделие за 4000 ч");
        triple("Gamma90", "_h", "Модель 3: гамма 90%, ч");
        c.push_back({"separable", "Модель 3: B и K разделимы"});
        c.push_back({"gof_p", "Модель 3: p критерия согласия"});
        triple("claims_to_come", "", "Модель 3: отказов до окончания гарантии");
    }
    if (layout.byCause) {
        c.push_back({"causes_chi2", "Причины: хи-квадрат"});
        c.push_back({"causes_df", "Причины: степеней свободы"});
        c.push_back({"causes_p", "Причины: p"});
        c.push_back({"causes_differ", "Законы по причинам различаются"});
    }
    return c;
}

std::vector<BatchColumn> CauseColumns() {
    return {{"cause", "Номер причины"},
            {"cause_name", "Причина"},
            {"cause_failures", "Отказов"},
            {"cause_A", "Форма A"},
            {"cause_A_lo", "Нижняя граница 95%"},
            {"cause_A_hi", "Верхняя граница 95%"},
            {"cause_B_h", "Масштаб B, ч"},
            {"cause_K_powtor", "Коэффициент повторности K"},
            {"cause_N2000", "N(2000)"},
            {"cause_N2000_lo", "Нижняя граница 95%"},
            {"cause_N2000_hi", "Верхняя граница 95%"},
            {"cause_N4000", "N(4000)"},
            {"cause_N4000_lo", "Нижняя граница 95%"},
            {"cause_N4000_hi", "Верхняя граница 95%"},
            {"cause_claims", "За гарантию на изделие"},
            {"cause_claims_lo", "Нижняя граница 95%"},
            {"cause_claims_hi", "Верхняя граница 95%"},
            {"cause_share", "Доля"},
            {"cause_note", "Примечание"}};
}

BatchRow FailedRow(const BatchLayout& layout, const FleetFiles& files, const rel::AnalysisState* loaded,
                   const std::string& title, const std::string& reason) {
    const std::vector<BatchColumn> columns = FleetColumns(layout);
    RowCells r(columns);
    FileCells(r, files);
    if (loaded) LoadCells(r, *loaded, title);
    r.Text("status", "failed");
    r.Text("reason", reason);
    BatchRow row;
    row.done = true;
    row.cells = r.Take();
    return row;
}

BatchRow FleetRow(const BatchLayout& layout, const FleetFiles& files, const std::string& title,
                  const rel::AnalysisResult& a) {
    const std::vector<BatchColumn> columns = FleetColumns(layout);
    RowCells r(columns);
    FileCells(r, files);
    LoadCells(r, a.state, title);
    r.Text("status", "ok");
    const rel::AnalysisRun& run = a.run;
    const rel::MlResult* ml = run.calc.ml && run.calc.ml->ok ? &*run.calc.ml : nullptr;
    if (run.results)
        for (const rel::ResultModelColumn& mc : run.results->Table.Models) {
            const rel::Mod_Weib* M = a.state.ModelNamed(mc.record);
            if (!M) continue;
            // Model 3 on its ridge: B and K are no figures, as in `fit --csv`.
            const bool ridge = mc.record == "ModML" && ml && !ml->Separable;
            r.Number(mc.record + "_A", M->A);
            r.Number(mc.record + "_B_h", ridge ? kNan : M->B);
            r.Number(mc.record + "_K_powtor", ridge ? kNan : M->K_powtor);
            r.Number(mc.record + "_Kolmogorov", mc.KolmCrt);
            if (!mc.KolmTxt.empty()) r.Number(mc.record + "_Kolmogorov_rejected", mc.Rejected ? 1 : 0);
        }
    BatchRow row;
    if (ml) {
        r.Estimate("N2000", "N2000_lo", "N2000_hi", ml->N2000);
        r.Estimate("N4000", "N4000_lo", "N4000_hi", ml->N4000);
        r.Estimate("Gamma90_h", "Gamma90_lo_h", "Gamma90_hi_h", ml->Gamma90);
        r.Number("separable", ml->Separable ? 1 : 0);
        r.Number("gof_p", ml->GofP);
        if (ml->Forecast.InService)
            r.Estimate("claims_to_come", "claims_to_come_lo", "claims_to_come_hi", ml->Forecast.Remaining);
        if (layout.byCause) {
            const rel::MlCauses& c = ml->Causes;
            if (c.tested) {
                r.Number("causes_chi2", c.Chi2);
                r.Number("causes_df", c.Df);
                r.Number("causes_p", c.P);
                r.Number("causes_differ", c.Differ ? 1 : 0);
            }
            const std::vector<BatchColumn> causeColumns = CauseColumns();
            for (const rel::MlCauseFit& f : c.causes) {
                RowCells k(causeColumns);
                k.Number("cause", f.cause);
                k.Text("cause_name", f.name);
                k.Number("cause_failures", f.failures);
                if (f.fitted) {
                    k.Number("cause_A", f.A);
                    k.Number("cause_A_lo", f.IntA.lo);
                    k.Number("cause_A_hi", f.IntA.hi);
                    k.Number("cause_B_h", f.Separable ? f.B : kNan);
                    k.Number("cause_K_powtor", f.Separable ? f.K : kNan);
                    k.Estimate("cause_N2000", "cause_N2000_lo", "cause_N2000_hi", f.N2000);
                    k.Estimate("cause_N4000", "cause_N4000_lo", "cause_N4000_hi", f.N4000);
                }
                k.Estimate("cause_claims", "cause_claims_lo", "cause_claims_hi", f.Claims);
                k.Number("cause_share", f.Share);
                std::string note = !f.fitted ? "не подобрана" : !f.Separable ? "B и K не разделимы" : "";
                if (f.tooFew) note += (note.empty() ? "" : ", ") + std::string("мало отказов");
                k.Text("cause_note", note);
                row.causes.push_back(k.Take());
            }
        }
    }
    row.done = true;
    row.ok = true;
    row.cells = r.Take();
    return row;
}

std::string BatchCsv(const BatchLayout& layout, const std::vector<BatchRow>& rows) {
    const std::vector<BatchColumn> fleet = FleetColumns(layout), causes = CauseColumns();
    const bool byCause = layout.byCause;
    std::string out;
    auto line = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + CsvField(cells[i]);
        out += '\n';
    };
    std::vector<std::string> header;
    if (byCause) header.push_back("row");
    for (const BatchColumn& c : fleet) header.push_back(c.id);
    if (byCause)
        for (const BatchColumn& c : causes) header.push_back(c.id);
    line(header);
    for (const BatchRow& row : rows) {
        if (!row.done) continue;
        std::vector<std::string> cells;
        if (byCause) cells.push_back("fleet");
        for (const SheetCell& c : row.cells) cells.push_back(CellText(c));
        if (byCause) cells.resize(header.size());
        line(cells);
        for (const std::vector<SheetCell>& cause : row.causes) {
            std::vector<std::string> k(header.size());
            k[0] = "cause";
            k[1] = CellText(row.cells[0]);  // the fleet's file
            for (std::size_t i = 0; i < cause.size(); ++i) k[1 + fleet.size() + i] = CellText(cause[i]);
            line(k);
        }
    }
    return out;
}

nlohmann::ordered_json BatchJson(const BatchLayout& layout, const std::vector<BatchRow>& rows) {
    const std::vector<BatchColumn> fleet = FleetColumns(layout), causes = CauseColumns();
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const BatchRow& row : rows) {
        if (!row.done) continue;
        nlohmann::ordered_json o;
        for (std::size_t i = 0; i < fleet.size(); ++i) o[fleet[i].id] = CellJson(row.cells[i]);
        if (layout.byCause) {
            o["causes"] = nlohmann::ordered_json::array();
            for (const std::vector<SheetCell>& cause : row.causes) {
                nlohmann::ordered_json k;
                for (std::size_t i = 0; i < causes.size(); ++i) k[causes[i].id] = CellJson(cause[i]);
                o["causes"].push_back(std::move(k));
            }
        }
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<TableSheet> BatchSheets(const BatchLayout& layout, const std::vector<BatchRow>& rows) {
    std::vector<TableSheet> sheets(1);
    sheets[0].name = "Сводка";
    for (const BatchColumn& c : FleetColumns(layout)) sheets[0].header.push_back(c.caption);
    for (const BatchRow& row : rows)
        if (row.done) sheets[0].rows.push_back(row.cells);
    if (!layout.byCause) return sheets;
    TableSheet causes;
    causes.name = "Причины";
    causes.header.push_back("Файл данных");
    for (const BatchColumn& c : CauseColumns()) causes.header.push_back(c.caption);
    for (const BatchRow& row : rows)
        for (const std::vector<SheetCell>& cause : row.causes) {
            std::vector<SheetCell> cells{row.cells[0]};
            cells.insert(cells.end(), cause.begin(), cause.end());
            causes.rows.push_back(std::move(cells));
        }
    sheets.push_back(std::move(causes));
    return sheets;
}

void PrintBatchTable(std::FILE* out, const BatchLayout& layout, const std::vector<BatchRow>& rows) {
    const std::vector<BatchColumn> fleet = FleetColumns(layout);
    auto at = [&fleet](const std::string& id) {
        for (std::size_t i = 0; i < fleet.size(); ++i)
            if (fleet[i].id == id) return i;
        return fleet.size();
    };
    auto number = [](const SheetCell& c) {
        const auto* x = std::get_if<double>(&c);
        return x ? *x : kNan;
    };
    auto figure = [](double x) {
        if (!std::isfinite(x)) return std::string(rel::kNoValue);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", x);
        return std::string(buf);
    };
    auto interval = [&](const std::vector<SheetCell>& cells, const std::string& name) {
        const std::size_t i = at(name);
        if (!std::isfinite(number(cells[i]))) return std::string(rel::kNoValue);
        return figure(number(cells[i])) + " [" + figure(number(cells[i + 1])) + "; " +
               figure(number(cells[i + 2])) + "]";
    };
    // The columns a reader looks at first.
    std::vector<std::string> head = {"Файл", "Парк", "Отказов", "Брак"};
    for (const rel::FitMethod* m : layout.models) {
        const std::string id = m->id;
        head.insert(head.end(), {id + ": A", id + ": B, ч", id + ": K", id + ": Колмогоров"});
    }
    bool forecast = false;
    for (const BatchRow& row : rows)
        forecast = forecast || (layout.ml && row.done && std::isfinite(number(row.cells[at("claims_to_come")])));
    if (layout.ml) head.insert(head.end(), {"N(4000) [95%]", "Гамма 90%, ч [95%]"});
    if (forecast) head.push_back("До конца гарантии [95%]");
    std::vector<std::vector<std::string>> lines;
    std::vector<std::pair<std::string, std::string>> failed;
    for (const BatchRow& row : rows) {
        if (!row.done) continue;
        const std::string file = rel::EscapeControls(CellText(row.cells[at("file")]));
        if (!row.ok) {
            failed.emplace_back(file, CellText(row.cells[at("reason")]));
            continue;
        }
        std::vector<std::string> l = {file, figure(number(row.cells[at("fleet")])),
                                      figure(number(row.cells[at("failures")])),
                                      figure(number(row.cells[at("rejects")]))};
        for (const rel::FitMethod* m : layout.models) {
            const std::string rec = m->record;
            l.push_back(figure(number(row.cells[at(rec + "_A")])));
            l.push_back(figure(number(row.cells[at(rec + "_B_h")])));
            l.push_back(figure(number(row.cells[at(rec + "_K_powtor")])));
            const double rejected = number(row.cells[at(rec + "_Kolmogorov_rejected")]);
            l.push_back(!std::isfinite(rejected) ? rel::kNoValue : rejected > 0 ? "отвергнута" : "принята");
        }
        if (layout.ml) {
            l.push_back(interval(row.cells, "N4000"));
            l.push_back(interval(row.cells, "Gamma90_h"));
        }
        if (forecast) l.push_back(interval(row.cells, "claims_to_come"));
        lines.push_back(std::move(l));
    }
    std::vector<std::size_t> w(head.size());
    for (std::size_t c = 0; c < head.size(); ++c) {
        w[c] = rel::Utf8Length(head[c]);
        for (const auto& l : lines) w[c] = std::max(w[c], rel::Utf8Length(l[c]));
    }
    auto print = [&](const std::vector<std::string>& cells) {
        std::string s;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(w[c] - rel::Utf8Length(cells[c]), ' ');
            s += (c ? "  " : "") + (c == 0 ? cells[c] + pad : pad + cells[c]);
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        std::fprintf(out, "%s\n", s.c_str());
    };
    if (!lines.empty()) {
        print(head);
        for (const auto& l : lines) print(l);
    }
    if (!failed.empty()) {
        std::fprintf(out, "%sНе обработаны:\n", lines.empty() ? "" : "\n");
        for (const auto& [file, reason] : failed) std::fprintf(out, "  %s: %s\n", file.c_str(), reason.c_str());
    }
}

}  // namespace relcli
