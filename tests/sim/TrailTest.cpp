// The last run's trail against quelvaro-sim's trace of the same run: the trail is what the trace says
// each walker did, cell by cell, and it lasts exactly until the next GO or placement.
#include "SimOptions.h"
#include "Simulator.h"
#include "engine/Director.h"
#include "game/GameManager.h"
#include "game/RunTrail.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Path = std::vector<std::pair<int, int>>;

// Each walker's cells (the player, then the enemies) as the tool's trace reports them, step by step,
// without repeats in a row, and the outcome of the run.
struct Traced {
    std::vector<Path> paths;
    std::string outcome;
};

Traced traceOf(const std::string& args) {
    const auto out =
        std::filesystem::temp_directory_path() / ("quelvaro-trailtest-" + std::to_string(::getpid()));
    const int raw =
        std::system((std::string(QUELVARO_SIM) + " " + args + " --trace >" + out.string()).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << args;
    std::ifstream in(out);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    std::filesystem::remove(out);
    Traced t;
    if (lines.empty()) {
        return t;
    }
    t.outcome = lines.back().at("outcome").get<std::string>();
    lines.pop_back();
    auto note = [](Path& path, const nlohmann::json& walker) {
        const std::pair<int, int> cell{walker.at("cell")[0].get<int>(), walker.at("cell")[1].get<int>()};
        if (path.empty() || path.back() != cell) {
            path.push_back(cell);
        }
    };
    for (const nlohmann::json& step : lines) {
        const nlohmann::json& enemies = step.at("enemies");
        t.paths.resize(1 + enemies.size());
        note(t.paths[0], step.at("player"));
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            note(t.paths[i + 1], enemies[i]);
        }
    }
    return t;
}

std::vector<Path> trailPaths() {
    std::vector<Path> out;
    for (const std::vector<PointInt>& cells : GameManager::getInstance()->trail->paths()) {
        Path p;
        for (const PointInt& c : cells) {
            p.emplace_back(c.x, c.y);
        }
        out.push_back(p);
    }
    return out;
}

class Trail : public ::testing::Test {
  protected:
    // One game world for the whole program, as the tool has; it goes before the program's statics,
    // which it uses.
    static Simulator& sim() { return *world; }
    static void SetUpTestSuite() {
        world = std::make_unique<Simulator>();
        SimOptions o;
        std::string error;
        ASSERT_TRUE(SimOptions::parse({"--level", "1"}, o, error)) << error;
        ASSERT_TRUE(sim().setUp(o, error)) << error;
    }
    static void TearDownTestSuite() { world.reset(); }
    static std::unique_ptr<Simulator> world;
    // Plays the level in this process as the tool does, up to the run's outcome.
    static Simulator::Result play(const std::string& args) {
        std::vector<std::string> words;
        std::istringstream in(args);
        for (std::string w; in >> w;) {
            words.push_back(w);
        }
        SimOptions o;
        std::string error;
        EXPECT_TRUE(SimOptions::parse(words, o, error)) << error;
        sim().useLevel(o.level);
        return sim().runLevel(o, nullptr);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop();
        }
    }
};

std::unique_ptr<Simulator> Trail::world;

}  // namespace

TEST_F(Trail, AfterADeathItShowsEachWalkersCellsOfThatRunAndACross) {
    // Level 33: an enemy pirate catches the player.
    const Traced traced = traceOf("--level 33");
    ASSERT_EQ(traced.outcome, "death");
    ASSERT_EQ(traced.paths.size(), 2u);
    const Simulator::Result r = play("--level 33");
    ASSERT_EQ(r.outcome, Simulator::kDeath);
    RunTrail* trail = GameManager::getInstance()->trail;
    // Not during the death pause: in the wait phase after it.
    EXPECT_FALSE(trail->isShown());
    frames(70);
    ASSERT_TRUE(GameManager::getInstance()->stateGoldAndColumnWait);
    EXPECT_TRUE(trail->isShown());
    EXPECT_TRUE(trail->playerDied());
    EXPECT_EQ(trailPaths(), traced.paths);
    EXPECT_GT(traced.paths[0].size(), 10u);
}

TEST_F(Trail, AfterAResetByGoItShowsTheRunSoFarUntilTheNextPlacementOrGo) {
    // Level 9 with nothing placed goes round a loop for ever; GO stops it after 300 steps.
    const Traced traced = traceOf("--level 9 --max-steps 300");
    ASSERT_EQ(traced.outcome, "timeout");
    const Simulator::Result r = play("--level 9 --max-steps 300");
    ASSERT_EQ(r.outcome, Simulator::kTimeout);
    GameManager* game = GameManager::getInstance();
    RunTrail* trail = game->trail;
    EXPECT_FALSE(trail->isShown());
    game->goDown();
    ASSERT_TRUE(game->stateGoldAndColumnWait);
    EXPECT_TRUE(trail->isShown());
    EXPECT_FALSE(trail->playerDied());
    EXPECT_EQ(trailPaths(), traced.paths);

    // Frames of waiting and a change of tool leave it; a gold placed on a cell he walked takes it
    // away, and a GO after that starts a new run, which the next reset shows.
    frames(30);
    MapSensor* sensor = MapSensor::getInstance();
    sensor->setActiveItem(ITEM_COLUMN);
    frames(1);
    EXPECT_TRUE(trail->isShown());
    const int gold = GuiAll::getInstance()->getNumGold();
    ASSERT_GT(gold, 0);
    sensor->setActiveItem(ITEM_GOLD);
    const auto [x, y] = traced.paths[0][traced.paths[0].size() / 2];
    sensor->itemAdd->addItem(engine::Vec2(static_cast<float>(x * Map::CELL_W + Map::CELL_W / 2),
                                          static_cast<float>(y * Map::CELL_H + Map::CELL_H / 2)));
    ASSERT_EQ(GuiAll::getInstance()->getNumGold(), gold - 1) << "no gold placed on " << x << "," << y;
    frames(1);
    EXPECT_FALSE(trail->isShown());
    EXPECT_FALSE(trail->hasPaths());

    game->goDown();
    frames(40);
    EXPECT_FALSE(trail->isShown());
    game->goDown();
    EXPECT_TRUE(trail->isShown());
    // The new run's 40 steps, not the old run's 300.
    ASSERT_TRUE(trail->hasPaths());
    EXPECT_GT(trail->paths()[0].size(), 1u);
    EXPECT_LT(trail->paths()[0].size(), traced.paths[0].size());
}
