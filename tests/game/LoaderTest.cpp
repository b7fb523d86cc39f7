#include "GameFixture.h"
#include "LevelLoader_p/LevelLoader.h"
#include "base/Global.h"
#include "base/GroupMarks.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "entities/Arrow.h"
#include "entities/EntityPirate.h"
#include "game/GameManager.h"
#include "graphics/AnimSprite.h"
#include "world/AnimItem.h"
#include "world/BaseCell.h"
#include "world/BaseItem.h"
#include "world/GateButton.h"
#include "world/GateItem.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/MapBuilder.h"
#include "world/TileManager.h"
#include "world/TotemButton.h"
#include "world/TotemItem.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using gametest::GameTest;

namespace {
class Loader : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useLevels("loader");
    }
};
}  // namespace

TEST_F(Loader, ReadsNumbersAndCoordinatesOfTheLevelFile) {
    MapBuilder builder;
    int x = 0;
    int y = 0;
    EXPECT_EQ(LevelLoader(&builder).load(1, x, y), 1);
    EXPECT_EQ(PointInt(x, y), PointInt(3, 4));
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 3) << "unscored: no bonus";
    EXPECT_FALSE(GameManager::getInstance()->isScoredLevel);
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 2);
    ASSERT_NE(map->getBaseItem(1, 9), nullptr) << "other at 47.9, 0: column 1, file row 0, game row 9";
    EXPECT_EQ(map->getBaseItem(1, 9)->type, ITEM_KEY);
    ASSERT_EQ(map->enemyPirates.size(), 1u);
    EXPECT_EQ(PointInt(map->enemyPirates[0]->cellX, map->enemyPirates[0]->cellY), PointInt(2, 0));
    // static_cast checks no type, so the fixture has to keep gates in these two cells; the asserts
    // below only catch an empty one.
    auto* lowered = static_cast<GateItem*>(map->getBaseItem(5, 4));
    auto* raised = static_cast<GateItem*>(map->getBaseItem(6, 4));
    ASSERT_NE(lowered, nullptr);
    ASSERT_NE(raised, nullptr);
    EXPECT_FALSE(lowered->isUp) << "only up=\"1\" raises a gate";
    EXPECT_TRUE(raised->isUp);
    EXPECT_EQ(map->getBaseItem(2, 7), nullptr) << "unknown names create nothing";
    // Items in the loader's order: other, gates, totems.
    ASSERT_EQ(map->items.size(), 4u);
    EXPECT_EQ(map->items[3]->type, ITEM_TOTEM);
    EXPECT_EQ(TileManager::getInstance()->getArrows().size(), 1u);
    // The grid is 13 columns by 10 rows, so 130 tiles fill it, the last one at column 12, row 0.
    EXPECT_EQ(TileManager::getInstance()->getLoadCount(), 130) << "tiles past the 130th are not sent";
    EXPECT_TRUE(map->getCell(12, 0)->isGo(nullptr))
        << "the 130th tile is open; the 10 extra closed ones are ignored";
}

TEST_F(Loader, AShortTileListLeavesTheRestOfTheGridClosed) {
    MapBuilder builder;
    int x = 0;
    int y = 0;
    LevelLoader(&builder).load(2, x, y);
    // The list starts at column 0, row 9. Cells it does not reach have to read as closed, or
    // pirates could walk where the level defines nothing.
    EXPECT_TRUE(map->getCell(0, 9)->isGo(nullptr));
    EXPECT_FALSE(map->getCell(0, 4)->isGo(nullptr));
    EXPECT_FALSE(map->getCell(12, 0)->isGo(nullptr));
    EXPECT_TRUE(map->isCloseCell(5, 5));
}

TEST_F(Loader, AScoredLevelGivesTwoMoreGold) {
    MapBuilder builder;
    int x = 0;
    int y = 0;
    LevelLoader(&builder).load(4, x, y);
    // The bonus of two is part of this count, which leaves three for the level itself.
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 5);
    EXPECT_TRUE(GameManager::getInstance()->isScoredLevel);
}

TEST_F(Loader, ALevelBeyondTheFileIsEmpty) {
    MapBuilder builder;
    // Starting from 7 shows that the loader really writes zeros for an absent level and does not
    // just leave the arguments alone.
    int x = 7;
    int y = 7;
    LevelLoader(&builder).load(40, x, y);
    EXPECT_EQ(PointInt(x, y), PointInt(0, 0));
    EXPECT_TRUE(map->items.empty());
    EXPECT_FALSE(map->getCell(3, 3)->isGo(nullptr));
}

