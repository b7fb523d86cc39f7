// The levels that ship: they convert cleanly, and they keep the promises the game and its tutorial
// make about them.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelConverter.h"
#include "levelsource/LevelSourceParser.h"
#include "levelsource/WorldChecker.h"

namespace {

namespace fs = std::filesystem;
using levels::LevelObject;
using levels::LevelSource;
using levels::ObjectKind;

class ShippedLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(converter_.load(LEVEL_SOURCES)) << converter_.problems()[0].text();
        scratch_ = fs::path(QUELVARO_BINARY_DIR) / "levels_test_scratch" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(scratch_);
        std::string error;
        ASSERT_EQ(converter_.write(scratch_, error), levels::LevelConverter::kOk) << error;
        ASSERT_TRUE(levelsXml_.load_file((scratch_ / "Levels/Levels.xml").c_str()));
        ASSERT_TRUE(progressXml_.load_file((scratch_ / "Levels/LevelsOptions.xml").c_str()));
    }
    void TearDown() override { fs::remove_all(scratch_); }

    const LevelSource& level(int number) const {
        return converter_.levels().at(static_cast<size_t>(number - 1));
    }

    // The object on a cell named as the game names it, or null.
    static const LevelObject* objectAt(const LevelSource& level, int x, int y) {
        for (const LevelObject& o : level.objects) {
            if (o.column == x && o.row == 9 - y) {
                return &o;
            }
        }
        return nullptr;
    }

    levels::LevelConverter converter_;
    fs::path scratch_;
    pugi::xml_document levelsXml_;
    pugi::xml_document progressXml_;
};

}  // namespace

TEST_F(ShippedLevels, ConvertIntoLevelsOf130TilesWithTheirOwnIndex) {
    std::set<int> indices;
    int count = 0;
    for (pugi::xml_node l = levelsXml_.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        SCOPED_TRACE("level " + std::to_string(count + 1));
        int tiles = 0;
        for (pugi::xml_node t = l.child("tile"); t; t = t.next_sibling("tile")) {
            const int id = t.attribute("id").as_int(-1);
            EXPECT_TRUE(id == 0 || id == 1);
            ++tiles;
        }
        EXPECT_EQ(tiles, 130);
        EXPECT_EQ(l.attribute("ee").as_int(-1), count);
        indices.insert(l.attribute("ee").as_int(-1));
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(converter_.levels().size()));
    EXPECT_GE(count, 14) << "chapters 1 and 2";
    EXPECT_EQ(static_cast<int>(indices.size()), count);
}

TEST_F(ShippedLevels, ProgressFileListsSixtyOneLevelsAndTheRatePrompt) {
    const pugi::xml_node root = progressXml_.child("Levels");
    int n = 0;
    for (pugi::xml_node l = root.child("Level"); l; l = l.next_sibling("Level")) {
        ++n;
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_STREQ(l.attribute("open").value(), n == 1 ? "1" : "0");
        EXPECT_STREQ(l.attribute("scores").value(), "0");
        // The lessons of levels 1 to 3 are unscored; every other level, written or not, is scored.
        EXPECT_STREQ(l.attribute("scoreLevel").value(), n <= 3 ? "No" : "Yes");
    }
    EXPECT_EQ(n, 61);
    ASSERT_TRUE(root.child("Rate"));
    EXPECT_STREQ(root.child("Rate").attribute("open").value(), "0");
}

