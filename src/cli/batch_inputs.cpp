#include "cli/batch_inputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "text/text.h"

namespace relcli {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A path as the messages show it.
std::string Shown(const std::string& path) { return rel::EscapeControls(rel::Excerpt(path, 200)); }

bool IsCompanion(const std::string& name, const std::string& agesSuffix) {
    return name.rfind(kWarrantyPrefix, 0) == 0 || EndsWith(name, agesSuffix);
}

bool DataExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".txt" || ext == ".rel";
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The fleet of a data file: its companions beside it, by name.
FleetFiles Companions(const fs::path& data, const std::string& agesSuffix) {
    FleetFiles f;
    f.data = data.string();
    const fs::path dir = data.parent_path();
    const std::string stem = data.stem().string();
    const fs::path gar = dir / (kWarrantyPrefix + stem + ".txt");
    const fs::path ages = dir / (stem + agesSuffix);
    if (IsFile(gar)) f.warranty = gar.string();
    if (IsFile(ages)) f.ages = ages.string();
    return f;
}

// The cells of a CSV line: comma-separated, a cell in quotes may hold commas and
// doubled quotes; blanks around a cell dropped.
std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(std::string(rel::Trim(cell)));
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(std::string(rel::Trim(cell)));
    return cells;
}

}  // namespace

FoundFleets FindFleets(const std::vector<std::string>& paths, const std::string& agesSuffix, HelpLang lang) {
    FoundFleets out;
    std::vector<fs::path> data;
    std::vector<FleetFiles> listed;  // by a folder's own manifest
    for (const std::string& given : paths) {
        const fs::path p(given);
        std::error_code ec;
        const fs::file_status st = fs::status(p, ec);
        if (fs::is_directory(st) && IsFile(p / kFolderManifest)) {
            // The folder names its fleets itself.
            FoundFleets m = ReadManifest((p / kFolderManifest).string(), lang);
            if (!m.error.empty()) {
                out.error = std::move(m.error);
                return out;
            }
            listed.insert(listed.end(), m.fleets.begin(), m.fleets.end());
        } else if (fs::is_directory(st)) {
            fs::recursive_directory_iterator it(p, fs::directory_options::skip_permission_denied, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                const fs::path& f = it->path();
                if (!IsFile(f) || !DataExtension(f) || IsCompanion(f.filename().string(), agesSuffix)) continue;
                data.push_back(f);
            }
            if (ec) {
                out.error = "«" + Shown(given) +
                            "»: " + Pick(lang, "the folder cannot be read: ", "папку не удалось прочитать: ") +
                            ec.message();
                return out;
            }
        } else if (fs::exists(st)) {
            if (!IsCompanion(p.filename().string(), agesSuffix)) data.push_back(p);
        } else {
            out.error =
                "«" + Shown(given) + "»: " + Pick(lang, "no such file or folder", "нет такого файла или папки");
            return out;
        }
    }
    std::vector<FleetFiles> all = std::move(listed);
    for (const fs::path& p : data) all.push_back(Companions(p, agesSuffix));
    std::stable_sort(all.begin(), all.end(), [](const FleetFiles& a, const FleetFiles& b) {
        return fs::path(a.data).native() < fs::path(b.data).native();
    });
    // A file reached twice (given and found in a folder, or by two spellings) runs once.
    std::set<std::string> seen;
    for (FleetFiles& f : all) {
        const fs::path p(f.data);
        std::error_code ec;
        const fs::path key = fs::weakly_canonical(p, ec);
        if (!seen.insert(ec ? p.lexically_normal().string() : key.string()).second) continue;
        out.fleets.push_back(std::move(f));
    }
    if (out.fleets.empty())
        out.error = Pick(lang, "no data file (*.txt, *.rel) among the paths given",
                         "среди указанных путей нет файлов данных (*.txt, *.rel)");
    return out;
}

FoundFleets ReadManifest(const std::string& path, HelpLang lang) {
    FoundFleets out;
    const std::string name = "«" + Shown(path) + "»";
    std::ifstream in(path, std::ios::binary);
    if (!in || fs::is_directory(path)) {
        out.error =
            name + ": " + Pick(lang, "the manifest cannot be read", "файл списка парков не удалось прочитать");
        return out;
    }
    const fs::path dir = fs::path(path).parent_path();
    auto resolved = [&dir](const std::string& cell) -> std::string {
        if (cell.empty()) return {};
        const fs::path p(cell);
        return p.is_absolute() || dir.empty() ? p.string() : (dir / p).string();
    };
    std::string line;
    int lineNo = 0;
    int dataCol = -1, garCol = -1, agesCol = -1;
    bool header = false;
    auto refuse = [&](const std::string& why) {
        out.fleets.clear();
        out.error = name + Pick(lang, ", line ", ", строка ") + std::to_string(lineNo) + ": " + why;
        return out;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rel::Trim(line).empty()) continue;
        const std::vector<std::string> cells = CsvCells(line);
        if (!header) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                std::string c = cells[i];
                std::transform(c.begin(), c.end(), c.begin(), [](unsigned char x) { return std::tolower(x); });
                int* col = c == "data" ? &dataCol : c == "warranty" ? &garCol : c == "ages" ? &agesCol : nullptr;
                if (!col)
                    return refuse(Pick(lang, "unknown column «", "неизвестный столбец «") + Shown(cells[i]) +
                                  Pick(lang, "» (the columns are data, warranty, ages)",
                                       "» (допустимы столбцы data, warranty, ages)"));
                *col = static_cast<int>(i);
            }
            if (dataCol < 0)
                return refuse(Pick(lang, "the first line must name the columns, «data» among them",
                                   "первая строка должна называть столбцы, среди них «data»"));
            header = true;
            continue;
        }
        auto cell = [&cells](int col) {
            return col >= 0 && static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                                            : std::string();
        };
        if (cell(dataCol).empty()) return refuse(Pick(lang, "no data file", "не указан файл данных"));
        out.fleets.push_back({resolved(cell(dataCol)), resolved(cell(garCol)), resolved(cell(agesCol))});
    }
    if (out.fleets.empty())
        out.error =
            name + ": " + Pick(lang, "the manifest lists no fleet", "в файле списка парков нет ни одного парка");
    return out;
}

}  // namespace relcli
