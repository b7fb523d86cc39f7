#include "Solver.h"

#include <algorithm>
#include <cstdint>

namespace {
// Plans per request: enough to make a pipe round trip cheap beside the runs. When there is less work
// than that for every idle worker, requests are smaller (down to kSmallestBatch), so that fewer
// workers wait while another has a queue.
const std::size_t kBatch = 16;
const std::size_t kSmallestBatch = 4;
}  // namespace

bool Solver::start(const Settings& settings, std::string& error) {
    jobs = std::max(1, settings.jobs);
    searchAt = 0;
    for (std::size_t c = settings.classes.size(); c-- > 0;) {
        searchAt = settings.classes[c].fast ? static_cast<int>(c) : searchAt;
    }
    std::vector<int> counts(settings.classes.size(), 1);
    if (!counts.empty()) {
        counts[static_cast<std::size_t>(searchAt)] = jobs;
    }
    return pool.start(settings.classes, counts, settings.base, error);
}

bool Solver::run(const std::vector<LevelSearch*>& searches, const std::function<void(LevelSearch&)>& finished,
                 std::string& error) {
    // Every level under way from the start: the hard ones, late in the world, would otherwise begin
    // only when easier ones have finished, and end alone on a few workers. A search holds one layer
    // of plans at a time, which is small.
    const std::size_t maxActive = searches.size();
    std::vector<LevelSearch*> active;
    std::size_t nextToStart = 0;
    std::size_t nextToReport = 0;
    std::vector<bool> over(searches.size(), false);
    std::vector<std::unique_ptr<LevelSearch::Task>> tasks;

    auto report = [&] {
        while (nextToReport < searches.size() && over[nextToReport]) {
            finished(*searches[nextToReport]);
            ++nextToReport;
        }
    };
    auto retire = [&] {
        for (std::size_t i = 0; i < searches.size(); ++i) {
            if (!over[i] && i < nextToStart && searches[i]->done()) {
                over[i] = true;
                active.erase(std::remove(active.begin(), active.end(), searches[i]), active.end());
            }
        }
        report();
    };
    auto assign = [&](WorkerPool::Worker& w) {
        // The searches with most to do for this worker's class first; but the level the worker has
        // entered before all: entering another level costs more than many runs.
        std::vector<std::pair<std::size_t, LevelSearch*>> order;
        std::size_t total = 0;
        for (LevelSearch* s : active) {
            const std::size_t q = s->queued(w.screenClass);
            total += q;
            if (q > 0) {
                order.emplace_back(s->level() == w.level ? SIZE_MAX : q, s);
            }
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::size_t idle = 0;
        for (const WorkerPool::Worker& other : pool.workers()) {
            idle += !other.busy && other.screenClass == w.screenClass ? 1 : 0;
        }
        const std::size_t share =
            (total + std::max<std::size_t>(idle, 1) - 1) / std::max<std::size_t>(idle, 1);
        const int batch = static_cast<int>(std::clamp<std::size_t>(share, kSmallestBatch, kBatch));
        for (const auto& [queued, s] : order) {
            auto task = std::make_unique<LevelSearch::Task>();
            if (s->next(w.screenClass, batch, *task)) {
                pool.send(w, task->kind, s->level(), task->plans, task->feel, task.get());
                tasks.push_back(std::move(task));
                return true;
            }
        }
        return false;
    };

    while (nextToReport < searches.size()) {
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
        if (!pool.receive(answer, error)) {
            return false;
        }
        auto* task = static_cast<LevelSearch::Task*>(answer.worker->task);
        task->search->deliver(*task, answer);
        tasks.erase(
            std::find_if(tasks.begin(), tasks.end(), [task](const auto& t) { return t.get() == task; }));
        retire();
    }
    return true;
}
