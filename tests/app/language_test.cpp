// The language of the window: where the choice comes from, and the English
// interface with no Russian text left in the main window, the log-log view and the
// results window (the fleet's own texts from the data file aside).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <unistd.h>

#include "fake_dialogs.h"
#include "../refused_files.h"
#include "form1.h"
#include "captions.h"
#include "core_words.h"
#include "data/ages_file.h"
#include "data/warranty_file.h"
#include "form5.h"
#include "language.h"
#include "lnview.h"
#include "results_grid.h"
#include "settings.h"

namespace relan::test {
namespace {

TEST(Language, ChoiceComesFromTheOptionThenTheSettingsThenTheSystemLocale) {
    const QLocale c = QLocale::c();
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    struct Case {
        QStringList args;
        QString setting;
        QLocale system;
        QString want;
    };
    const QString prog = QStringLiteral("relan");
    const QString data = QStringLiteral("fleet.txt");
    const Case cases[] = {
        // The command line wins over the settings and the locale.
        {{prog, QStringLiteral("--lang"), QStringLiteral("en")}, {}, ru, kLanguageEnglish},
        {{prog, QStringLiteral("--lang"), QStringLiteral("en"), data}, QStringLiteral("ru"), ru, kLanguageEnglish},
        {{prog, QStringLiteral("--lang=ru")}, QStringLiteral("en"), de, kLanguageRussian},
        {{prog, data, QStringLiteral("--lang"), QStringLiteral("EN")}, {}, c, kLanguageEnglish},
        // The settings file's key "Language" wins over the locale.
        {{prog}, QStringLiteral("en"), ru, kLanguageEnglish},
        {{prog, data}, QStringLiteral("ru"), de, kLanguageRussian},
        {{prog}, QStringLiteral("English"), c, kLanguageEnglish},
        // The system's locale: Russian for Russian and for the bare C locale, English
        // for any other language.
        {{prog}, {}, de, kLanguageEnglish},
        {{prog}, {}, us, kLanguageEnglish},
        {{prog}, {}, uk, kLanguageEnglish},
        {{prog}, {}, ru, kLanguageRussian},
        {{prog}, {}, c, kLanguageRussian},
        {{prog, data}, {}, c, kLanguageRussian},
        // A language the program does not have is passed over.
        {{prog, QStringLiteral("--lang"), QStringLiteral("fr")}, {}, c, kLanguageRussian},
        {{prog, QStringLiteral("--lang"), QStringLiteral("fr")}, QStringLiteral("de"), de, kLanguageEnglish},
        {{prog, QStringLiteral("--lang")}, QStringLiteral("en"), ru, kLanguageEnglish},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ResolveLanguage(k.args, k.setting, k.system), k.want)
            << k.args.join(QLatin1Char(' ')).toStdString() << " | setting " << k.setting.toStdString() << " | "
            << k.system.name().toStdString();
}

TEST(Language, TheOptionIsTakenOutOfTheArgumentsSoTheDataFileStaysFirst) {
    const QString prog = QStringLiteral("relan"), data = QStringLiteral("fleet.txt");
    const QStringList plain{prog, data};
    EXPECT_EQ(WithoutLanguageOption({prog, QStringLiteral("--lang"), QStringLiteral("en"), data}), plain);
    EXPECT_EQ(WithoutLanguageOption({prog, QStringLiteral("--lang=ru"), data}), plain);
    EXPECT_EQ(WithoutLanguageOption({prog, data, QStringLiteral("--lang"), QStringLiteral("en")}), plain);
    EXPECT_EQ(WithoutLanguageOption(plain), plain);
}

TEST(Language, TheSettingsFileKeepsTheChoiceBesideTheLastPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("rel-%1.txt").arg(getpid()));
    const QString other = dir.filePath(QStringLiteral("admin-%1.txt").arg(getpid()));
    EXPECT_TRUE(ReadLanguageSetting(file).isEmpty());
    PathSettings settings(file);
    ASSERT_TRUE(settings.WriteComStr(QStringLiteral("/data/Парк 1/fleet.txt")));
    ASSERT_TRUE(WriteLanguageSetting(file, kLanguageEnglish));
    EXPECT_EQ(ReadLanguageSetting(file), kLanguageEnglish);
    EXPECT_EQ(settings.ReadComStr({}), QStringLiteral("/data/Парк 1/fleet.txt"));
    // A file beside an executable that cannot be written is read when the user's has no choice.
    ASSERT_TRUE(WriteLanguageSetting(other, kLanguageRussian));
    EXPECT_EQ(ReadLanguageSetting(dir.filePath(QStringLiteral("none.txt")), other), kLanguageRussian);
    EXPECT_EQ(ReadLanguageSetting(file, other), kLanguageEnglish);
}

// Every text a widget tree shows: window titles, labels, buttons, group boxes, tabs,
// tool tips, line edits and their placeholders, table headers (and the cells of the
// results table), chart titles, axes, series names and the texts drawn on charts, the
// progress log's lines. The failure list's cells hold the file's own records.
QStringList ShownTexts(const QWidget& top) {
    QStringList out;
    auto add = [&out](const QObject* w, const QString& kind, const QString& text) {
        if (!text.isEmpty()) out << w->objectName() + QLatin1Char(' ') + kind + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&top));
    for (const QWidget* w : widgets) {
        if (w->isWindow()) add(w, QStringLiteral("title"), w->windowTitle());
        add(w, QStringLiteral("tool tip"), w->toolTip());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) add(w, QStringLiteral("button"), b->text());
        if (auto* l = qobject_cast<const QLabel*>(w)) add(w, QStringLiteral("label"), l->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) add(w, QStringLiteral("group"), g->title());
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) add(w, QStringLiteral("tab"), t->tabText(i));
        // Menus (the menu bar's and the context menus'): every entry, "Язык"'s own
        // language names aside, which each language shows in itself.
        if (auto* m = qobject_cast<const QMenu*>(w)) {
            add(w, QStringLiteral("menu"), m->title());
            for (const QAction* a : m->actions())
                if (a->text() != QStringLiteral("Русский")) add(w, QStringLiteral("menu entry"), a->text());
        }
        if (auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* a : bar->actions()) add(w, QStringLiteral("menu bar"), a->text());
        if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            add(w, QStringLiteral("placeholder"), e->placeholderText());
            add(w, QStringLiteral("edit"), e->text());
        }
        if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
            for (const QString& line : m->toPlainText().split(QLatin1Char('\n')))
                add(w, QStringLiteral("log"), line);
        if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel& model = *v->model();
            for (int c = 0; c < model.columnCount(); ++c)
                add(w, QStringLiteral("column"), model.headerData(c, Qt::Horizontal).toString());
            if (qobject_cast<const ResultsGrid*>(w))
                for (int r = 0; r < model.rowCount(); ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        add(w, QStringLiteral("cell"), model.index(r, c).data().toString());
        }
        if (auto* cv = qobject_cast<const QChartView*>(w)) {
            const QChart* chart = cv->chart();
            add(w, QStringLiteral("chart"), chart->title());
            for (const QAbstractAxis* a : chart->axes()) {
                add(w, QStringLiteral("axis"), a->titleText());
                if (auto* cat = qobject_cast<QCategoryAxis*>(const_cast<QAbstractAxis*>(a)))
                    for (const QString& label : cat->categoriesLabels()) add(w, QStringLiteral("mark"), label);
            }
            for (const QAbstractSeries* s : chart->series()) add(w, QStringLiteral("series"), s->name());
            for (const QGraphicsItem* item : cv->scene()->items()) {
                if (auto* st = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
                    add(w, QStringLiteral("drawn"), st->text());
                if (auto* tt = dynamic_cast<const QGraphicsTextItem*>(item))
                    add(w, QStringLiteral("drawn"), tt->toPlainText());
            }
        }
    }
    return out;
}

