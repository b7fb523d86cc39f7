/*
 * Gives a harness a private directory tree under one unique root, turns its input bytes into files
 * there and supplies an offscreen view for code that needs a renderer. The object owns the tree
 * from construction to destruction, and use() must run before the engine looks up or saves files
 * in it. The view is separate, process-wide state: openHeadlessView() fills gView and the exit
 * handler empties it.
 */
#include "FuzzWorkspace.h"

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

FuzzWorkspace::FuzzWorkspace(const std::string& name) {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp overwrites the six X characters in place, so afterwards the string holds the real
    // path, and harnesses running side by side get different trees.
    std::string pattern = (base / ("quelvaro-fuzz-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("quelvaro fuzz: cannot make a scratch directory");
        std::abort();
    }
    root_ = pattern + "/";
    resources_ = root_ + "res/";
    writable_ = root_ + "data/";
    fs::create_directories(resources_);
    fs::create_directories(writable_);
}

FuzzWorkspace::~FuzzWorkspace() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FuzzWorkspace::use() const {
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({resources_, QUELVARO_ASSETS});
    files.setWritablePath(writable_);
}

void FuzzWorkspace::put(const std::string& path, std::optional<std::string_view> part) {
    std::error_code ec;
    // Absent differs from empty: an empty part still writes a file of zero bytes.
    if (!part) {
        fs::remove(path, ec);
        return;
    }
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(part->data(), static_cast<std::streamsize>(part->size()));
}

std::string FuzzWorkspace::read(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::optional<std::string_view>> FuzzWorkspace::split(const std::uint8_t* data, std::size_t size,
                                                                  std::size_t count) {
    std::vector<std::optional<std::string_view>> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // The last part keeps its NULs: "a\0b\0c" with count 2 gives "a" and "b\0c"; "a" with count 3
    // gives "a" and two absent parts. The views point into data and copy nothing.
    while (parts.size() + 1 < count) {
        const std::size_t cut = rest.find('\0');
        if (cut == std::string_view::npos) {
            break;
        }
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    parts.resize(count);
    return parts;
}

std::uint64_t FuzzWorkspace::seedOf(const std::uint8_t* data, std::size_t size) {
    // FNV-1a.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

namespace {
engine::GLView* gView = nullptr;

void closeHeadlessView() {
    // The game's instances go first, while the renderer their pictures belong to is still there;
    // their handles would otherwise let them go after it, at the end of the program.
    GameApp::destroySingletons();
    auto& director = engine::Director::getInstance();
    director.purge();
    // Cleared before the delete, so the director never holds a dangling view.
    director.setOpenGLView(nullptr);
    delete gView;
    gView = nullptr;
}
}  // namespace

void FuzzWorkspace::openHeadlessView() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::GLView::Options options;
    options.headless = true;
    options.width = 480;
    options.height = 320;
    std::string error;
    std::unique_ptr<engine::GLView> view = engine::GLView::create(options, error);
    if (view == nullptr) {
        std::fprintf(stderr, "quelvaro fuzz: %s\n", error.c_str());
        std::abort();
    }
    gView = view.release();
    auto& director = engine::Director::getInstance();
    director.setOpenGLView(gView);
    director.setFixedClock(true);
    director.setAnimationInterval(1.0 / 60);
}

void FuzzWorkspace::closeViewAtExit() {
    // Exit handlers run in reverse order of registration, so a workspace deleted by an earlier
    // handler outlives the view.
    std::atexit(closeHeadlessView);
}
