#pragma once

#include "engine/Vec2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MainMenuPirate;
class LevelSelectLayer;
namespace engine {
class Node;
class RecordingAudioBackend;
}  // namespace engine

namespace menutest {

// The menus of the 480 x 320 class on the real atlas, over a world of 61 levels laid out in rows of
// ten that snake up the map with an empty row between two rows of levels: level 1 at the lower left,
// level 11 above level 10, and so on. The progress and treasure files live in a fresh directory;
// audio is recorded; the online check goes to a closed loopback port unless a test says otherwise.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The progress file: levels 1..openLevels open (scores 0), the rest closed, and the rating marker.
    void writeProgress(int openLevels, const std::string& rated = "0");
    // Builds the menu scene from the files and makes it the running scene.
    MainMenuPirate* showMenus();
    LevelSelectLayer* levelMap() const;

    // Touches at game-area points (y up); the window is the game area in this class.
    void down(int id, engine::Vec2 p);
    void move(const std::vector<std::pair<int, engine::Vec2>>& fingers);
    void up(int id, engine::Vec2 p);
    void tap(engine::Vec2 p);
    // A tap on the middle of a node's box, as a script would tap the box of the tree dump.
    void tapNode(const engine::Node* node);
    static void frames(int n);
    // The first node below `root` (depth first) whose description is `description`.
    static engine::Node* find(engine::Node* root, const std::string& description);
    static int count(engine::Node* root, const std::string& description);
    // Menu layers on the root node (everything but the background and the margin frame).
    std::vector<std::string> menuLayers() const;

    std::string readFile(const std::string& path) const;
    void writeFile(const std::string& path, const std::string& text) const;
    int musicPlays() const;

    engine::RecordingAudioBackend* audio = nullptr;
    std::string dir;
    std::string closedUrl;

  private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedLevelsXml_;
};

}  // namespace menutest
