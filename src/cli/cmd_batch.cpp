// relan-cli batch PATH… [--manifest FILE] [--ages-suffix S] [--jobs N] [--by-cause]
//                       [--csv OUT] [--json OUT] [--xlsx OUT] and the fit options
// Analyses many fleets as `relan-cli fit` analyses one, side by side on several
// threads, and writes one summary: a row a fleet, in the order of the inputs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "analysis/run.h"
#include "cli/batch_inputs.h"
#include "cli/batch_table.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/english.h"
#include "export/workbook.h"
#include "frontend/analysis_options.h"
#include "frontend/file_write.h"
#include "frontend/standard_output.h"
#include "text/text.h"

namespace relcli {

namespace {

// Set by SIGINT or SIGTERM: no new fleet starts, the running ones are cancelled.
std::atomic<bool> gStop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnStopSignal(int) { gStop.store(true); }

// The stop request while the fleets run (no output file is being written then); a
// second signal ends the program. The signals' earlier handling comes back when the
// run is over, before the outputs are written (an interrupt then removes a file half
// written).
class StopOnSignal {
public:
    StopOnSignal() {
        for (std::size_t i = 0; i < 2; ++i) {
            struct sigaction old {};
            // A signal set aside by whoever started the program stays so (a job in the
            // background ignores SIGINT); the file writer's handler comes back after.
            if (::sigaction(kSignals[i], nullptr, &old) != 0) continue;
            if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
            struct sigaction sa {};
            sa.sa_handler = &OnStopSignal;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESETHAND;
            installed_[i] = ::sigaction(kSignals[i], &sa, &saved_[i]) == 0;
        }
    }
    ~StopOnSignal() { Restore(); }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;
    void Restore() {
        for (std::size_t i = 0; i < 2; ++i)
            if (installed_[i]) ::sigaction(kSignals[i], &saved_[i], nullptr), installed_[i] = false;
    }

private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction saved_[2]{};
    bool installed_[2] = {false, false};
};

struct BatchOptions {
    std::vector<std::string> paths;
    std::string manifest;
    std::string agesSuffix = kDefaultAgesSuffix;
    std::string jobs;  // empty: the machine's cores
    bool byCause = false;
    std::string csv, json, xlsx;
    bool modelsGiven = false, bootstrapGiven = false;
};

std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// One fleet analysed as `relan-cli fit` analyses it.
BatchRow RunFleet(const rel::FitPlan& base, const FleetFiles& files, const BatchLayout& layout, HelpLang lang) {
    rel::FitPlan plan = base;
    plan.data = files.data;
    plan.warranty = files.warranty;
    plan.ages = files.ages;
    FleetInputs loaded = LoadFleet(plan, lang);
    const std::string title = loaded.in.data.ok ? loaded.in.data.view.Title : std::string();
    if (loaded.status != kExitOk) {
        BatchRow row = FailedRow(layout, files, loaded.in.data.ok ? &loaded.state : nullptr, title, loaded.error);
        row.warnings = std::move(loaded.warnings);
        return row;
    }
    const rel::AnalysisResult a = rel::Analyse(std::move(loaded.state), plan, loaded.in);
    BatchRow row = a.run.calc.ok ? FleetRow(layout, files, title, a)
                                 : FailedRow(layout, files, &a.state, title, Worded(a.run.refusal, lang));
    row.warnings = std::move(loaded.warnings);
    return row;
}

// Writes one output: a file whole, or standard output for "-".
bool WriteOutput(const std::string& path, const std::string& text, HelpLang lang) {
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        FlushStandardOutput();
        return true;
    }
    if (const WriteOutcome w = WriteWholeFile(path, text); !w) {
        std::fprintf(stderr, "%s\n", WriteFailureText(path, w, lang).c_str());
        return false;
    }
    return true;
}

int RunBatch(const rel::FitRequest& given, const BatchOptions& o, HelpLang lang) {
    auto usage = [](const std::string& text) {
        std::fprintf(stderr, "relan-cli batch: %s\n", text.c_str());
        return kExitUsage;
    };
    rel::FitRequest request = given;
    // A batch fits model 3 alone and runs no bootstrap unless asked: many fleets in
    // the time of a few.
    if (!o.modelsGiven) request.models = "3";
    if (!o.bootstrapGiven) request.bootstrap = "0";
    const rel::CheckedRequest checked = rel::CheckFitRequest(request, false);
    if (!checked.plan) return usage(Worded(checked.error.refusal, lang));
    rel::FitPlan plan = *checked.plan;
    if (!o.manifest.empty() && !o.paths.empty())
        return usage(Pick(lang, "--manifest and folders or files exclude each other: give one of them",
                          "--manifest и папки или файлы исключают друг друга: укажите что-то одно"));
    if (o.manifest.empty() && o.paths.empty())
        return usage(Pick(lang, "no folder, data file or --manifest given",
                          "не указаны папки, файлы данных или --manifest"));
    if (o.agesSuffix.empty() || o.agesSuffix.find('/') != std::string::npos)
        return usage(
            "--ages-suffix: «" + rel::EscapeControls(rel::Excerpt(o.agesSuffix)) +
            Pick(lang, "» — a file name's end, without a slash", "» — окончание имени файла, без косой черты"));
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    if (!o.jobs.empty()) {
        const std::optional<int> n = rel::ParseIntText(rel::TrimBlanks(o.jobs));
        if (!n || *n < 1 || *n > 1024)
            return usage("--jobs: «" + rel::EscapeControls(rel::Excerpt(o.jobs)) +
                         Pick(lang, "» is out of range (a whole number from 1 to 1024)",
                              "» вне допустимых пределов (целое от 1 до 1024)"));
        jobs = static_cast<unsigned>(*n);
    }
    if (!plan.Has("3") && (o.byCause || plan.run.mlAllCauses))
        return usage(Pick(lang, "--by-cause and --all-causes need model 3 among --models",
                          "--by-cause и --all-causes требуют модель 3 в --models"));
    if (o.xlsx == "-") return usage(Pick(lang, "--xlsx needs a file name", "--xlsx: укажите имя файла книги"));
    if (o.csv == "-" && o.json == "-")
        return usage(Pick(lang, "--csv - and --json - exclude each other: one output on standard output",
                          "--csv - и --json - исключают друг друга: в стандартный вывод — что-то одно"));
    // The outputs' places are checked before the fleets run, not found unwritable after.
    for (const std::string* out : {&o.csv, &o.json, &o.xlsx})
        if (!out->empty() && *out != "-")
            if (const WriteOutcome can = CheckWritable(*out); !can) {
                std::fprintf(stderr, "%s\n", WriteFailureText(*out, can, lang).c_str());
                return kExitWrite;
            }

    const FoundFleets found =
        o.manifest.empty() ? FindFleets(o.paths, o.agesSuffix, lang) : ReadManifest(o.manifest, lang);
    if (!found.error.empty()) {
        std::fprintf(stderr, "relan-cli batch: %s\n", found.error.c_str());
        return kExitInput;
    }
    const std::vector<FleetFiles>& fleets = found.fleets;
    const std::size_t n = fleets.size();
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
    // Each fleet's model 3 gets its share of the cores: the fleets side by side do not
    // ask for more threads than there are.
    plan.run.mlThreads = static_cast<int>(std::max(1u, std::max(1u, std::thread::hardware_concurrency()) / jobs));
    // The pooled figures are the same without the fits per cause and the laws compared;
    // the laws are needed for a forecast by another law than Weibull's.
    plan.run.mlByCause = o.byCause || plan.run.mlAllCauses;
    plan.run.mlCompareLaws = plan.run.mlLawAuto || plan.run.mlLaw != rel::MlLaw::Weibull;
    plan.run.cancelled = [] { return gStop.load(); };
    const BatchLayout layout = LayoutOf(plan);

    std::vector<BatchRow> rows(n);
    std::mutex m;
    std::condition_variable cv;
    std::size_t done = 0, failed = 0;
    unsigned running = jobs;
    std::atomic<std::size_t> next{0};
    gStop.store(false);
    StopOnSignal stopOnSignal;
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        for (std::size_t i = next++; i < n && !gStop.load(); i = next++) {
            BatchRow row;
            try {
                row = RunFleet(plan, fleets[i], layout, lang);
            } catch (const std::exception& e) {
                row = FailedRow(layout, fleets[i], nullptr, {},
                                std::string(Pick(lang, "Error", "Ошибка")) + ": " + e.what());
            }
            std::lock_guard lock(m);
            // A fleet cancelled on its way is not one of the rows done.
            if (gStop.load()) break;
            rows[i] = std::move(row);
            ++done;
            if (!rows[i].ok) ++failed;
            cv.notify_all();
        }
        std::lock_guard lock(m);
        --running;
        cv.notify_all();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < jobs; ++t) pool.emplace_back(work);
    {
        // The progress on a terminal: one line rewritten in place, erased at the end.
        const bool progress = ::isatty(STDERR_FILENO);
        std::unique_lock lock(m);
        double shown = -1;  // when the line was last written, s from the start
        while (running > 0) {
            cv.wait_for(lock, std::chrono::milliseconds(250));
            if (!progress) continue;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // At most five times a second, however fast the fleets come.
            if (elapsed - shown < 0.2) continue;
            shown = elapsed;
            std::string line = Pick(lang, "Fleets: ", "Парки: ") + std::to_string(done) +
                               Pick(lang, " of ", " из ") + std::to_string(n) +
                               Pick(lang, ", failed ", ", с ошибкой ") + std::to_string(failed) +
                               Pick(lang, ", elapsed ", ", прошло ") + Clock(elapsed);
            if (done > 0 && done < n)
                line += Pick(lang, ", remaining about ", ", осталось около ") +
                        Clock(elapsed / static_cast<double>(done) * static_cast<double>(n - done));
            std::fprintf(stderr, "\r%s\033[K", line.c_str());
            std::fflush(stderr);
        }
        if (progress) std::fprintf(stderr, "\r\033[K");
    }
    for (std::thread& t : pool) t.join();
    stopOnSignal.Restore();
    const bool interrupted = gStop.load();