// The texts among `texts` with a Cyrillic letter once the data file's own texts (its
// title and the names of the causes) are taken out, one a line.
std::string Russian(QStringList texts, const rel::AnalysisState& st) {
    QStringList data{QString::fromStdString(st.DataTitle)};
    for (const rel::Vid_otkaza& v : st.ArrVidFile) data << QString::fromStdString(v.Nazv_Prich);
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList left;
    for (QString t : texts) {
        const QString shown = t;
        for (const QString& d : data) {
            const QString name = d.trimmed();
            if (name.isEmpty()) continue;
            t.remove(name);
            // A name the chart cut short to fit its label ("Топливная си...") is the data's too.
            for (qsizetype k = name.size() - 1; k > 0; --k)
                for (const QString& cut : {QStringLiteral("..."), QString(QChar(0x2026))})
                    t.remove(name.left(k) + cut);
        }
        if (t.contains(cyrillic)) left << shown;
    }
    return left.join(QLatin1Char('\n')).toStdString();
}

class EnglishInterface : public ::testing::Test {
protected:
    void SetUp() override {
        InstallLanguage(*qApp, kLanguageEnglish);
        ASSERT_EQ(CurrentLanguage(), kLanguageEnglish) << "relan_en.qm is not in the program's resources";
    }
    void TearDown() override { InstallLanguage(*qApp, kLanguageRussian); }
};

