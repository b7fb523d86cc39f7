// Twenty thousand frames of random input through the real launcher: taps, drags, two-finger pinches,
// the mouse wheel and the Back key, anywhere on the window and a little beyond it, from the loading
// picture through the menus, the level map, the treasure screen, the levels and the rating prompt
// (half of the taps land on buttons, so that chance takes it everywhere).
// Whenever the game ends itself (Back on the main menu, the prompt answered) it is started again on
// the same files until the frames are used up. Every run ends normally and says nothing (under the
// sanitizers: no report), and the files parse afterwards.
#include "LauncherProcess.h"
#include "LoopbackHttpServer.h"
#include "NodeTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using testsupport::NodeTree;

namespace {

constexpr long kFrames = 20000;
// A node-tree dump this often tells how far a run got and which scenes it saw.
constexpr long kMark = 250;

class Monkey {
  public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    // A script of `frames` frames of input, with a tree dump at every mark (named by its frame).
    std::string script(long frames, const fs::path& marks) {
        std::ostringstream s;
        busyUntil_ = 0;
        for (long f = 1; f <= frames; ++f) {
            if (f % kMark == 0 || f == frames) {
                s << f << " tree " << (marks / (std::to_string(f) + ".json")).string() << "\n";
            }
            if (f == frames) {
                s << f << " quit\n";
                break;
            }
            if (f < busyUntil_) {
                continue;
            }
            const double r = chance();
            if (r < 0.04) {
                const auto [x, y] = chance() < 0.5 ? button() : point();
                s << f << " tap " << x << " " << y << "\n";
                busyUntil_ = f + 2;
            } else if (r < 0.05) {
                busyUntil_ = f + gesture(s, f, {0});
            } else if (r < 0.055) {
                busyUntil_ = f + gesture(s, f, {1, 2});
            } else if (r < 0.057) {
                const auto [x, y] = point();
                s << f << " wheel " << std::uniform_int_distribution<int>(-3, 3)(random_) << " " << x << " "
                  << y << "\n";
            } else if (r < 0.0585) {
                s << f << " back\n";
            }
        }
        return s.str();
    }

  private:
    double chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    // Mostly on the window, sometimes a little off it.
    std::pair<int, int> point() {
        return {std::uniform_int_distribution<int>(-40, 520)(random_),
                std::uniform_int_distribution<int>(-40, 360)(random_)};
    }
    // Half of the taps go where the 480 x 320 class has its buttons (PLAY, treasures, sound, the
    // level map's Menu, the HUD column, the rating prompt's answers), so that random input still gets
    // into every scene.
    std::pair<int, int> button() {
        static const std::pair<int, int> kButtons[] = {{240, 212}, {170, 280}, {310, 280}, {40, 300},
                                                       {447, 35},  {447, 100}, {447, 161}, {447, 233},
                                                       {447, 293}, {176, 190}, {304, 190}};
        const auto [x, y] =
            kButtons[std::uniform_int_distribution<std::size_t>(0, std::size(kButtons) - 1)(random_)];
        return {x + std::uniform_int_distribution<int>(-8, 8)(random_),
                y + std::uniform_int_distribution<int>(-8, 8)(random_)};
    }
    // Fingers down together, wandering for a few frames, then lifted; the frames it takes.
    long gesture(std::ostringstream& s, long f, std::initializer_list<int> fingers) {
        const long length = std::uniform_int_distribution<long>(2, 24)(random_);
        for (const int id : fingers) {
            auto [x, y] = point();
            s << f << " down " << id << " " << x << " " << y << "\n";
            for (long step = 1; step < length; ++step) {
                x += std::uniform_int_distribution<int>(-30, 30)(random_);
                y += std::uniform_int_distribution<int>(-30, 30)(random_);
                s << f + step << " move " << id << " " << x << " " << y << "\n";
            }
            s << f + length << " up " << id << " " << x << " " << y << "\n";
        }
        return length + 1;
    }

    std::mt19937 random_;
    long busyUntil_ = 0;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Monkey, TwentyThousandFramesOfRandomInputThroughEveryScene) {
    const unsigned seed =
        std::getenv("QUELVARO_MONKEY_SEED") != nullptr
            ? static_cast<unsigned>(std::strtoul(std::getenv("QUELVARO_MONKEY_SEED"), nullptr, 10))
            : std::random_device()();
    SCOPED_TRACE("QUELVARO_MONKEY_SEED=" + std::to_string(seed));
    const fs::path root = fs::temp_directory_path() / ("quelvaro-monkey-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Cleanup {
        fs::path dir;
        // QUELVARO_KEEP_SCRATCH keeps the scripts and tree dumps to look at.
        ~Cleanup() {
            std::error_code ec;
            if (std::getenv("QUELVARO_KEEP_SCRATCH") == nullptr) {
                fs::remove_all(dir, ec);
            }
        }
    } cleanup{root};
    const fs::path writable = root / "data";
    LoopbackHttpServer server;  // online, so that leaving the menu asks for a rating

    Monkey monkey(seed);
    std::set<std::string> seen;
    long done = 0;
    int runs = 0;
    while (done < kFrames && runs < 150) {
        ++runs;
        const fs::path marks = root / ("run" + std::to_string(runs));
        fs::create_directories(marks);
        const fs::path scriptFile = marks / "script.txt";
        std::ofstream(scriptFile) << monkey.script(kFrames - done, marks);
        const fs::path err = marks / "stderr.txt";
        LauncherProcess run(writable.string(),
                            {"--connection-url", server.url("/ok"), "--script", scriptFile.string()},
                            err.string());
        ASSERT_EQ(run.wait(), 0) << "run " << runs << ":\n" << slurp(err);
        EXPECT_EQ(slurp(err), "") << "run " << runs;
        long reached = 0;
        for (const auto& entry : fs::directory_iterator(marks)) {
            if (entry.path().extension() == ".json") {
                reached = std::max(reached, std::stol(entry.path().stem().string()));
                const NodeTree tree = NodeTree::load(entry.path());
                for (const char* scene : {"LoadScene", "MainMenuPirate", "GameManager", "LevelSelectLayer",
                                          "TreasureSpr", "RateSpr_1"}) {
                    if (tree.has("class", scene)) {
                        seen.insert(scene);
                    }
                }
            }
        }
        // A run that the game ended itself counts up to its last mark.
        done += std::max(reached, 1L);
    }
    std::string scenes;
    for (const std::string& s : seen) {
        scenes += " " + s;
    }
    std::printf("%ld frames in %d runs; seen:%s\n", done, runs, scenes.c_str());
    EXPECT_GE(done, kFrames);
    for (const char* scene : {"MainMenuPirate", "GameManager", "LevelSelectLayer", "TreasureSpr"}) {
        EXPECT_EQ(seen.count(scene), 1u) << scene << " never reached; seen:" << scenes;
    }

    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((writable / "Quelvaro/Levels/LevelsOptions.xml").c_str()));
    EXPECT_TRUE(doc.load_file((writable / "Quelvaro/setup/treasure.xml").c_str()));
}
