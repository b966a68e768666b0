// The core's messages in English for relan-cli --lang en, from the window's message
// table (translations/relan_en.ts).
#pragma once

#include <string>

#include "frontend/analysis_options.h"
#include "text/message.h"

namespace relcli {

// Why a file was not written ("это папка, а не файл", "системная ошибка 28") in the
// language: in English each reason of the window's vocabulary (context FileOutput)
// replaced, the error number kept.
std::string WordedReason(const std::string& reason, HelpLang lang);

// A message of the core in the language: in English each part's template and each
// phrase among its values from the window's translations (context relan::Messages),
// a template without one in Russian; the values put in as they are.
std::string Worded(const rel::Message& message, HelpLang lang);

// "Файл «PATH» не записан: REASON" in the language.
std::string WriteFailureText(const std::string& path, const struct WriteOutcome& outcome, HelpLang lang);

}  // namespace relcli
