// Messages as templates with their values, so that each front end words them in its
// own language: the template is the message's Russian, "%1", "%2" … in it stand for
// the values in order. The front ends' translation catalogue takes the templates
// marked with REL_MESSAGE; the core itself uses the Russian as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a message's template (or a phrase one is worded with) for the translators.
#define REL_MESSAGE(context, text) text

namespace rel {

// The context of the messages' templates in the translation catalogue.
inline constexpr const char* kMessageContext = "relan::Messages";

// A value of a template: a text taken as it is (a path, a figure, a file's text), or
// a phrase (a field's name) that is itself worded in the front end's language.
struct MessageValue {
    std::string text;
    bool phrase = false;

    friend bool operator==(const MessageValue&, const MessageValue&) = default;
};

// A sentence or more of a message: its template, the values it names, and what is
// written between it and the part before (a blank; ". " after a reason without its
// full stop; a line end before a line of a list).
struct MessagePart {
    const char* text = "";
    std::vector<MessageValue> values;
    const char* joint = " ";

    // The same template, values and joint (the texts compared, not where they lie).
    friend bool operator==(const MessagePart& a, const MessagePart& b) {
        return std::string_view(a.text) == b.text && a.values == b.values && std::string_view(a.joint) == b.joint;
    }
};

// A message: its parts in order.
using Message = std::vector<MessagePart>;

// The template with "%1" … "%9" replaced by the values in one pass: a value holding
// "%2" stays as it is, a number without its value stays as written.
std::string FillTemplate(std::string_view text, const std::vector<std::string>& values);

// A message of one template without values.
inline Message PlainMessage(const char* text) { return {{text, {}, " "}}; }

// The message in a front end's language: each part's template and each phrase among
// its values worded by `word` (a const char* to its words, a std::string), the values
// put in, the parts joined.
template <class Word>
std::string WordedText(const Message& message, Word word) {
    std::string out;
    for (const MessagePart& part : message) {
        std::vector<std::string> values;
        values.reserve(part.values.size());
        for (const MessageValue& v : part.values) values.push_back(v.phrase ? word(v.text.c_str()) : v.text);
        if (&part != &message.front()) out += part.joint;
        out += FillTemplate(word(part.text), values);
    }
    return out;
}

// The message in its own Russian.
std::string RussianText(const Message& message);
// The Russian of each message, in order.
std::vector<std::string> RussianTexts(const std::vector<Message>& messages);

// One of model 3's notes (fit/ml_notes.h) as a line of the progress log: a front end
// words it as the results block words that note (from the results' vocabulary), not
// from the message table. Its Russian is the note's.
Message NoteLine(Message note);
// The note of such a line; nothing for a line worded from the message table.
std::optional<Message> NoteOfLine(const Message& line);

}  // namespace rel
