/*
 * Plays many level searches at once on a pool of worker processes and reports them in the order
 * they were given. run is one loop on one thread: it hands tasks to idle workers, retires the
 * searches that are done, then waits for an answer and delivers it to the search that asked. run
 * owns the tasks, and a worker's record carries only a pointer to its task, which is how an answer
 * finds its way back. start comes before run, as it fills the pool and sets the number of jobs
 * that bounds the levels under way.
 */
#include "Solver.h"

#include <algorithm>
#include <chrono>

namespace {
// Plans per request: enough to make a pipe round trip cheap beside the runs.
const int kBatch = 16;
// How often a run that can be stopped asks whether it should.
const int kStopPollMs = 10;
}  // namespace

// Call this only between runs: the requests carry no task and the answers are dropped, so one
// meant for a search would be lost. Waiting until no worker is busy leaves them all free for the
// next run.
bool Solver::forgetLevels(std::string& error) {
    for (WorkerPool::Worker& w : pool.workers()) {
        if (!pool.send(w, WorkerProtocol::kForget, 0, {}, false, nullptr)) {
            error = "a run worker has gone";
            return false;
        }
    }
    WorkerPool::Answer answer;
    while (pool.anyBusy()) {
        if (!pool.receive(answer, error)) {
            return false;
        }
    }
    return true;
}

bool Solver::start(const Settings& settings, std::string& error) {
    jobs = std::max(1, settings.jobs);
    searchAt = 0;
    // Walking backwards lets the lowest index win: for normal, fast, normal, fast it sets 3, then
    // 1. With no fast class the search stays at the first.
    for (std::size_t c = settings.classes.size(); c-- > 0;) {
        searchAt = settings.classes[c].fast ? static_cast<int>(c) : searchAt;
    }
    // One worker for each class, and `jobs` for the one that searches: 4 jobs and 4 classes make 7
    // workers.
    std::vector<int> counts(settings.classes.size(), 1);
    if (!counts.empty()) {
        counts[static_cast<std::size_t>(searchAt)] = jobs;
    }
    return pool.start(settings.classes, counts, settings.base, error);
}

bool Solver::run(const std::vector<LevelSearch*>& searches, const std::function<void(LevelSearch&)>& finished,
                 std::string& error, const std::function<bool()>& stop) {
    wasStopped = false;
    auto lastAsked = std::chrono::steady_clock::now();
    // Enough levels under way to keep every worker busy, few enough to keep memory small.
    const std::size_t maxActive = static_cast<std::size_t>(2 * jobs + 2);
    std::vector<LevelSearch*> active;
    std::size_t nextToStart = 0;
    std::size_t nextToReport = 0;
    std::vector<bool> over(searches.size(), false);
    std::vector<std::unique_ptr<LevelSearch::Task>> tasks;

    // A search that ends early waits in `over` until those before it have ended, so `finished`
    // sees them in the caller's order.
    auto report = [&] {
        while (nextToReport < searches.size() && over[nextToReport]) {
            finished(*searches[nextToReport]);
            ++nextToReport;
        }
    };
    auto retire = [&] {
        for (std::size_t i = 0; i < searches.size(); ++i) {
            // Only searches already started are asked whether they are done.
            if (!over[i] && i < nextToStart && searches[i]->done()) {
                over[i] = true;
                active.erase(std::remove(active.begin(), active.end(), searches[i]), active.end());
            }
        }
        report();
    };
    auto assign = [&](WorkerPool::Worker& w) {
        auto task = std::make_unique<LevelSearch::Task>();
        // The level the worker has entered first: it need not load another.
        for (int pass = 0; pass < 2; ++pass) {
            for (LevelSearch* s : active) {
                // The first pass takes only searches on the worker's level and the second only the
                // others, so no search is asked twice for the same worker.
                if ((pass == 0) == (s->level() == w.level) && s->next(w.screenClass, kBatch, *task)) {
                    // The worker gets the bare pointer. Moving the unique_ptr into `tasks` leaves
                    // the object where it is, so the pointer holds until the answer is delivered.
                    pool.send(w, task->kind, s->level(), task->plans, task->feel, task.get());
                    tasks.push_back(std::move(task));
                    return true;
                }
            }
        }
        return false;
    };

    while (nextToReport < searches.size()) {
        // A level started for one worker may have work for another passed over earlier, so the
        // rounds go on until one hands out nothing.
        bool gaveWork = true;
        while (gaveWork) {
            gaveWork = false;
            for (WorkerPool::Worker& w : pool.workers()) {
                if (w.busy) {
                    continue;
                }
                bool assigned = assign(w);
                while (!assigned && nextToStart < searches.size() && active.size() < maxActive) {
                    active.push_back(searches[nextToStart++]);
                    assigned = assign(w);
                }
                gaveWork = gaveWork || assigned;
            }
        }
        retire();
        if (nextToReport == searches.size()) {
            break;
        }
        // A start from here may exceed maxActive: with no answer due, a full list of searches that
        // ask for nothing would otherwise block the rest.
        if (!pool.anyBusy()) {
            // Nothing out and nothing to send: the searches left have nothing more to ask.
            if (nextToStart < searches.size()) {
                active.push_back(searches[nextToStart++]);
                continue;
            }
            error = "the searches stopped without finishing";
            return false;
        }
        WorkerPool::Answer answer;
        if (stop) {
            // Asked between answers, and while none comes, every few milliseconds either way.
            auto stopNow = [&] {
                const auto now = std::chrono::steady_clock::now();
                // Answers may come much faster than the interval, so the clock, not the number of
                // calls, decides when `stop` is asked.
                if (now - lastAsked < std::chrono::milliseconds(kStopPollMs)) {
                    return false;
                }
                lastAsked = now;
                return stop();
            };
            bool stopping = stopNow();
            while (!stopping && !pool.answerWaiting(kStopPollMs)) {
                stopping = stopNow();
            }
            if (stopping) {
                // The pool has to be drained before returning, because the tasks die with this
                // call and a late answer would point at one of them.
                wasStopped = true;
                // The workers finish what they have; their answers are of no use any more.
                while (pool.anyBusy()) {
                    if (!pool.receive(answer, error)) {
                        return false;
                    }
                }
                error = "stopped";
                return false;
            }
        }
        if (!pool.receive(answer, error)) {
            return false;
        }
        auto* task = static_cast<LevelSearch::Task*>(answer.worker->task);
        task->search->deliver(*task, answer);
        // Erased only after delivery, which still reads the task; the pointer is dead from here
        // on.
        tasks.erase(
            std::find_if(tasks.begin(), tasks.end(), [task](const auto& t) { return t.get() == task; }));
        retire();
    }
    return true;
}