TEST_F(EnglishInterface, MainWindowLogLogViewAndResultsWindowShowNoRussianText) {
    Window w;
    TForm1& f = *w.form;
    TForm5 form5(&f, w.dialogs);
    f.SetResultsWindow(&form5);
    f.Runs().Clock.evaluationsPerSecond = 4000;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Field reliability analysis. — relan, version %1").arg(kVersion));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));

    // Before a file: the empty window.
    EXPECT_EQ(Russian(ShownTexts(f), f.State()), "");
    EXPECT_EQ(Ctl<QPushButton>(f, "bbRaschet")->text(), QStringLiteral("Calculation"));
    const QString shown = ShownTexts(f).join(QLatin1Char('\n'));
    for (const char* entry : {"menu bar: File", "menu entry: Open data…", "menu entry: Show results"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(entry))) << entry;

    // The message about a file that is not there, in English.
    const QString missing = QStringLiteral("/nonexistent-%1/fleet.txt").arg(getpid());
    f.OpenDataFile(missing);
    ASSERT_EQ(w.dialogs.errors.size(), 1);
    EXPECT_EQ(Russian(w.dialogs.errors, f.State()), "") << w.dialogs.errors.front().toStdString();
    EXPECT_TRUE(w.dialogs.errors.front().contains(QStringLiteral("does not exist")))
        << w.dialogs.errors.front().toStdString();
    // A file's name is shown as it is, even where it holds the words of a message.
    const QString named = QStringLiteral("/nonexistent-%1/Файл данных не загружен.txt").arg(getpid());
    f.OpenDataFile(named);
    ASSERT_EQ(w.dialogs.errors.size(), 2);
    EXPECT_TRUE(w.dialogs.errors[1].contains(QStringLiteral("«%1»").arg(named)))
        << w.dialogs.errors[1].toStdString();
    w.dialogs.errors.removeLast();
    // Failure rows whose time cannot be read: the question in English.
    w.dialogs.askAnswer = false;
    f.OpenDataFile(Fixture("app/bad-rows.txt"));
    ASSERT_EQ(w.dialogs.questions.size(), 1);
    EXPECT_EQ(Russian(w.dialogs.questions, f.State()), "") << w.dialogs.questions.front().toStdString();
    EXPECT_TRUE(w.dialogs.questions.front().contains(QStringLiteral("line 9: «1o0» — the time is not a number;")))
        << w.dialogs.questions.front().toStdString();
    w.dialogs.questions.clear();

    f.OpenDataFile(QStringLiteral(RELAN_EXAMPLES "/demo-fleet.txt"));
    ASSERT_TRUE(f.State().FileLoaded);
    // The built-in cause of the rejects in the list, the causes the file names as written.
    const QAbstractItemModel& list = *Ctl<QAbstractItemView>(f, "Problems_Grid")->model();
    EXPECT_EQ(list.index(0, 2).data().toString(), QStringLiteral("Rejects"));
    // The marks of the fleet's shares reached, after the cause, in English.
    int marked = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString cell = list.index(r, 2).data().toString();
        if (!cell.contains(QStringLiteral(", failures: "))) continue;
        ++marked;
        EXPECT_EQ(Russian({cell}, f.State()), "") << cell.toStdString();
    }
    EXPECT_GE(marked, 3);
    // The fleet's own texts are Russian: the check must see them to take them out.
    ASSERT_FALSE(Russian({QString::fromStdString(f.State().DataTitle)}, rel::AnalysisState()).empty());
    for (const char* box : {"SpirSpusk", "BoxNewton", "BoxSmirnow", "BoxML"})
        Ctl<QCheckBox>(f, box)->setChecked(true);
    f.bbRaschetClick();
    f.Runs().WaitForEnd();
    ASSERT_TRUE(form5.isVisible());

    EXPECT_EQ(Russian(ShownTexts(f), f.State()), "");
    const QStringList results = ShownTexts(form5);
    EXPECT_EQ(Russian(results, f.State()), "");
    // The core's words came in English: the table's labels, model 3's block, the legend.
    for (const char* want :
         {"cell: Weibull distr. (A, B as in Excel)", "cell: Kolmogorov criterion", "column: Max. likelihood",
          "label: Shape A", "drawn: Leaving warranty", "drawn: Rejects 9 times"})
        EXPECT_TRUE(results.filter(QString::fromUtf8(want)).size() > 0) << want;

    // The log-log view of the main window, expanded.
    f.Button2Click();
    ASSERT_NE(f.ExpandedView(), nullptr);
    EXPECT_EQ(Russian(ShownTexts(*f.ExpandedView()), f.State()), "");
    delete f.ExpandedView();
}