TEST_F(Loader, TheSearchByWorldPositionAndItsQuirks) {
    MapBuilder builder;
    LevelLoader loader(&builder);
    int ee = -1;
    EXPECT_EQ(loader.find(9, 9, ee), 2);
    EXPECT_EQ(ee, 1);
    EXPECT_EQ(loader.find(3, 4, ee), 0) << "level 1 is never a candidate";
    // No level from the second on lies at (0, 0): the search ends on the empty place after the
    // last level, which reads as (0, 0) and as index 0.
    EXPECT_EQ(loader.find(0, 0, ee), 7);
    EXPECT_EQ(ee, 0);
    EXPECT_EQ(loader.load(0, 0), 7);
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 2) << "level 1 was loaded";
    map->deleteAll();
    EXPECT_EQ(loader.load(5, 5), 0);
    EXPECT_TRUE(map->items.empty()) << "nothing found, nothing loaded";

    // The level each search would fill: none where nothing is found, level 1 for the quirk of (0, 0).
    EXPECT_EQ(loader.levelAt(9, 9), 2);
    EXPECT_EQ(loader.levelAt(3, 4), 0);
    EXPECT_EQ(loader.levelAt(5, 5), 0);
    EXPECT_EQ(loader.levelAt(0, 0), 1);
}

TEST(WorldDoors, EachDoorOnTheBorderLeadsToTheLevelBeyondItsEdge) {
    // Level 1 at (0, 0), level 2 at (1, 0), level 3 at (1, 1). Doors in editor pixels, rows from the top.
    pugi::xml_document doc;
    doc.load_string(
        "<Levels>"
        "<Level xLevel='0' yLevel='0'><other x='400' y='144' str='Door_4'/><other x='16' y='16' str='Key_1'/>"
        "<other x='208' y='144' str='Door_4'/></Level>"
        "<Level xLevel='1' yLevel='0'><other x='400' y='16' str='Door_4'/><other x='16' y='144' "
        "str='Door_4'/>"
        "<other x='208' y='304' str='Door_4'/></Level>"
        "<Level xLevel='1' yLevel='1'/>"
        "</Levels>");
    const auto doors = LevelLoader::worldDoors(doc, 4);
    ASSERT_EQ(doors.size(), 4u);
    struct Expected {
        int x, y;
        tagEntityGoType side;
        int target;
    };
    const std::vector<std::vector<Expected>> expected = {
        // The right edge into level 2; a door inside the map leads off no known edge.
        {{12, 5, GO_RIGHT, 2}},
        // A corner: the edge with a level behind it (up into level 3); the left edge into level 1,
        // which the game never walks into; the bottom edge into nothing.
        {{12, 9, GO_UP, 3}, {0, 5, GO_LEFT, 0}, {6, 0, GO_DOWN, 0}},
        {},
        {},
    };
    for (std::size_t level = 0; level < expected.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_EQ(doors[level].size(), expected[level].size());
        for (std::size_t i = 0; i < doors[level].size(); ++i) {
            const LevelLoader::Door& d = doors[level][i];
            const Expected& e = expected[level][i];
            EXPECT_EQ(std::make_tuple(d.x, d.y, d.side, d.target),
                      std::make_tuple(e.x, e.y, e.side, e.target));
        }
    }
}

TEST_F(Loader, ATreasureIdThatNothingMatchesWinsQuietly) {
    GameManager* game = GameManager::getInstance();
    // The whole text is kept and compared after the win, so any write that changes the treasure
    // file would show.
    const std::string before = readFile(Global::_tresureXml);
    game->loadLevel(5);
    framesUntil([game] { return game->stateGoldAndColumnWait; });
    game->goDown();
    // The wait can also end at its frame limit, which is why the condition is checked once more
    // below.
    framesUntil([game] { return game->isScheduled(&GameManager::updateWin); });
    EXPECT_TRUE(game->isScheduled(&GameManager::updateWin));
    EXPECT_EQ(game->treasureName, "");
    EXPECT_EQ(readFile(Global::_tresureXml), before);
}

TEST_F(Loader, NumbersTooLargeForTheGameAreBoundedBeforeAnythingIsComputed) {
    // Level 6 holds coordinates of tens of millions and counts and world positions at the ends of
    // the int range; the arithmetic on them once overflowed.
    MapBuilder builder;
    LevelLoader loader(&builder);
    int x = 0;
    int y = 0;
    loader.load(6, x, y);
    EXPECT_EQ(PointInt(x, y), PointInt(100000, -100000));
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 99 + loader.getToChest(6));
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 0);
    // Only the saber stands on the grid; everything else is outside it and ignored or stranded.
    ASSERT_EQ(map->items.size(), 1u);
    EXPECT_EQ(map->items[0]->type, ITEM_SABER);
    for (const EntityPirate* pirate : map->enemyPirates) {
        EXPECT_FALSE(Map::isInGrid(pirate->cellX, pirate->cellY));
    }
    for (const engine::RefPtr<Arrow>& arrow : TileManager::getInstance()->getArrows()) {
        EXPECT_FALSE(Map::isInGrid(arrow->getCell().x, arrow->getCell().y));
    }

    int ee = 0;
    EXPECT_EQ(loader.find(100000, -100000, ee), 6);
    EXPECT_EQ(ee, INT_MAX - 1);
    map->deleteAll();
    EXPECT_EQ(loader.load(100000, -100000), 6) << "its index points past the file: an empty level";
    EXPECT_TRUE(map->items.empty());
    EXPECT_EQ(loader.levelAt(100000, -100000), 0) << "which no door leads into";
}

