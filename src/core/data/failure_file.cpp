#include "data/failure_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "data/input_text.h"
#include "text/text.h"

namespace rel {

namespace {

constexpr const char* kBrak = "Брак";
constexpr const char* kDrugie = "Другие";
constexpr double kRejectTime = 1.0;  // failures below 1 h are rejects
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
constexpr std::size_t kPathShownChars = 120;  // of a path too long to open

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

}  // namespace

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `c` in a row's text, or npos: a plain loop, as a row is a few dozen
// bytes (a call to the library's search per field of a million rows costs more).
std::size_t FindIn(std::string_view s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == c) return i;
    return std::string_view::npos;
}

// SplitFailureRemainder on the text where it lies; `codePage`: one byte to a
// character (Windows-1251), else UTF-8.
void SplitRemainder(std::string_view rem, bool codePage, std::string_view& source, std::string_view& komment) {
    const std::size_t star = FindIn(rem, '*');
    if (star == std::string_view::npos) {
        source = rem;
        komment = {};
        return;
    }
    if (star == 0) {
        source = rem;
    } else {
        std::size_t cut = star - 1;  // drop the character just before the asterisk
        while (!codePage && cut > 0 && Continues(rem[cut])) --cut;
        source = rem.substr(0, cut);
    }
    std::size_t from = star + 1;  // skip the one character after the asterisk
    if (from < rem.size()) {
        ++from;
        while (!codePage && from < rem.size() && Continues(rem[from])) ++from;
    }
    komment = rem.substr(std::min(from, rem.size()));
}

}  // namespace

void SplitFailureRemainder(std::string_view rem, std::string& source, std::string& komment) {
    std::string_view s, k;
    SplitRemainder(rem, false, s, k);
    source.assign(s);
    komment.assign(k);
}

namespace {

// A lower-case cause name prepared for repeated searching (Horspool's method: the
// byte under the end of the window tells how far the window may move).
class NameSearch {
public:
    explicit NameSearch(std::string lower) : s_(std::move(lower)) {
        const std::size_t m = s_.size();
        skip_.fill(m);
        for (std::size_t k = 0; k + 1 < m; ++k) skip_[static_cast<unsigned char>(s_[k])] = m - 1 - k;
    }
    // Whether the name occurs in the text; an empty name occurs nowhere.
    bool In(std::string_view text) const {
        const std::size_t m = s_.size();
        if (m == 0 || text.size() < m) return false;
        const char lastByte = s_[m - 1];
        for (std::size_t i = 0; i <= text.size() - m;) {
            const char c = text[i + m - 1];
            if (c == lastByte && std::memcmp(text.data() + i, s_.data(), m - 1) == 0) return true;
            i += skip_[static_cast<unsigned char>(c)];
        }
        return false;
    }

private:
    std::string s_;
    std::array<std::size_t, 256> skip_{};
};

}  // namespace

