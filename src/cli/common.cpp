#include "cli/common.h"

#include "cli/english.h"
#include "results/results_table.h"
#include "text/format.h"
#include "text/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace relcli {

namespace {

// A message with a path's control characters written out; the line ends of a message
// of several lines stay line ends.
std::string Escaped(const std::string& m) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t nl = m.find('\n');; nl = m.find('\n', from)) {
        out += rel::EscapeControls(m.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        out += '\n';
        from = nl + 1;
    }
    return out;
}

}  // namespace

LoadMessages LoadInputsQuietly(rel::AnalysisState& st, const std::string& dataPath,
                               const std::string& warrantyPath, char decimalSep, rel::LoadedInputs& in,
                               rel::BadRowPolicy badRows, HelpLang lang, const std::string& agesPath) {
    in = rel::LoadInputs(st, dataPath, warrantyPath, decimalSep, badRows, agesPath);
    // The messages name the files: a path's control characters are written out.
    LoadMessages m;
    const std::string warning = Pick(lang, "Warning", "Предупреждение");
    if (in.data.ok && !in.data.BadRows.empty())
        m.warnings.push_back(
            warning + ": " +
            Escaped(Worded(rel::BadRowsMessage(in.data.BadRows, in.data.GoodRows, dataPath), lang)));
    if (in.data.ok)
        for (const rel::Message& w : in.data.WarningMessages)
            m.warnings.push_back(warning + ": " + Escaped(Worded(w, lang)));
    if (!in.error.empty()) m.error = Escaped(Worded(in.refusal, lang));
    return m;
}

bool LoadInputs(rel::AnalysisState& st, const std::string& dataPath, const std::string& warrantyPath,
                char decimalSep, rel::LoadedInputs& in, rel::BadRowPolicy badRows, HelpLang lang,
                const std::string& agesPath) {
    const LoadMessages m = LoadInputsQuietly(st, dataPath, warrantyPath, decimalSep, in, badRows, lang, agesPath);
    for (const std::string& w : m.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (!m.error.empty()) {
        std::fprintf(stderr, "%s\n", m.error.c_str());
        return false;
    }
    return true;
}

FleetInputs LoadFleet(const rel::FitPlan& plan, HelpLang lang) {
    FleetInputs f;
    LoadMessages m = LoadInputsQuietly(f.state, plan.data, plan.warranty, plan.run.decimalSep, f.in, plan.badRows,
                                       lang, plan.ages);
    f.warnings = std::move(m.warnings);
    if (!m.error.empty()) {
        f.status = kExitInput;
        f.error = std::move(m.error);
        return f;
    }
    // Model 2's cost grows with the failures: the clock's rate is checked against them.
    if (const auto bad = rel::CheckClockForFailures(plan, f.state.ArrProblems.size())) {
        f.status = kExitUsage;
        f.error = Worded(bad->refusal, lang);
    }
    return f;
}

std::string Figures::operator()(const std::string& name, double x) {
    if (std::isfinite(x)) return rel::FormatGeneral(x, sep_);
    if (std::find(undefined_.begin(), undefined_.end(), name) == undefined_.end()) undefined_.push_back(name);
    return rel::kNoValue;
}

std::string Figures::Note() const {
    if (undefined_.empty()) return {};
    std::string note = std::string("«") + rel::kNoValue + "»: не определены для этих данных: ";
    for (std::size_t i = 0; i < undefined_.size(); ++i) {
        if (i > 0) note += ", ";
        note += undefined_[i];
        if (undefined_[i] == "SKO_out") note += " (нужно не менее двух отказов)";
    }
    return note;
}

void PrintJson(const nlohmann::json& j) {
    std::printf("%s\n", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

}  // namespace relcli
