#include "run_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <utility>

#include "core_words.h"
#include "startup.h"
#include "stats/distrib.h"
#include "vector_state.h"

namespace relan {

// ---- RunEventQueue ----

bool RunEventQueue::Push(RunEvent event) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool wasEmpty = events_.empty();
    events_.push_back(std::move(event));
    return wasEmpty;
}

std::vector<RunEvent> RunEventQueue::TakeAll() {
    std::vector<RunEvent> taken;
    const std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(events_);
    return taken;
}

// ---- The optimiser's host ----

// The window's side of an optimiser run, on the worker thread: settings are read
// from the values the window keeps current, everything to show is queued. No call
// waits for the window.
class QueueGenHost final : public rel::GenHost {
public:
    explicit QueueGenHost(RunController& c) : c_(c) {}

    int CrossoverPercent() override { return c_.crossover_.load(); }
    void SetCrossoverPercent(int pos) override {
        // Read back by the next generation as the bar's position, whether or not
        // the window has moved the bar yet.
        c_.crossover_.store(pos);
        c_.Post({RunEvent::Kind::Crossover, pos, {}, {}});
    }
    int MutationPercent() override { return c_.mutation_.load(); }
    void SetMutationPercent(int pos) override {
        c_.mutation_.store(pos);
        c_.Post({RunEvent::Kind::Mutation, pos, {}, {}});
    }
    void ShowCounter(const std::string& text) override { c_.Post({RunEvent::Kind::Counter, 0, text, {}}); }
    void AppendMemo(const rel::Message& line) override { c_.Post({RunEvent::Kind::Memo, 0, {}, line}); }
    void SetProgress(int percent) override { c_.Post({RunEvent::Kind::Progress, percent, {}, {}}); }
    std::string CopyCountText() override {
        std::lock_guard<std::mutex> lock(c_.copyCountMutex_);
        return c_.copyCount_;
    }
    // The results are shown once the run has returned.
    void DiaGen() override { c_.resultsDue_ = true; }
    bool TerminationRequested() override { return c_.endRequested_.load(); }

private:
    RunController& c_;
};

// ---- RunController ----

RunController::RunController(QObject* parent) : QObject(parent) {}

RunController::~RunController() {
    endRequested_ = true;
    JoinWorker();
}

void RunController::Launch(Kind kind, std::function<void()> work) {
    kind_ = kind;
    ++started_;
    closing_ = false;
    endRequested_ = false;
    bootstrapStop_ = false;
    workerDone_ = false;
    pending_.clear();
    next_ = 0;
    worker_ = std::thread([this, work = std::move(work)] {
        ClearUpperVectorState();
        work();
        workerDone_ = true;
        // The last drain delivers the end. The controller outlives the worker (its
        // destructor joins it), and a call still queued when it goes is dropped.
        AskForDrain();
    });
}

bool RunController::StartCalculation(rel::AnalysisState st, const rel::RunParams& params, std::string burnInText,
                                     std::optional<rel::MlResult> heldMl, rel::ResultsWords words) {
    if (Running()) return false;
    runState_ = std::move(st);
    rel::RunParams p = params;
    p.clock = Clock;
    // Model 3 looks between its steps whether the run is to end (the window closing).
    p.cancelled = [this] { return endRequested_.load(); };
    // "Стоп" ends model 3's bootstrap with the replicates done; its steps move the bar.
    p.mlStopBootstrap = [this] { return bootstrapStop_.load(); };
    p.mlProgress = [this](int done, int total) {
        if (total > 0) Post({RunEvent::Kind::ModelStep, static_cast<int>(1000LL * done / total), {}, {}});
    };
    calcResult_ = rel::AnalysisResult{};
    Launch(Kind::Calculation, [this, p = std::move(p), burnInText = std::move(burnInText),
                               heldMl = std::move(heldMl), words = std::move(words)] {
        const rel::MemoSink sink = [this](const rel::Message& line) { Post({RunEvent::Kind::Memo, 0, {}, line}); };
        calcResult_ = rel::Analyse(std::move(runState_), p, burnInText, heldMl ? &*heldMl : nullptr, sink, words);
    });
    return true;
}