namespace {

// A file opened for a whole read and its size, or why it cannot be read.
std::optional<FileError> OpenWhole(const std::string& path, std::ifstream& in, std::size_t& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto fault = [&path](FileFault f) { return FileError{f, path, 0, 0}; };
    if (path.empty()) return fault(FileFault::NoPath);
    const fs::file_status st = fs::status(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) return fault(FileFault::LinkLoop);
    if (ec == std::errc::filename_too_long)
        return FileError{FileFault::PathTooLong, Excerpt(path, kPathShownChars), path.size(), 0};
    if (ec == std::errc::permission_denied) return fault(FileFault::NoAccess);
    if (ec || !fs::exists(st)) return fault(FileFault::Missing);
    if (fs::is_directory(st)) return fault(FileFault::Directory);
    if (!fs::is_regular_file(st)) return fault(FileFault::NotRegular);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return fault(FileFault::CannotOpen);
    if (size > kMaxFileBytes) return FileError{FileFault::TooLarge, path, size, kMaxFileBytes};
    in.open(path, std::ios::binary);
    if (!in) return fault(FileFault::CannotOpen);
    bytes = static_cast<std::size_t>(size);
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ReadFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in;
    std::size_t size = 0;
    if (auto fault = OpenWhole(path, in, size)) return fault;
    // Room for the whole file at once, filled by the reads themselves (no zeroed
    // copy first): a piece at a time through a small buffer.
    bytes.clear();
    bytes.reserve(size);
    std::array<char, 1 << 16> piece;
    for (std::size_t left = size; left > 0;) {
        const std::size_t want = std::min(left, piece.size());
        in.read(piece.data(), static_cast<std::streamsize>(want));
        if (in.gcount() != static_cast<std::streamsize>(want)) return FileError{FileFault::CannotRead, path, 0, 0};
        bytes.append(piece.data(), want);
        left -= want;
    }
    return std::nullopt;
}

std::optional<FileError> ReadFileBytes(const std::string& path, FileBytes& bytes) {
    std::ifstream in;
    std::size_t size = 0;
    bytes = FileBytes{};
    if (auto fault = OpenWhole(path, in, size)) return fault;
    // Read straight into memory that nothing has written before.
    std::unique_ptr<char[]> data(new char[size]);
    in.read(data.get(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return FileError{FileFault::CannotRead, path, 0, 0};
    bytes.data = std::move(data);
    bytes.size = size;
    return std::nullopt;
}

void SortByTime(FailureList& failures) { failures.SortByTime(); }

void SortProblems(AnalysisState& st) { SortByTime(st.ArrProblems); }

const char* RowFaultText(RowFault fault) {
    switch (fault) {
        case RowFault::NoTabNotATime:
            return REL_MESSAGE("relan::Messages",
                               "строка без табуляции, и ее первое слово — не наработка (разделите наработку и "
                               "источник отказа табуляцией)");
        case RowFault::NoTabUnclear:
            return REL_MESSAGE("relan::Messages",
                               "строка без табуляции, и неясно, где кончается наработка (разделите наработку и "
                               "источник отказа табуляцией)");
        case RowFault::ControlChar:
            return REL_MESSAGE("relan::Messages", "в поле наработки управляющий символ");
        case RowFault::NotANumber:
            break;
        case RowFault::Negative:
            return REL_MESSAGE("relan::Messages", "наработка отрицательна");
        case RowFault::TooLarge:
            return REL_MESSAGE("relan::Messages", "наработка больше 1e9 ч");
        case RowFault::NoTime:
            return REL_MESSAGE("relan::Messages", "наработка не указана");
    }
    return REL_MESSAGE("relan::Messages", "наработка не является числом");
}

std::string BadRowText(const BadRow& bad, const std::string& path) {
    return "Ошибка в строке №" + std::to_string(bad.line) + " файла " + Quoted(path) + ": " + Quoted(bad.value) +
           " — " + RowFaultText(bad.fault);
}

Message BadRowsMessage(const std::vector<BadRow>& bad, std::size_t goodRows, const std::string& path) {
    if (bad.empty()) return {};
    Message m{
        {REL_MESSAGE("relan::Messages", "Строк отказов с ошибками в файле «%1»: %2 (всего строк отказов: %3):"),
         {{path}, {std::to_string(bad.size())}, {std::to_string(bad.size() + goodRows)}}}};
    const std::size_t shown = std::min(bad.size(), kBadRowsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const bool last = i + 1 == shown && shown == bad.size();
        m.push_back({last ? REL_MESSAGE("relan::Messages", "строка №%1: «%2» — %3.")
                          : REL_MESSAGE("relan::Messages", "строка №%1: «%2» — %3;"),
                     {{std::to_string(bad[i].line)}, {bad[i].value}, {RowFaultText(bad[i].fault), true}},
                     "\n"});
    }
    if (shown < bad.size())
        m.push_back({REL_MESSAGE("relan::Messages", "… и ещё %1."), {{std::to_string(bad.size() - shown)}}, "\n"});
    return m;
}

std::string BadRowsSummary(const std::vector<BadRow>& bad, std::size_t goodRows, const std::string& path) {
    return RussianText(BadRowsMessage(bad, goodRows, path));
}

Message BadRowsRefusalMessage(const std::vector<BadRow>& bad, std::size_t goodRows, const std::string& path) {
    Message m = BadRowsMessage(bad, goodRows, path);
    if (goodRows == 0)
        m.push_back({REL_MESSAGE("relan::Messages", "Ни одна строка отказа не прочитана."), {}, "\n"});
    m.push_back({NotLoadedText(InputFile::Data), {}});
    return m;
}

namespace {

FailureFileRead ReadText(std::string_view text, bool codePage, const std::string& path, BadRowPolicy policy,
                         const std::function<void()>& rowsRead = {});

}  // namespace

FailureFileRead ReadFailureBytes(std::string_view bytes, const std::string& path, BadRowPolicy policy) {
    // 8-bit text is read where it lies: no decoded copy of the file.
    const InputText in = OpenInputFile(bytes, path);
    if (!in.ok) {
        FailureFileRead res;
        res.Refuse(RefusedTextMessage(*in.refusal, InputFile::Data));
        res.textError = in.refusal;
        return res;
    }
    return ReadText(in.Text(bytes), in.inPlace && in.encoding == TextEncoding::Windows1251, path, policy);
}

FailureFileRead ReadFailureText(std::string_view text, const std::string& path, BadRowPolicy policy) {
    return ReadText(text, false, path, policy);
}

FailureFileRead ReadFailureBytes(FileBytes&& bytes, const std::string& path, BadRowPolicy policy) {
    FileBytes held = std::move(bytes);
    InputText in = OpenInputFile(held.View(), path);
    if (!in.ok) {
        FailureFileRead res;
        res.Refuse(RefusedTextMessage(*in.refusal, InputFile::Data));
        res.textError = in.refusal;
        return res;
    }
    // Once the rows are read the list holds all it needs: the file goes.
    return ReadText(in.Text(held.View()), in.inPlace && in.encoding == TextEncoding::Windows1251, path, policy,
                    [&] {
                        held = FileBytes{};
                        in.text = std::string();
                    });
}

namespace {

// Where a failure row's time field ends and the rest begins. The columns are
// separated by a tab; a row without one (tabs turned into spaces by an editor or
// a mail program) is read at its first run of spaces when that is unambiguous:
// the first word is a time and the next word does not start with a digit (as in
// "1 500 насос", where the time may be "1" or "1 500").
struct RowSplit {
    std::string_view time, rem;
    std::optional<RowFault> why;  // the row cannot be split: the reason
};

RowSplit SplitRow(std::string_view row) {
    const std::size_t tab = FindIn(row, '\t');
    if (tab != std::string_view::npos) return {row.substr(0, tab), row.substr(tab + 1), std::nullopt};
    const std::size_t sp = FindIn(row, ' ');
    const std::string_view first = row.substr(0, sp);
    if (!ParseTimeField(first)) return {first, {}, RowFault::NoTabNotATime};
    if (sp == std::string_view::npos) return {first, {}, std::nullopt};
    std::string_view rest = row.substr(sp);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9')
        return {row.substr(0, row.find(' ', rest.data() - row.data())), {}, RowFault::NoTabUnclear};
    return {first, rest, std::nullopt};
}

}  // namespace

namespace {

// The text of a data file where it lies: UTF-8, or Windows-1251 read one byte to a
// character and decoded only where a text is kept or shown.
struct FileText {
    std::string_view bytes;
    bool codePage = false;
    std::string Utf8(std::string_view piece) const { return codePage ? Cp1251ToUtf8(piece) : std::string(piece); }
};

// The lines of the text one after another, with their numbers (from 0).
class Lines {
public:
    explicit Lines(const FileText& t) : text_(t), cursor_(t.bytes) { has_ = cursor_.Next(line_); }
    bool AtEnd() const { return !has_; }
    std::size_t Index() const { return index_; }
    std::string_view Raw() const { return line_; }  // in the file's character set
    std::string Utf8() const { return text_.Utf8(line_); }
    // The bytes from the start of the current line to the end of the text.
    std::size_t Remaining() const {
        return text_.bytes.size() - static_cast<std::size_t>(line_.data() - text_.bytes.data());
    }
    void Advance() {
        has_ = cursor_.Next(line_);
        ++index_;
    }

private:
    FileText text_;
    LineCursor cursor_;
    std::string_view line_;
    bool has_ = false;
    std::size_t index_ = 0;
};

// The header of a data file: the title, the two warranty figures, the fleet and the
// declared failure count, read into `L` from the line after the title on; `lines`
// ends after the header. The reason when a number is missing, not a number or out
// of its range.
std::optional<TextError> ReadHeader(Lines& lines, const std::string& path, FailureFileData& L) {
    // The title line, then five numbers, each the first word of the next
    // line that is not blank; the rest of each number's line is ignored. A control
    // character anywhere in a number's line refuses the file: "4<NUL> 20" must not
    // read as 4.
    L.Title = lines.Utf8();
    lines.Advance();
    struct HeaderItem {
        TextField field;
        bool integer;
        double lo, hi;  // accepted range of a real
    };
    static constexpr HeaderItem kHeader[5] = {
        {TextField::MeanWarranty, false, 0, kMaxHours},
        {TextField::SdWarranty, false, 0, kMaxHours},
        {TextField::Fleet, false, kMinFleet, kMaxFleet},
        {TextField::FailureCount, true, 0, 0},
        {TextField::SixthNumber, true, 0, 0},
    };
    double real[3] = {0, 0, 0};
    int ints[2] = {0, 0};
    for (int h = 0; h < 5; ++h) {
        while (!lines.AtEnd() && IsBlankLine(lines.Raw())) lines.Advance();
        TextError e;
        e.path = path;
        e.field = kHeader[h].field;
        if (lines.AtEnd()) {
            e.fault = TextFault::EndsInHeader;
            return e;
        }
        const std::string line = lines.Utf8();
        const std::size_t li = lines.Index();
        if (auto bad = ControlCharInNumberLine(line, li, path, kHeader[h].field)) return bad;
        const std::string_view tok = FirstToken(line);
        e.line = li + 1;
        e.value = Excerpt(tok);
        if (kHeader[h].integer) {
            const auto v = ParseInt(tok);
            if (!v) {
                e.fault = TextFault::NotAnInteger;
                return e;
            }
            ints[h - 3] = *v;
        } else {
            const auto v = ParseReal(tok);
            if (!v) {
                e.fault = TextFault::NotANumber;
                return e;
            }
            if (!(*v >= kHeader[h].lo && *v <= kHeader[h].hi)) {
                e.fault = TextFault::OutOfRange;
                return e;
            }
            real[h] = *v;
        }
        lines.Advance();
    }
    L.SredGar = real[0];
    L.SKOGar = real[1];
    L.Park = real[2];
    L.KolOtkAll = ints[0];
    return std::nullopt;
}

// A text of Russian letters (the built-in cause names) in Windows-1251.
std::string RussianInCp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i + 1 < utf8.size(); i += 2) {
        const unsigned u = ((static_cast<unsigned char>(utf8[i]) & 0x1Fu) << 6) |
                           (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);  // А..я
        out += static_cast<char>(0xC0 + (u - 0x410));
    }
    return out;
}

// Which causes a text names, one bit per file entry (0 "Брак", 1 "Другие", 2.. the
// named ones).
using CauseMask = std::uint64_t;

// A hash of a text's bytes, a word at a time.
std::uint64_t HashText(std::string_view s) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = s.size() * kMul;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * kMul;
        h ^= h >> 29;
    }
    if (i < s.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        h = (h ^ w) * kMul;
        h ^= h >> 29;
    }
    return h * kMul;
}

