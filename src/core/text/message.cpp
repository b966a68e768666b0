#include "text/message.h"

namespace rel {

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

}  // namespace rel