TEST_F(ShippedLevels, NameTheirChaptersAndBranchBeforeEachGoal) {
    // The converter has checked the world; these are the promises of the world plan it cannot know.
    EXPECT_EQ(level(1).xLevel, 0);
    EXPECT_EQ(level(1).yLevel, 0);
    for (size_t i = 0; i < converter_.levels().size(); ++i) {
        EXPECT_NE(converter_.levels()[i].chapter, 0) << converter_.levels()[i].file << " names its chapter";
    }
    // Chapter 1 is levels 1 to 6, chapter 2 levels 7 to 14.
    const std::vector<int> chapters = levels::WorldChecker::chapters(converter_.levels());
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(chapters[static_cast<size_t>(n - 1)], n <= 6 ? 1 : 2) << "level " << n;
    }
    // The level before each goal leads both into it and on: level 5 into level 6 and up into level 7.
    std::set<int> into;
    for (const LevelObject& o : level(5).objects) {
        if (o.kind == ObjectKind::Door) {
            const levels::Direction d = o.direction;
            const int dx = d == levels::Direction::Right ? 1 : d == levels::Direction::Left ? -1 : 0;
            const int dy = d == levels::Direction::Up ? 1 : d == levels::Direction::Down ? -1 : 0;
            into.insert(levels::WorldChecker::levelAt(converter_.levels(), level(5).xLevel + dx,
                                                      level(5).yLevel + dy) +
                        1);
        }
    }
    EXPECT_EQ(into, (std::set<int>{6, 7}));
}

TEST_F(ShippedLevels, EachChapterEndsInAGoalHoldingAShippedTreasure) {
    pugi::xml_document treasures;
    ASSERT_TRUE(treasures.load_file(TREASURE_FILE));
    // The converter's treasure names are the shipped file's, id for id.
    const auto& names = levels::LevelSourceParser::treasureNames();
    int n = 0;
    for (pugi::xml_node t = treasures.child("Treasures").child("treasure"); t;
         t = t.next_sibling("treasure")) {
        ASSERT_LT(n, static_cast<int>(names.size()));
        EXPECT_EQ(t.attribute("id").as_int(-1), n);
        EXPECT_EQ(t.attribute("name").value(), names[static_cast<size_t>(n)]);
        EXPECT_STRNE(t.attribute("open").value(), "1");
        ++n;
    }
    EXPECT_EQ(n, 8);

    // The cup in level 6, the chest in level 14: a goal level has no door, the journey ends there.
    for (auto [number, treasure] : {std::pair{6, 0}, std::pair{14, 1}}) {
        int goals = 0;
        int doors = 0;
        for (const LevelObject& o : level(number).objects) {
            goals += o.kind == ObjectKind::Goal;
            doors += o.kind == ObjectKind::Door;
            if (o.kind == ObjectKind::Goal) {
                EXPECT_EQ(o.group, treasure) << "level " << number;
            }
        }
        EXPECT_EQ(goals, 1) << "level " << number;
        EXPECT_EQ(doors, 0) << "level " << number;
    }
}

TEST_F(ShippedLevels, KeepTheCountsTheLessonsNeed) {
    struct Counts {
        int gold, columns;
        bool scored;
    };
    // Level 5's column turns the pirate to its second door, on to chapter 2; level 6's keeps him from
    // going home after the saber.
    const Counts expected[] = {{0, 0, false}, {1, 0, false}, {0, 1, false},
                               {1, 0, true},  {1, 1, true},  {1, 1, true}};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(level(n).numChest, expected[n - 1].gold);
        EXPECT_EQ(level(n).numColumn, expected[n - 1].columns);
        EXPECT_EQ(level(n).scored, expected[n - 1].scored);
    }
    // The tutorial marks these cells for the gold of level 2 and the column of level 3: they must be
    // free sand.
    for (auto [n, x, y] : {std::tuple{2, 7, 6}, std::tuple{3, 5, 4}}) {
        EXPECT_FALSE(level(n).closed[static_cast<size_t>(9 - y)][static_cast<size_t>(x)]);
        EXPECT_EQ(objectAt(level(n), x, y), nullptr);
    }
    // Levels 5 and 6 bring in an enemy pirate; level 5 the closed door that needs its key.
    for (int n : {5, 6}) {
        int enemies = 0;
        for (const LevelObject& o : level(n).objects) {
            enemies += o.kind == ObjectKind::Enemy;
        }
        EXPECT_EQ(enemies, 1) << "level " << n;
    }
}
