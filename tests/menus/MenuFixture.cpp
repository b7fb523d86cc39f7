/*
 * Builds the surroundings the menu tests run in and gives them touches, frames and node lookups.
 * SetUp() fills a temporary directory with levels, progress and preview atlases, points the search
 * paths and Global file names at it, installs a recording audio backend and drops the menu
 * singleton, so that the next one is built from these files. TearDown() clears the game and the
 * director before it destroys the menus, and deletes the directory last. Touch helpers take points
 * with y counted upwards and send them through the director's dispatcher, while frames() runs its
 * main loop.
 */
#include "MenuFixture.h"

#include "LoopbackHttpServer.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace menutest {

namespace {
using Phase = engine::TouchDispatcher::Phase;

// Flips y, which tests count up from the bottom and the dispatcher down from the top: with a
// height of 320, (80, 110) becomes (80, 210). x is unchanged.
engine::Vec2 view(engine::Vec2 p) {
    return engine::Vec2(p.x, engine::Director::getInstance().getWinSize().height - p.y);
}

// 61 copies of the first fixture level of the phase tests (a level with a start cell and an exit),
// each at its own world position.
std::string levelFile() {
    pugi::xml_document source;
    source.load_file((std::string(QUELVARO_FIXTURES) + "/levels/phases/Levels/Levels.xml").c_str());
    const pugi::xml_node first = source.child("Levels").child("Level");
    pugi::xml_document doc;
    pugi::xml_node levels = doc.append_child("Levels");
    for (int k = 0; k < Global::_countLevel; ++k) {
        const int row = k / 10;
        // Rows run alternately right and left, so consecutive levels are neighbours: k = 9 is
        // column 9 of row 0, k = 10 column 9 of row 1, k = 19 column 0 of row 1.
        const int col = row % 2 == 0 ? k % 10 : 9 - k % 10;
        pugi::xml_node level = levels.append_copy(first);
        // In pugixml, setting an attribute that does not exist does nothing, so the copied level
        // must already carry xLevel, yLevel and ee.
        level.attribute("xLevel").set_value(col);
        level.attribute("yLevel").set_value(2 * row);
        level.attribute("ee").set_value(k);
    }
    std::ostringstream out;
    doc.save(out);
    return out.str();
}
// Level previews of 130 x 100 whatever size the art makes them, so that the map's layout in the
// tests stays the same: the descriptions are the fixture's, the pictures the generated ones. Levels
// 1 to 30 have a closed picture of their own; the others show the common one.
void writePreviewAtlases(const std::string& dir) {
    // Names are appended to dir directly, so it has to end in a slash.
    std::filesystem::create_directories(dir + "GrAll");
    const char* const pages[] = {"GrLevels", "GrLevels_1", "GrLevels_2"};
    for (int page = 0; page < 3; ++page) {
        pugi::xml_document doc;
        pugi::xml_node atlas = doc.append_child("TextureAtlas");
        atlas.append_attribute("imagePath") = (std::string(pages[page]) + ".png").c_str();
        auto add = [&](const std::string& name, int w, int h) {
            pugi::xml_node sprite = atlas.append_child("sprite");
            sprite.append_attribute("n") = name.c_str();
            // The sprites all start at the same corner and overlap: the map's layout depends on
            // their sizes, not on where they lie in the picture.
            for (const char* a : {"x", "y"}) {
                sprite.append_attribute(a) = 0;
            }
            sprite.append_attribute("w") = w;
            sprite.append_attribute("h") = h;
        };
        // Each page holds 21 levels: 1 to 21, 22 to 42, and 43 to 61, where min() cuts the last
        // page off before 63.
        for (int level = page * 21 + 1; level <= std::min(61, page * 21 + 21); ++level) {
            add("Level_" + std::to_string(level), 130, 100);
            if (level <= 30) {
                add("LevelClosed_" + std::to_string(level), 130, 100);
            }
        }
        if (page == 0) {
            add("Level_No", 130, 100);
            add("LevelMapSea", 16, 16);
            add("LevelDoorMark", 40, 40);
            for (int id = 0; id < 8; ++id) {
                add("LevelTreasure_" + std::to_string(id), 48, 48);
            }
        }
        doc.save_file((dir + "GrAll/" + pages[page] + ".xml").c_str());
    }
}

}  // namespace

