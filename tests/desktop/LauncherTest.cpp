/*
 * Checks the launcher at two levels. The option and script parsers are called directly, with
 * tables of good and bad input; the launcher itself is run as a separate process through launch(),
 * and judged by its exit status, its standard error and the files it writes. Scripted runs write a
 * script into the scratch folder first and read the screenshots or node trees it asked for
 * afterwards. The scratch folder is shared by these tests, so those that depend on its state use
 * names of their own or clear what they need.
 */
#include "LaunchOptions.h"
#include "LauncherRun.h"
#include "NodeTree.h"
#include "ScriptDriver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

TEST(LaunchOptions, UnusableOptionsAreRefusedWithOneMessageNamingTheOption) {
    const std::string missing = (scratch() / "missing").string();
    std::ofstream(scratch() / "a-file") << "x";
    // Each entry pairs a command line with text the message must contain. Some are wrong only in
    // combination or by range: "--frames 5" is refused without --headless, "--frames 0" even with
    // it, and --level takes neither 62 nor a number with a space or plus sign in front.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"--window"}, "--window"},
        {{"--window", "0x320"}, "--window"},
        {{"--window", "big"}, "--window"},
        {{"--window", "+960x640"}, "--window"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0", "--headless"}, "--frames"},
        {{"--frames", "5"}, "--frames"},
        {{"--resources"}, "--resources"},
        {{"--resources", missing}, "--resources"},
        {{"--resources", (scratch() / "a-file").string()}, "--resources"},
        {{"--writable", ""}, "--writable"},
        {{"--writable="}, "--writable"},
        {{"--level", " 1"}, "--level"},
        {{"--level", "+3"}, "--level"},
        {{"--level", "62"}, "--level"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--fullscreen=no"}, "--fullscreen takes no value"},
        {{"--help=me"}, "--help takes no value"},
    };
    for (const auto& [args, named] : bad) {
        LaunchOptions o;
        const CommandLine::Outcome r = LaunchOptions::parse(args, o);
        EXPECT_EQ(r.kind, CommandLine::Outcome::Error) << args[0];
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the program's name.
        EXPECT_EQ(r.text.rfind("quelvaro: ", 0), 0u) << r.text;
        EXPECT_NE(r.text.find(named), std::string::npos) << r.text;
        EXPECT_EQ(count(r.text, "\n"), 1u) << r.text;
    }

    // The --name=value form means the same as --name value.
    const std::string a = (scratch() / "a").string();
    // The equals sign in the folder's name shows that only the first one in "--resources=.../b=c"
    // parts the option from its value.
    const std::string b = (scratch() / "b=c").string();
    // Both folders must exist before parsing, since a --resources that names no directory is
    // refused.
    fs::create_directories(a);
    fs::create_directories(b);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--window", "1200x800", "--frames", "60", "--resources", a,
                                   "--resources", b, "--level", "3"},
          std::vector<std::string>{"--headless", "--window=1200x800", "--frames=60", "--resources=" + a,
                                   "--resources=" + b, "--level=3"}}) {
        LaunchOptions o;
        const CommandLine::Outcome r = LaunchOptions::parse(args, o);
        ASSERT_EQ(r.kind, CommandLine::Outcome::Run) << r.text;
        EXPECT_EQ(o.windowWidth, 1200);
        EXPECT_EQ(o.windowHeight, 800);
        EXPECT_EQ(o.frames, 60);
        EXPECT_EQ(o.level, 3);
        // A repeated --resources adds to the list and keeps the order given; the later one does
        // not replace the earlier.
        EXPECT_EQ(o.resourceDirs, (std::vector<std::string>{a, b}));
    }
}

