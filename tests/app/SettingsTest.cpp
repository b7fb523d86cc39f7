// The settings file: what it says is read back as it was written, what it cannot say is left at its
// default with one line about it, and the file on disk is rewritten whole or not at all.
#include "TempDirectory.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sound at 0 and a hint action without keys are here on purpose: a writer or reader that took zero
// or an empty list for "not set" would bring back the defaults, and the comparison after the round
// trip would fail.
Settings changedSettings() {
    Settings s;
    s.window = {1300, 760, true, -20, 45, true};
    s.musicVolume = 35;
    s.soundVolume = 0;
    std::string bad;
    EXPECT_TRUE(s.keys.setKeys(ACTION_GO, "G, Pad Start", bad));
    EXPECT_TRUE(s.keys.setKeys(ACTION_HINT, "", bad));
    EXPECT_TRUE(s.keys.setKeys(ACTION_QUIT, "ctrl+shift+w", bad));
    return s;
}

// The file the current settings go to, in a scratch folder, forgotten again afterwards.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override { path = dir.path() + "config/quelvaro/settings.ini"; }
    // The file name and the current settings are static and outlive the fixture, so both are put
    // back here. Without that, a later test would start with this one's volumes and a path into a
    // removed folder.
    void TearDown() override {
        Settings::setFile("");
        Settings::current() = Settings();
    }
    TempDirectory dir;
    std::string path;
};

}  // namespace

TEST(Settings, WhatIsWrittenIsReadBack) {
    const Settings s = changedSettings();
    std::string problem;
    const Settings back = Settings::parse(s.format(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(back == s) << s.format() << "\n---\n" << back.format();
    EXPECT_EQ(back.keys.keysText(ACTION_QUIT), "Ctrl+Shift+W");
    EXPECT_TRUE(back.keys.keysOf(ACTION_HINT).empty()) << "an action the player took every key from";

    // The defaults, written, are the defaults; a window never moved has no place.
    const Settings defaults = Settings::parse(Settings().format(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(defaults == Settings());
    // The place is left out of the text altogether, and the comparison above shows that leaving it
    // out reads back as the same unset place.
    EXPECT_EQ(Settings().format().find("x = "), std::string::npos);
}

TEST(Settings, WhatCannotBeReadKeepsItsDefaultAndSaysWhere) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // the start of what is said; "" for nothing
        int music;            // what the music volume reads as
    } cases[] = {
        {"nothing at all", "", "", 100},
        {"comments and blank lines", "# mine\n\n; also mine\n[audio]\n  music   =  40  \n", "", 40},
        {"a byte-order mark and Windows line ends", "\xEF\xBB\xBF[audio]\r\nmusic = 40\r\n", "", 40},
        {"a volume too loud", "[audio]\nmusic = 101\nsound = 20\n", "line 2: music must be", 100},
        {"a volume that is no number", "[audio]\nmusic = loud\n", "line 2: music must be", 100},
        {"a window too small", "[audio]\nmusic = 40\n[window]\nwidth = 100\n", "line 4: width must be", 40},
        {"a key that is none", "[keys]\ngo = Spacebar\n[audio]\nmusic = 40\n", "line 2: 'Spacebar' is no key",
         40},
        {"an action that is none", "[keys]\njump = Space\n", "line 2: no action 'jump'", 100},
        {"a section that is none", "[video]\nmusic = 40\n[audio]\nmusic = 41\n", "line 1: no section [video]",
         41},
        {"a setting before any section", "music = 40\n", "line 1: a setting before any section", 100},
        {"a line that is no setting", "[audio]\nmusic 40\nmusic=39\n", "line 2: not a setting", 39},
        {"several faults", "[audio]\nmusic = 400\nsound = -1\nbass = 3\n", "line 2: music must be", 100},
        {"bytes that are no text", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18),
         "line 1: not a setting", 100},
        {"a file far too large", std::string(100000, '#'), "it is too large", 100},
    };
    for (const Case& c : cases) {
        std::string problem;
        const Settings s = Settings::parse(c.text, problem);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            // A search that may only start at position 0: it gives 0 when the message begins with
            // the expected text and npos otherwise, so the wording after it is free.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << ": " << problem;
        }
        EXPECT_EQ(s.musicVolume, c.music) << c.what;
    }
    std::string problem;
    // Three lines are at fault. The first is described with its line number, the other two are
    // only counted.
    Settings::parse("[audio]\nmusic = 400\nsound = -1\nbass = 3\n", problem);
    EXPECT_NE(problem.find("(and 2 more)"), std::string::npos) << problem;
    const Settings s = Settings::parse("[keys]\ngo = Spacebar\n", problem);
    EXPECT_EQ(s.keys.keysText(ACTION_GO), KeyBindings().keysText(ACTION_GO))
        << "a bad list leaves the defaults";
}