TEST_F(EnglishInterface, CoreMessagesAboutFilesAndSettingsReadInEnglish) {
    Window w;
    TForm1& f = *w.form;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Data files the reader refuses, each for its own reason.
    const std::string cp1251Engine = "\xC4\xE2\xE8\xE3\xE0\xF2\xE5\xEB\xFC";
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"letters", "Fleet\nabc\n550\n420\n3\n1\n"},
        {"negative", "Fleet\n-5\n550\n420\n3\n1\n"},
        {"short", "Fleet\n2500\n550\n"},
        {"nofailures", "Fleet\n2500\n550\n420\n3\n1\nEngine\n"},
        {"badbyte", "Парк\n2500\n550\n420\n3\n1\nДвигатель\n100\tДвигатель стартера \xFF * x\n"},
        {"mixed",
         "Парк\n2500\n550\n420\n3\n1\nДвигатель\n100\t" + cp1251Engine + " * x\n200\t" + cp1251Engine + "\n"},
        {"utf16cut", std::string("\xFF\xFE"
                                 "F\0l\0"
                                 "x",
                                 7)},
        {"nul", std::string("Fleet\n2500\n550\n4\0 20\n3\n1\n", 25)},
        {"lonecr", "Fleet\n2500\r550\n420\n3\n1\n"},
    };
    for (const auto& [name, body] : files) {
        const QString path = dir.filePath(QStringLiteral("%1-%2.txt").arg(QLatin1String(name)).arg(getpid()));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(body.data(), static_cast<qint64>(body.size()));
        out.close();
        f.OpenDataFile(path);
    }
    f.OpenDataFile(dir.path());  // a folder
    // A loop of symbolic links, a name too long for the system.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop-b")), dir.filePath(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop-a")), dir.filePath(QStringLiteral("loop-b"))));
    f.OpenDataFile(dir.filePath(QStringLiteral("loop-a")));
    f.OpenDataFile(dir.filePath(QString(300, QLatin1Char('n'))));
    // The optimiser's settings it cannot run with.
    f.OpenDataFile(QStringLiteral(RELAN_EXAMPLES "/demo-fleet.txt"));
    ASSERT_TRUE(f.State().FileLoaded);
    const std::pair<const char*, const char*> settings[] = {
        {"1", "100"}, {"abc", "100"}, {"20", "x"}, {"20", "0"}};
    for (const auto& [population, generations] : settings) {
        Ctl<QLineEdit>(f, "Edit3")->setText(QString::fromUtf8(population));
        Ctl<QLineEdit>(f, "NPokoleny")->setText(QString::fromUtf8(generations));
        f.ToolBRunGenOptimClick();
        ASSERT_FALSE(f.GenRunning());
    }
    // A warranty figure outside its range: the field, the value and the range in English.
    const qsizetype before = w.dialogs.errors.size();
    Ctl<QLineEdit>(f, "meSred")->setText(QStringLiteral("-5"));
    EXPECT_FALSE(f.ReadRunParams());
    ASSERT_EQ(w.dialogs.errors.size(), before + 1);
    EXPECT_TRUE(w.dialogs.errors.back().endsWith(QStringLiteral("(0 to 1e9 h).")))
        << w.dialogs.errors.back().toStdString();
    const QStringList said = w.dialogs.errors + w.dialogs.messages;
    EXPECT_GE(said.size(), 10) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Russian(said, rel::AnalysisState()), "");
}

