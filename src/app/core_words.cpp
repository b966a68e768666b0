#include "core_words.h"

#include <QCoreApplication>
#include <string_view>

#include "language.h"
#include "results/ml_summary.h"

namespace relan {

namespace {

// The built-in causes of the failure list, and the marks of the fleet's shares reached.
constexpr const char* kCauses[] = {
    QT_TRANSLATE_NOOP("relan::CoreWords", "Брак"),
    QT_TRANSLATE_NOOP("relan::CoreWords", "Другие"),
};
constexpr const char* kMarks[] = {
    QT_TRANSLATE_NOOP("relan::CoreWords", ", отказов 10% от парка"),
    QT_TRANSLATE_NOOP("relan::CoreWords", ", отказов 20% от парка"),
    QT_TRANSLATE_NOOP("relan::CoreWords", ", отказов 50% от наблюдаемого парка"),
    QT_TRANSLATE_NOOP("relan::CoreWords", ", отказов 50% от парка с учетом цензурирования"),
    QT_TRANSLATE_NOOP("relan::CoreWords", ", отказов 80% от парка"),
};

}  // namespace

QString Worded(const rel::Message& message) {
    // Model 3's notes, worded as the results window words them.
    if (const std::optional<rel::Message> note = rel::NoteOfLine(message))
        return QString::fromStdString(rel::WordedNote(*note, CurrentResultsWords()));
    return QString::fromStdString(rel::WordedText(message, [](const char* text) {
        return QCoreApplication::translate(rel::kMessageContext, text).toStdString();
    }));
}

QString CauseCell(const std::string& cause, const char* mark) {
    QString out = QString::fromStdString(cause);
    for (const char* builtIn : kCauses)
        if (cause == builtIn) out = QCoreApplication::translate("relan::CoreWords", builtIn);
    if (mark)
        for (const char* known : kMarks)
            if (std::string_view(mark) == known)
                return out + QCoreApplication::translate("relan::CoreWords", known);
    return mark ? out + QString::fromUtf8(mark) : out;
}

}  // namespace relan
