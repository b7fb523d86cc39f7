/*
 * Turns the options into asset files by running one job per screen class, one for the level
 * previews and one for the icons on a pool of threads. A class or preview job draws into a
 * PictureBook of its own, packs pointers to those pictures into atlases, and writes images and
 * descriptions; the icon job draws and writes each size directly. The jobs share the options and
 * the levels, which are complete before the threads start and are only read by them. Each job
 * hands back a Report, and run() prints them after all threads have joined.
 */
#include "ArtGenerator.h"

#include <sched.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

#include "AnimatedItemArt.h"
#include "Atlas.h"
#include "CharacterArt.h"
#include "ContactSheet.h"
#include "ControlsArt.h"
#include "Font.h"
#include "GamePng.h"
#include "GroundArt.h"
#include "HudArt.h"
#include "IconArt.h"
#include "ItemArt.h"
#include "LevelFile.h"
#include "LevelPreviewArt.h"
#include "MenuArt.h"
#include "Picture.h"
#include "PictureBook.h"
#include "ScreenClass.h"
#include "ScreenSample.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// The steady clock keeps a change of the system time during a run from distorting the result.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Atlas keeps these pointers in its entries and reads through them again when it writes, so the
// book has to outlive the atlas.
std::vector<const Picture*> all(const PictureBook& book) {
    std::vector<const Picture*> out;
    for (const Picture& p : book.pictures()) {
        out.push_back(&p);
    }
    return out;
}

// The cores this process may run on (a CI runner or taskset may allow fewer than the machine has).
unsigned usableCores() {
    cpu_set_t set;
    // Process id 0 means the caller itself. The call fails if the kernel's mask is larger than
    // cpu_set_t; the fallback may then return 0, which run() raises to 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::thread::hardware_concurrency();
}

}  // namespace

ArtGenerator::ArtGenerator(ArtOptions options) : options_(std::move(options)) {}

void ArtGenerator::drawMainPictures(PictureBook& book) {
    GroundArt(book).draw();
    ItemArt(book).draw();
    AnimatedItemArt(book).draw();
    CharacterArt(book).draw();
    HudArt(book).draw();
    MenuArt(book).draw();
    ControlsArt(book).draw();
}

void ArtGenerator::drawPreviews(PictureBook& book, const std::vector<LevelSketch>& levels) {
    LevelPreviewArt(book, levels).draw();
}

// Works in two passes: the first writes the single pictures and collects the animation names in
// order of first appearance, the second writes one node per animation. Returns false if the file
// cannot be saved.
bool ArtGenerator::writeOffsets(const PictureBook& book, const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Parametrs");
    std::vector<std::string> animations;
    for (const Picture& p : book.pictures()) {
        if (p.animation.empty()) {
            // A single picture without an offset gets no node at all, which keeps the file to the
            // pictures that are shifted.
            if (p.offsetX != 0 || p.offsetY != 0) {
                pugi::xml_node info = root.append_child("Parametr");
                info.append_attribute("n") = p.name().c_str();
                pugi::xml_node i = info.append_child("info");
                i.append_attribute("x") = p.offsetX;
                i.append_attribute("y") = p.offsetY;
            }
        } else if (std::find(animations.begin(), animations.end(), p.animation) == animations.end()) {
            animations.push_back(p.animation);
        }
    }
    for (const std::string& name : animations) {
        pugi::xml_node param = root.append_child("Parametr");
        param.append_attribute("n") = name.c_str();
        // Every frame gets its info, even one with offset 0, 0, so the number and order of the
        // infos equal those of the animation's frames in the book. Leaving out zeros here, as for
        // single pictures, would shift the later frames.
        for (const Picture& p : book.pictures()) {
            if (p.animation == name) {
                pugi::xml_node i = param.append_child("info");
                i.append_attribute("x") = p.offsetX;
                i.append_attribute("y") = p.offsetY;
            }
        }
    }
    return doc.save_file(path.c_str(), "\t");
}

