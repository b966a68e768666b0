#include "data/ages_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/failure_file.h"
#include "data/input_text.h"
#include "data/warranty_file.h"
#include "text/format.h"
#include "text/text.h"

namespace rel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fields of a line: split at ';' when the line has one (an empty field is a value
// not given), otherwise at runs of blanks and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    if (line.find(';') != std::string_view::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(';', start);
            out.push_back(
                TrimBlanks(line.substr(start, end == std::string_view::npos ? line.size() - start : end - start)));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // Trailing empty fields (a line ending with ';') say nothing.
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::optional<TextError> ReadAges(std::string_view bytes, const std::string& path, double fleet, FleetAges& ages) {
    const InputText in = DecodeInputFile(bytes, path);
    if (!in.ok) return in.refusal;
    const std::vector<std::string_view> lines = SplitLines(in.text);
    FleetAges out;
    out.Path = path;
    out.Title = lines.empty() ? std::string() : std::string(lines[0]);
    static constexpr TextField kField[3] = {TextField::Age, TextField::ProductWarrantyEnd,
                                            TextField::MonthlyUsage};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) continue;
        if (auto bad = ControlCharInNumberLine(lines[i], i, path, TextField::Age)) return bad;
        const std::vector<std::string_view> f = Fields(lines[i]);
        if (f.empty() || f[0].empty()) return TextRefusal(TextFault::NoAge, path, i + 1);
        if (f.size() > 3) {
            TextError e = TextRefusal(TextFault::ExtraValue, path, i + 1);
            e.value = Excerpt(f[3]);
            return e;
        }
        double v[3] = {kNaN, kNaN, kNaN};
        for (std::size_t k = 0; k < f.size(); ++k) {
            if (k > 0 && (f[k].empty() || f[k] == "-")) continue;  // not given
            const auto x = ParseTimeField(f[k]);
            const bool inRange = x && (k == 0   ? *x >= 0 && *x <= kMaxHours
                                       : k == 1 ? *x > 0 && *x <= kMaxHours
                                                : *x >= 0 && *x <= kMaxHoursPerMonth);
            if (!inRange) {
                TextError e = TextRefusal(x ? TextFault::OutOfRange : TextFault::NotATime, path, i + 1);
                e.value = Excerpt(f[k]);
                e.field = kField[k];
                return e;
            }
            v[k] = *x;
        }
        out.Age.push_back(v[0]);
        out.WarrantyEnd.push_back(v[1]);
        out.Usage.push_back(v[2]);
    }
    if (out.Age.empty()) return TextRefusal(TextFault::NoProducts, path);
    if (static_cast<double>(out.Age.size()) != fleet) {
        TextError e = TextRefusal(TextFault::FleetMismatch, path);
        e.size = out.Age.size();
        e.value = FormatGeneral(fleet, '.');
        return e;
    }
    ages = std::move(out);
    return std::nullopt;
}

AgesResult LoadAgesFile(AnalysisState& st, const std::string& path, char decimalSep) {
    AgesResult r;
    r.ShortName = WarrantyShortName(path);
    if (path.empty()) {
        r.Refuse(PlainMessage(kAgesNotChosenText));
        return r;
    }
    std::string bytes;
    if (auto fault = ReadFileBytes(path, bytes)) {
        r.Refuse(UnreadFileMessage(*fault, InputFile::Ages));
        r.fileError = std::move(fault);
        return r;
    }
    return LoadAgesBytes(st, bytes, path, decimalSep);
}

AgesResult LoadAgesBytes(AnalysisState& st, std::string_view bytes, const std::string& path, char decimalSep) {
    AgesResult r;
    r.ShortName = WarrantyShortName(path);
    if (st.DataPath.empty() || !(st.Park > 0)) {
        r.Refuse({{kAgesBeforeDataText, {}}, {NotLoadedText(InputFile::Ages), {}}});
        return r;
    }
    auto refused = [&](TextError e) {
        r.Refuse(RefusedTextMessage(e, InputFile::Ages));
        r.textError = std::move(e);
        return r;
    };
    auto ages = std::make_shared<FleetAges>();
    if (auto bad = ReadAges(bytes, path, st.Park, *ages)) return refused(std::move(*bad));
    // A product cannot have failed at an operating time no product has reached yet.
    const double oldest = *std::max_element(ages->Age.begin(), ages->Age.end());
    double latest = 0;
    for (std::size_t i = 0; i < st.ArrProblems.size(); ++i) latest = std::max(latest, st.ArrProblems[i].time);
    if (latest > oldest) {
        TextError e = TextRefusal(TextFault::FailureAfterOldest, path);
        e.value = FormatGeneral(latest, '.');
        e.bound = FormatGeneral(oldest, '.');
        return refused(std::move(e));
    }

    std::size_t known = 0, usage = 0;
    double sum = 0;
    for (std::size_t i = 0; i < ages->Age.size(); ++i) {
        known += std::isfinite(ages->WarrantyEnd[i]) ? 1 : 0;
        usage += std::isfinite(ages->Usage[i]) ? 1 : 0;
        sum += ages->Age[i];
    }
    st.ForEachModel([](Mod_Weib& m) { m.Executed = false; });
    st.Ages = ages;
    r.Title = ages->Title;
    r.CountText = std::to_string(ages->Age.size());
    r.KnownText = std::to_string(known);
    r.UsageText = std::to_string(usage);
    r.MeanAgeText = FormatFloatFixed(sum / static_cast<double>(ages->Age.size()), 6, 1, decimalSep);
    r.ok = true;
    return r;
}

}  // namespace rel
