// The settings file through the real launcher: what the player changes is there at the next start,
// the keys the file names are the keys, and a file that is damaged, or is no file, costs one line on
// standard error and nothing else.
#include "LauncherRun.h"
#include "base/Settings.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace launcherrun;

namespace {

// These tests run the real launcher with scripts of frame-numbered commands and judge it by its
// exit status, its standard error and the files it leaves behind. Settings come either from an
// earlier launch or from text a test plants before the start. Reading them back also expects the
// parser to report no problem, so a check of one value checks the whole file too. In the window
// test each launch builds on the settings the one before it left, so the order of the runs
// matters.
Settings savedSettings() {
    std::string problem;
    const Settings s = Settings::parse(slurp(settingsFile()), problem);
    EXPECT_EQ(problem, "") << slurp(settingsFile());
    return s;
}

fs::path writeScript(const std::string& name, const std::string& text) {
    const fs::path p = scratch() / name;
    std::ofstream(p) << text;
    return p;
}

// Binary mode keeps line endings and odd bytes exactly as given, which the damaged-file cases and
// the exact text comparison rely on. The folder is made first because a test may have just removed
// it.
void writeSettings(const std::string& text) {
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary) << text;
}

// A picture that can't be loaded gives 0 x 0, so the caller's size comparison fails instead of the
// test crashing. The size is copied out before the surface is freed.
std::pair<int, int> pictureSize(const fs::path& png) {
    SDL_Surface* picture = IMG_Load(png.c_str());
    if (picture == nullptr) {
        return {0, 0};
    }
    const std::pair<int, int> size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

}  // namespace

TEST(SettingsFile, TheWindowIsWhereThePlayerLeftIt) {
    // A resize is kept once it has settled, fullscreen as soon as it has; the next start opens at
    // that size without being told.
    LaunchResult r = launch("--headless --window 480x320 --frames 50 --script " +
                            writeScript("s_resize.txt", "5 resize 700 500\n").string());
    ASSERT_EQ(r.status, 0) << r.err;
    Settings s = savedSettings();
    EXPECT_EQ(s.window.width, 700);
    EXPECT_EQ(s.window.height, 500);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_FALSE(s.window.hasPosition) << "a headless window has no place on a screen";

    const fs::path shot = scratch() / "s_restart.png";
    // No --window here, so the 700 x 500 picture has to come from the saved settings.
    r = launch("--headless --frames 3 --script " +
                   writeScript("s_shot.txt", "2 shot " + shot.string() + "\n").string(),
               true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pictureSize(shot), std::make_pair(700, 500));

    // --window is for one run: it is not kept unless the player changes the window.
    r = launch("--headless --window 960x640 --frames 40", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(savedSettings().window.width, 700);

    r = launch("--headless --frames 10 --script " + writeScript("s_full.txt", "5 key F11\n").string(), true);
    ASSERT_EQ(r.status, 0) << r.err;
    s = savedSettings();
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_EQ(s.window.width, 700) << "while fullscreen the window's own size is kept for coming back";
    // F11 toggles: had this run started windowed, the key would have switched fullscreen on and
    // the flag would end up true.
    r = launch("--headless --frames 10 --script " + writeScript("s_back.txt", "5 key F11\n").string(), true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(savedSettings().window.fullscreen) << "the start in fullscreen came from the settings";
}

TEST(SettingsFile, TheKeysAreTheFilesKeys) {
    writeSettings("[keys]\nquit = ctrl+w\n");
    const fs::path before = scratch() / "k_before.json";
    const fs::path after = scratch() / "k_after.json";
    // A dump left by an earlier run would look as if Ctrl+W had failed to quit.
    fs::remove(after);
    // The dump at frame 20 shows the game outlived Ctrl+Q at 10; the one at 40 must be missing
    // after Ctrl+W at 30. The limit of 200 frames lies well past both, so it can't be what ends
    // the run early.
    const LaunchResult r =
        launch("--headless --frames 200 --script " +
                   writeScript("k.txt", "10 key ctrl+q\n20 tree " + before.string() +
                                            "\n30 key ctrl+w\n40 tree " + after.string() + "\n")
                       .string(),
               true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(before)) << "Ctrl+Q is no longer the quit key";
    EXPECT_FALSE(fs::exists(after)) << "Ctrl+W quits";
    EXPECT_EQ(slurp(settingsFile()), "[keys]\nquit = ctrl+w\n") << "nothing changed, nothing written";
}

TEST(SettingsFile, ADamagedFileCostsOneLineAndNoProgress) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
        bool rewritten;  // by the next change of a setting
    } cases[] = {
        {"bytes that are no settings", [] { writeSettings(std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)); },
         ", line 1: not a setting", true},
        {"a wrong value among good ones",
         [] { writeSettings("[audio]\nmusic = 40\n[window]\nwidth = -3\n"); }, ", line 4: width must be",
         true},
        {"a directory", [] { fs::create_directories(settingsFile()); }, "cannot read the settings file",
         false},
    };
    for (const Case& c : cases) {
        // Wiping comes before planting, so no case inherits the file or directory of the last one,
        // and the progress file checked below must come from this launch.
        fs::remove_all(configHome());
        fs::remove_all(scratch() / "data");
        c.make();
        const LaunchResult r = launch("--headless --window 480x320 --frames 60 --script " +
                                          writeScript("d.txt", "5 resize 600 400\n").string(),
                                      true);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(r.err.rfind("quelvaro: ", 0), 0u) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(settingsFile().string()), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(fs::is_regular_file(scratch() / "data/Quelvaro/Levels/LevelsOptions.xml")) << c.what;
        if (c.rewritten) {
            // The 600 comes from the scripted resize, which shows the damaged file was replaced by
            // one that parses.
            EXPECT_EQ(savedSettings().window.width, 600) << c.what;
        } else {
            EXPECT_TRUE(fs::is_directory(settingsFile())) << c.what << ": the player's thing is left alone";
        }
    }
}
