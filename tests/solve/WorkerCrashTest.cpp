// A run worker that dies, by a crash in its game world or at the kernel's hand, must stop the search
// with a message that says which worker it was, how it ended and what it was playing: a level check
// whose worker crashed may never pass, nor leave nothing to go on. Nor may a worker answer for an
// empty level when the level file could not be read.

#include "Plan.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Standard error, which the pool's workers inherit, written to a file while it lives.
class CapturedStderr {
  public:
    CapturedStderr() {
        char name[] = "/tmp/quelvaro-worker-crash-XXXXXX";
        const int file = mkstemp(name);
        path = name;
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~CapturedStderr() {
        restore();
        std::remove(path.c_str());
    }
    std::string text() {
        restore();
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    void restore() {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
        }
    }
    std::string path;
    int saved = -1;
};

}  // namespace

TEST(WorkerCrash, IsReportedWithTheWorkersClassTheLevelTheSignalAndThePlacement) {
    // The worker killed on purpose leaves no core file behind.
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    rlimit none = core;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &none);

    std::string error;
    std::string log;
    {
        CapturedStderr captured;
        WorkerPool pool;
        SimOptions base;
        base.resources = {std::string(QUELVARO_FIXTURES) + "/levels/solver"};
        ASSERT_TRUE(pool.start({{32, false}}, {1}, base, error)) << error;
        WorkerPool::Worker& worker = pool.workers().front();
        // What the worker played before is part of what its game world carries into the crash.
        ASSERT_TRUE(pool.send(worker, WorkerProtocol::kEnter, 2, {}, true, nullptr));
        WorkerPool::Answer entered;
        ASSERT_TRUE(pool.receive(entered, error)) << error;
        // GO alone goes round level 1 for ever, and gold on (5, 5) changes nothing of it: each run
        // lasts all its 20,000 steps, so the worker is still at them when the signal comes.
        const std::vector<Plan> plans(2000, Plan({Plan::code(5, 5, false)}));
        ASSERT_TRUE(pool.send(worker, WorkerProtocol::kRun, 1, plans, false, nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(worker.pid, SIGSEGV);
        WorkerPool::Answer answer;
        EXPECT_FALSE(pool.receive(answer, error));
        log = captured.text();
    }
    setrlimit(RLIMIT_CORE, &core);

    EXPECT_NE(error.find("a run worker (cell 32, normal speed) stopped on level 1: "), std::string::npos)
        << error;
    // Ended by the signal, or, in a sanitizer build, by the sanitizer's report of it (an exit, or an
    // abort where the sanitizer is told to abort).
    EXPECT_TRUE(error.find(": killed by signal 11 (") != std::string::npos ||
                error.find(": killed by signal 6 (") != std::string::npos ||
                error.find(": it exited with status ") != std::string::npos)
        << error;
    EXPECT_NE(log.find("quelvaro run worker (cell 32, normal speed): segmentation fault on level 1, playing "
                       "gold 5 5, after level 2\n"),
              std::string::npos)
        << log;
    // Then the stack, a frame a line, this program's own among them.
    const std::string where = "quelvaro run worker (cell 32, normal speed): where it was (addr2line";
    const std::size_t at = log.find(where);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_NE(log.find(program + "(", at), std::string::npos) << log;
}

TEST(WorkerCrash, AWorkerKilledOutrightPointsAtTheKernelsOutOfMemoryKiller) {
    std::string error;
    {
        WorkerPool pool;
        SimOptions base;
        base.resources = {std::string(QUELVARO_FIXTURES) + "/levels/solver"};
        ASSERT_TRUE(pool.start({{80, false}}, {1}, base, error)) << error;
        WorkerPool::Worker& worker = pool.workers().front();
        const std::vector<Plan> plans(2000, Plan({Plan::code(5, 5, false)}));
        ASSERT_TRUE(pool.send(worker, WorkerProtocol::kRun, 1, plans, false, nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(worker.pid, SIGKILL);
        WorkerPool::Answer answer;
        EXPECT_FALSE(pool.receive(answer, error));
    }
    EXPECT_NE(
        error.find("a run worker (cell 80, normal speed) stopped on level 1: killed by signal 9 (Killed); "
                   "the kernel kills so when memory runs out, and its log (dmesg) names whom"),
        std::string::npos)
        << error;
}

TEST(WorkerCrash, AWorkerWhoseLevelFileCannotBeReadStopsInsteadOfAnsweringForAnEmptyLevel) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::temp_directory_path() / ("quelvaro-lost-levels-" + std::to_string(getpid()));
    fs::remove_all(levels);
    fs::copy(std::string(QUELVARO_FIXTURES) + "/levels/solver", levels, fs::copy_options::recursive);

    std::string error;
    std::string log;
    {
        CapturedStderr captured;
        WorkerPool pool;
        SimOptions base;
        base.resources = {levels.string()};
        ASSERT_TRUE(pool.start({{32, true}}, {1}, base, error)) << error;
        // What a parse cut short by exhausted memory leaves the loader with: no level at all.
        std::ofstream(levels / "Levels" / "Levels.xml") << "<Levels><Level";
        WorkerPool::Worker& worker = pool.workers().front();
        ASSERT_TRUE(pool.send(worker, WorkerProtocol::kEnter, 2, {}, true, nullptr));
        WorkerPool::Answer answer;
        EXPECT_FALSE(pool.receive(answer, error)) << "it answered for an empty level";
        log = captured.text();
    }
    fs::remove_all(levels);

    EXPECT_NE(error.find("a run worker (cell 32, fast) stopped on level 2: it exited with status 1"),
              std::string::npos)
        << error;
    EXPECT_NE(log.find("quelvaro run worker (cell 32, fast): the level file could not be read while playing "
                       "level 2\n"),
              std::string::npos)
        << log;
}
