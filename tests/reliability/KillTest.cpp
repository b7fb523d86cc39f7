// Two hundred SIGKILLs at random moments: of a first start (the install of the progress and treasure
// files) and of runs that win the first chapter's levels (each save of a level opened, a score and
// the treasure). After every kill each file that is there parses and holds the old state or the new
// one: open levels stay open, scores never fall, the found treasure stays found. The next start
// completes a cut-off install and removes what a cut-off save left beside the files.
#include "LauncherProcess.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One level of the first chapter and the units that solve it (from quelvaro-sim), tapped on the real
// map and HUD of the 480 x 320 class from frame 150 on, each with its tool's key, GO at frame 160,
// quit once the pirate has walked into the next level (or the treasure has dropped in).
struct Unit {
    int x, y;
    bool column;
};
struct LevelRun {
    int level;
    std::vector<Unit> units;
    int goSteps;
};
const LevelRun kChapter[] = {{1, {}, 320},
                             {2, {{7, 6, false}}, 340},
                             {3, {{5, 4, true}}, 680},
                             {4, {{10, 4, false}}, 220},
                             {5, {{4, 7, false}}, 400},
                             {6, {{3, 5, false}, {2, 4, true}}, 320}};

std::string scriptFor(const LevelRun& run) {
    std::ostringstream s;
    int frame = 150;
    for (const Unit& u : run.units) {
        // Window pixels, y down; the mouse aims at the cell under its tip.
        s << frame << " key " << (u.column ? "2" : "1") << "\n";
        s << frame + 1 << " tap " << u.x * 32 + 16 << " " << 320 - (u.y * 32 + 16) << "\n";
        frame += 4;
    }
    s << "160 tap 447 161\n" << 160 + run.goSteps + 240 << " quit\n";
    return s.str();
}

// What the two files say.
struct State {
    bool progressThere = false, treasureThere = false;
    bool progressParses = false, treasureParses = false;
    std::vector<bool> open;
    std::vector<int> scores;
    std::vector<bool> found;
    std::vector<std::string> leftovers;
};

State readState(const fs::path& writable) {
    State s;
    const fs::path progress = writable / "Quelvaro/Levels/LevelsOptions.xml";
    const fs::path treasure = writable / "Quelvaro/setup/treasure.xml";
    s.progressThere = fs::exists(progress);
    s.treasureThere = fs::exists(treasure);
    pugi::xml_document doc;
    s.progressParses = s.progressThere && doc.load_file(progress.c_str());
    for (pugi::xml_node l = doc.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        s.open.push_back(std::string(l.attribute("open").as_string()) == "1");
        s.scores.push_back(l.attribute("scores").as_int());
    }
    pugi::xml_document treasures;
    s.treasureParses = s.treasureThere && treasures.load_file(treasure.c_str());
    for (pugi::xml_node t = treasures.child("Treasures").child("treasure"); t;
         t = t.next_sibling("treasure")) {
        s.found.push_back(std::string(t.attribute("open").as_string()) == "1");
    }
    for (const char* dir : {"Quelvaro/Levels", "Quelvaro/setup"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(writable / dir, ec)) {
            if (entry.path().filename().string().front() == '.') {
                s.leftovers.push_back(entry.path().filename().string());
            }
        }
    }
    return s;
}

// Nothing that `before` holds is lost in `after`, and both files are whole.
void expectKept(const State& before, const State& after) {
    EXPECT_TRUE(after.progressParses);
    EXPECT_TRUE(after.treasureParses);
    ASSERT_EQ(after.open.size(), before.open.size());
    ASSERT_EQ(after.found.size(), before.found.size());
    for (std::size_t i = 0; i < before.open.size(); ++i) {
        EXPECT_TRUE(!before.open[i] || after.open[i]) << "level " << i + 1 << " closed again";
        EXPECT_GE(after.scores[i], before.scores[i]) << "level " << i + 1;
    }
    for (std::size_t i = 0; i < before.found.size(); ++i) {
        EXPECT_TRUE(!before.found[i] || after.found[i]) << "treasure " << i << " lost";
    }
}

double secondsOf(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class KillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quelvaro-kill-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        shippedProgress = slurp(fs::path(QUELVARO_ASSETS) / "Levels/LevelsOptions.xml");
        shippedTreasure = slurp(fs::path(QUELVARO_ASSETS) / "setup/treasure.xml");
        for (const LevelRun& run : kChapter) {
            const fs::path script = root / ("level" + std::to_string(run.level) + ".txt");
            std::ofstream(script) << scriptFor(run);
            scripts.push_back(script.string());
        }
    }
    void TearDown() override { fs::remove_all(root); }

    std::vector<std::string> levelArgs(std::size_t i) const {
        return {"--level", std::to_string(kChapter[i].level), "--script", scripts[i]};
    }
    static std::vector<std::string> shortStart() { return {"--frames", "40"}; }

    // The files just before level `which` of the chapter is won: the levels before it won with three
    // stars, it open without a score, the rest closed; treasure 3 found earlier, the chapter's not.
    void prepare(const fs::path& writable, std::size_t which) const {
        pugi::xml_document progress;
        progress.load_string(shippedProgress.c_str());
        std::size_t n = 0;
        for (pugi::xml_node l = progress.child("Levels").child("Level"); l;
             l = l.next_sibling("Level"), ++n) {
            l.attribute("open").set_value(n <= which ? "1" : "0");
            l.attribute("scores").set_value(n < which ? 3 : 0);
        }
        pugi::xml_document treasure;
        treasure.load_string(shippedTreasure.c_str());
        for (pugi::xml_node t = treasure.child("Treasures").child("treasure"); t;
             t = t.next_sibling("treasure")) {
            t.attribute("open").set_value(t.attribute("id").as_int() == 3 ? "1" : "0");
        }
        fs::create_directories(writable / "Quelvaro/Levels");
        fs::create_directories(writable / "Quelvaro/setup");
        progress.save_file((writable / kProgress).c_str(), "\t");
        treasure.save_file((writable / kTreasure).c_str(), "\t");
    }

    static constexpr const char* kProgress = "Quelvaro/Levels/LevelsOptions.xml";
    static constexpr const char* kTreasure = "Quelvaro/setup/treasure.xml";

    fs::path root;
    std::string shippedProgress, shippedTreasure;
    std::vector<std::string> scripts;
};

}  // namespace

