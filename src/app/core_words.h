// The core's messages (its progress log, its refusals of files, settings and runs) come
// as templates with their values; the window words them in its language from the
// message table (context "relan::Messages"). The failure list's two built-in causes
// and the marks of the fleet's shares are words of their own (context "relan::CoreWords").
#pragma once

#include <QString>
#include <string>

#include "text/message.h"

namespace relan {

// A message of the core in the window's language: each part's template and each
// phrase among its values translated (context "relan::Messages"), the values put in.
QString Worded(const rel::Message& message);

// A cause cell of the failure list: the cause's name, a built-in one ("Брак",
// "Другие") translated, a cause the file names as written; then the mark of a share of
// the fleet reached at that failure (", отказов 10% от парка"), when there is one.
QString CauseCell(const std::string& cause, const char* mark);

}  // namespace relan
