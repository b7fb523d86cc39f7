// quelvaro-audiogen: synthesises the game's sound effects and music as Ogg Vorbis files.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AssetCatalog.h"
#include "CommandLine.h"

namespace {

const char* const kAbout =
    "Synthesises the game's sound effects and its three music tracks and encodes them as Ogg Vorbis.";
const char* const kNotes =
    "Exit status:\n"
    "  0                       done\n"
    "  1                       a file could not be written\n"
    "  2                       a wrong option";

// Returns true once the bytes stand under their final name. The error from creating the
// directories is not looked at by itself: if the directory is missing, the stream fails to open
// and the check after the write returns false.
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so that an interrupted build never leaves half a file.
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    // The inner block has closed the stream by now, so its buffer is flushed before the file takes
    // its final name. An existing file at the target is replaced.
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    using audiogen::Asset;
    using audiogen::AssetCatalog;

    std::string out;
    // Points into the catalogue instead of copying, so the entries must stay in place until the
    // workers have finished.
    std::vector<const Asset*> selected;
    // hardware_concurrency may return 0 when the number is unknown; the maximum keeps at least one
    // job.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool list = false;
    CommandLine line("quelvaro-audiogen", "--out DIR [--only NAME]... [--jobs N]\n--list", kAbout, kNotes);
    line.value("--out", "DIR", "write DIR/audio/sounds/*.ogg and DIR/audio/Music/*.ogg",
               CommandLine::nonEmpty(out, "a directory"));
    line.value("--only", "NAME",
               "write just this file (a file name such as Key_PicingUp.ogg, or its path\n"
               "under DIR); may be given several times",
               [&](const std::string& v) -> std::string {
                   const Asset* a = AssetCatalog::find(v);
                   if (a == nullptr) {
                       return "no such sound or track: " + CommandLine::quoted(v) + " (see --list)";
                   }
                   // A repeated name is dropped: two workers on the same asset would write the
                   // same .part file at once, and the file would be counted twice.
                   if (std::find(selected.begin(), selected.end(), a) == selected.end()) {
                       selected.push_back(a);
                   }
                   return "";
               });
    line.value("--jobs", "N", "files rendered at once (default: the number of cores)",
               [&](const std::string& v) -> std::string {
                   long n = 0;
                   // The range is checked before the cast below, so -1 is refused instead of
                   // wrapping to a huge unsigned count.
                   if (!CommandLine::wholeNumber(v, n) || n < 1 || n > 999) {
                       return "takes a whole number from 1 to 999, not " + CommandLine::quoted(v);
                   }
                   jobs = static_cast<unsigned>(n);
                   return "";
               });
    line.flag("--list", list, "print the files it can write and exit");
    const CommandLine::Outcome parsed = line.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    // Handled before the check for --out, so that listing needs no directory.
    if (list) {
        for (const Asset& a : AssetCatalog::all()) {
            std::printf("%s\n", a.path.c_str());
        }
        return 0;
    }
    if (out.empty()) {
        return CommandLine::finish(line.error("--out DIR is required"));
    }
    if (selected.empty()) {
        for (const Asset& a : AssetCatalog::all()) {
            selected.push_back(&a);
        }
    }
    // The long tracks first, so that they do not end up last on one core.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const Asset* a, const Asset* b) { return a->music && !b->music; });

    const auto started = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> bytes{0};
    std::mutex failMutex;
    std::vector<std::string> failed;
    // Run by each worker at once. The post-increment hands every index to exactly one of them:
    // with 5 files and 2 workers, indices 0 to 4 are rendered, then 5 and 6 end the two loops. The
    // selection is read without a lock, so it must not change while the threads run.
    auto work = [&] {
        for (std::size_t k = next++; k < selected.size(); k = next++) {
            const Asset& a = *selected[k];
            const std::vector<unsigned char> data = AssetCatalog::encode(a);
            // An empty encoding counts as a failure too, and then nothing is written.
            if (data.empty() || !writeFile(std::filesystem::path(out) / a.path, data)) {
                // Guards the list of failures, which the workers share; the worker then goes on
                // with the next file.
                const std::lock_guard<std::mutex> lock(failMutex);
                failed.push_back(a.path);
                continue;
            }
            bytes += data.size();
        }
    };
    std::vector<std::thread> threads;
    // No more workers than files: 3 files with 8 jobs give 3 workers, two new threads and this
    // one, hence the loop from 1.
    const unsigned n = std::min<unsigned>(jobs, static_cast<unsigned>(selected.size()));
    for (unsigned t = 1; t < n; ++t) {
        threads.emplace_back(work);
    }
    work();
    // The workers use this function's locals by reference, and the list of failures is read below
    // without its lock, so all must be joined first.
    for (std::thread& t : threads) {
        t.join();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (const std::string& f : failed) {
        std::fprintf(stderr, "quelvaro-audiogen: could not write %s under %s\n", f.c_str(), out.c_str());
    }
    std::printf("quelvaro-audiogen: %zu files, %.1f KiB, in %.2f s\n", selected.size() - failed.size(),
                static_cast<double>(bytes.load()) / 1024.0, elapsed);
    return failed.empty() ? 0 : 1;
}
