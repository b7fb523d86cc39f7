// Peak memory of whole game runs: the real launcher, started as a child process as a player would
// start it, plays level 3 at 1200 x 800, presses GO and runs 3,000 more frames; the main menu for the
// same number of frames stands beside it. The peak resident size comes from the kernel (wait4's
// ru_maxrss), so it counts what the graphics driver holds as well as the game. Headless always; the
// windowed run too when a display is there (xvfb-run -a build/bench/MemoryBench), at the window's 60
// frames a second.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesAfterGo = 3000;
// The GO button of the 1200 x 800 class, and a frame by which the pirate has walked in.
constexpr const char* kGoTap = "1117 402";
constexpr int kGoFrame = 150;

struct Run {
    bool ok;
    double peakMegabytes;
};

Run runLauncher(const std::vector<std::string>& extraArgs, const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("quelvaro-memorybench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.txt";
    // Settings of its own, so that neither the player's nor the last run's change the run measured.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {QUELVARO_LAUNCHER, "--window", "1200x800",         "--writable",
                                     dir / "data",      "--script", scriptFile.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Run run{false, 0};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run = {WIFEXITED(status) && WEXITSTATUS(status) == 0,
                   static_cast<double>(usage.ru_maxrss) / 1024};
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(dir);
    return run;
}

void report(benchmark::State& state, const std::vector<std::string>& args, const std::string& script) {
    double peak = 0;
    for (auto _ : state) {
        const Run run = runLauncher(args, script);
        if (!run.ok) {
            state.SkipWithError("the launcher failed");
            return;
        }
        peak = run.peakMegabytes;
    }
    state.counters["peak_MB"] = peak;
}

std::string levelScript() {
    return std::to_string(kGoFrame) + " tap " + kGoTap + "\n" + std::to_string(kGoFrame + kFramesAfterGo) +
           " quit\n";
}

void BM_LevelRunHeadless(benchmark::State& state) {
    report(state, {"--headless", "--level", "3"}, levelScript());
}

void BM_MainMenuHeadless(benchmark::State& state) {
    report(state, {"--headless"}, std::to_string(kGoFrame + kFramesAfterGo) + " quit\n");
}

void BM_LevelRunWindowed(benchmark::State& state) {
    report(state, {"--level", "3"}, levelScript());
}

}  // namespace

BENCHMARK(BM_LevelRunHeadless)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_MainMenuHeadless)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") != nullptr) {
        benchmark::RegisterBenchmark("BM_LevelRunWindowed", BM_LevelRunWindowed)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
