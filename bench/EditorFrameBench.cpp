// The workshop editor's frame while the solver judges the level, against the same frame once the
// verdict is in: the real launcher, headless at 1200 x 800 (where frames run back to back, as fast
// as they can be made), opens the editor on a hard level (four units, several seconds of search) and
// names the time of two frames 240 frames apart by the node trees it writes there. The verdict
// program runs in its own processes, so the editor should not wait for it; what is left is the
// competition for the processor, which pinning the benchmark (taskset -c 0,1) shows at its worst.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 240;
// The main menu's Workshop button at 1200 x 800.
constexpr const char* kWorkshopTap = "240 530";

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Run {
    bool ok = false;
    double msPerFrame = 0;
    bool judgingAtStart = false;
    bool judgingAtEnd = false;
};

// One launch: the editor opened on the hard level, and, when `settle`, the verdict waited for first.
Run runEditor(bool settle) {
    const fs::path dir = fs::temp_directory_path() / ("quelvaro-editorbench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data/Quelvaro/workshop");
    fs::copy_file(fs::path(QUELVARO_HARD_LEVELS) / "level36.txt",
                  dir / "data/Quelvaro/workshop/level-0001.txt");
    // Settings of its own, so that neither the player's nor the last run's change the run measured.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const fs::path first = dir / "first.json";
    const fs::path last = dir / "last.json";
    std::ostringstream script;
    script << "30 tap " << kWorkshopTap << "\n50 key E\n";
    if (settle) {
        script << "60 settle\n";
    }
    script << "80 tree " << first.string() << "\n"
           << 80 + kFrames << " tree " << last.string() << "\n"
           << 81 + kFrames << " quit\n";
    std::ofstream(dir / "script.txt") << script.str();
    std::vector<std::string> args = {QUELVARO_LAUNCHER, "--headless",
                                     "--window",        "1200x800",
                                     "--writable",      (dir / "data").string(),
                                     "--script",        (dir / "script.txt").string()};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        fs::exists(first) && fs::exists(last)) {
        const auto span = fs::last_write_time(last) - fs::last_write_time(first);
        run.ok = true;
        run.msPerFrame = std::chrono::duration<double, std::milli>(span).count() / kFrames;
        run.judgingAtStart = slurp(first).find("Judging") != std::string::npos;
        run.judgingAtEnd = slurp(last).find("Judging") != std::string::npos;
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(dir);
    return run;
}

void measure(benchmark::State& state, bool settle) {
    std::vector<double> times;
    for (auto _ : state) {
        const Run run = runEditor(settle);
        if (!run.ok) {
            state.SkipWithError("the launcher failed");
            return;
        }
        // Both frames must be of the state measured: the search under way throughout, or over.
        if (settle ? run.judgingAtStart || run.judgingAtEnd : !run.judgingAtStart || !run.judgingAtEnd) {
            state.SkipWithError(settle ? "the verdict had not come" : "the verdict came within the frames");
            return;
        }
        times.push_back(run.msPerFrame);
        state.SetIterationTime(run.msPerFrame / 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["frame_ms"] = times[times.size() / 2];
}

void BM_EditorFrameWhileJudging(benchmark::State& state) {
    measure(state, false);
}

void BM_EditorFrameJudged(benchmark::State& state) {
    measure(state, true);
}

}  // namespace

BENCHMARK(BM_EditorFrameJudged)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();
BENCHMARK(BM_EditorFrameWhileJudging)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

BENCHMARK_MAIN();
