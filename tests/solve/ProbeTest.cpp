// The simulator's probes, which the level solver makes by the hundred thousand, against whole runs of
// the command-line tool's kind: a level entered once and reset between plans must answer every plan
// as a freshly loaded level does, and a run found going round a loop must be one that never ends.

#include "Simulator.h"
#include "graphics/TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    for (int level = 1; level <= 8; ++level) {
        const SimOptions o = options(level);
        const Simulator::LevelFacts facts = sim_->enterLevel(level, o);
        ASSERT_TRUE(facts.waiting) << "level " << level;
        // Level 8's walk in takes a key: its runs load it afresh; the others start from the walk in.
        EXPECT_EQ(sim_->probesReload(), level == 8) << "level " << level;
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
            EXPECT_EQ(again.felt, probes[i].felt) << "level " << level << describe(plans[i]);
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
            // Each felt unit has its place in the order.
            std::vector<int> order;
            for (std::uint16_t n : p.felt) {
                if (n != 0) {
                    order.push_back(n);
                }
            }
            std::sort(order.begin(), order.end());
            for (std::size_t k = 0; k < order.size(); ++k) {
                EXPECT_EQ(order[k], static_cast<int>(k) + 1);
            }
        }
        // The plans are worth comparing only if they come to different ends.
        int kinds = 0;
        for (int n : outcomes) {
            kinds += n > 0 ? 1 : 0;
        }
        EXPECT_GE(kinds, 2) << "level " << level;
    }
}

// What the solver's pruning stands on: a unit the run never felt, added, changes nothing of the run.
TEST_F(Probes, AUnitTheRunNeverFeltChangesNothing) {
    int tried = 0;
    for (int level = 1; level <= 8; ++level) {
        const SimOptions o = options(level);
        const Simulator::LevelFacts facts = sim_->enterLevel(level, o);
        ASSERT_TRUE(facts.waiting);
        std::mt19937 random(static_cast<unsigned>(level) + 100u);
        for (const Plan& plan : randomPlans(facts, 40, static_cast<unsigned>(level) + 50u)) {
            const Simulator::Probe before = sim_->probe(plan, o);
            int gold = 0;
            for (const SimOptions::Placement& p : plan) {
                gold += p.kind == ITEM_GOLD ? 1 : 0;
            }
            const int columns = static_cast<int>(plan.size()) - gold;
            std::vector<SimOptions::Placement> unfelt;
            for (int unit = 0; unit < Simulator::kUnits; ++unit) {
                const int cell = unit / 2;
                const bool column = unit % 2 == 1;
                bool taken = false;
                for (const SimOptions::Placement& p : plan) {
                    taken = taken || p.x * 10 + p.y == cell;
                }
                if (!taken && facts.freeCells.test(static_cast<std::size_t>(cell)) &&
                    before.felt[static_cast<std::size_t>(unit)] == 0 &&
                    (column ? columns < facts.columns : gold < facts.gold)) {
                    unfelt.push_back({column ? ITEM_COLUMN : ITEM_GOLD, cell / 10, cell % 10});
                }
            }
            std::shuffle(unfelt.begin(), unfelt.end(), random);
            // With nothing placed, every unit; else a few.
            for (std::size_t k = 0; k < unfelt.size() && (plan.empty() || k < 3); ++k) {
                Plan more = plan;
                more.push_back(unfelt[k]);
                const Simulator::Probe after = sim_->probe(more, o);
                SCOPED_TRACE("level " + std::to_string(level) + describe(plan) + " and" +
                             describe({unfelt[k]}));
                EXPECT_EQ(after.outcome, before.outcome);
                // A loop is found where the world comes back to a state, which an extra item delays.
                if (before.outcome != Simulator::kTimeout) {
                    EXPECT_EQ(after.steps, before.steps);
                }
                EXPECT_EQ(after.doorX, before.doorX);
                EXPECT_EQ(after.treasure, before.treasure);
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 300);
}

// And the other way round: a unit of the plan its own run never felt can be taken away.
TEST_F(Probes, AUnitOfThePlanItsRunNeverFeltCanGo) {
    int tried = 0;
    for (int level = 1; level <= 8; ++level) {
        const SimOptions o = options(level);
        const Simulator::LevelFacts facts = sim_->enterLevel(level, o);
        ASSERT_TRUE(facts.waiting);
        for (const Plan& plan : randomPlans(facts, 80, static_cast<unsigned>(level) + 200u)) {
            const Simulator::Probe with = sim_->probe(plan, o);
            for (std::size_t k = 0; k < plan.size(); ++k) {
                const SimOptions::Placement& u = plan[k];
                if (with.felt[static_cast<std::size_t>(
                        Simulator::unitCode(u.x, u.y, u.kind == ITEM_COLUMN))] != 0) {
                    continue;
                }
                Plan fewer = plan;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
                const Simulator::Probe without = sim_->probe(fewer, o);
                SCOPED_TRACE("level " + std::to_string(level) + describe(plan) + " without" + describe({u}));
                EXPECT_EQ(without.outcome, with.outcome);
                if (with.outcome != Simulator::kTimeout) {
                    EXPECT_EQ(without.steps, with.steps);
                }
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 100);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The solver's workers are these game worlds by the dozen. None of the rules looks at a picture, so
// none is made: each world stays a few tens of megabytes in one thread, where a renderer made it
// hundreds in a thread per processor, in a graphics driver that crashes when an allocation fails.
TEST_F(Probes, MakeNoPicture) {
    EXPECT_EQ(TextureManager::getInstance()->texture, nullptr);
}
