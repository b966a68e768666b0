// Messages as templates with their values, so that each front end words them in its
// own language: the template is the message's Russian, "%1", "%2" … in it stand for
// the values in order. The front ends' translation catalogue takes the templates
// marked with REL_MESSAGE; the core itself uses the Russian as it is.
#pragma once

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
};

// A sentence or more of a message: its template, the values it names, and what is
// written between it and the part before (a blank; ". " after a reason without its
// full stop; a line end before a line of a list).
struct MessagePart {
    const char* text = "";
    std::vector<MessageValue> values;
    const char* joint = " ";
};

// A message: its parts in order.
using Message = std::vector<MessagePart>;

// The template with "%1" … "%9" replaced by the values in one pass: a value holding
// "%2" stays as it is, a number without its value stays as written.
std::string FillTemplate(std::string_view text, const std::vector<std::string>& values);

// The message in its own Russian.
std::string RussianText(const Message& message);

}  // namespace rel
