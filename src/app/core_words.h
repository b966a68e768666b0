// The core's messages (its progress log, its refusals of files, settings and runs) come
// as templates with their values; the window words them in its language from the
// message table (context "relan::Messages"). The failure list's two built-in causes
// and the marks of the fleet's shares are words of their own (context "relan::CoreWords").
#pragma once

#include <QString>

#include "text/message.h"

namespace relan {

// A message of the core in the window's language: each part's template and each
// phrase among its values translated (context "relan::Messages"), the values put in.
QString Worded(const rel::Message& message);

// A cause cell of the failure list: a built-in cause's name ("Брак", "Другие") and
// the mark of a share of the fleet reached there translated; a cause the file names
// stays as written.
QString TranslatedCauseCell(const QString& cell);

}  // namespace relan