namespace {

// The colours of the six marks the art draws, 1 to 6: what a player pairs besides the shape.
constexpr std::array<std::array<int, 3>, 6> kGroupColours = {{{0xf0, 0x39, 0x2e},
                                                              {0x2d, 0x86, 0xf0},
                                                              {0x3c, 0xc0, 0x4a},
                                                              {0xb2, 0x5a, 0xe0},
                                                              {0xff, 0x9a, 0x1c},
                                                              {0x19, 0xb9, 0xb0}}};

// Lets unique_ptr free surfaces through SDL, including when a failed ASSERT leaves the test early.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Pixels of the frame on show, per group colour they are close to.
std::array<int, 6> groupPixels(const SDL_Surface* atlas, const AnimSprite* anim) {
    std::array<int, 6> counts{};
    const OneFrameInfo& frame = anim->getFrames().at(static_cast<std::size_t>(anim->getFrameNow()));
    // A turned picture lies across in the image.
    const int w = static_cast<int>(frame.rotated ? frame.rect.size.height : frame.rect.size.width);
    const int h = static_cast<int>(frame.rotated ? frame.rect.size.width : frame.rect.size.height);
    const int x0 = static_cast<int>(frame.rect.origin.x);
    const int y0 = static_cast<int>(frame.rect.origin.y);
    for (int y = y0; y < y0 + h && y < atlas->h; ++y) {
        for (int x = x0; x < x0 + w && x < atlas->w; ++x) {
            // Rows are stepped by pitch, in bytes, because a row can be padded beyond its width
            // times four.
            const auto* p = static_cast<const Uint8*>(atlas->pixels) + y * atlas->pitch + x * 4;
            // Pixels that are not almost opaque are left out, since blended edges have colours
            // that belong to no group.
            if (p[3] < 250) {
                continue;
            }
            for (std::size_t g = 0; g < kGroupColours.size(); ++g) {
                const auto& c = kGroupColours[g];
                // The three channel differences are summed. For group 1, (240, 57, 46), a pixel of
                // (245, 60, 50) is 5 + 3 + 4 = 12 away and counts. The closest two group colours,
                // 1 and 5, are 130 apart, so no pixel can count for two groups.
                if (std::abs(p[0] - c[0]) + std::abs(p[1] - c[1]) + std::abs(p[2] - c[2]) < 24) {
                    ++counts[g];
                }
            }
        }
    }
    return counts;
}

class GroupPictures : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useLevels("groups");
    }
};

}  // namespace

// Every gate, gate button, totem and totem button shows a picture drawn for its own group (the
// group's colour and shape), for each group the art draws: a frame block of the wrong length would
// hand a group its neighbour's mark, and a missing block would leave the item invisible.
TEST_F(GroupPictures, EachItemShowsItsOwnGroupsMark) {
    const std::string image = std::string(QUELVARO_ASSETS) + "/GrAll/GrAll.png";
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(image.c_str()));
    ASSERT_NE(loaded, nullptr) << image;
    std::unique_ptr<SDL_Surface, SurfaceFree> atlas(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(atlas, nullptr);
    SDL_LockSurface(atlas.get());

    int x = 0;
    int y = 0;
    MapBuilder builder;
    ASSERT_EQ(LevelLoader(&builder).load(1, x, y), 1);
    std::map<std::string, int> seen;
    for (BaseItem* item : map->items) {
        int group = 0;
        bool totemGroup = false;
        std::string kind;
        if (auto* gate = dynamic_cast<GateItem*>(item)) {
            group = gate->index;
            kind = gate->isUp ? "raised gate" : "lowered gate";
        } else if (auto* button = dynamic_cast<GateButton*>(item)) {
            group = button->index;
            kind = "gate button";
        } else if (auto* totem = dynamic_cast<TotemItem*>(item)) {
            group = totem->index;
            totemGroup = true;
            kind = "totem";
        } else if (auto* totemButton = dynamic_cast<TotemButton*>(item)) {
            group = totemButton->index;
            totemGroup = true;
            kind = "totem button";
        } else {
            continue;
        }
        SCOPED_TRACE(kind + " of group " + std::to_string(group));
        ++seen[kind];
        auto* anim = static_cast<AnimItem*>(item)->anim;
        ASSERT_NE(anim, nullptr);
        ASSERT_LT(static_cast<std::size_t>(anim->getFrameNow()), anim->getFrames().size()) << "no picture";
        // Totem groups show the marks in the reverse order of gate groups.
        const int mark = totemGroup ? GroupMarks::ofTotem(group) : GroupMarks::ofGate(group);
        const std::array<int, 6> counts = groupPixels(atlas.get(), anim);
        EXPECT_GE(counts[static_cast<std::size_t>(mark - 1)], 12);
        for (int other = 1; other <= 6; ++other) {
            if (other != mark) {
                EXPECT_LE(counts[static_cast<std::size_t>(other - 1)], 2) << "colour of mark " << other;
            }
        }
    }
    SDL_UnlockSurface(atlas.get());
    for (const char* kind : {"raised gate", "lowered gate", "gate button", "totem", "totem button"}) {
        EXPECT_EQ(seen[kind], 6) << kind;
    }
}

