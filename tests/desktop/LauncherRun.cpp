/*
 * Runs the launcher through the shell with offscreen video and dummy audio, and hands its exit
 * status and standard error back to the tests. Settings, saved data and captured output live under
 * one scratch folder per process, made at the first call of scratch() and shared by the tests of
 * that program. The small helpers turn game coordinates into window pixels and search the text a
 * run leaves behind.
 */
#include "LauncherRun.h"

#include "NodeTree.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace launcherrun {

namespace {
// Removes the scratch folder when the test program ends, unless QUELVARO_KEEP_SCRATCH is set (to look
// at the screenshots and trees a run left there).
struct Scratch {
    // The process id keeps test programs running side by side apart. Ids are reused, so a folder
    // of the same name may be left from an older run and is emptied first.
    Scratch() : path(fs::temp_directory_path() / ("quelvaro_launcher_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        if (std::getenv("QUELVARO_KEEP_SCRATCH") == nullptr) {
            // With an error code remove_all reports failure without throwing, which a destructor
            // must not do.
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
    fs::path path;
};
}  // namespace

fs::path scratch() {
    static Scratch dir;
    return dir.path;
}

fs::path configHome() {
    return scratch() / "config";
}

fs::path settingsFile() {
    return configHome() / "quelvaro/settings.ini";
}

LaunchResult launch(const std::string& args, bool keepSettings) {
    if (!keepSettings) {
        fs::remove_all(configHome());
    }
    const fs::path err = scratch() / "stderr.txt";
    // A plain text search, so both "--writable dir" and "--writable=dir" keep the default from
    // being added.
    const std::string writable =
        args.find("--writable") == std::string::npos ? " --writable " + (scratch() / "data").string() : "";
    const std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + configHome().string() + " " +
        QUELVARO_LAUNCHER + " " + args + writable + " >/dev/null 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. -1 marks a shell that did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err)};
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::pair<int, int> windowPoint(float x, float y) {
    return {static_cast<int>(x), static_cast<int>(320 - y)};
}

std::pair<int, int> cellTap(int c, int r) {
    // The 16 aims at the middle of the cell: (7, 6) gives (240, 208) in the game and (240, 112) in
    // the window.
    return windowPoint(c * 32.0f + 16, r * 32.0f + 16);
}

std::optional<std::array<double, 4>> bboxOf(const std::string& tree, const std::string& field,
                                            const std::string& value) {
    const testsupport::NodeTree t = testsupport::NodeTree::parse(tree);
    return testsupport::NodeTree::bbox(t.find(field, value));
}

std::size_t count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa"
    // stands twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace launcherrun