    // The loaders' warnings, in the order of the rows.
    for (const BatchRow& row : rows)
        for (const std::string& w : row.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    bool written = true;
    const bool files = !o.csv.empty() || !o.json.empty() || !o.xlsx.empty();
    if (!o.csv.empty()) written = WriteOutput(o.csv, BatchCsv(layout, rows), lang) && written;
    if (!o.json.empty())
        written = WriteOutput(
                      o.json,
                      BatchJson(layout, rows).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                      lang) &&
                  written;
    if (!o.xlsx.empty())
        if (const WriteOutcome w = WriteTableWorkbook(o.xlsx, BatchSheets(layout, rows)); !w) {
            std::fprintf(stderr, "%s\n", WriteFailureText(o.xlsx, w, lang).c_str());
            written = false;
        }
    if (!files) {
        PrintBatchTable(stdout, layout, rows);
        FlushStandardOutput();
    } else {
        // The fleets that failed, named on standard error too.
        for (const BatchRow& row : rows)
            if (row.done && !row.ok)
                std::fprintf(stderr, "%s: %s\n", rel::EscapeControls(std::get<std::string>(row.cells[0])).c_str(),
                             std::get<std::string>(row.cells[3]).c_str());
    }
    if (!written) return kExitWrite;
    if (interrupted) {
        std::fprintf(stderr, "relan-cli batch: %s %zu %s %zu\n",
                     Pick(lang, "interrupted: the rows of", "прервано: записаны строки"), done,
                     Pick(lang, "fleets written of", "парков из"), n);
        return kExitInterrupted;
    }
    if (failed > 0) {
        std::fprintf(stderr, "relan-cli batch: %s %zu %s %zu\n",
                     Pick(lang, "fleets not analysed:", "не обработано парков:"), failed, Pick(lang, "of", "из"),
                     n);
        return kExitFleetsFailed;
    }
    return kExitOk;
}

}  // namespace