TEST_F(SettingsFile, AMissingFileIsAFirstStartAndTheFirstSaveMakesIt) {
    Settings::setFile(path);
    // A value that is neither the default nor in a file, so the check after load proves that load
    // resets what was in memory.
    Settings::current().musicVolume = 12;
    EXPECT_EQ(Settings::load(), "") << "nothing to say on a first start";
    EXPECT_EQ(Settings::current().musicVolume, 100) << "load starts from the defaults";
    EXPECT_FALSE(fs::exists(path)) << "reading writes nothing";

    Settings::current() = changedSettings();
    ASSERT_TRUE(Settings::save());
    EXPECT_EQ(dir.list("config/quelvaro"), std::vector<std::string>{"settings.ini"}) << "no temporary left";
    // Back to the defaults before loading; otherwise the comparison would pass on what was still
    // in memory.
    Settings::current() = Settings();
    EXPECT_EQ(Settings::load(), "");
    EXPECT_TRUE(Settings::current() == changedSettings());
}

TEST_F(SettingsFile, ADamagedFileIsReadAsFarAsItGoesAndRewrittenWholeOnTheNextChange) {
    dir.write("config/quelvaro/settings.ini", "[audio]\nmusic = 30\nsound = nine\n");
    Settings::setFile(path);
    const std::string problem = Settings::load();
    EXPECT_EQ(problem,
              "settings file " + path +
                  ", line 3: sound must be a whole number from 0 to 100; what it cannot tell keeps its "
                  "default");
    EXPECT_EQ(Settings::current().musicVolume, 30);
    EXPECT_EQ(Settings::current().soundVolume, 80);
    EXPECT_EQ(TempDirectory::read(path), "[audio]\nmusic = 30\nsound = nine\n") << "untouched until a change";
    // Only the sound is changed, so the 30 found after the reload must come from the damaged file
    // by way of load and save. The faulty line is gone from the new file, hence the empty message.
    Settings::current().soundVolume = 50;
    ASSERT_TRUE(Settings::save());
    Settings::current() = Settings();
    EXPECT_EQ(Settings::load(), "");
    EXPECT_EQ(Settings::current().musicVolume, 30);
    EXPECT_EQ(Settings::current().soundVolume, 50);
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAsItIs) {
    // A directory where the file should be, and a file far too large to be one.
    fs::create_directories(path);
    Settings::setFile(path);
    EXPECT_NE(Settings::load().find("cannot read the settings file " + path), std::string::npos);
    EXPECT_TRUE(Settings::current() == Settings());
    // After a load that failed to read what is there, save refuses; after a load that merely
    // skipped faulty lines it does not.
    EXPECT_FALSE(Settings::save());
    EXPECT_TRUE(fs::is_directory(path));

    fs::remove(path);
    // The unnamed stream is closed at the end of this statement, so the full 1048576 bytes are on
    // disk before load looks at them.
    std::ofstream(path) << std::string(1 << 20, 'x');
    Settings::setFile(path);
    EXPECT_NE(Settings::load().find("too large"), std::string::npos);
    EXPECT_FALSE(Settings::save()) << "the player's file is not written over";
    EXPECT_EQ(fs::file_size(path), 1u << 20);

    // A folder the settings cannot go into: saving fails, and says so to its caller only.
    Settings::setFile(dir.path() + "config/quelvaro/settings.ini/inside/settings.ini");
    EXPECT_EQ(Settings::load(), "");
    EXPECT_FALSE(Settings::save());
}
