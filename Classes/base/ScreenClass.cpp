/*
 * Picks a layout from one fixed table by window size, cell or game height. Rows run from small to
 * large and the first match wins, so their order matters. A design size of 0 in a row is a
 * placeholder that withDesign() fills in.
 */
#include "base/ScreenClass.h"

namespace {

struct Row {
    float belowHeight;
    float belowWidth;
    ScreenClass screen;
};

// The design size of a row is the window's own, except where the screen is smaller than any class
// and the smallest class is shown scaled down.
constexpr Row kRows[] = {
    {319,
     479,
     {480, 320, 32, false, "GrAll/GrAll.png", "GrAll/GrAll.xml", "GrAll/parameths_320.xml", 480, 320, 2048}},
    {479,
     719,
     {480, 320, 32, true, "GrAll/GrAll.png", "GrAll/GrAll.xml", "GrAll/parameths_320.xml", 0, 0, 2048}},
    {639,
     959,
     {720, 480, 48, true, "GrAll/GrAll_480.png", "GrAll/GrAll_480.xml", "GrAll/parameths_480.xml", 0, 0,
      2048}},
    {719,
     1079,
     {960, 640, 64, true, "GrAll/Gr_640.png", "GrAll/Gr_640.xml", "GrAll/parameths_640.xml", 0, 0, 4096}},
    {799,
     1199,
     {1080, 720, 72, true, "GrAll/Gr_720.png", "GrAll/Gr_720.xml", "GrAll/parameths_720.xml", 0, 0, 4096}},
};
constexpr ScreenClass kLargest = {
    1200, 800, 80, true, "GrAll/Gr_800.png", "GrAll/Gr_800.xml", "GrAll/parameths_800.xml", 0, 0, 4096};

ScreenClass withDesign(ScreenClass screen, float width, float height) {
    if (screen.designWidth == 0) {
        screen.designWidth = width;
        screen.designHeight = height;
    }
    return screen;
}

}  // namespace

ScreenClass screenClassFor(float width, float height) {
    for (const Row& row : kRows) {
        // One short side is enough: 1200 × 700 passes the first three rows and stops at the
        // fourth, as 700 < 719, which gives the 64-pixel cell.
        if (height < row.belowHeight || width < row.belowWidth) {
            return withDesign(row.screen, width, height);
        }
    }
    return withDesign(kLargest, width, height);
}

const ScreenClass* screenClassWithCell(int cell) {
    // kRows[1] is left out because it shares cell 32 with kRows[0]. The array is static, so the
    // returned pointer stays valid.
    static const ScreenClass kByCell[] = {
        withDesign(kRows[0].screen, 480, 320), withDesign(kRows[2].screen, 720, 480),
        withDesign(kRows[3].screen, 960, 640), withDesign(kRows[4].screen, 1080, 720),
        withDesign(kLargest, 1200, 800)};
    for (const ScreenClass& screen : kByCell) {
        if (screen.cell == cell) {
            return &screen;
        }
    }
    return nullptr;
}

// Returns the table's own row, so the design size is still 0 except for the 320-high class.
const ScreenClass& screenClassWithGameHeight(int gameHeight) {
    for (const Row& row : kRows) {
        if (row.screen.gameHeight == gameHeight) {
            return row.screen;
        }
    }
    return kLargest;
}
