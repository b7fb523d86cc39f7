// The desktop's own ways in, through the real launcher headless: the pointer hovering the map, the
// keys, the window changing size, and the options that say what the program is.
#include "LaunchOptions.h"
#include "LauncherRun.h"
#include "NodeTree.h"
#include "ScriptDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

// The hover preview in a tree dump (the placement's ItemAdd node), or null.
const NodeTree::Json* previewIn(const NodeTree& tree) {
    // The node is reached through a pointer, so the tests that read its fields keep the tree in a
    // named variable; a temporary tree is used only to compare with null.
    return tree.find("class", "ItemAdd");
}

// Gives the colour as 0xRRGGBB without alpha, so black is 0 whatever its transparency. The row is
// found by the pitch, which may exceed the width in bytes, and the format sorts out the channel
// order. Coordinates are not checked and must lie inside the surface.
unsigned pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b);
    return (static_cast<unsigned>(r) << 16) | (static_cast<unsigned>(g) << 8) | b;
}

}  // namespace

TEST(DesktopScript, WindowCommandsAreCheckedWhenTheScriptIsRead) {
    const struct {
        const char* line;
        const char* says;
    } bad[] = {
        {"5 key", "usage"},
        {"5 key Spacebar", "unknown key"},
        {"5 key ctrl+", "unknown key"},
        {"5 hover 10", "usage"},
        {"5 hover a b", "numbers"},
        {"5 resize 0 300", "1 to 16384"},
        {"5 resize 800", "usage"},
        {"5 resize 800 99999", "1 to 16384"},
        {"5 pad", "usage"},
        {"5 pad Z", "unknown controller button 'Z'"},
        {"5 pad Space", "unknown controller button"},
        {"5 pad stick 2 0", "-1 to 1"},
        {"5 pad stick 0", "usage"},
    };
    for (const auto& b : bad) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::parse(b.line, "s", error)) << b.line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.line << ": " << error;
    }
    std::string error;
    // These are the accepted counterparts of the bad lines: a hover may be negative, a stick takes
    // fractions from -1 to 1, and a button name may be two words.
    auto ok = ScriptDriver::parse(
        "1 key alt+return\n2 hover -5 10\n3 resize 1300 700\n4 pad attach\n5 pad left shoulder\n6 pad stick "
        "-1 0.5\n",
        "s", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->commands().size(), 6u);
    // The name is stored in its proper spelling although the script wrote "return", and the
    // modifier is kept apart from it as a flag.
    EXPECT_EQ(ok->commands()[0].key.name, "Return");
    EXPECT_TRUE(ok->commands()[0].key.alt);
    EXPECT_EQ(ok->commands()[2].width, 1300);
    EXPECT_EQ(ok->commands()[3].pad, ScriptDriver::PadAction::Attach);
    EXPECT_EQ(ok->commands()[4].key.name, "Pad Left Shoulder");
    EXPECT_EQ(ok->commands()[5].pad, ScriptDriver::PadAction::Stick);
    EXPECT_EQ(ok->lastFrame(), 6) << "a button pressed at 5 is let go at 6";
}

TEST(DesktopLauncher, TellsItsVersionAndWhereItsAssetsAre) {
    LaunchOptions o;
    EXPECT_EQ(LaunchOptions::parse({"--version"}, o).kind, CommandLine::Outcome::Version);
    const std::string usage = LaunchOptions::usage();
    for (const char* mentioned :
         {"--version", "F11", "Ctrl+Q", "Escape", "hover X Y", "key NAME", "resize W H"}) {
        EXPECT_NE(usage.find(mentioned), std::string::npos) << mentioned;
    }
    const fs::path out = scratch() / "version.txt";
    // The option is run in the real program as well as parsed, with its output sent to a file by
    // the shell. The slash expected after "assets: " means that an absolute path is printed.
    const std::string cmd = std::string(QUELVARO_LAUNCHER) + " --version >" + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string text = slurp(out);
    EXPECT_EQ(text.rfind("quelvaro ", 0), 0u) << text;
    EXPECT_NE(text.find("assets: /"), std::string::npos) << text;
}