void MenuTest::SetUp() {
    // Checked before anything is changed. TearDown() runs after a skip too, and finds dir still
    // empty as the sign that there is nothing to undo.
    if (!std::filesystem::exists(std::string(QUELVARO_ASSETS) + "/GrAll/GrAll.xml")) {
        GTEST_SKIP() << "the generated atlas is not built";
    }
    // The literal tap points and the edge checks in the tests count in this 480 x 320 area.
    Global::_widthGame = 480;
    Global::_heightGame = 320;
    Map::CELL_W = Map::CELL_H = 32;
    Global::_useRenderTexture = false;
    GameManager::FPS = LogicStep::kNormal;
    Global::initSpeed(1);

    std::string pattern = (std::filesystem::temp_directory_path() / "quelvaro-menus-XXXXXX").string();
    // mkdtemp() writes the final name over the six X characters in place, so it needs a writable
    // buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern + "/";
    auto& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    writePreviewAtlases(dir);
    // The temporary directory comes first, so its preview atlases win over those of the same name
    // in the assets; other files are still found there.
    files.setSearchPaths({dir, QUELVARO_ASSETS});
    savedLevelsXml_ = Global::_levelsXml;
    Global::_levelsXml = dir + "Levels.xml";
    Global::_levelOptionsXml = dir + "LevelsOptions.xml";
    Global::_tresureXml = dir + "treasure.xml";
    writeFile(Global::_levelsXml, levelFile());
    writeFile(Global::_tresureXml, readFile(std::string(QUELVARO_ASSETS) + "/setup/treasure.xml"));
    writeProgress(3);
    closedUrl = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/ip";
    // A loopback address, so the connection check does not depend on a network.
    Global::_connectionUrl = closedUrl;

    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the move, which leaves backend null. The audio engine owns the object, so this
    // pointer is good only while that backend stays installed.
    audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    AudioManager::destroyInstance();
    // With 0 for every draw, whatever AudioManager picks at random is the same in each run.
    AudioManager::randomSource = [] { return 0L; };

    MainMenuPirate::destroyInstance();
    GameManager* game = GameManager::getInstance();
    game->stopAndDeleteAll();
    game->currentLevel = 0;
    game->isScoredLevel = true;
    // Created here, before the recording is cleared, so that nothing its construction triggers is
    // counted by a test.
    AudioManager::getInstance();
    audio->clear();
}

void MenuTest::TearDown() {
    if (dir.empty()) {
        return;
    }
    GameManager* game = GameManager::getInstance();
    game->stopAndDeleteAll();
    AminManager::getInstance()->clearAnims();
    TileManager::getInstance()->deleteAll();
    EntityPlayer::releasePlayer();
    // Drops the running scene, every handler and the end request of a test that left the game.
    engine::Director::getInstance().purge();
    // Follows purge(), so the director no longer runs the menus when they are destroyed. Draining
    // the pool afterwards releases the objects that these steps left in it.
    MainMenuPirate::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    Global::_levelsXml = savedLevelsXml_;
    std::error_code ec;
    // The error code overload does not throw, so a directory that cannot be removed does not fail
    // the test.
    std::filesystem::remove_all(dir, ec);
}