namespace {
// One level of open ground and, past what its 130 cells can hold, many times more of each kind of
// element than any level has: the loader once made every one of them, minutes of loading and
// gigabytes for a file of a few megabytes.
std::string crowdedLevel() {
    std::string level = "<Levels><Level numChest=\"1\" numColumn=\"1\" xLevel=\"0\" yLevel=\"0\" ee=\"0\">";
    for (int i = 0; i < 130; ++i) {
        level += "<tile id=\"0\"/>";
    }
    auto cell = [](int x, int y) {
        // Editor pixels of the centre of cell (x, y), y counted from the bottom.
        return "x=\"" + std::to_string(x * 32 + 16) + "\" y=\"" + std::to_string((9 - y) * 32 + 16) + "\"";
    };
    level += "<other " + cell(5, 5) + " str=\"Key_1\"/><other " + cell(0, 4) + " str=\"BeginCell\"/>";
    level += "<gate " + cell(5, 5) + " index=\"1\" up=\"1\"/>";
    for (int i = 0; i < 300; ++i) {
        level += "<decor x=\"" + std::to_string(i) + "\" y=\"100\" str=\"Decor_palm\"/>";
        level += "<Totem " + cell(3, 4) + " index=\"1\" indexGo=\"2\"/>";
        level += "<EnemyPirate " + cell(8, 1) + " index=\"4\"/>";
        // Every cell twice: first with a turn to the right, then to the left.
        level += "<ArrowCell " + cell(i % 130 / 10, i % 10) + " index=\"1\" str=\"" +
                 (i < 130 ? "ArrowCell" : "ArrowCellLeft") + "\"/>";
    }
    return level + "</Level></Levels>";
}
}  // namespace

TEST_F(Loader, ALevelHoldsNoMoreThanItsCellsCanStand) {
    std::filesystem::create_directories(dir + "crowd/Levels");
    writeFile(dir + "crowd/Levels/Levels.xml", crowdedLevel());
    engine::FileUtils::getInstance().setSearchPaths({dir + "crowd", QUELVARO_ASSETS});
    MapBuilder builder;
    int x = 0;
    int y = 0;
    LevelLoader(&builder).load(1, x, y);

    // Each cell holds one item, the first the file puts there.
    ASSERT_NE(map->getBaseItem(5, 5), nullptr);
    EXPECT_EQ(map->getBaseItem(5, 5)->type, ITEM_KEY) << "the gate on the key's cell is dropped";
    int totems = 0;
    for (const BaseItem* item : map->items) {
        totems += item->type == ITEM_TOTEM ? 1 : 0;
    }
    EXPECT_EQ(totems, 1);
    EXPECT_EQ(map->items.size(), 2u);
    // An arrow cell a cell: the first of each, as the walk takes it.
    const std::vector<engine::RefPtr<Arrow>>& arrows = TileManager::getInstance()->getArrows();
    ASSERT_EQ(arrows.size(), 130u);
    for (const engine::RefPtr<Arrow>& arrow : arrows) {
        EXPECT_EQ(arrow->getTurnDirection(), arrows[0]->getTurnDirection());
    }
    // No group holds more elements than the level has cells.
    EXPECT_EQ(map->enemyPirates.size(), 130u);
    int decorations = 0;
    for (const engine::Node* child : map->getChildren()) {
        for (const engine::Node* picture : child->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(picture);
            decorations += sprite != nullptr && sprite->getPictureName() == "Decor_palm" ? 1 : 0;
        }
    }
    EXPECT_EQ(decorations, 130);
}