// The texts of the rows met last, by a hash of their bytes: a text the file repeats
// (a source, a description) is classified and stored once and then only looked up.
// Each slot keeps the last text of its hash; a text pushed out is simply classified
// and stored again when it comes back.
class RecentTexts {
public:
    struct Entry {
        const char* at = nullptr;  // the text's bytes in the file
        std::size_t len = 0;
        FailureList::TextSpan stored;
        CauseMask named = 0;  // the causes it names (sources)
    };
    explicit RecentTexts(std::size_t textBytes) {
        std::size_t slots = 64;
        while (slots < 4096 && slots * 64 < textBytes) slots *= 2;
        slots_.resize(slots);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots));
    }
    // The slot of a text and whether it holds that text already.
    Entry& Find(std::string_view text, bool& found) {
        Entry& e = slots_[static_cast<std::size_t>(HashText(text) >> shift_)];
        found = e.at != nullptr && e.len == text.size() &&
                (text.empty() || std::memcmp(e.at, text.data(), text.size()) == 0);
        if (!found) {
            e.at = text.data();
            e.len = text.size();
        }
        return e;
    }

private:
    std::vector<Entry> slots_;
    unsigned shift_ = 58;
};

// Rows of a cause that a renumbering by the sorted causes sets: a row's number is
// kept in the list until the causes are sorted, and these stand in for it.
constexpr std::uint8_t kOneNamed = 64;       // 64 + j: only cause j (2..52) named
constexpr std::uint8_t kOthersRow = 253;     // no cause named: "Другие"
constexpr std::uint8_t kRejectRow = 254;     // before 1 h: "Брак"
constexpr std::uint8_t kSeveralNamed = 255;  // several named: their mask kept aside