TEST_F(KillTest, TwoHundredKillsLoseNothingAndLeaveNothingBehind) {
    const unsigned seed =
        std::getenv("QUELVARO_KILL_SEED") != nullptr
            ? static_cast<unsigned>(std::strtoul(std::getenv("QUELVARO_KILL_SEED"), nullptr, 10))
            : std::random_device()();
    SCOPED_TRACE("QUELVARO_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const fs::path play = root / "play";
    const fs::path first = root / "first";
    const std::vector<std::string> saveDirs = {(play / "Quelvaro/Levels").string(),
                                               (play / "Quelvaro/setup").string()};

    // Uninterrupted runs first: how long each takes, and that each wins what it should.
    std::vector<double> length;
    for (std::size_t i = 0; i < std::size(kChapter); ++i) {
        prepare(play, i);
        length.push_back(
            secondsOf([&] { EXPECT_EQ(LauncherProcess(play.string(), levelArgs(i)).wait(), 0); }));
        const State s = readState(play);
        ASSERT_TRUE(s.progressParses);
        if (kChapter[i].level < 6) {
            EXPECT_TRUE(s.open.at(static_cast<std::size_t>(kChapter[i].level)))
                << "the door of level " << i + 1;
            EXPECT_EQ(s.scores.at(i), 3) << "level " << i + 1;
        } else {
            EXPECT_TRUE(s.found.at(0)) << "the chapter's treasure";
        }
    }
    const double firstStart =
        secondsOf([&] { EXPECT_EQ(LauncherProcess(first.string(), shortStart()).wait(), 0); });

    int killed = 0;
    int atRandom = 0;
    int atRandomHits = 0;
    int inSaves = 0;
    int cutSaves = 0;
    for (int i = 0; i < 200 && !HasFailure(); ++i) {
        if (i % 2 == 0) {
            // A level about to be won, with a treasure found earlier: the run saves its score, opens
            // the next level (or finds the chapter's treasure), and is killed somewhere on the way.
            const std::size_t which = static_cast<std::size_t>(i / 2) % std::size(kChapter);
            prepare(play, which);
            const State before = readState(play);
            // Runs measured while other suites load the machine take longer than later ones, so
            // moments are drawn from the first two thirds of the measured length.
            const double at = std::uniform_real_distribution<double>(0, length[which] * 2 / 3)(random);
            LauncherProcess run(play.string(), levelArgs(which));
            // Half of these kills wait for a save to begin, which a moment chosen at random seldom
            // meets: a save is over in a few milliseconds.
            bool hit = false;
            if (i % 4 == 0) {
                hit = run.killInSave(saveDirs, at);
                inSaves += hit ? 1 : 0;
            } else {
                hit = run.killAfter(at);
                ++atRandom;
                atRandomHits += hit ? 1 : 0;
            }
            killed += hit ? 1 : 0;
            SCOPED_TRACE("level " + std::to_string(kChapter[which].level) + " killed after " +
                         std::to_string(at) + " s");
            const State now = readState(play);
            expectKept(before, now);
            if (!now.leftovers.empty()) {
                ++cutSaves;
                EXPECT_EQ(LauncherProcess(play.string(), shortStart()).wait(), 0);
                const State next = readState(play);
                EXPECT_TRUE(next.leftovers.empty()) << "left after the next start: " << next.leftovers[0];
                expectKept(now, next);
            }
        } else {
            // A first start, from nothing or from what an earlier cut-off start left.
            if (random() % 2 == 0) {
                fs::remove_all(first);
            }
            const State before = readState(first);
            const double at = std::uniform_real_distribution<double>(0, firstStart * 2 / 3)(random);
            const bool hit = LauncherProcess(first.string(), shortStart()).killAfter(at);
            killed += hit ? 1 : 0;
            ++atRandom;
            atRandomHits += hit ? 1 : 0;
            const State now = readState(first);
            SCOPED_TRACE("first start killed after " + std::to_string(at) + " s");
            EXPECT_TRUE(!now.progressThere || slurp(first / kProgress) == shippedProgress);
            EXPECT_TRUE(!now.treasureThere || slurp(first / kTreasure) == shippedTreasure);
            EXPECT_TRUE(!before.progressThere || now.progressThere);
            EXPECT_TRUE(!before.treasureThere || now.treasureThere);
        }
    }
    std::printf(
        "%d of 200 kills came while the game ran, %d of them as a save began; %d left a save's "
        "temporary file\n",
        killed, inSaves, cutSaves);
    // A moment drawn within an uninterrupted run's length should often find the game still running;
    // how often depends on how busy the machine was while the runs were measured, so this only
    // guards against kills that never land at all.
    EXPECT_GT(atRandomHits, atRandom / 4);
    EXPECT_GT(inSaves, 0) << "no kill met a save";

    // The next start completes a cut-off install.
    EXPECT_EQ(LauncherProcess(first.string(), shortStart()).wait(), 0);
    EXPECT_EQ(slurp(first / kProgress), shippedProgress);
    EXPECT_EQ(slurp(first / kTreasure), shippedTreasure);
    EXPECT_TRUE(readState(first).leftovers.empty());
}
