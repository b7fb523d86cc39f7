#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

struct SDL_Surface;
namespace engine {
class Node;
}

namespace graphicstest {

struct Rgba {
    unsigned char r = 0, g = 0, b = 0, a = 0;
};

// One picture of a generated atlas, painted in its displayed orientation (x right, y down).
struct Picture {
    std::string name;
    int w = 0, h = 0;
    bool rotated = false;
    int offsetX = 0, offsetY = 0;
    std::function<Rgba(int x, int y)> paint;
};

// A test that runs against files of its own: a fresh resource directory searched first, a chosen
// screen class, and the graphics singletons rebuilt from those files.
class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void useScreenClass(int height, int cell, bool renderTexture);
    void write(const std::string& relative, const std::string& text) const;
    // Packs the pictures into the main atlas image, description and offsets file of the screen class.
    void writeMainAtlas(const std::vector<Picture>& pictures) const;
    // Drops the singletons and cached textures so the next use reads the files again.
    static void resetGraphics();

    std::string root;

  private:
    int savedHeight_ = 0, savedWidth_ = 0, savedCell_ = 0;
    bool savedRenderTexture_ = true;
    std::vector<std::string> savedSearchPaths_;
};

// The ground pictures of the tile layer for cell size c, each vertex tile centred on its vertex; the
// names in `omit` are left out.
std::vector<Picture> tilePictures(int c, const std::set<std::string>& omit = {});

// Sends a ground grid to the tile layer as the level loader does: ten strings of thirteen
// characters, top row first, '#' closed and anything else open.
void loadGround(const std::vector<std::string>& rowsFromTop);

// Draws a node tree into a cleared window and reads back its lower-left w x h pixels (RGBA32);
// the caller frees the surface.
SDL_Surface* renderNode(engine::Node* root, int w, int h);

}  // namespace graphicstest
