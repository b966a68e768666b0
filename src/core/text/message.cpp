#include "text/message.h"

namespace rel {

namespace {

// The template of a line written as Russian text: its one value is the whole line.
// Told apart from a template of the table by its address.
constexpr char kRussianLineTemplate[] = "%1";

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
    std::string out;
    for (const MessagePart& part : message) {
        std::vector<std::string> values;
        values.reserve(part.values.size());
        for (const MessageValue& v : part.values) values.push_back(v.text);
        if (&part != &message.front()) out += part.joint;
        out += FillTemplate(part.text, values);
    }
    return out;
}

std::vector<std::string> RussianTexts(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    out.reserve(messages.size());
    for (const Message& m : messages) out.push_back(RussianText(m));
    return out;
}

Message RussianLine(std::string text) { return {{kRussianLineTemplate, {{std::move(text)}}}}; }

const std::string* RussianLineText(const Message& message) {
    if (message.size() != 1 || message.front().text != kRussianLineTemplate || message.front().values.size() != 1)
        return nullptr;
    return &message.front().values.front().text;
}

}  // namespace rel