TEST_F(EnglishInterface, GeneticAlgorithmLogsAndShowsItsResultsInEnglish) {
    Window w;
    TForm1& f = *w.form;
    TForm5 form5(&f, w.dialogs);
    f.SetResultsWindow(&form5);
    f.OpenDataFile(QStringLiteral(RELAN_EXAMPLES "/demo-fleet.txt"));
    ASSERT_TRUE(f.State().FileLoaded);
    rel::GenOptions o;
    o.seed = 20240611;
    o.reseedEachEvaluation = false;
    f.SetGenOptions(o);
    Ctl<QLineEdit>(f, "Edit3")->setText(QStringLiteral("20"));
    Ctl<QLineEdit>(f, "NPokoleny")->setText(QStringLiteral("30"));
    f.ToolBRunGenOptimClick();
    ASSERT_TRUE(f.GenRunning());
    f.Runs().WaitForEnd();
    ASSERT_FALSE(f.GenRunning());
    EXPECT_EQ(w.dialogs.errors.join(QLatin1Char('\n')).toStdString(), "");
    const QString log = Ctl<QPlainTextEdit>(f, "Memo2")->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Genes created: "))) << log.toStdString();
    EXPECT_EQ(Russian(ShownTexts(f), f.State()), "");
    EXPECT_EQ(Russian(ShownTexts(form5), f.State()), "");
}

// Model 3 on a fleet in service: every line of its log in English, the forecast's and
// the notes' among them.
TEST_F(EnglishInterface, ModelThreeOfAFleetInServiceLogsInEnglish) {
    Window w;
    TForm1& f = *w.form;
    TForm5 form5(&f, w.dialogs);
    f.SetResultsWindow(&form5);
    ASSERT_TRUE(f.OpenDataFile(QStringLiteral(RELAN_EXAMPLES "/service-fleet.txt")));
    ASSERT_TRUE(f.LoadAgesFile(QStringLiteral(RELAN_EXAMPLES "/service-ages.txt")));
    for (const char* box : {"SpirSpusk", "BoxNewton", "BoxSmirnow"}) Ctl<QCheckBox>(f, box)->setChecked(false);
    Ctl<QCheckBox>(f, "BoxML")->setChecked(true);
    f.bbRaschetClick();
    f.Runs().WaitForEnd();
    EXPECT_EQ(w.dialogs.errors.join(QLatin1Char('\n')).toStdString(), "");
    const QString log = Ctl<QPlainTextEdit>(f, "Memo2")->toPlainText();
    for (const char* want : {"Model 3 (maximum likelihood) calculated in 0:00:", "Model 3: N(2000) = ",
                             "Model 3: claims still expected before warranty ends: ",
                             "95% confidence interval of the frequency diagram = "})
        EXPECT_TRUE(log.contains(QString::fromUtf8(want))) << want << "\n" << log.toStdString();
    EXPECT_EQ(Russian(log.split(QLatin1Char('\n')), f.State()), "");
}

