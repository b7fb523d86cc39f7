// The progress and treasure files. The input is three parts cut at NUL bytes: a few control bytes,
// the progress file and the treasure file. The first control byte says what stands in the writable
// tree before the start (each file present, in the way as a directory, or missing, and leftovers of
// an interrupted save); the start installs; then each further byte is one read or write of the game
// (a level opened, a score recorded, a door walked, a treasure found, a document read, saved and read
// again). Checked throughout: the install copies only what is missing, leaves what is there alone and
// removes the leftovers; a file that does not parse is never rewritten; open levels stay open,
// scores never fall, doors walked stay walked and found treasures stay found, and a level or treasure
// of the game that is won is recorded even where the file lacked its entry; level 1 is always open;
// a saved document reads back the same.
#include "FuzzWorkspace.h"
#include "LevelLoader_p/LevelLoader.h"
#include "LevelLoader_p/ProgressFile.h"
#include "LevelLoader_p/XmlFile.h"
#include "app/GameApp.h"
#include "base/Global.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "world/MapBuilder.h"

#include <pugixml.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

FuzzWorkspace* gWorkspace = nullptr;

// A broken rule names itself before the abort that libFuzzer reports.
void requireAt(bool condition, const char* what, int line) {
    if (!condition) {
        std::fprintf(stderr, "FuzzProgress.cpp:%d: broken: %s\n", line, what);
        std::abort();
    }
}
#define require(condition) requireAt((condition), #condition, __LINE__)

// What the files say that must never be lost.
struct Progress {
    bool parsed = false;
    // A progress file and a treasure file that parse and have the root a save writes into.
    bool progressRoot = false;
    bool treasureRoot = false;
    std::vector<bool> open;
    std::vector<int> scores;
    std::vector<unsigned> doors;
    std::vector<bool> found;
    std::string progressBytes, treasureBytes;
};

Progress snapshot() {
    Progress p;
    pugi::xml_document doc;
    p.parsed = XmlFile::load(Global::_levelOptionsXml, doc);
    p.progressRoot = static_cast<bool>(doc.child("Levels"));
    for (pugi::xml_node l = doc.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        p.open.push_back(std::string(l.attribute("open").as_string()) == "1");
        p.scores.push_back(l.attribute("scores").as_int());
    }
    for (const ProgressFile::Level& l : ProgressFile().levels(static_cast<int>(p.open.size()))) {
        p.doors.push_back(l.doors);
    }
    pugi::xml_document treasures;
    XmlFile::load(Global::_tresureXml, treasures);
    p.treasureRoot = static_cast<bool>(treasures.child("Treasures"));
    for (pugi::xml_node t = treasures.child("Treasures").child("treasure"); t;
         t = t.next_sibling("treasure")) {
        p.found.push_back(std::string(t.attribute("open").as_string()) == "1");
    }
    p.progressBytes = FuzzWorkspace::read(Global::_levelOptionsXml);
    p.treasureBytes = FuzzWorkspace::read(Global::_tresureXml);
    return p;
}

void requireKept(const Progress& before, const Progress& after) {
    if (!before.parsed) {
        require(after.progressBytes == before.progressBytes);
    }
    // Entries are only ever added (what an older file lacks), never taken away.
    require(after.open.size() >= before.open.size() && after.found.size() >= before.found.size());
    for (std::size_t i = 0; i < before.open.size(); ++i) {
        require(!before.open[i] || after.open[i]);
        require(after.scores[i] >= before.scores[i]);
        require((after.doors[i] & before.doors[i]) == before.doors[i]);
    }
    for (std::size_t i = 0; i < before.found.size(); ++i) {
        require(!before.found[i] || after.found[i]);
    }
}

bool treasureFound(int id) {
    pugi::xml_document doc;
    XmlFile::load(Global::_tresureXml, doc);
    for (pugi::xml_node t = doc.child("Treasures").child("treasure"); t; t = t.next_sibling("treasure")) {
        if (t.attribute("id") && t.attribute("id").as_int() == id && t.attribute("open").as_int() == 1) {
            return true;
        }
    }
    return false;
}