// The cause names: every line of at most 20 characters (counted before trimming) after
// the header, after the built-in "Брак" and "Другие"; `rawNames` as the file writes them.
// The reason when there are too many or no failure row follows them.
std::optional<TextError> ReadCauseNames(Lines& lines, const FileText& text, const std::string& path,
                                        FailureFileData& L, std::vector<std::string_view>& rawNames) {
    L.ArrVidFile = {{kBrak, 0.0}, {kDrugie, 0.0}};
    rawNames = {{}, {}};
    auto chars = [&text](std::string_view s) { return text.codePage ? s.size() : Utf8Length(s); };
    while (!lines.AtEnd() && chars(lines.Raw()) <= kCauseNameMaxLength) {
        if (static_cast<int>(L.ArrVidFile.size()) - 2 == kMaxNamedCauses) {
            TextError e = TextRefusal(TextFault::TooManyCauses, path, lines.Index() + 1);
            e.limit = kMaxNamedCauses;
            return e;
        }
        rawNames.push_back(Trim(lines.Raw()));
        L.ArrVidFile.push_back({text.Utf8(rawNames.back()), 0.0});
        lines.Advance();
    }
    if (lines.AtEnd()) {
        TextError e = TextRefusal(TextFault::NoFailureRow, path);
        e.limit = kCauseNameMaxLength;
        return e;
    }
    return std::nullopt;
}