// Model 3 refusing the data (one failure to fit): the window's box says why in English,
// worded from the refusal's template.
TEST_F(EnglishInterface, ModelThreeRefusalIsWordedInEnglish) {
    Window w;
    TForm1& f = *w.form;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fleet.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Парк\n2500\n550\n3\n2\n1\nнасос\n500\tнасос вышел из строя полностью\n");
    }
    ASSERT_TRUE(f.OpenDataFile(path));
    for (const char* box : {"SpirSpusk", "BoxNewton", "BoxSmirnow"}) Ctl<QCheckBox>(f, box)->setChecked(false);
    Ctl<QCheckBox>(f, "BoxML")->setChecked(true);
    f.bbRaschetClick();
    f.Runs().WaitForEnd();
    ASSERT_EQ(w.dialogs.errors.size(), 1);
    EXPECT_TRUE(w.dialogs.errors.front().endsWith(
        QStringLiteral(": Model 3: only one failure at 1 h or later: at least two failures at different operating "
                       "times are needed")))
        << w.dialogs.errors.front().toStdString();
}

// A data file refused for its text or its rows: the window says why in English, each
// reason worded from its code.
TEST_F(EnglishInterface, RefusedDataFilesAreWordedInEnglish) {
    Window w;
    TForm1& f = *w.form;
    w.dialogs.askAnswer = false;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fleet.txt"));
    for (const auto& [name, bytes] : rel::test::RefusedDataFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        w.dialogs.errors.clear();
        w.dialogs.questions.clear();
        EXPECT_FALSE(f.OpenDataFile(path)) << name;
        const QStringList said = w.dialogs.errors + w.dialogs.questions;
        ASSERT_EQ(said.size(), 1) << name;
        EXPECT_EQ(Russian(said, f.State()), "") << name;
        EXPECT_TRUE(said.front().contains(QStringLiteral("«%1»").arg(path)) || said.front().contains(path))
            << said.front().toStdString();
    }
    auto write = [&](const QString& to, const std::string& bytes) {
        QFile file(to);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    // A data file loaded with a warning (its warranty time SD of 0): the warning in English.
    write(path, "Park\n2500\n0\n3\n2\n1\n100\tpump failed completely at once\n900\tpump failed again soon\n");
    w.dialogs.messages.clear();
    ASSERT_TRUE(f.OpenDataFile(path));
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_EQ(Russian(w.dialogs.messages, f.State()), "") << w.dialogs.messages.front().toStdString();
    EXPECT_TRUE(w.dialogs.messages.front().contains(QStringLiteral("is not positive (0)")))
        << w.dialogs.messages.front().toStdString();
    // Warranty and ages files refused after a data file.
    write(path, rel::test::ThreeProductFleet());
    ASSERT_TRUE(f.OpenDataFile(path));
    const QString other = dir.filePath(QStringLiteral("times.txt"));
    for (const bool ages : {false, true})
        for (const auto& [name, bytes] :
             ages ? rel::test::RefusedAgesFiles() : rel::test::RefusedWarrantyFiles()) {
            write(other, bytes);
            w.dialogs.errors.clear();
            if (ages) {
                EXPECT_FALSE(f.LoadAgesFile(other)) << name;
            } else {
                w.dialogs.openAnswers.push_back(other);
                f.SpeedButton1Click();
            }
            ASSERT_EQ(w.dialogs.errors.size(), 1) << name;
            EXPECT_EQ(Russian(w.dialogs.errors, f.State()), "") << name;
        }
    // Refusals with no file read: none chosen, and ages before a data file.
    rel::AnalysisState none;
    const QStringList without{Worded(rel::LoadWarrantyFile(none, "", '.').refusal),
                              Worded(rel::LoadAgesFile(none, "", '.').refusal),
                              Worded(rel::LoadAgesBytes(none, "Ages\n100\n", "ages.txt", '.').refusal)};
    for (const QString& text : without) EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(Russian(without, none), "");
}

}  // namespace
}  // namespace relan::test