// Rewrites the whole progress file: levels 1 to openLevels are open, the others closed, all with
// score 0. scoreLevel does not follow openLevels: levels 1 to 3 get "No" even when only level 1 is
// open.
void MenuTest::writeProgress(int openLevels, const std::string& rated) {
    std::string text = "<?xml version=\"1.0\"?>\n<Levels>\n";
    for (int i = 1; i <= Global::_countLevel; ++i) {
        text += std::string("\t<Level open=\"") + (i <= openLevels ? "1" : "0") +
                "\" scores=\"0\" scoreLevel=\"" + (i <= 3 ? "No" : "Yes") + "\" />\n";
    }
    text += "\t<Rate open=\"" + rated + "\" />\n</Levels>\n";
    writeFile(Global::_levelOptionsXml, text);
}

MainMenuPirate* MenuTest::showMenus() {
    MainMenuPirate* menus = MainMenuPirate::getInstance();
    engine::Director::getInstance().replaceScene(menus);
    // One frame, so that the menus are running and updated once before a test touches them.
    frames(1);
    return menus;
}

LevelSelectLayer* MenuTest::levelMap() const {
    return MainMenuPirate::getInstance()->getLevelSelect();
}

void MenuTest::down(int id, engine::Vec2 p) {
    engine::Director::getInstance().getTouchDispatcher().dispatch(Phase::Began, {{id, view(p)}});
}

// Sends the fingers as one event, so a gesture of two fingers arrives as a single movement and not
// as two halves.
void MenuTest::move(const std::vector<std::pair<int, engine::Vec2>>& fingers) {
    std::vector<engine::TouchDispatcher::Point> points;
    for (const auto& [id, p] : fingers) {
        points.push_back({id, view(p)});
    }
    engine::Director::getInstance().getTouchDispatcher().dispatch(Phase::Moved, points);
}

void MenuTest::up(int id, engine::Vec2 p) {
    engine::Director::getInstance().getTouchDispatcher().dispatch(Phase::Ended, {{id, view(p)}});
}

// Press and release at one point with no frame between them, so no update runs while the finger is
// down.
void MenuTest::tap(engine::Vec2 p) {
    down(0, p);
    up(0, p);
}

// The bounding box is in the parent's coordinates, so the parent converts its middle to world
// space; without a parent the middle is used as it is. The assertion leaves only this helper:
// after a missing node the calling test records the failure and runs on.
void MenuTest::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 middle((box.getMinX() + box.getMaxX()) / 2, (box.getMinY() + box.getMaxY()) / 2);
    tap(node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(middle) : middle);
}

void MenuTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop();
    }
}

// Depth first, with a child compared before its own descendants, so of several matches the first
// in that order wins. The root itself is not compared; a null root or no match gives null.
engine::Node* MenuTest::find(engine::Node* root, const std::string& description) {
    if (root == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : root->getChildren()) {
        if (child->getDescription() == description) {
            return child;
        }
        if (engine::Node* below = find(child, description)) {
            return below;
        }
    }
    return nullptr;
}

// Counts matches at every depth, those nested below another match included, but not the root.
// Unlike find(), it needs a root that is not null.
int MenuTest::count(engine::Node* root, const std::string& description) {
    int n = 0;
    for (engine::Node* child : root->getChildren()) {
        n += (child->getDescription() == description ? 1 : 0) + count(child, description);
    }
    return n;
}

std::vector<std::string> MenuTest::menuLayers() const {
    std::vector<std::string> out;
    for (engine::Node* child : MainMenuPirate::getInstance()->getRootNode()->getChildren()) {
        const std::string d = child->getDescription();
        // Only direct children of the root are listed, in child order. These two are left out, so
        // an empty result means that no other layer is showing.
        if (d != "BackgroundMenu" && d != "Layer") {
            out.push_back(d);
        }
    }
    return out;
}

// A file that cannot be opened gives an empty string and no error.
std::string MenuTest::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so the text can be read back straight
// away.
void MenuTest::writeFile(const std::string& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Counts from the last time the recording was cleared, which SetUp() does at its end.
int MenuTest::musicPlays() const {
    int n = 0;
    for (const auto& e : audio->events()) {
        n += e.op == "playMusic" ? 1 : 0;
    }
    return n;
}

}  // namespace menutest
