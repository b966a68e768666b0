#include "data/input_text.h"

#include "text/text.h"

namespace rel {

namespace {

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

// Two hexadecimal digits of a byte.
std::string Hex2(unsigned char value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[value >> 4], kHex[value & 0xF]};
}

}  // namespace

std::string QuotedExcerpt(std::string_view text) { return Quoted(EscapeControls(Excerpt(text))); }

namespace {

InputText Opened(DecodedText d, std::string_view bytes, const std::string& path) {
    InputText r;
    r.encoding = d.encoding;
    TextError e;
    e.path = path;
    e.line = d.line;
    e.encoding = d.encoding;
    switch (d.problem) {
        case DecodeProblem::None:
            r.ok = true;
            r.text = std::move(d.text);
            r.inPlace = d.inPlace;
            r.skip = d.byteOrderMark && d.inPlace ? 3 : 0;
            return r;
        case DecodeProblem::BadUtf8:
            e.fault = TextFault::BadUtf8;
            e.code = "0x" + Hex2(d.badByte);
            e.offset = d.offset;
            e.size = d.badBytes;
            e.byteOrderMark = d.byteOrderMark;
            break;
        case DecodeProblem::Mixed:
            e.fault = TextFault::MixedEncodings;
            e.encoding = d.before;
            e.after = d.after;
            break;
        case DecodeProblem::BadUnits:
            e.fault = TextFault::BadUnits;
            e.offset = d.offset;
            break;
        case DecodeProblem::TruncatedUnits:
            e.fault = TextFault::TruncatedUnits;
            e.size = bytes.size();
            e.limit = d.encoding == TextEncoding::Utf16LE || d.encoding == TextEncoding::Utf16BE ? 2 : 4;
            break;
    }
    r.error = TextErrorText(e);
    r.refusal = std::move(e);
    return r;
}

}  // namespace

InputText DecodeInputFile(std::string_view bytes, const std::string& path) {
    return Opened(DecodeInputBytes(bytes), bytes, path);
}

InputText OpenInputFile(std::string_view bytes, const std::string& path) {
    return Opened(DecideInputBytes(bytes), bytes, path);
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

bool HasControlChar(std::string_view field) {
    for (std::size_t i = 0; i < field.size(); ++i)
        if (ControlCharAt(field, i)) return true;
    return false;
}

std::optional<TextError> ControlCharInNumberLine(std::string_view line, std::size_t lineIndex,
                                                 const std::string& path, TextField field) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t n = ControlCharAt(line, i);
        if (n == 0 || (n == 1 && line[i] == '\t')) continue;
        const unsigned char c = static_cast<unsigned char>(line[i + n - 1]);
        TextError e;
        e.fault = TextFault::ControlChar;
        e.path = path;
        e.line = lineIndex + 1;
        e.value = EscapeControls(Excerpt(TrimBlanks(line)));
        e.field = field;
        e.code = n == 1 ? "0x" + Hex2(c) : "U+00" + Hex2(c);
        e.mixedLineEnds = n == 1 && c == '\r';
        return e;
    }
    return std::nullopt;
}

}  // namespace rel