// Causes named in the file ordered by count, highest first; equal counts keep their file
// order. Then the rows renumbered by the sorted list: among the named causes occurring in
// a row's source, the one placed last in ArrVid gives the number; without any the number
// stays. `severalNamed`: the masks of the kSeveralNamed rows, in file order.
void SortCauses(FailureFileData& L, int maxPrich, CauseMask brakMask, CauseMask drugieMask,
                const std::vector<CauseMask>& severalNamed) {
    // sortedPos[j]: the place of file entry j in ArrVid.
    std::vector<int> order;
    for (int j = 2; j <= maxPrich; ++j) order.push_back(j);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return L.ArrVidFile[a].Dolya > L.ArrVidFile[b].Dolya; });
    std::vector<int> sortedPos(L.ArrVidFile.size());
    L.ArrVid.assign(L.ArrVidFile.begin(), L.ArrVidFile.begin() + 2);
    for (int p = 2; p <= maxPrich; ++p) {
        L.ArrVid.push_back(L.ArrVidFile[order[p - 2]]);
        sortedPos[order[p - 2]] = p;
    }

    auto lastNamed = [&](CauseMask m) {
        int last = -1;
        for (int j = 2; j <= maxPrich; ++j)
            if ((m >> j) & 1) last = std::max(last, sortedPos[j]);
        return last;
    };
    const int rejectCause = brakMask != 0 ? lastNamed(brakMask) : 0;
    const int othersCause = drugieMask != 0 ? lastNamed(drugieMask) : 1;
    std::size_t nextSeveral = 0;
    const std::vector<std::uint8_t>& codes = L.ArrProblems.Causes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::uint8_t c = codes[i];
        if (c < kOneNamed) continue;
        const int cause = c == kRejectRow      ? rejectCause
                          : c == kOthersRow    ? othersCause
                          : c == kSeveralNamed ? lastNamed(severalNamed[nextSeveral++])
                                               : sortedPos[c - kOneNamed];
        L.ArrProblems.SetCause(i, cause);
    }
}