TEST(ScriptDriver, MalformedLinesAreNamedByNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 shot a.png\n2 jump\n", "line 2"},
        {"# comment\n\n0 back\n", "line 3"},
        {"1 tap 10\n", "line 1"},
        {"5 down -1 3 4\n", "line 1"},
        {"x quit\n", "line 1"},
        {"3 move 0 1 y\n", "line 1"},
        // Frames that would overflow, and numbers that are no place on any screen.
        {"9223372036854775807 tap 1 1\n", "line 1"},
        {"1 back\n1000000001 quit\n", "line 2"},
        {"1 tap nan 10\n", "line 1"},
        {"1 down 0 10 inf\n", "line 1"},
        {"1 move 0 -inf 3\n", "line 1"},
        {"1 tap 1e30 10\n", "line 1"},
        {"1 wheel nan 10 10\n", "line 1"},
        {"1 up 0 -1000001 3\n", "line 1"},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::parse(text, "s.txt", error).has_value()) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
    std::string error;
    // A comment may also follow a command on its line: the first line here still counts as a
    // command, which makes five.
    auto good = ScriptDriver::parse(
        "1 down 0 10 20 # press\n2 move 0 11 21\n3 up 0 11 21\n4 tap 5 5\n6 quit\n", "s", error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->commands().size(), 5u);
    EXPECT_EQ(good->lastFrame(), 6);

    // Both numbers lie on the limit and are accepted. The last frame comes out as 1000000001, one
    // past the tap's own, so a tap reaches into the following frame and a run has to last that
    // long.
    auto edges = ScriptDriver::parse("1000000000 tap +1e6 -1e6\n1 wheel -3.5 0 0\n", "s", error);
    ASSERT_TRUE(edges.has_value()) << error;
    EXPECT_EQ(edges->lastFrame(), 1000000001);

    // A binary file's bytes are shown escaped, not sent to the terminal as they are.
    EXPECT_FALSE(ScriptDriver::parse(std::string("1 \x1b[2J\x01\xff\n", 10), "bin", error).has_value());
    // The doubled backslashes stand for single ones in the message: the escape byte is spelled out
    // in four visible characters, while "[2J" is printable and stays as it is.
    EXPECT_NE(error.find("'\\x1b[2J\\x01\\xff'"), std::string::npos) << error;
    // The range from 0x20 up to, but not including, 0x7f is printable ASCII, so a newline would
    // fail here too. The cast prints a failing character as its number and keeps the raw byte out
    // of the test's own output.
    for (const char c : error) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
    }
}

// Numbers are read one way, whatever they stand for, and a UTF-8 byte-order mark in front of the
// first line is the editor's, not the script's.
TEST(ScriptDriver, NumbersAreReadOneWayAndAByteOrderMarkIsSkipped) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The mark is a string literal of its own because a hex escape takes in every hex digit that
    // follows: written together, the 1 of "1 tap" would become part of the last byte's escape. One
    // plus sign is accepted in front of a number, two signs are not, and a mark on the second line
    // is an error.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "1 tap 5 5\n",
         true},
        {"+5 tap +1 +2\n+2 down +3 4 5\n3 resize +800 +600\n", true},
        {"-5 tap 1 1\n", false},
        {"+-5 tap 1 1\n", false},
        {"++5 tap 1 1\n", false},
        {"1 tap +-1 1\n", false},
        {"1 resize ++800 600\n", false},
        {"1 back\n\xEF\xBB\xBF"
         "2 back\n",
         false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ScriptDriver::parse(c.text, "s", error).has_value(), c.ok) << c.text << ": " << error;
    }
    std::string error;
    const auto signs = ScriptDriver::parse("+5 tap +1 +2\n", "s", error);
    ASSERT_TRUE(signs.has_value()) << error;
    EXPECT_EQ(signs->commands()[0].frame, 5);
    EXPECT_EQ(signs->commands()[0].x, 1);
}

// Commands are kept in frame order (and a frame's in line order), so a frame finds its own without
// walking a million that are due later.
TEST(ScriptDriver, CommandsAreKeptInFrameOrderAndLineOrderWithinAFrame) {
    std::string error;
    auto script = ScriptDriver::parse(
        "5 quit\n900000000 back\n1 tap 1 1\n5 back\n3 key Space\n5 tree t.json\n", "s", error);
    ASSERT_TRUE(script.has_value()) << error;
    std::vector<std::pair<long, int>> order;
    for (const ScriptDriver::Command& c : script->commands()) {
        order.emplace_back(c.frame, c.line);
    }
    // The pairs are frame and line. The three commands of frame 5 keep the order 1, 4, 6, which a
    // sort that does not preserve equal elements could lose.
    EXPECT_EQ(order,
              (std::vector<std::pair<long, int>>{{1, 3}, {3, 5}, {5, 1}, {5, 4}, {5, 6}, {900000000, 2}}));
    // The quit is found although two other commands share its frame. Frame 900000000 has a
    // command, but no quit.
    EXPECT_TRUE(script->quitsAt(5));
    EXPECT_FALSE(script->quitsAt(4));
    EXPECT_FALSE(script->quitsAt(900000000));
    // The quit at frame 5 does not shorten this: the last frame is that of the latest command,
    // whether or not the run gets there.
    EXPECT_EQ(script->lastFrame(), 900000000);
}

