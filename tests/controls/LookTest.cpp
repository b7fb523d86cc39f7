/*
 * Checks the preview by the pixels really drawn: the same cells are read before a finger goes
 * down, while it aims and after it lifts, and the colours are compared. Each reading draws exactly
 * one frame and happens inside the director's callback after drawing.
 */
#include "ControlsFixture.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "game/GameManager.h"
#include "world/ButtonGo.h"
#include "world/GuiAll.h"
#include "world/Map.h"

#include <cstdlib>
#include <string>
#include <vector>

using controlstest::ControlsTest;

namespace {

// What is drawn. With QUELVARO_CONTROLS_SHOTS naming a directory, the frames are also saved there
// for a look by eye.
class Look : public ControlsTest {
  protected:
    // Draws one frame and reads the window's pixels at the centres of the given cells.
    std::vector<unsigned> drawAndRead(const std::vector<PointInt>& cells, const std::string& shotName) {
        std::vector<unsigned> pixels;
        auto& director = engine::Director::getInstance();
        // Only stored here; it runs during the step below, once the frame is drawn and its pixels
        // can be read.
        director.setAfterDrawCallback([&] {
            engine::GLView* view = engine::GLView::getInstance();
            const engine::Size win = director.getWinSize();
            const float mx = (win.width - static_cast<float>(Global::_widthGame)) / 2;
            const float my = (win.height - static_cast<float>(Global::_heightGame)) / 2;
            for (PointInt c : cells) {
                const float x = mx + static_cast<float>(c.x * Map::CELL_W + Map::CELL_W / 2);
                const float y = my + static_cast<float>(c.y * Map::CELL_H + Map::CELL_H / 2);
                // y was measured from the bottom, so it is flipped to count from the top of the
                // window.
                pixels.push_back(view->readPixel(static_cast<int>(x), static_cast<int>(win.height - y)));
            }
            if (const char* shots = std::getenv("QUELVARO_CONTROLS_SHOTS");
                shots != nullptr && !shotName.empty()) {
                view->saveScreenshot(std::string(shots) + "/" + shotName + "_" + std::to_string(Map::CELL_W) +
                                     ".png");
            }
        });
        step(1);
        // The callback refers to locals of this method and must be removed before they go out of
        // scope.
        director.setAfterDrawCallback(nullptr);
        return pixels;
    }
};

}  // namespace

TEST_F(Look, ThePreviewIsDrawnOverTheCellItAimsAt) {
    startLevel(1);
    tapCell(2, 5);
    tapCell(3, 5);
    // The aimed cell, its empty neighbour and a cell with gold already on it: only the first may
    // change while the finger is down.
    const std::vector<PointInt> cells = {PointInt(6, 5), PointInt(7, 5), PointInt(3, 5)};
    const auto before = drawAndRead(cells, "");
    down(aim(6, 5));
    const auto during = drawAndRead(cells, "wait");
    EXPECT_NE(during[0], before[0]) << "nothing drawn over the aimed cell";
    EXPECT_EQ(during[1], before[1]) << "the preview spills onto the next cell";
    EXPECT_EQ(during[2], before[2]);
    up(aim(6, 5));
    const auto after = drawAndRead(cells, "");
    EXPECT_NE(after[0], before[0]) << "the placed gold";

    press(gui->buttonGo);
    step(45);
    // With no cells to read, this frame only serves the saved picture of the run.
    drawAndRead({}, "run");
}
