// relan-cli batch, driven as a user drives it: many fleets, one summary, each row the
// figures `relan-cli fit` gives for that fleet alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"

namespace {

using relcli::test::Output;
using relcli::test::RunCliAs;
using relcli::test::Slurp;

namespace fs = std::filesystem;

const std::string kExamples = RELAN_EXAMPLES;

Output RunCli(const std::string& args) { return RunCliAs("batch", args); }

// A folder of its own for a test, removed at its end.
class Folder {
public:
    explicit Folder(const std::string& name)
        : path_(::testing::TempDir() + "relan-batch-" + name + "-" + std::to_string(getpid())) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // An example file copied in under another name (folders made on the way).
    void Copy(const std::string& example, const std::string& as) const {
        fs::create_directories(fs::path(*this / as).parent_path());
        fs::copy_file(kExamples + "/" + example, *this / as, fs::copy_options::overwrite_existing);
    }
    void Write(const std::string& as, const std::string& text) const {
        std::ofstream(*this / as, std::ios::binary) << text;
    }

private:
    std::string path_;
};

// The three example fleets named by the batch's rule, in two folders below the top:
// each beside its warranty file or its ages file. gar-*.txt and *.ages.txt are no fleets.
void ExampleFleets(const Folder& f) {
    f.Copy("demo-fleet.txt", "a/demo.txt");
    f.Copy("gar-demo.txt", "a/gar-demo.txt");
    f.Copy("service-fleet.txt", "b/service.txt");
    f.Copy("service-ages.txt", "b/service.ages.txt");
    f.Copy("repeat-fleet.txt", "repeat.rel");
    f.Copy("gar-repeat.txt", "gar-repeat.txt");
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            rows.back().back() += '"', ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            rows.back().emplace_back();
        else if (!quoted && c == '\n')
            rows.emplace_back(1);
        else
            rows.back().back() += c;
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

// Each row holds what `fit` gives for the same files: model 3's figures, its intervals,
// the forecast of the fleet in service and the figures per cause, to the last bit.
TEST(CliBatch, FolderRowsAreTheFitsOfEachFleet) {
    Folder f("rows");
    ExampleFleets(f);
    const std::string json = f / "out.json";
    const Output o = RunCli("batch " + f.Path() + " --by-cause --jobs 2 --json " + json);
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = nlohmann::json::parse(Slurp(json));
    ASSERT_EQ(rows.size(), 3u) << rows.dump(1);
    const struct {
        std::string data, warranty, ages;
    } expected[] = {{f / "a/demo.txt", f / "a/gar-demo.txt", ""},
                    {f / "b/service.txt", "", f / "b/service.ages.txt"},
                    {f / "repeat.rel", f / "gar-repeat.txt", ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& row = rows[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.data);
        EXPECT_EQ(row["file"], e.data);
        EXPECT_EQ(row["status"], "ok");
        EXPECT_EQ(row["warranty_file"], e.warranty);
        EXPECT_EQ(row["ages_file"], e.ages);
        std::string args = "fit " + e.data + " --models 3 --bootstrap 0 --json";
        if (!e.warranty.empty()) args += " --warranty " + e.warranty;
        if (!e.ages.empty()) args += " --ages " + e.ages;
        const Output fit = RunCli(args);
        ASSERT_EQ(fit.status, 0) << fit.err;
        const auto j = nlohmann::json::parse(fit.out);
        const auto& ml = j["ModML"];
        EXPECT_EQ(row["ModML_A"], ml["A"]);
        EXPECT_EQ(row["ModML_B_h"], ml["B"]);
        EXPECT_EQ(row["ModML_K_powtor"], ml["K_powtor"]);
        EXPECT_EQ(row["separable"], ml["Separable"].get<bool>() ? 1 : 0);
        EXPECT_EQ(row["ModML_Kolmogorov_rejected"], j["Kolmogorov"]["ModML"]["Rejected"].get<bool>() ? 1 : 0);
        for (const char* name : {"N2000", "N4000", "Gamma90"}) {
            const std::string col = std::string(name) + (std::string(name) == "Gamma90" ? "_h" : "");
            const std::string lo = std::string(name) + (std::string(name) == "Gamma90" ? "_lo_h" : "_lo");
            const std::string hi = std::string(name) + (std::string(name) == "Gamma90" ? "_hi_h" : "_hi");
            EXPECT_EQ(row[col], ml["Intervals"][name][0]) << name;
            EXPECT_EQ(row[lo], ml["Intervals"][name][1]) << name;
            EXPECT_EQ(row[hi], ml["Intervals"][name][2]) << name;
        }
        EXPECT_TRUE(row["gof_p"].is_null()) << "no bootstrap by default";
        if (e.ages.empty()) {
            EXPECT_TRUE(row["claims_to_come"].is_null());
        } else {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(row[k == 0   ? "claims_to_come"
                              : k == 1 ? "claims_to_come_lo"
                                       : "claims_to_come_hi"],
                          j["Forecast"]["Remaining"][k]);
        }
        const auto& causes = j["ByCause"]["Causes"];
        ASSERT_EQ(row["causes"].size(), causes.size());
        for (std::size_t c = 0; c < causes.size(); ++c) {
            EXPECT_EQ(row["causes"][c]["cause_name"], causes[c]["Name"]);
            EXPECT_EQ(row["causes"][c]["cause_failures"], causes[c]["Failures"]);
            if (causes[c]["Fitted"].get<bool>()) {
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(row["causes"][c][k == 0   ? "cause_N4000"
                                               : k == 1 ? "cause_N4000_lo"
                                                        : "cause_N4000_hi"],
                              causes[c]["N4000"][k]);
            }
        }
        EXPECT_EQ(row["causes_p"], j["ByCause"]["Test"]["P"]);
    }
}

// A fleet that cannot be read or gives nothing to fit is a row with the reason `fit`
// gives; the others are analysed all the same, and the status says that one failed.
TEST(CliBatch, FailingFleetsAreRowsWithTheirReasons) {
    const struct {
        const char* name;
        const char* text;
        bool loads;  // the file loads, the analysis stops
    } cases[] = {
        {"header.txt", "Парк\n2500\nсто\n120\n3\n2\n", false},
        {"rejects.txt",
         "Парк\n2500\n400\n120\n2\n2\nДвигатель\n0.5\tДвигатель стартера * заклинил\n0.2\tДвигатель стартера\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f("failing");
        f.Copy("demo-fleet.txt", "demo.txt");
        f.Write(c.name, c.text);
        const std::string csv = f / "out.csv";
        const Output o = RunCli("batch " + f.Path() + " --jobs 2 --csv " + csv);
        EXPECT_EQ(o.status, 6) << o.err;
        const auto rows = CsvRows(Slurp(csv));
        ASSERT_EQ(rows.size(), 3u);
        const std::vector<std::string>& head = rows[0];
        auto col = [&head](const std::string& name) {
            return static_cast<std::size_t>(std::find(head.begin(), head.end(), name) - head.begin());
        };
        // Sorted by path: demo.txt before header.txt and rejects.txt.
        EXPECT_EQ(rows[1][col("file")], f / "demo.txt");
        EXPECT_EQ(rows[1][col("status")], "ok");
        EXPECT_FALSE(rows[1][col("N4000")].empty());
        const std::vector<std::string>& bad = rows[2];
        EXPECT_EQ(bad[col("file")], f / c.name);
        EXPECT_EQ(bad[col("status")], "failed");
        EXPECT_TRUE(bad[col("N4000")].empty());
        // The reason is the message of `fit` on that file (which names the file before
        // the reason of a stopped analysis).
        const Output fit = RunCli("fit " + f / c.name + " --models 3 --bootstrap 0");
        EXPECT_NE(fit.status, 0);
        std::string reason = fit.err.substr(0, fit.err.find_last_not_of('\n') + 1);
        if (c.loads) reason.erase(0, (f / c.name).size() + 2);
        EXPECT_EQ(bad[col("reason")], reason);
        EXPECT_NE(o.err.find(reason), std::string::npos) << "named on standard error too";
        if (c.loads) {
            EXPECT_EQ(bad[col("fleet")], "120");
        }
    }
}

// The summary does not depend on the threads: the same bytes on one and on two, the
// rows in the inputs' order, the bootstrap's seed the same for every fleet. One job
// gives each fleet's model 3 the machine's cores (its causes and its laws on threads),
// two jobs one thread each.
TEST(CliBatch, JobsGiveTheSameSummary) {
    Folder f("jobs");
    ExampleFleets(f);
    f.Copy("demo-fleet.txt", "c/demo-again.txt");
    std::string first;
    for (const char* jobs : {"1", "2"}) {
        const std::string csv = f / (std::string("jobs") + jobs + ".csv");
        const Output o = RunCli("batch " + f.Path() + " --by-cause --law auto --bootstrap 20 --seed 7 --jobs " +
                                jobs + " --csv " + csv);
        ASSERT_EQ(o.status, 0) << o.err;
        const std::string text = Slurp(csv);
        if (first.empty())
            first = text;
        else
            EXPECT_EQ(text, first) << "--jobs " << jobs;
    }
    // The fleets' rows in the order of their paths, each followed by its causes' rows.
    const auto rows = CsvRows(first);
    std::vector<std::string> files;
    for (const auto& r : rows)
        if (r[0] == "fleet") files.push_back(r[1]);
    EXPECT_EQ(files, (std::vector<std::string>{f / "a/demo.txt", f / "b/service.txt", f / "c/demo-again.txt",
                                               f / "repeat.rel"}));
    EXPECT_EQ(rows[0][0], "row");
}

// A manifest names each fleet's files itself; paths are relative to its folder. The
// examples' own manifest pairs gar-demo.txt with demo-fleet.txt, which the naming rule
// would not. Its refusals name the line.
TEST(CliBatch, ManifestListsTheFleets) {
    const std::string xlsx = ::testing::TempDir() + "relan-batch-" + std::to_string(getpid()) + ".xlsx";
    const Output o = RunCli("batch --manifest " + kExamples + "/fleets.csv --xlsx " + xlsx + " --by-cause");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string book = Slurp(xlsx);
    std::remove(xlsx.c_str());
    ASSERT_EQ(book.rfind("PK", 0), 0u) << "a zip archive";
    const Output listed = RunCli("batch --manifest " + kExamples + "/fleets.csv --json -");
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto rows = nlohmann::json::parse(listed.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["file"], kExamples + "/demo-fleet.txt");
    EXPECT_EQ(rows[0]["warranty_file"], kExamples + "/gar-demo.txt");
    EXPECT_EQ(rows[2]["ages_file"], kExamples + "/service-ages.txt");
    EXPECT_EQ(rows[2]["fleet"], 900);
    // The examples' folder holds that manifest: the folder alone gives the same fleets.
    const Output folder = RunCli("batch " + kExamples + " --models 1.1,3 --virtual-clock 4000 --json -");
    ASSERT_EQ(folder.status, 0) << folder.err;
    const auto byFolder = nlohmann::json::parse(folder.out);
    ASSERT_EQ(byFolder.size(), 3u);
    EXPECT_EQ(byFolder[0]["warranty_file"], kExamples + "/gar-demo.txt");
    EXPECT_EQ(byFolder[2]["ages_file"], kExamples + "/service-ages.txt");

    Folder f("manifest");
    const struct {
        const char* text;
        const char* says;
    } refused[] = {{"data,gar\nx.txt,\n", "неизвестный столбец «gar»"},
                   {"warranty\ngar.txt\n", "«data»"},
                   {"data,warranty\n,gar.txt\n", "строка 2: не указан файл данных"},
                   {"data\n", "нет ни одного парка"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        f.Write("m.csv", r.text);
        const Output bad = RunCli("batch --manifest " + f / "m.csv");
        EXPECT_EQ(bad.status, 2);
        EXPECT_NE(bad.err.find(r.says), std::string::npos) << bad.err;
    }
}

// Ctrl+C stops the batch: no further fleet starts, the running ones are cancelled, the
// rows finished before are written whole, and the status says it was interrupted.
TEST(CliBatch, InterruptWritesTheRowsDone) {
    Folder f("interrupt");
    for (int i = 0; i < 40; ++i) f.Copy("repeat-fleet.txt", "fleet-" + std::to_string(100 + i) + ".txt");
    const std::string csv = f / "out.csv";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGINT, SIG_DFL);
        execl(RELAN_CLI, RELAN_CLI, "batch", f.Path().c_str(), "--bootstrap", "2000", "--jobs", "2", "--csv",
              csv.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(1000 * 1000);  // past the start: the fleets are running
    kill(pid, SIGINT);
    int rc = 0;
    ASSERT_EQ(waitpid(pid, &rc, 0), pid);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 130);
    const auto rows = CsvRows(Slurp(csv));
    ASSERT_GE(rows.size(), 1u) << "the header at least";
    EXPECT_LT(rows.size(), 41u) << "not every fleet";
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][2], "ok") << "a cancelled fleet is no row";
    // Nothing else left in the folder: the fleets and the summary.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(f.Path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 41u);
}

// Options and paths are checked before any fleet runs.
TEST(CliBatch, RefusalsBeforeAnythingRuns) {
    const std::string demo = kExamples + "/demo-fleet.txt";
    const struct {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"batch " + demo + " --no-such-option", 1, "--no-such-option"},
        {"batch", 1, "не указаны папки"},
        {"batch /no/such/folder", 2, "«/no/such/folder»: нет такого файла или папки"},
        {"batch " + demo + " --jobs 0", 1, "--jobs"},
        {"batch " + demo + " --jobs два", 1, "--jobs"},
        {"batch " + demo + " --manifest " + kExamples + "/fleets.csv", 1, "--manifest"},
        {"batch " + demo + " --models 1.1 --by-cause", 1, "--by-cause"},
        {"batch " + demo + " --models 4", 1, "--models"},
        {"batch " + demo + " --ages-suffix a/b", 1, "--ages-suffix"},
        {"batch " + kExamples + "/gar-demo.txt", 2, "нет файлов данных"},
        {"batch " + demo + " --csv - --json -", 1, "--csv - и --json -"},
        {"batch " + demo + " --csv /no/such/folder/out.csv", 4, "/no/such/folder/out.csv"},
        {"--lang en batch /no/such/folder", 2, "no such file or folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Output o = RunCli(c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

}  // namespace
