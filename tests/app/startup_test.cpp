// Start-up: Russian locale and toolkit texts, and the one fatal error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "frontend/exit_codes.h"
#include "fake_dialogs.h"
#include "startup.h"
#include "stats/distrib.h"
#include "captions.h"
#include "frontend/exit_codes.h"

namespace relan::test {
namespace {

TEST(StartUp, TitleLocaleAndToolkitTextsAreRussian) {
    SetUpApplication(*qApp);
    EXPECT_EQ(QCoreApplication::applicationName(), AppTitle());
    EXPECT_TRUE(AppTitle().startsWith(QStringLiteral("Анализ надежности")));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(QLocale().toString(2500.5, 'g', 15), QStringLiteral("2\u00a0500,5"));
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(qm)) GTEST_SKIP() << "qtbase_ru.qm is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

// The box of the analysis' internal error: its caption and text, once; the program goes on.
TEST(StartUp, InternalErrorShowsItsBox) {
    FakeDialogs dialogs;
    ShowInternalError(dialogs, nullptr);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], QStringLiteral("Velmar: Параметры должны быть t2>t1"));
}

}  // namespace
}  // namespace relan::test
