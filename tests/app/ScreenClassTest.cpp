/*
 * Checks the table that maps a window to a screen class, without an engine or any shared state.
 * Windows go in by size and must get the first row that holds, while tools look a class up by its
 * cell or its game height. The cases sit on both sides of each limit, so a limit moved by one
 * pixel makes a case fail.
 */
#include "base/ScreenClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WindowCase {
    float w, h;
    int gameW, gameH, cell;
    bool renderTexture;
    const char* parameters;
    float designW, designH;
};

// Row edges on both sides (the tests are strict less-thans on the height or the width), a window
// smaller than every class, and one past the last row.
const WindowCase kWindows[] = {
    {478, 320, 480, 320, 32, false, "GrAll/parameths_320.xml", 480, 320},
    {480, 318, 480, 320, 32, false, "GrAll/parameths_320.xml", 480, 320},
    {480, 320, 480, 320, 32, true, "GrAll/parameths_320.xml", 480, 320},
    {480, 800, 480, 320, 32, true, "GrAll/parameths_320.xml", 480, 800},
    {718, 479, 480, 320, 32, true, "GrAll/parameths_320.xml", 718, 479},
    {719, 478, 480, 320, 32, true, "GrAll/parameths_320.xml", 719, 478},
    {719, 479, 720, 480, 48, true, "GrAll/parameths_480.xml", 719, 479},
    {720, 480, 720, 480, 48, true, "GrAll/parameths_480.xml", 720, 480},
    {800, 480, 720, 480, 48, true, "GrAll/parameths_480.xml", 800, 480},
    {1024, 768, 960, 640, 64, true, "GrAll/parameths_640.xml", 1024, 768},
    {1280, 720, 1080, 720, 72, true, "GrAll/parameths_720.xml", 1280, 720},
    {1198, 800, 1080, 720, 72, true, "GrAll/parameths_720.xml", 1198, 800},
    {1199, 800, 1200, 800, 80, true, "GrAll/parameths_800.xml", 1199, 800},
    {1200, 800, 1200, 800, 80, true, "GrAll/parameths_800.xml", 1200, 800},
    {3840, 2160, 1200, 800, 80, true, "GrAll/parameths_800.xml", 3840, 2160},
};

}  // namespace

// The limits lie one below a class's size: 719 x 479 already gets the 720 x 480 class, while 718 x
// 479 misses it by the width and 719 x 478 by the height. Both sides must reach the limit, which
// is why 480 x 800 stays in the smallest class.
TEST(ScreenClass, AWindowGetsTheFirstRowThatHoldsWithItsAtlasAndDesignSize) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const ScreenClass s = screenClassFor(c.w, c.h);
        EXPECT_EQ(s.gameWidth, c.gameW);
        EXPECT_EQ(s.gameHeight, c.gameH);
        EXPECT_EQ(s.cell, c.cell);
        EXPECT_EQ(s.renderTexture, c.renderTexture);
        EXPECT_STREQ(s.parameters, c.parameters);
        EXPECT_FLOAT_EQ(s.designWidth, c.designW);
        EXPECT_FLOAT_EQ(s.designHeight, c.designH);
    }
}

TEST(ScreenClass, ToolsFindAClassByItsCellAndTheAtlasesByTheGameHeight) {
    const int cells[] = {32, 48, 64, 72, 80};
    for (int cell : cells) {
        const ScreenClass* s = screenClassWithCell(cell);
        ASSERT_NE(s, nullptr) << cell;
        EXPECT_EQ(s->cell, cell);
        // With no window involved, the design size is the game area itself.
        EXPECT_FLOAT_EQ(s->designWidth, static_cast<float>(s->gameWidth));
        EXPECT_FLOAT_EQ(s->designHeight, static_cast<float>(s->gameHeight));
        // The smallest cell is the class that bakes nothing, so tool runs stay cheap.
        EXPECT_EQ(s->renderTexture, cell != 32);
        EXPECT_STREQ(screenClassWithGameHeight(s->gameHeight).image, s->image);
    }
    // The two lookups treat unknown values differently: a cell without a class gives null, so
    // callers must check, while an unknown height falls back to the largest class.
    EXPECT_EQ(screenClassWithCell(40), nullptr);
    EXPECT_EQ(screenClassWithGameHeight(555).cell, 80);
}
