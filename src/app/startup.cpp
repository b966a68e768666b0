#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>

#include "dialogs.h"
#include "stats/distrib.h"
#include "captions.h"
#include "language.h"

namespace relan {

void SetUpApplication(QApplication& app) {
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    // The written language; main() installs another one the user chose.
    InstallLanguage(app, kLanguageRussian);

    // A font with Cyrillic letters: the system's own where it has one, else DejaVu Sans.
    QFont f = QApplication::font();
    const QStringList families = QFontDatabase::families(QFontDatabase::Cyrillic);
    for (const QString& want : {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")}) {
        if (families.contains(want)) {
            f.setFamily(want);
            break;
        }
    }
    if (f.pointSizeF() > 0 && f.pointSizeF() > 10.0) f.setPointSizeF(9.0);
    QApplication::setFont(f);
}

namespace {

// The core's text of the box, marked for translation here (the core has no toolkit).
[[maybe_unused]] constexpr const char* kReversedIntervalMark =
    QT_TRANSLATE_NOOP("relan::Startup", "Параметры должны быть t2>t1");

}  // namespace

void ShowInternalError(Dialogs& dialogs, QWidget* parent) {
    dialogs.Error(parent, QString::fromUtf8(rel::kReversedIntervalCaption),
                  QCoreApplication::translate("relan::Startup", rel::kReversedIntervalText));
}

}  // namespace relan
