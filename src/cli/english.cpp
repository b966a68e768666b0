#include "cli/english.h"

#include "frontend/file_write.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace relcli {

namespace {

struct Phrase {
    const char* ru;
    const char* en;
};

constexpr Phrase kPhrases[] = {
#include "write_reasons_en.inc"
};

constexpr Phrase kTemplates[] = {
#include "message_templates_en.inc"
};

// A message template or phrase in English; itself when it has no translation.
std::string EnglishTemplate(const std::string& ru) {
    static const auto table = [] {
        std::unordered_map<std::string, std::string> t;
        for (const Phrase& p : kTemplates) t.emplace(p.ru, p.en);
        return t;
    }();
    const auto it = table.find(ru);
    return it == table.end() ? ru : it->second;
}

// The reasons, longest first, so that a whole reason is worded before its parts.
const std::vector<std::pair<std::string, std::string>>& Sorted() {
    static const auto sorted = [] {
        std::vector<std::pair<std::string, std::string>> v;
        for (const Phrase& p : kPhrases)
            if (std::string_view(p.ru) != p.en) v.emplace_back(p.ru, p.en);
        std::stable_sort(v.begin(), v.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return v;
    }();
    return sorted;
}

}  // namespace

std::string WordedReason(const std::string& reason, HelpLang lang) {
    if (lang != HelpLang::English) return reason;
    std::string out = reason;
    for (const auto& [ru, en] : Sorted())
        for (std::size_t at = out.find(ru); at != std::string::npos; at = out.find(ru, at + en.size()))
            out.replace(at, ru.size(), en);
    return out;
}

std::string Worded(const rel::Message& message, HelpLang lang) {
    if (lang != HelpLang::English) return rel::RussianText(message);
    return rel::WordedText(message, [](const char* text) { return EnglishTemplate(text); });
}

std::string WriteFailureText(const std::string& path, const WriteOutcome& outcome, HelpLang lang) {
    if (lang != HelpLang::English) return FailureMessage(path, outcome);
    return "File «" + path + "» was not written: " + WordedReason(ReasonText(outcome), lang);
}

}  // namespace relcli