std::string serialized(const pugi::xml_document& doc) {
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default | pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

void roundTrip(const std::string& path) {
    pugi::xml_document doc;
    if (!XmlFile::load(path, doc)) {
        return;
    }
    require(XmlFile::save(doc, path));
    pugi::xml_document again;
    require(XmlFile::load(path, again));
    require(serialized(again) == serialized(doc));
}

// The levels of the shipped progress file, which a file that lacks some is completed from.
constexpr int kShippedLevels = 61;

enum Layout : std::uint8_t {
    kProgressThere = 1,
    kTreasureThere = 2,
    kLeftovers = 4,
    kProgressInTheWay = 8,
    kTreasureInTheWay = 16,
    // The progress file is a link to a file in another folder (saved through, never replaced).
    kProgressLinked = 32,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gWorkspace = new FuzzWorkspace("progress");
    // Taken away last, after everything that may still use it at exit.
    std::atexit([] {
        delete gWorkspace;
        gWorkspace = nullptr;
    });
    // The shipped copies the install reads, copied once: a build that rewrites the assets while the
    // fuzzer runs must not change them under the checks.
    for (const char* shipped : {"Levels/LevelsOptions.xml", "setup/treasure.xml"}) {
        FuzzWorkspace::put(gWorkspace->resources() + shipped,
                           FuzzWorkspace::read(std::string(QUELVARO_ASSETS) + "/" + shipped));
    }
    gWorkspace->use();
    FuzzWorkspace::openHeadlessView();
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    GameApp app;
    app.initLevelOpen();
    // The game scene is the treasure file's writer; it is built once, as in the game.
    GameManager::getInstance();
    FuzzWorkspace::closeViewAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = FuzzWorkspace::split(data, size, 3);
    const std::string control(parts[0].value_or(""));
    const std::uint8_t layout = control.empty() ? 0 : static_cast<std::uint8_t>(control[0]);

    const std::string tree = gWorkspace->writable() + "Quelvaro/";
    std::error_code ec;
    fs::remove_all(tree, ec);
    const std::string progress = tree + "Levels/LevelsOptions.xml";
    const std::string treasure = tree + "setup/treasure.xml";
    fs::create_directories(tree + "Levels");
    fs::create_directories(tree + "setup");
    if (layout & kProgressInTheWay) {
        fs::create_directories(progress);
    } else if (layout & kProgressThere) {
        if (layout & kProgressLinked) {
            const std::string elsewhere = gWorkspace->writable() + "elsewhere/LevelsOptions.xml";
            FuzzWorkspace::put(elsewhere, parts[1].value_or(""));
            fs::create_symlink(elsewhere, progress);
        } else {
            FuzzWorkspace::put(progress, parts[1].value_or(""));
        }
    }
    if (layout & kTreasureInTheWay) {
        fs::create_directories(treasure);
    } else if (layout & kTreasureThere) {
        FuzzWorkspace::put(treasure, parts[2].value_or(""));
    }
    const std::string leftover = tree + "Levels/.LevelsOptions.xml.Zq09aB";
    if (layout & kLeftovers) {
        FuzzWorkspace::put(leftover, parts[1].value_or("").substr(0, 40));
    }

    {
        // The start's one line about an unreadable file, thousands of times over, would bury the
        // fuzzer's own report.
        const int saved = ::dup(STDERR_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(quiet, STDERR_FILENO);
        GameApp app;
        app.initLevelOpen();
        ::dup2(saved, STDERR_FILENO);
        ::close(quiet);
        ::close(saved);
    }
    require(!fs::exists(leftover));
    auto& files = engine::FileUtils::getInstance();
    for (const auto& [path, there, inTheWay, part, shipped] :
         {std::tuple{progress, layout & kProgressThere, layout & kProgressInTheWay, parts[1],
                     std::string("Levels/LevelsOptions.xml")},
          std::tuple{treasure, layout & kTreasureThere, layout & kTreasureInTheWay, parts[2],
                     std::string("setup/treasure.xml")}}) {
        if (inTheWay) {
            require(fs::is_directory(path));
        } else if (there) {
            require(FuzzWorkspace::read(path) == part.value_or(""));
        } else {
            require(FuzzWorkspace::read(path) == files.getStringFromFile(shipped).value_or(""));
        }
    }

    // Whatever the file holds, or however it is damaged, level 1 can be played.
    require(ProgressFile().levels(2)[0].open);

    GameManager* game = GameManager::getInstance();
    MapBuilder builder;
    const std::size_t holders = game->mainSprite->getChildrenCount();
    for (std::size_t i = 1; i < control.size() && i < 24; ++i) {
        const auto op = static_cast<std::uint8_t>(control[i]);
        const int level = (op >> 2) % 70;  // 0 and levels past the file's end included
        const Progress before = snapshot();
        switch (op & 3) {
            case 0:
                LevelLoader(&builder).setOpen(level);
                break;
            case 1:
                game->isScoredLevel = (op & 0x80) != 0;
                MainMenuPirate::setScoreLevel(level, (op >> 4) % 5 - 1);
                break;
            case 2:
                game->loadTreasure(level % 10 - 1);
                break;
            default:
                if ((op & 0x40) == 0) {
                    roundTrip(op & 0x80 ? treasure : progress);
                } else {
                    ProgressFile().recordDoor((op >> 2) % 16, (op & 0x80) != 0 ? GO_UP : GO_RIGHT);
                }
                break;
        }
        const Progress after = snapshot();
        requireKept(before, after);
        // What the world has is recorded, whatever the file lacked.
        if ((op & 3) == 0 && before.progressRoot && level >= 1 && level <= kShippedLevels) {
            require(after.open.size() >= static_cast<std::size_t>(level) &&
                    after.open[static_cast<std::size_t>(level - 1)]);
        }
        if ((op & 3) == 2 && before.treasureRoot && level % 10 >= 1 && level % 10 <= 8) {
            require(treasureFound(level % 10 - 1));
        }
    }
    // The treasures the wins dropped in go, as when the game leaves for the menus.
    while (game->mainSprite->getChildrenCount() > holders) {
        game->mainSprite->removeChild(game->mainSprite->getChildren().back(), true);
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