FailureFileRead ReadText(std::string_view bytes, bool codePage, const std::string& path, BadRowPolicy policy,
                         const std::function<void()>& rowsRead) {
    FailureFileRead res;
    const FileText text{bytes, codePage};
    Lines lines(text);
    auto fail = [&](TextError e) {
        res.ok = false;
        res.Refuse(RefusedTextMessage(e, InputFile::Data));
        res.textError = std::move(e);
        res.data = FailureFileData{};
        return res;
    };

    FailureFileData& L = res.data;
    if (lines.AtEnd()) return fail(TextRefusal(TextFault::Empty, path));

    // 1. The header.
    if (auto bad = ReadHeader(lines, path, L)) return fail(std::move(*bad));

    // 2. Cause names.
    std::vector<std::string_view> rawNames;  // as the file writes them
    if (auto bad = ReadCauseNames(lines, text, path, L, rawNames)) return fail(std::move(*bad));
    const int maxPrich = static_cast<int>(L.ArrVidFile.size()) - 1;

    // The names searched for, in lower case and in the file's character set.
    std::vector<NameSearch> names;
    names.reserve(L.ArrVidFile.size());
    std::string lower;
    for (int j = 0; j <= maxPrich; ++j) {
        if (!codePage) {
            LowerCaseInto(lower, L.ArrVidFile[static_cast<std::size_t>(j)].Nazv_Prich);
        } else {
            const std::string raw = j < 2 ? RussianInCp1251(L.ArrVidFile[static_cast<std::size_t>(j)].Nazv_Prich)
                                          : std::string(rawNames[static_cast<std::size_t>(j)]);
            LowerCaseCp1251Into(lower, raw);
        }
        names.emplace_back(lower);
    }
    auto namedIn = [&](std::string_view textLower) {
        CauseMask m = 0;
        for (int j = 0; j <= maxPrich; ++j)
            if (names[static_cast<std::size_t>(j)].In(textLower)) m |= CauseMask{1} << j;
        return m;
    };
    // Named causes (entries 2 and up) occurring in the built-in names.
    CauseMask brakMask = 0, drugieMask = 0;
    for (int j = 2; j <= maxPrich; ++j) {
        const std::string name = LowerCase(L.ArrVidFile[static_cast<std::size_t>(j)].Nazv_Prich);
        const NameSearch search(name);
        if (search.In(LowerCase(kBrak))) brakMask |= CauseMask{1} << j;
        if (search.In(LowerCase(kDrugie))) drugieMask |= CauseMask{1} << j;
    }

    // Failure rows: from the first line longer than 20 characters to the end of the
    // file. Blank lines among them are not failures and are passed over. Room for as
    // many rows as the rest of the file can hold (a row is two bytes at least); the
    // part never filled is never touched.
    const std::size_t rest = lines.Remaining();
    L.ArrProblems.reserve(std::min(kMaxFailureRows, rest / 2 + 1), codePage ? 2 * rest : rest);
    const FailureList::TextSpan brakText = L.ArrProblems.StoreText(kBrak);
    const FailureList::TextSpan drugieText = L.ArrProblems.StoreText(kDrugie);
    auto store = [&](std::string_view raw) {
        return codePage ? L.ArrProblems.StoreCp1251Text(raw) : L.ArrProblems.StoreText(raw);
    };
    RecentTexts sources(rest), descriptions(rest);
    std::vector<CauseMask> severalNamed;             // masks of the kSeveralNamed rows, in file order
    std::array<std::size_t, kMaxCauses> credited{};  // failures credited to each file entry
    std::size_t rowCount = 0;
    int rows = 0;
    for (; !lines.AtEnd(); lines.Advance()) {
        const std::string_view line = lines.Raw();
        const std::string_view row = Trim(line);
        if (row.empty()) continue;
        // Beyond the limit the rows are only counted, for the message.
        if (++rowCount > kMaxFailureRows) continue;
        double time = 0.0;
        const std::size_t firstTab = FindIn(line, '\t');
        const bool timeMissing = firstTab != std::string_view::npos &&
                                 FindIn(row, '\t') == std::string_view::npos &&
                                 Trim(line.substr(0, firstTab)).empty();
        const RowSplit split = timeMissing ? RowSplit{{}, {}, RowFault::NoTime} : SplitRow(row);
        // A time that is not a number, negative or beyond the plausible range is a
        // misprint, and so is one with a control character in its field (before the
        // tab), wherever it stands: the row is reported and not loaded.
        std::optional<RowFault> why = split.why;
        if (!why) {
            const auto t = ParseTimeField(split.time);
            // The raw line up to the end of the time field (what Trim took off included).
            const std::string_view field =
                line.substr(0, static_cast<std::size_t>(split.time.data() + split.time.size() - line.data()));
            // In the code page a control character is one byte: C0 or DEL.
            const bool control =
                codePage ? std::any_of(field.begin(), field.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })
                         : HasControlChar(field);
            if (control)
                why = RowFault::ControlChar;
            else if (!t)
                why = RowFault::NotANumber;
            else if (*t < 0.0)
                why = RowFault::Negative;
            else if (*t > kMaxFailureTime)
                why = RowFault::TooLarge;
            else
                time = *t + 0.0;  // -0 becomes 0
        }
        if (why) {
            res.BadRows.push_back({lines.Index() + 1, Excerpt(EscapeControls(text.Utf8(split.time))), *why});
            continue;
        }
        ++rows;

        std::string_view source, komment;
        SplitRemainder(Trim(split.rem), codePage, source, komment);

        // Every cause whose name occurs in the source text is credited; the last one
        // found gives the cause number. Rejects go to "Брак" whatever they name.
        FailureList::TextSpan pri;
        std::uint8_t code;
        if (time >= kRejectTime) {
            bool known = false;
            RecentTexts::Entry& e = sources.Find(source, known);
            if (!known) {
                if (codePage)
                    LowerCaseCp1251Into(lower, source);
                else
                    LowerCaseInto(lower, source);
                e.named = namedIn(lower);
                e.stored = e.named != 0 ? store(source) : drugieText;
            }
            const CauseMask named = e.named;
            for (CauseMask m = named; m != 0; m &= m - 1)
                ++credited[static_cast<std::size_t>(std::countr_zero(m))];
            pri = e.stored;
            if (named == 0) {
                ++credited[1];
                code = kOthersRow;
            } else {
                const CauseMask several = named & ~CauseMask{3};
                if (several == 0) {
                    code = static_cast<std::uint8_t>(63 - std::countl_zero(named));  // "Брак" or "Другие" by name
                } else if ((several & (several - 1)) == 0) {
                    code = static_cast<std::uint8_t>(kOneNamed + std::countr_zero(several));
                } else {
                    code = kSeveralNamed;
                    severalNamed.push_back(several);
                }
            }
        } else {
            pri = brakText;
            ++credited[0];
            code = kRejectRow;
        }
        FailureList::TextSpan note;
        if (!komment.empty()) {
            bool known = false;
            RecentTexts::Entry& e = descriptions.Find(komment, known);
            if (!known) e.stored = store(komment);
            note = e.stored;
        }
        L.ArrProblems.AppendStored(time, code, pri, note);
    }
    // Nothing below reads the file's text.
    if (rowsRead) rowsRead();
    if (rowCount > kMaxFailureRows) {
        res.BadRows.clear();
        TextError e = TextRefusal(TextFault::TooManyRows, path);
        e.size = rowCount;
        e.limit = kMaxFailureRows;
        return fail(std::move(e));
    }
    res.GoodRows = static_cast<std::size_t>(rows);
    if (!res.BadRows.empty() && (policy == BadRowPolicy::Refuse || L.ArrProblems.empty())) {
        res.Refuse(BadRowsRefusalMessage(res.BadRows, res.GoodRows, path));
        res.data = FailureFileData{};
        return res;
    }
    if (L.ArrProblems.empty()) return fail(TextRefusal(TextFault::BlankRows, path));
    L.KolOtkAll = rows + 1;
    for (int j = 0; j <= maxPrich; ++j)
        L.ArrVidFile[static_cast<std::size_t>(j)].Dolya =
            static_cast<double>(credited[static_cast<std::size_t>(j)]);

    // Causes named in the file ordered by count, and the rows renumbered by that order.
    SortCauses(L, maxPrich, brakMask, drugieMask, severalNamed);
    severalNamed = {};

    L.KolOtkNez = static_cast<int>(L.ArrProblems.size()) - static_cast<int>(std::ceil(L.ArrVid[0].Dolya));

    // Stable ascending sort by time: order by (time, file position).
    L.ArrProblems.SortByTime();

    L.MaxPrich = maxPrich;
    res.ok = true;
    return res;
}

}  // namespace

}  // namespace rel