bool RunController::StartOptimiser(rel::AnalysisState st, const rel::GenOptions& options, int crossover,
                                   int mutation, const QString& copyCount) {
    if (Running()) return false;
    runState_ = std::move(st);
    crossover_ = crossover;
    mutation_ = mutation;
    SetCopyCountText(copyCount);
    genOutcome_ = rel::GenOutcome{};
    resultsDue_ = false;
    Launch(Kind::Optimiser, [this, options] {
        QueueGenHost host(*this);
        try {
            rel::TGen gen(runState_, host, flags_, options);
            genOutcome_ = gen.Execute();
        } catch (const rel::ReversedIntervalError&) {
            // The analysis' internal error: the run ends here and the window says so once.
            genOutcome_ = rel::GenOutcome{};
            genOutcome_.internal = true;
            genOutcome_.error = rel::kReversedIntervalText;
        } catch (...) {
            // The optimiser could not even be set up (no memory for the population);
            // nothing may leave the thread.
            genOutcome_ = rel::GenOutcome{};
            genOutcome_.end = rel::GenEnd::Error;
            host.AppendMemo(rel::PlainMessage(rel::kErrorLine));
        }
    });
    return true;
}

void RunController::SetCrossoverPercent(int position) { crossover_ = position; }
void RunController::SetMutationPercent(int position) { mutation_ = position; }

void RunController::SetCopyCountText(const QString& text) {
    std::string s = text.toStdString();
    std::lock_guard<std::mutex> lock(copyCountMutex_);
    copyCount_ = std::move(s);
}

void RunController::RequestStop() {
    if (kind_ == Kind::Calculation)
        bootstrapStop_ = true;
    else
        flags_.FlagStop = true;
}
void RunController::RequestCopyBest() { flags_.FlagCopyBest = true; }

void RunController::Post(RunEvent event) {
    const RunEvent seen = tap_ ? event : RunEvent{};
    // The first event into an empty queue asks the window's thread for a drain; the
    // ones after it go with that drain.
    if (queue_.Push(std::move(event))) AskForDrain();
    if (tap_) tap_(seen);
}

void RunController::AskForDrain() { QMetaObject::invokeMethod(this, &RunController::Drain, Qt::QueuedConnection); }

void RunController::Drain() {
    // Whether the worker had returned is read before the queue is taken: then
    // everything it reported is in this take.
    const bool returned = workerDone_.load();
    const int run = started_;
    for (RunEvent& e : queue_.TakeAll()) pending_.push_back(std::move(e));
    // One at a time from the member list: a handler that ends the run (the window
    // closing) delivers the rest itself, in order, and this loop then stops.
    while (next_ < pending_.size()) {
        const RunEvent e = std::move(pending_[next_++]);
        Deliver(e);
    }
    pending_.clear();
    next_ = 0;
    if (returned && Running() && started_ == run) Complete();
}

void RunController::Deliver(const RunEvent& e) {
    switch (e.kind) {
        case RunEvent::Kind::Memo:
            emit MemoLine(Worded(e.line));
            break;
        case RunEvent::Kind::Counter:
            emit CounterText(QString::fromStdString(e.text));
            break;
        case RunEvent::Kind::Crossover:
            emit CrossoverMoved(e.value);
            break;
        case RunEvent::Kind::Mutation:
            emit MutationMoved(e.value);
            break;
        case RunEvent::Kind::Progress:
            emit ProgressMoved(e.value);
            break;
        case RunEvent::Kind::ModelStep:
            emit ModelStepMoved(e.value);
            break;
    }
}

void RunController::JoinWorker() {
    if (!worker_.joinable()) return;
    // The worker never waits for this thread.
    worker_.join();
}

void RunController::Complete() {
    JoinWorker();
    const Kind kind = kind_;
    kind_ = Kind::None;
    // Moved out: a handler may start the next run, whose worker writes these members.
    const rel::AnalysisState state = std::move(runState_);
    runState_ = rel::AnalysisState{};
    if (kind == Kind::Calculation) {
        const rel::AnalysisResult analysis = std::move(calcResult_);
        calcResult_ = rel::AnalysisResult{};
        emit CalculationDone(analysis);
    } else if (kind == Kind::Optimiser) {
        const rel::GenOutcome outcome = genOutcome_;
        emit OptimiserDone(outcome, resultsDue_ && !closing_, state);
    }
    emit Ended();
}

void RunController::EndForClose() {
    if (!Running()) return;
    closing_ = true;
    endRequested_ = true;
    // The calculation run goes to its end (model 2 for up to its ten seconds): the
    // window keeps drawing and showing the progress lines meanwhile, with the
    // user's input held back. The worker never waits for this thread.
    while (!workerDone_.load()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!Running()) return;  // a drain served above has delivered the end already
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    JoinWorker();
    Drain();
}

void RunController::WaitForEnd() {
    if (!Running()) return;
    QEventLoop loop;
    connect(this, &RunController::Ended, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace relan