// Runs on a worker thread, so it reports failures through the Report instead of printing them. The
// font, book and atlas are local to the call; classes drawn at the same time share none of them.
ArtGenerator::Report ArtGenerator::generateClass(const ScreenClass& screen) const {
    Report report;
    auto start = std::chrono::steady_clock::now();
    Font font(options_.fontFile);
    PictureBook book(screen.scale(), font.face());
    drawMainPictures(book);

    Atlas atlas;
    // Packing comes before any writing, so a class that does not fit leaves its existing files
    // untouched.
    if (!atlas.pack(all(book), screen.maxAtlasSide)) {
        report.ok = false;
        report.message = "class " + std::to_string(screen.height) + ": the pictures do not fit in " +
                         std::to_string(screen.maxAtlasSide) + " x " + std::to_string(screen.maxAtlasSide);
        return report;
    }
    fs::path out(options_.outDir);
    // The chain stops at the first failure, and the later writes are skipped too because each of
    // them tests ok first. The description names the image by file name alone, without the folder
    // part of atlasImage.
    bool ok = atlas.writeImage((out / screen.atlasImage).string()) &&
              atlas.writeDescription((out / screen.atlasDescription).string(),
                                     fs::path(screen.atlasImage).filename().string()) &&
              writeOffsets(book, (out / screen.offsets).string());

    // The loading picture is not added to the book, so it takes no room in the atlas and gets a
    // file of its own.
    Picture loading("LoadScene_" + std::to_string(screen.height), screen.width, screen.height);
    MenuArt::drawLoadingScene(loading, screen.scale(), font.face());
    ok = ok && GamePng::write(
                   loading.surface(),
                   (out / "LoadScene" / ("LoadScene_" + std::to_string(screen.height) + ".png")).string());
    if (ok && !options_.sheetsDir.empty()) {
        fs::path sheets(options_.sheetsDir);
        std::string h = std::to_string(screen.height);
        ok = ContactSheet::write(book, (sheets / ("contact_" + h + ".png")).string(), font.face(),
                                 "Quelvaro pictures, class " + h) &&
             ContactSheet::writePng(GroundArt::composeSample(book),
                                    (sheets / ("ground_" + h + ".png")).string()) &&
             ContactSheet::writePng(ScreenSample::compose(book, screen, font.face()),
                                    (sheets / ("screen_" + h + ".png")).string()) &&
             ContactSheet::writePng(ScreenSample::composeMenu(book, screen),
                                    (sheets / ("menu_" + h + ".png")).string());
    }
    report.seconds = secondsSince(start);
    std::ostringstream msg;
    msg << "class " << screen.height << ": " << book.pictures().size() << " pictures, atlas " << atlas.width()
        << " x " << atlas.height() << ", " << report.seconds << " s";
    report.message = msg.str();
    // Replaces the summary set just above, since a failed class must not report its atlas as done.
    // The seconds stay set.
    if (!ok) {
        report.ok = false;
        report.message = "class " + std::to_string(screen.height) + ": cannot write into " + options_.outDir;
    }
    return report;
}

ArtGenerator::Report ArtGenerator::generatePreviews() const {
    Report report;
    auto start = std::chrono::steady_clock::now();
    Font font(options_.fontFile);
    // Previews are drawn once at scale 1, not per screen class.
    PictureBook book(1.0, font.face());
    drawPreviews(book, levels_);
    // Three pages of about twenty levels each.
    const char* pages[3] = {"GrLevels", "GrLevels_1", "GrLevels_2"};
    std::vector<const Picture*> parts[3];
    for (const Picture& p : book.pictures()) {
        // A level's pictures by its number; the sea, the closed card and the treasures with the first.
        const std::string& name = p.name();
        int level = 1;
        // The two prefixes cannot both match, as "LevelClosed_" lacks the underscore after
        // "Level". A name without a number after the prefix makes atoi give 0, which is raised to
        // 1.
        for (const char* prefix : {"Level_", "LevelClosed_"}) {
            if (name.rfind(prefix, 0) == 0) {
                level = std::max(1, std::atoi(name.c_str() + std::strlen(prefix)));
            }
        }
        // Levels 1 to 21 go to page 0, 22 to 42 to page 1, and the rest to page 2: level 22 gives
        // 21 / 21 = 1, while level 64 would give 3 and is held at 2.
        parts[std::min(2, (level - 1) / 21)].push_back(&p);
    }
    fs::path out(options_.outDir);
    std::ostringstream msg;
    msg << "previews:";
    for (int i = 0; i < 3; ++i) {
        Atlas atlas;
        std::string base = std::string("GrAll/") + pages[i];
        // The order matters: the atlas has neither size nor entries until packing succeeds. A
        // failure ends the job, and pages written earlier stay on disk.
        if (!atlas.packPowerOfTwo(parts[i], 2048) || !atlas.writeImage((out / (base + ".png")).string()) ||
            !atlas.writeDescription((out / (base + ".xml")).string(), std::string(pages[i]) + ".png")) {
            report.ok = false;
            report.message = std::string("cannot write the level previews ") + pages[i];
            return report;
        }
        msg << " " << pages[i] << " " << atlas.width() << " x " << atlas.height();
    }
    if (!options_.sheetsDir.empty() &&
        !ContactSheet::write(book, (fs::path(options_.sheetsDir) / "contact_levels.png").string(),
                             font.face(), "Quelvaro level previews")) {
        report.ok = false;
        report.message = "cannot write the contact sheet into " + options_.sheetsDir;
        return report;
    }
    report.seconds = secondsSince(start);
    msg << ", " << report.seconds << " s";
    report.message = msg.str();
    return report;
}

