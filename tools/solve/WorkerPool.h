#pragma once

#include "Plan.h"
#include "SimOptions.h"
#include "WorkerProtocol.h"

#include <sys/types.h>
#include <string>
#include <vector>

// The run workers: forked processes, each with its game world set up for one screen class and speed
// (the game's singletons are per process). Requests go to an idle worker; answers are collected as
// they come.
class WorkerPool {
  public:
    struct ScreenClass {
        int cell = 32;
        bool fast = false;
        std::string name() const;
    };
    struct Worker {
        int screenClass = 0;
        pid_t pid = -1;  // -1 once reaped
        int toWorker = -1;
        int fromWorker = -1;
        bool busy = false;
        WorkerProtocol::Kind kind = WorkerProtocol::kProbe;
        std::size_t expected = 0;  // answers the pending request will bring
        int level = 0;             // the level it last worked on
        void* task = nullptr;      // the caller's note of what the request was for
    };
    struct Answer {
        Worker* worker = nullptr;
        WorkerProtocol::Facts facts;
        std::vector<WorkerProtocol::ProbeAnswer> probes;
        std::vector<WorkerProtocol::RunAnswer> runs;
        std::uint64_t micros = 0;
    };

    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Forks `counts[i]` workers for each screen class; false with a message when one cannot start.
    bool start(const std::vector<ScreenClass>& classes, const std::vector<int>& counts,
               const SimOptions& base, std::string& error);
    int levelCount() const { return levels; }
    const std::vector<ScreenClass>& classes() const { return screenClasses; }
    std::vector<Worker>& workers() { return all; }

    bool send(Worker& w, WorkerProtocol::Kind kind, int level, const std::vector<Plan>& plans, bool feel,
              void* task);
    // Waits for the next answer of a busy worker; false (with a message) when a worker has gone.
    bool receive(Answer& answer, std::string& error);
    // Whether an answer is there within `milliseconds` (false as well when no worker is busy).
    bool answerWaiting(int milliseconds) const;
    bool anyBusy() const;
    void stop();

  private:
    // ": killed by signal 11 (Segmentation fault)", or how else a worker whose answers stopped ended
    // (reaped then); "" while it still runs.
    static std::string howItEnded(Worker& w);

    std::vector<ScreenClass> screenClasses;
    std::vector<Worker> all;
    int levels = 0;
    std::string request;
};
