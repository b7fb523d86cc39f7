// The simulator's probes, which the level solver makes by the hundred thousand, against whole runs of
// the command-line tool's kind: a level entered once and reset between plans must answer every plan
// as a freshly loaded level does, and a run found going round a loop must be one that never ends.

#include "Simulator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Plan = std::vector<SimOptions::Placement>;

class Probes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sim_ = new Simulator();
        std::string error;
        SimOptions o = options(1);
        ASSERT_TRUE(sim_->setUp(o, error)) << error;
    }
    static void TearDownTestSuite() {
        delete sim_;
        sim_ = nullptr;
    }
    static SimOptions options(int level) {
        SimOptions o;
        o.level = level;
        o.resources = {std::string(QUELVARO_FIXTURES) + "/levels/solver"};
        o.maxSteps = 4000;
        return o;
    }
    // Random plans within the level's counters on its free cells, the empty plan first.
    static std::vector<Plan> randomPlans(const Simulator::LevelFacts& facts, int count, unsigned seed) {
        std::vector<int> free;
        for (int bit = 0; bit < 130; ++bit) {
            if (facts.freeCells.test(static_cast<std::size_t>(bit))) {
                free.push_back(bit);
            }
        }
        std::mt19937 random(seed);
        std::vector<Plan> plans = {{}};
        while (static_cast<int>(plans.size()) < count) {
            std::shuffle(free.begin(), free.end(), random);
            const int gold = std::uniform_int_distribution<int>(0, facts.gold)(random);
            const int columns = std::uniform_int_distribution<int>(0, facts.columns)(random);
            Plan plan;
            for (int i = 0; i < gold + columns && i < static_cast<int>(free.size()); ++i) {
                plan.push_back({i < gold ? ITEM_GOLD : ITEM_COLUMN, free[static_cast<std::size_t>(i)] / 10,
                                free[static_cast<std::size_t>(i)] % 10});
            }
            plans.push_back(plan);
        }
        return plans;
    }
    static Simulator* sim_;
};

Simulator* Probes::sim_ = nullptr;

std::string describe(const Plan& plan) {
    std::string out;
    for (const SimOptions::Placement& p : plan) {
        out +=
            (p.kind == ITEM_GOLD ? " gold " : " column ") + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return out.empty() ? " nothing" : out;
}

}  // namespace

TEST_F(Probes, AnswerEveryPlanAsAFreshlyLoadedLevelDoes) {
    for (int level = 1; level <= 5; ++level) {
        const SimOptions o = options(level);
        const Simulator::LevelFacts facts = sim_->enterLevel(level, o);
        ASSERT_TRUE(facts.waiting) << "level " << level;
        const std::vector<Plan> plans = randomPlans(facts, 60, static_cast<unsigned>(level));
        std::vector<Simulator::Probe> probes;
        for (const Plan& plan : plans) {
            probes.push_back(sim_->probe(plan, o));
        }
        // A second time round, after all the others: nothing of a run stays behind in the level.
        for (std::size_t i = 0; i < plans.size(); i += 7) {
            const Simulator::Probe again = sim_->probe(plans[i], o);
            EXPECT_EQ(again.outcome, probes[i].outcome) << "level " << level << describe(plans[i]);
            EXPECT_EQ(again.steps, probes[i].steps) << "level " << level << describe(plans[i]);
            EXPECT_EQ(again.goldCells, probes[i].goldCells) << "level " << level << describe(plans[i]);
            EXPECT_EQ(again.columnCells, probes[i].columnCells) << "level " << level << describe(plans[i]);
        }
        int outcomes[6] = {};
        for (std::size_t i = 0; i < plans.size(); ++i) {
            SimOptions fresh = o;
            fresh.placements = plans[i];
            const Simulator::Result r = sim_->runLevel(fresh, nullptr);
            const Simulator::Probe& p = probes[i];
            SCOPED_TRACE("level " + std::to_string(level) + describe(plans[i]) + ": " + r.json());
            ++outcomes[r.outcome];
            for (const Simulator::Placed& placed : r.placed) {
                EXPECT_TRUE(placed.ok);
            }
            EXPECT_EQ(p.outcome, r.outcome);
            EXPECT_EQ(p.goldLeft, r.goldLeft);
            if (r.outcome != Simulator::kTimeout) {
                EXPECT_EQ(p.steps, r.steps);
                EXPECT_EQ(p.treasure, r.treasure);
                EXPECT_EQ(p.doorX, r.doorX);
                EXPECT_EQ(p.doorY, r.doorY);
            }
            // Whoever walks leaves cells, and looks for gold as he chooses.
            EXPECT_TRUE(p.columnCells.any() && p.goldCells.any());
        }
        // The plans are worth comparing only if they come to different ends.
        int kinds = 0;
        for (int n : outcomes) {
            kinds += n > 0 ? 1 : 0;
        }
        EXPECT_GE(kinds, 2) << "level " << level;
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