ArtGenerator::Report ArtGenerator::generateIcons() const {
    Report report;
    auto start = std::chrono::steady_clock::now();
    Font font(options_.fontFile);
    fs::path out(options_.outDir);
    // Stops at the first size that cannot be written; the smaller report then names that file.
    for (int size : IconArt::sizes()) {
        const std::string name = "icons/quelvaro_" + std::to_string(size) + ".png";
        if (!ContactSheet::writePng(IconArt::draw(size, font.face()), (out / name).string())) {
            report.ok = false;
            report.message = "cannot write the icon " + name;
            return report;
        }
    }
    report.seconds = secondsSince(start);
    report.message = "icons: " + std::to_string(IconArt::sizes().size()) + " sizes, " +
                     std::to_string(report.seconds) + " s";
    return report;
}

bool ArtGenerator::run(std::ostream& log, std::ostream& err) {
    auto start = std::chrono::steady_clock::now();
    // The jobs use the font without testing it, so it is tried once here, before any folder is
    // made or thread started.
    if (!Font(options_.fontFile).ok()) {
        err << "quelvaro-artgen: cannot load the font " << options_.fontFile << "\n";
        return false;
    }
    if (!options_.levelsFile.empty()) {
        LevelFile file;
        std::string error;
        if (!file.read(options_.levelsFile, error)) {
            err << "quelvaro-artgen: cannot read the level file " << error << "\n";
            return false;
        }
        levels_ = file.levels();
    }
    fs::path out(options_.outDir);
    for (const fs::path& dir :
         {out / "GrAll", out / "LoadScene", out / "icons", fs::path(options_.sheetsDir)}) {
        std::error_code ec;
        // create_directories also returns false for a folder that already exists, so only a set
        // error code counts as failure. The path is empty when no sheets are wanted, and is
        // skipped.
        if (!dir.empty() && !fs::create_directories(dir, ec) && ec) {
            err << "quelvaro-artgen: cannot create " << dir.string() << ": " << ec.message() << "\n";
            return false;
        }
    }

    std::vector<std::function<Report()>> jobs;
    for (int height : options_.classes) {
        // The result is dereferenced in the job, so options_.classes may hold only heights that
        // ScreenClass::find knows; ArtOptions::parse takes them from ScreenClass::all().
        const ScreenClass* screen = ScreenClass::find(height);
        jobs.emplace_back([this, screen] { return generateClass(*screen); });
    }
    jobs.emplace_back([this] { return generatePreviews(); });
    // The largest class first, so the long job does not start last.
    std::reverse(jobs.begin(), jobs.end() - 1);
    // Added after the reversal, so the previews and icons are the last two jobs; the reordering of
    // the reports below relies on that.
    jobs.emplace_back([this] { return generateIcons(); });

    // Sized in full before the threads start: each worker writes only the slot of the job it took,
    // so the vector needs no lock.
    std::vector<Report> reports(jobs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment gives each index to one worker only. A worker that finishes early
        // takes the next job, and leaves once the index reaches the end.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            reports[i] = jobs[i]();
        }
    };
    // With 16 cores and 7 jobs this gives 7 threads; with a core count of 0 it gives 1, without
    // which no job would run.
    unsigned threads = std::max(1u, std::min(usableCores(), static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    // Classes from the smallest up, then the previews and the icons.
    std::reverse(reports.begin(), reports.end() - 2);
    bool ok = true;
    // Goes through all reports even after a failure, so one run shows every job that failed.
    for (const Report& r : reports) {
        if (r.ok) {
            log << r.message << "\n";
        } else {
            err << "quelvaro-artgen: " << r.message << "\n";
        }
        ok = ok && r.ok;
    }
    log << "total: " << secondsSince(start) << " s on " << threads << " threads\n";
    return ok;
}

}  // namespace artgen
