#include "text/message.h"

namespace rel {

namespace {

// The mark before a note of the progress log: an empty template, told apart from a
// template of the table by its address.
constexpr char kNoteLineMark[] = "";

}  // namespace

std::string FillTemplate(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string RussianText(const Message& message) {
    return WordedText(message, [](const char* text) { return std::string(text); });
}

std::vector<std::string> RussianTexts(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    out.reserve(messages.size());
    for (const Message& m : messages) out.push_back(RussianText(m));
    return out;
}

Message NoteLine(Message note) {
    // The mark writes nothing, and nothing stands between it and the note.
    if (!note.empty()) note.front().joint = "";
    note.insert(note.begin(), MessagePart{kNoteLineMark, {}, ""});
    return note;
}

std::optional<Message> NoteOfLine(const Message& line) {
    if (line.empty() || line.front().text != kNoteLineMark) return std::nullopt;
    Message note(line.begin() + 1, line.end());
    if (!note.empty()) note.front().joint = " ";
    return note;
}

}  // namespace rel