TEST(Launcher, BadOptionOrScriptExitsWithStatusTwoAndAMessage) {
    LaunchResult r = launch("--headless --frames 3 --definitely-not");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--definitely-not"), std::string::npos);

    const fs::path script = scratch() / "broken.txt";
    // The first line is valid, so the message has to name the second one, and not simply the start
    // of the script.
    std::ofstream(script) << "1 shot x.png\n2 fly 3\n";
    r = launch("--headless --script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;

    // Names that are no script, no resource directory, or a capture that cannot be written.
    std::ofstream(scratch() / "a-file") << "x";
    const fs::path full = scratch() / "full.txt";
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. The failure
    // therefore shows only when the capture is written, which must still end the run with status
    // 2.
    std::ofstream(full) << "2 shot /dev/full\n";
    const fs::path fullTree = scratch() / "full-tree.txt";
    std::ofstream(fullTree) << "2 tree /dev/full\n";
    // Each command line is paired with text its message must contain. The first gives a directory
    // as the script, the next two a missing folder and a plain file as resources, and the last two
    // a capture that cannot be written.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames 5 --script " + scratch().string(), scratch().string()},
        {"--headless --frames 5 --resources " + (scratch() / "missing").string(),
         "--resources: no directory"},
        {"--headless --frames 5 --resources=" + (scratch() / "a-file").string(), "a-file"},
        {"--headless --frames 5 --script " + full.string(), "/dev/full"},
        {"--headless --frames 5 --script " + fullTree.string(), "/dev/full"},
    };
    for (const auto& [args, named] : cases) {
        r = launch(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(named), std::string::npos) << args << ": " << r.err;
        // One newline means one message: the same failure must not be reported again on the way
        // out.
        EXPECT_EQ(count(r.err, "\n"), 1u) << r.err;
    }
}

TEST(Launcher, AWritableDirectoryThatTakesNoFilesStopsTheStart) {
    // Progress that cannot be saved would be lost without a word; the game refuses to start instead.
    std::ofstream(scratch() / "plain-file") << "x";
    // Neither place depends on who runs the test: /proc takes no new files even from root, and
    // nothing can be created below a path that is a plain file.
    std::vector<std::string> unusable = {"/proc", (scratch() / "plain-file" / "below").string()};
    const fs::path readOnly = scratch() / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {  // root writes into it anyway
        unusable.push_back(readOnly.string());
    }
    for (const std::string& dir : unusable) {
        // The --writable given here keeps launch() from adding its own default folder.
        const LaunchResult r = launch("--headless --frames 30 --writable " + dir);
        EXPECT_EQ(r.status, 2) << dir;
        EXPECT_NE(r.err.find(dir), std::string::npos) << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1u) << r.err;
    }
    fs::permissions(readOnly, fs::perms::owner_all);

    // A missing one is made, parents and all.
    const fs::path fresh = scratch() / "new" / "deeper";
    const LaunchResult r = launch("--headless --frames 30 --writable " + fresh.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(fresh / "Quelvaro/Levels/LevelsOptions.xml"));
    // The names directly in the new folder are gathered and compared as a whole, so a leftover
    // file of any name makes the test fail.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fresh)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Quelvaro"}) << "the write probe leaves nothing behind";
}