// Level 2 has one gold and no column; its cell (7, 6) is open.
TEST(DesktopLauncher, ThePointerPreviewsAndTheKeysPlayWithoutAClick) {
    const auto cell = cellTap(7, 6);
    const fs::path hovering = scratch() / "k_hover.json";
    const fs::path running = scratch() / "k_running.json";
    const fs::path stopped = scratch() / "k_stopped.json";
    const fs::path fast = scratch() / "k_fast.json";
    const fs::path never = scratch() / "k_never.json";
    const fs::path script = scratch() / "keys.txt";
    // Each dump comes one frame after its event, when the change must already show. The dump at
    // 300 is never due if Ctrl+Q works at 130; the limit of 5000 frames ends the run if it does
    // not, and the file then exists to prove it.
    std::ofstream(script) << "90 hover " << cell.first << " " << cell.second << "\n"
                          << "91 tree " << hovering.string() << "\n"
                          << "100 key Space\n"
                          << "101 tree " << running.string() << "\n"
                          << "110 key Return\n"
                          << "111 tree " << stopped.string() << "\n"
                          << "120 key F\n"
                          << "121 tree " << fast.string() << "\n"
                          << "130 key ctrl+q\n"
                          << "300 tree " << never.string() << "\n";
    fs::remove_all(scratch() / "data");
    const LaunchResult r =
        launch("--headless --window 480x320 --level 2 --frames 5000 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const NodeTree hover = NodeTree::load(hovering);
    const NodeTree::Json* preview = previewIn(hover);
    ASSERT_NE(preview, nullptr) << "no preview under the pointer";
    EXPECT_EQ(preview->value("picture", ""), "Item_gold_yes") << *preview;
    // Cell (7, 6) with cells of 32 units starts at 7 * 32 = 224 and 6 * 32 = 192, so the preview
    // snaps to its cell and does not sit at the pointer.
    EXPECT_EQ(preview->at("pos"), NodeTree::Json({224, 192})) << *preview;
    EXPECT_EQ(previewIn(NodeTree::load(running)), nullptr)
        << "GO by the space bar: the plan is fixed, no preview";
    const NodeTree stop = NodeTree::load(stopped);
    ASSERT_NE(previewIn(stop), nullptr) << "Enter stopped the run";
    // The pointer has not moved since frame 90, so the preview must return by itself when the run
    // stops, with no new hover.
    EXPECT_EQ(previewIn(stop)->value("picture", ""), "Item_gold_yes");
    EXPECT_TRUE(NodeTree::load(fast).has("picture", "SpeedButton_2"));
    EXPECT_FALSE(fs::exists(never)) << "Ctrl+Q quits at once";
}

TEST(DesktopLauncher, AResizedWindowIsFittedAndCapturedAtItsNewSize) {
    const fs::path wide = scratch() / "r_wide.png";
    const fs::path toggled = scratch() / "r_toggled.png";
    const fs::path script = scratch() / "resize.txt";
    // The first shot is taken in the same frame as the resize, so the capture must use the new
    // size at once. The second follows both fullscreen keys, after which the size must still be
    // 1300 by 700.
    std::ofstream(script) << "60 resize 1300 700\n"
                          << "60 shot " << wide.string() << "\n"
                          << "70 key F11\n"
                          << "80 key alt+Return\n"
                          << "90 shot " << toggled.string() << "\n"
                          << "91 quit\n";
    const LaunchResult r = launch("--headless --window 960x640 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const fs::path& shot : {wide, toggled}) {
        SDL_Surface* png = IMG_Load(shot.c_str());
        ASSERT_NE(png, nullptr) << shot;
        EXPECT_EQ(png->w, 1300);
        EXPECT_EQ(png->h, 700);
        // 960 x 640 fitted into 1300 x 700: 1050 x 700 from x = 125, black bars on either side.
        int lit = 0;
        // The height sets the scale: 700 / 640 = 1.09375, and 960 times that is 1050. Columns 125
        // and 1174 are thus the first and last of the picture, with 124 and 1175 just outside it.
        for (int y = 0; y < 700; y += 25) {
            EXPECT_EQ(pixel(png, 124, y), 0u) << shot << " y " << y;
            EXPECT_EQ(pixel(png, 1175, y), 0u) << shot << " y " << y;
            lit += (pixel(png, 125, y) != 0 ? 1 : 0) + (pixel(png, 1174, y) != 0 ? 1 : 0);
        }
        // The loop visits 28 rows and counts two edge pixels in each, 56 at most. Asking for more
        // than 40 leaves room for a few pixels of the menu that are black themselves.
        EXPECT_GT(lit, 40) << "the menu fills the fitted area to its edges";
        SDL_FreeSurface(png);
    }
}