void RegisterBatch(CLI::App& app, int& status, HelpLang lang) {
    auto t = [lang](const char* en, const char* ru) { return std::string(Pick(lang, en, ru)); };
    CLI::App* cmd = app.add_subcommand(
        "batch", t("Analyse many fleets as fit does, side by side, into one summary: a row a fleet",
                   "Обработать много парков, как fit, параллельно: сводка, строка на парк"));
    SetCommandWords(*cmd, lang);
    auto o = std::make_shared<BatchOptions>();
    auto options = std::make_shared<AnalysisOptions>(*cmd, false, lang, false);
    cmd->add_option("PATH", o->paths,
                    t("folders (searched with their folders below for *.txt and *.rel) and data files",
                      "папки (с вложенными папками: файлы *.txt и *.rel) и файлы данных"))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--manifest", o->manifest,
                    t("a CSV list of the fleets: columns data,warranty,ages, paths relative to its folder",
                      "список парков CSV: столбцы data,warranty,ages, пути относительно его папки"));
    cmd->add_option("--ages-suffix", o->agesSuffix,
                    t("end of the name of a data file's ages file (NAME + suffix)",
                      "окончание имени файла наработок парка (ИМЯ + окончание)"))
        ->capture_default_str();
    cmd->add_option("--jobs", o->jobs,
                    t("fleets analysed side by side (default: the machine's cores)",
                      "число парков, обрабатываемых одновременно (по умолчанию — число ядер)"));
    cmd->add_flag("--by-cause", o->byCause,
                  t("model 3 per cause too: a sheet of the causes' figures",
                    "модель 3 также по причинам: лист с показателями причин"));
    cmd->add_option("--csv", o->csv,
                    t("write the summary as one numeric CSV table (-: standard output)",
                      "записать сводку одной числовой таблицей CSV (-: в стандартный вывод)"));
    cmd->add_option("--json", o->json,
                    t("write the summary as a JSON array, an object a fleet (-: standard output)",
                      "записать сводку массивом JSON, объект на парк (-: в стандартный вывод)"));
    cmd->add_option("--xlsx", o->xlsx, t("write the summary as a workbook", "записать сводку книгой Excel"));
    CLI::Option* models = cmd->get_option("--models");
    CLI::Option* bootstrap = cmd->get_option("--bootstrap");
    models->default_str("3");
    bootstrap->default_str("0");
    cmd->callback([options, o, models, bootstrap, &status, lang] {
        o->modelsGiven = models->count() > 0;
        o->bootstrapGiven = bootstrap->count() > 0;
        try {
            status = RunBatch(options->Request(), *o, lang);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", Pick(lang, "Error", "Ошибка"), e.what());
            status = kExitInput;
        }
    });
}

}  // namespace relcli