// The same for each folder of the game's tree that takes files: a start that could save nothing
// once played on with status 0 and without a word.
TEST(Launcher, AFolderOfTheGamesTreeThatTakesNoFilesStopsTheStart) {
    // Just one of inTheWay and readOnly is set in each case, and the loop chooses its preparation
    // by which one is null.
    struct Case {
        const char* what;
        const char* inTheWay;  // a plain file in place of this folder
        const char* readOnly;  // or this folder read-only
        const char* named;     // the folder the message names
    };
    // The message names the folder the game needs, not the obstacle: with a file at Quelvaro it
    // speaks of Quelvaro/Levels.
    const Case cases[] = {
        {"the game's folder is a file", "Quelvaro", nullptr, "Quelvaro/Levels"},
        {"the progress folder is a file", "Quelvaro/Levels", nullptr, "Quelvaro/Levels"},
        {"the treasure folder is a file", "Quelvaro/setup", nullptr, "Quelvaro/setup"},
        {"the progress folder is read-only", nullptr, "Quelvaro/Levels", "Quelvaro/Levels"},
        {"the treasure folder is read-only", nullptr, "Quelvaro/setup", "Quelvaro/setup"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a numbered folder of its own, so neither a file in the way nor changed
        // rights carry over into the next.
        const fs::path writable = scratch() / ("tree-" + std::to_string(index++));
        fs::create_directories(writable / "Quelvaro");
        if (c.inTheWay != nullptr) {
            // The folder may already be there, as Quelvaro is from the lines above, and a stream
            // cannot open a directory for writing.
            fs::remove_all(writable / c.inTheWay);
            std::ofstream(writable / c.inTheWay) << "x";
        } else {
            if (::geteuid() == 0) {  // root writes into it anyway
                continue;
            }
            fs::create_directories(writable / c.readOnly);
            fs::permissions(writable / c.readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const LaunchResult r = launch("--headless --frames 30 --writable " + writable.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find((writable / c.named).string()), std::string::npos) << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1u) << r.err;
        // The rights are given back before the scratch folder is cleared: entries inside a folder
        // without write permission cannot be removed by an ordinary user, and the clearing at exit
        // ignores errors.
        if (c.readOnly != nullptr) {
            fs::permissions(writable / c.readOnly, fs::perms::owner_all);
        }
    }
}

TEST(Launcher, ADamagedPictureIsDrawnAsNothingAndSaysNothing) {
    // The picture decoder of the image library wrote its complaints to standard error.
    const fs::path resources = scratch() / "damaged";
    fs::create_directories(resources / "GrAll");
    const std::string atlas = slurp(fs::path(QUELVARO_ASSETS) / "GrAll/GrAll.png");
    // The picture has to be longer than the 3000 bytes kept below, or the copy would be whole and
    // nothing damaged would be tested.
    ASSERT_GT(atlas.size(), 3000u);
    std::ofstream(resources / "GrAll/GrAll.png", std::ios::binary) << atlas.substr(0, 3000);
    const LaunchResult r =
        launch("--headless --window 480x320 --frames 40 --resources " + resources.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// One run gives two moments: frame 1 must still show the loading scene, and frame 40 the menu. The
// 60 frames leave room for both captures before the run ends.
TEST(Launcher, HeadlessScriptWritesScreenshotsAndTheNodeTree) {
    const fs::path shot = scratch() / "load.png";
    const fs::path tree1 = scratch() / "load.json";
    const fs::path tree2 = scratch() / "menu.json";
    const fs::path script = scratch() / "capture.txt";
    std::ofstream(script) << "1 shot " << shot.string() << "\n1 tree " << tree1.string() << "\n40 tree "
                          << tree2.string() << "\n";
    const LaunchResult r = launch("--headless --window 480x320 --frames 60 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    // A PNG file begins with the byte 0x89 and then the letters PNG, hence the comparison from the
    // second byte. The zeroed array makes a file that is too short fail the comparison.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    const NodeTree first = NodeTree::load(tree1);
    ASSERT_TRUE(first.valid()) << slurp(tree1);
    EXPECT_TRUE(first.has("class", "LoadScene"));
    EXPECT_TRUE(first.has("picture", "LoadScene/LoadScene_320.png"));
    const NodeTree later = NodeTree::load(tree2);
    EXPECT_TRUE(later.has("class", "MainMenuPirate")) << slurp(tree2);
    EXPECT_TRUE(NodeTree::bbox(&later.root()).has_value());
}

// The largest --window is wider than any screen: the window is made of the same shape, scaled down
// to an 8K screen's width, and the game's picture fills it as it fills any window.
TEST(Launcher, AWindowWiderThanAnyScreenIsMadeAsWideAsOne) {
    const fs::path shot = scratch() / "wide.png";
    const fs::path script = scratch() / "wide.txt";
    std::ofstream(script) << "3 shot " << shot.string() << "\n";
    // 16384 by 1024 is a shape of 16 to 1, so at a width of 7680 the height must be 7680 / 16 =
    // 480.
    const LaunchResult r = launch("--headless --window 16384x1024 --frames 3 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream png(shot, std::ios::binary);
    // A PNG's first chunk follows its 8-byte signature: 4 bytes of length and 4 of type, then the
    // width at byte 16 and the height at byte 20. Unsigned bytes are needed, as a signed one from
    // 0x80 up would be negative in the shifts.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // Puts four bytes together with the highest first, as PNG stores its numbers: 00 00 1E 00
    // gives 0x1E00, which is 7680.
    auto word = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(word(16), 7680);
    EXPECT_EQ(word(20), 480);
}

TEST(Launcher, BackKeyOnTheMenuEndsTheGameNormally) {
    const fs::path script = scratch() / "back.txt";
    std::ofstream(script) << "30 back\n";
    const LaunchResult r = launch("--headless --window 480x320 --frames 200 --script " + script.string());
    EXPECT_EQ(r.status, 0) << r.err;
}

// The whole path is played by frame number, without looking at the screen on the way: GO alone in
// level 1, a tap on one cell and then GO in level 2, and a look at level 3. A change to the length
// of a run or a walk may therefore need new frame numbers here.
TEST(Launcher, PlaysTheFirstThreeLevelsThroughTheDoorsWithRealTaps) {
    // The HUD of the 480 x 320 class: a 64-unit strip at the right, GO 161 units below its top.
    const auto go = windowPoint(480 - 64 + 31, 320 - 161);
    const auto gold = cellTap(7, 6);
    const fs::path level2 = scratch() / "level2.json";
    const fs::path level3 = scratch() / "level3.json";
    const fs::path shot = scratch() / "level3.png";
    const fs::path script = scratch() / "play.txt";
    {
        // The stream lives in a block of its own, so it is flushed and closed before the launcher
        // opens the script.
        std::ofstream s(script);
        // Level 1 is loaded on the loading scene's 21st frame and walked into in 20 steps; its run
        // takes 320 steps, the walk off the map and into level 2 well under 400 frames.
        s << "60 tap " << go.first << " " << go.second << "\n";
        // The tree shares frame 800 with the tap but stands on the line before it, and commands of
        // one frame keep their line order.
        s << "800 tree " << level2.string() << "\n";
        s << "800 tap " << gold.first << " " << gold.second << "\n";
        s << "820 tap " << go.first << " " << go.second << "\n";
        s << "1600 tree " << level3.string() << "\n";
        s << "1600 shot " << shot.string() << "\n";
        s << "1601 quit\n";
    }
    // launch() empties only the settings folder. Progress saved by an earlier test in the default
    // data folder would otherwise count among the open levels below.
    fs::remove_all(scratch() / "data");
    const LaunchResult r = launch("--headless --window 480x320 --level 1 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string second = slurp(level2);
    EXPECT_TRUE(NodeTree::parse(second).has("class", "HelpLevel_2")) << "level 2 is not running at frame 800";
    const std::string third = slurp(level3);
    EXPECT_TRUE(NodeTree::parse(third).has("class", "HelpLevel_3")) << "level 3 is not running at frame 1600";
    // Finding level 3 is not enough: level 2 must also be gone from the tree once the walk is
    // over.
    EXPECT_FALSE(NodeTree::parse(third).has("class", "HelpLevel_2"));
    // The walk through the doors opened both levels in the player's progress file.
    const std::string progress = slurp(scratch() / "data/Quelvaro/Levels/LevelsOptions.xml");
    // The third open level is level 1, where the run began.
    EXPECT_EQ(count(progress, "open=\"1\""), 3u) << progress;
}
