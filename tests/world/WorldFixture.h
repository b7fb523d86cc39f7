#pragma once

#include "base/PointInt.h"
#include "base/tagItemType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EntityPirate;
class EntityPlayer;
class Map;
namespace engine {
class RecordingAudioBackend;
}

namespace worldtest {

// A test on an empty map of the 32-pixel class at normal speed, with silent recorded audio, the
// progress and treasure files in a fresh directory and the game scene idle.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Ten strings of thirteen characters, top row first: '#' closed ground, anything else open.
    void ground(const std::vector<std::string>& rowsFromTop);
    // An open grid with the given cells closed.
    void openGround(const std::vector<PointInt>& closed = {});
    EntityPirate* pirate(int x, int y, int editorIndex);
    EntityPlayer* player(int x, int y);
    // One tick of the go phase.
    void tick(int n = 1);
    int soundsPlayed(const std::string& fileEnd) const;
    std::string readFile(const std::string& path) const;
    void writeFile(const std::string& path, const std::string& text) const;

    Map* map = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    std::string dir;

  private:
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace worldtest
