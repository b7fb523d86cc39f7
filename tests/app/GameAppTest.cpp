/*
 * Exercises the start of the game without a real window: choosing the screen class from the window
 * size, the margins around the game area, installing the two progress files, and the hand-over
 * from the loading scene to the menu. Nearly all of this works on process-wide state such as
 * Global, Map, the view, the director and the file search paths. A test that changes such state
 * therefore has to put it back, through ScreenGuard, through the Install fixture or by hand at its
 * end, or the tests after it start from the wrong values.
 */
#include "HeadlessEnvironment.h"
#include "app/GameApp.h"
#include "app/LoadScene.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/TextureCache.h"
#include "engine/TransitionCrossFade.h"
#include "graphics/AminManager.h"
#include "graphics/LimitingFrame.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuPirate.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace {
// Puts the screen-class statics and the design size back after a test.
struct ScreenGuard {
    // As a destructor this also runs when a fatal assertion leaves the test early. The values are
    // those of the 480 x 320 class, which the first half of the LimitingFrame test takes for
    // granted without setting them.
    ~ScreenGuard() {
        Global::_widthGame = 480;
        Global::_heightGame = 320;
        Global::_useRenderTexture = true;
        Map::CELL_W = Map::CELL_H = 32;
        engine::TextureCache::getInstance().setLargestPicture(engine::TextureCache::kDefaultLargestPicture);
        engine::GLView::getInstance()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ShowAll);
    }
};

// The window size w x h goes in; the other fields are what must come out. In each row used below
// the game area is 15 by 10 cells, for example 720 / 48 = 15 and 480 / 48 = 10, so a new row
// should keep gameW, gameH and cell in step.
struct ClassCase {
    float w, h;
    int gameW, gameH, cell;
    bool renderTextures;
    float designW, designH;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// in the comparison and not as an error here.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempDir {
  public:
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // directories within one process apart.
    TempDir()
        : path_(fs::temp_directory_path() /
                ("quelvaro_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        // A process with the same id may have ended without cleaning up, so whatever is left under
        // this name goes first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
    static inline int counter_ = 0;
};
}  // namespace

class ScreenClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ScreenClasses, WindowSizePicksTheFirstMatchingRow) {
    const ClassCase& c = GetParam();
    ScreenGuard guard;
    // initWH reads the window size before any design size is set: the design size stands in for it.
    engine::GLView::getInstance()->setDesignResolutionSize(c.w, c.h, engine::ResolutionPolicy::ShowAll);
    GameApp app;
    app.initWH();
    EXPECT_EQ(Global::_widthGame, c.gameW);
    EXPECT_EQ(Global::_heightGame, c.gameH);
    EXPECT_EQ(Map::CELL_W, c.cell);
    EXPECT_EQ(Map::CELL_H, c.cell);
    EXPECT_EQ(Global::_useRenderTexture, c.renderTextures);
    // Pictures beyond the class's largest atlas page are refused before they are decoded.
    EXPECT_EQ(engine::TextureCache::getInstance().largestPicture(), c.cell <= 48 ? 2048 : 4096);
    // The design size is read back through the director after initWH. Windows slightly under 480 x
    // 320 still get 480 x 320 here, while the larger ones keep their own size.
    const engine::Size design = engine::Director::getInstance().getWinSize();
    EXPECT_FLOAT_EQ(design.width, c.designW);
    EXPECT_FLOAT_EQ(design.height, c.designH);
}

// Both sides of the window have to fit a class: 480 x 800 is high enough for the largest one, but
// its width only allows 480 x 320. Being two units short on either side, as 478 x 320 and 480 x
// 318 are, keeps the smallest class but turns render textures off. 1200 x 800 fits its class
// exactly, and 1024 x 768 drops to 960 x 640.
INSTANTIATE_TEST_SUITE_P(GameApp, ScreenClasses,
                         ::testing::Values(ClassCase{480, 320, 480, 320, 32, true, 480, 320},
                                           ClassCase{478, 320, 480, 320, 32, false, 480, 320},
                                           ClassCase{480, 318, 480, 320, 32, false, 480, 320},
                                           ClassCase{800, 480, 720, 480, 48, true, 800, 480},
                                           ClassCase{1280, 800, 1200, 800, 80, true, 1280, 800},
                                           ClassCase{1200, 800, 1200, 800, 80, true, 1200, 800},
                                           ClassCase{1280, 720, 1080, 720, 72, true, 1280, 720},
                                           ClassCase{1024, 768, 960, 640, 64, true, 1024, 768},
                                           ClassCase{480, 800, 480, 320, 32, true, 480, 800}));

TEST(LoadScene, PictureFollowsTheGameHeight) {
    ScreenGuard guard;
    // The height 555 has no picture of its own and stands for the fallback, which is the 800
    // picture.
    const std::pair<int, const char*> table[] = {
        {320, "LoadScene/LoadScene_320.png"}, {480, "LoadScene/LoadScene_480.png"},
        {640, "LoadScene/LoadScene_640.png"}, {720, "LoadScene/LoadScene_720.png"},
        {800, "LoadScene/LoadScene_800.png"}, {555, "LoadScene/LoadScene_800.png"}};
    for (const auto& [height, picture] : table) {
        Global::_heightGame = height;
        EXPECT_EQ(LoadScene::getLoadStr(), picture);
    }
}

TEST(LimitingFrame, BandsCoverTheMarginsAndOverlapTheWindowEdge) {
    ScreenGuard guard;
    // A 480 x 320 game area in a 480 x 320 window: no margins, four 10-unit strips beyond the edges.
    auto* frame = LimitingFrame::create();
    // The frame is never put into a scene, so the test holds its own reference until the release
    // below.
    frame->retain();
    // Each rect is an origin and a size. The side strips include the corners: 320 + 2 x 10 = 340
    // high, starting at -10.
    EXPECT_EQ(frame->getBand(0), engine::Rect(-10, -10, 10, 340));
    EXPECT_EQ(frame->getBand(1), engine::Rect(-10, -10, 500, 10));
    EXPECT_EQ(frame->getBand(2), engine::Rect(-10, 320, 500, 10));
    EXPECT_EQ(frame->getBand(3), engine::Rect(480, -10, 10, 340));
    EXPECT_EQ(frame->getPosition(), engine::Vec2(0, 0));
    frame->release();

    // A wider window: 1280 x 800 around a 1200 x 800 area leaves 40 units on each side.
    engine::GLView::getInstance()->setDesignResolutionSize(1280, 800, engine::ResolutionPolicy::ShowAll);
    Global::_widthGame = 1200;
    Global::_heightGame = 800;
    auto* wide = LimitingFrame::create();
    wide->retain();
    // The margin is (1280 - 1200) / 2 = 40, so a side band is 10 + 40 = 50 wide, and the right one
    // starts at 1280 - 40 = 1240.
    EXPECT_EQ(wide->getBand(0), engine::Rect(-10, -10, 50, 820));
    EXPECT_EQ(wide->getBand(3), engine::Rect(1240, -10, 50, 820));
    // Shifted by -40, the left band covers -50 to 0 and the right one starts at 1240 - 40 = 1200,
    // so the two meet the edges of the 1200-unit game area exactly.
    EXPECT_EQ(wide->getPosition(), engine::Vec2(-40, 0));
    wide->release();
}

class Install : public ::testing::Test {
  protected:
    // Shipped files and the player's data get separate trees below one temporary directory. The
    // shipped files have short, known contents, so a test can tell by the text alone whether a
    // file was installed or left as it was.
    void SetUp() override {
        resources_ = fixture_.path() / "res";
        writable_ = fixture_.path() / "data";
        fs::create_directories(resources_ / "Levels");
        fs::create_directories(resources_ / "setup");
        fs::create_directories(writable_);
        std::ofstream(resources_ / "Levels/LevelsOptions.xml") << "<Levels><Level open=\"1\"/></Levels>\n";
        std::ofstream(resources_ / "setup/treasure.xml") << "<Treasures/>\n";
        auto& files = engine::FileUtils::getInstance();
        // Read before the setters below replace them, since FileUtils is shared with every other
        // test in the process.
        savedPaths_ = files.getSearchPaths();
        savedWritable_ = files.getWritablePath();
        files.setSearchPaths({resources_.string()});
        files.setWritablePath(writable_.string());
    }
    // Runs before the fixture's members are destroyed, so the search paths no longer point into
    // the temporary directory when TempDir deletes it.
    void TearDown() override {
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths(savedPaths_);
        files.setWritablePath(savedWritable_);
    }
    fs::path progress() const { return writable_ / "Quelvaro/Levels/LevelsOptions.xml"; }
    fs::path treasure() const { return writable_ / "Quelvaro/setup/treasure.xml"; }

    TempDir fixture_;
    fs::path resources_, writable_;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

TEST_F(Install, FirstStartCreatesTheTreeAndCopiesBothFiles) {
    GameApp app;
    app.initLevelOpen();
    EXPECT_EQ(Global::_levelOptionsXml, progress().string());
    EXPECT_EQ(Global::_tresureXml, treasure().string());
    EXPECT_EQ(readFile(progress()), "<Levels><Level open=\"1\"/></Levels>\n");
    EXPECT_EQ(readFile(treasure()), "<Treasures/>\n");
    // The fixture ships nothing for these directories, so they can only come from initLevelOpen
    // creating them itself.
    for (const char* dir : {"audio/Music", "audio/sounds", "fonts", "GrAll"}) {
        EXPECT_TRUE(fs::is_directory(writable_ / "Quelvaro" / dir)) << dir;
    }
}

TEST_F(Install, EachFileIsInstalledOnlyWhenItIsAbsent) {
    struct Case {
        const char* what;
        bool removeProgress, removeTreasure;
    };
    const Case cases[] = {
        {"both present", false, false},
        {"progress deleted: the treasures found stay found", true, false},
        {"treasure file missing, as after a first start killed between the two copies", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(writable_ / "Quelvaro");
        GameApp app;
        // This first start only builds the tree. The files are then overwritten with texts that
        // differ from the shipped ones, and the second start further down is the one being tested.
        app.initLevelOpen();
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // its text is written out before the next start looks at it.
        std::ofstream(progress()) << "<Levels>progress</Levels>";
        std::ofstream(treasure()) << "<Treasures>found</Treasures>";
        if (c.removeProgress) {
            fs::remove(progress());
        }
        if (c.removeTreasure) {
            fs::remove(treasure());
        }
        app.initLevelOpen();
        EXPECT_EQ(readFile(progress()),
                  c.removeProgress ? "<Levels><Level open=\"1\"/></Levels>\n" : "<Levels>progress</Levels>");
        EXPECT_EQ(readFile(treasure()), c.removeTreasure ? "<Treasures/>\n" : "<Treasures>found</Treasures>");
    }
}

TEST_F(Install, SomethingUnreadableInPlaceOfAFileIsNeverReplaced) {
    // Whatever stands there may be the player's progress; the shipped copy must not reset it.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // In each case the name is taken although no file can be read there. The loop's target is its
    // own file name, resolved in its own directory, so it leads back to itself. The broken link is
    // the subtle one: a check that follows links would call the file absent.
    const Case cases[] = {
        {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a broken link", [](const fs::path& p) { fs::create_symlink("nowhere.xml", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes links themselves and does not follow them, so the loop or broken link
        // of one case does not disturb the next.
        fs::remove_all(writable_ / "Quelvaro");
        // Neither creating a link nor opening a stream makes missing parent directories, so they
        // have to be there first.
        fs::create_directories(progress().parent_path());
        fs::create_directories(treasure().parent_path());
        c.make(progress());
        std::ofstream(treasure()) << "<Treasures>found</Treasures>";
        GameApp app;
        testing::internal::CaptureStderr();
        app.initLevelOpen();
        const std::string said = testing::internal::GetCapturedStderr();
        // is_symlink looks at the link itself and is asked first, because is_directory follows
        // links and cannot resolve the loop.
        EXPECT_TRUE(fs::is_symlink(progress()) || fs::is_directory(progress()));
        EXPECT_EQ(readFile(treasure()), "<Treasures>found</Treasures>");
        EXPECT_NE(said.find(progress().string()), std::string::npos) << said;
        // A single line break means a single message: the blocked progress file is reported once
        // and the intact treasure file not at all.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(Install, LeftoversOfInterruptedSavesAreRemoved) {
    GameApp app;
    app.initLevelOpen();
    const fs::path levels = progress().parent_path();
    const fs::path setup = treasure().parent_path();
    // Such a leftover is named with a dot, the file's name, another dot and six more characters.
    for (const fs::path& p : {levels / ".LevelsOptions.xml.a1B2c3", setup / ".treasure.xml.XyZ901"}) {
        std::ofstream(p) << "<Levels";
    }
    // Only the temporary names of the game's own two files go.
    const fs::path kept[] = {levels / ".LevelsOptions.xml.toolong1", levels / ".other.xml.a1B2c3",
                             levels / "LevelsOptions.xml.a1B2c3"};
    // Each of these misses the pattern in one way: eight characters at the end instead of six, the
    // name of another file, or no dot in front.
    for (const fs::path& p : kept) {
        std::ofstream(p) << "x";
    }
    app.initLevelOpen();
    EXPECT_FALSE(fs::exists(levels / ".LevelsOptions.xml.a1B2c3"));
    EXPECT_FALSE(fs::exists(setup / ".treasure.xml.XyZ901"));
    for (const fs::path& p : kept) {
        EXPECT_TRUE(fs::exists(p)) << p;
    }
    EXPECT_EQ(readFile(progress()), "<Levels><Level open=\"1\"/></Levels>\n");
}

TEST_F(Install, AnUnwritableTargetIsSkippedAndTheStartGoesOn) {
    // A regular file where the game's tree should be: nothing can be written below it.
    std::ofstream(writable_ / "Quelvaro") << "in the way";
    GameApp app;
    app.initLevelOpen();
    // A path that leads through a regular file counts as not found, so exists answers false here
    // and does not throw.
    EXPECT_FALSE(fs::exists(progress()));
    EXPECT_EQ(readFile(writable_ / "Quelvaro"), "in the way");
}

TEST(LoadSceneFlow, HandsOverToTheMenuAfterTheTwentyFirstFrame) {
    ScreenGuard guard;
    GameApp app;
    auto& director = engine::Director::getInstance();
    auto* scene = LoadScene::create(&app);
    director.replaceScene(scene);
    // Twenty updates are the last moment at which the loading scene must still be running; the
    // single step after the check is the 21st.
    testsupport::stepFrames(20);
    EXPECT_EQ(director.getRunningScene(), scene);
    testsupport::stepFrames(1);
    // The 21st update loaded the resources and asked for the menu, which takes over at once or
    // through a cross-fade of no duration.
    engine::Scene* running = director.getRunningScene();
    EXPECT_TRUE(running == MainMenuPirate::getInstance() ||
                dynamic_cast<engine::TransitionCrossFade*>(running) != nullptr);
    // Two more frames let a cross-fade of no duration finish, so from here on only the menu itself
    // is accepted.
    testsupport::stepFrames(2);
    EXPECT_EQ(director.getRunningScene(), MainMenuPirate::getInstance());
}

TEST(LoadSceneFlow, InAWindowTheMenuFollowsAsSoonAsThePicturesOfTheStartAreIn) {
    ScreenGuard guard;
    auto& director = engine::Director::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    auto& files = engine::FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths({QUELVARO_ASSETS});
    // Earlier tests may have left the menu, the managers and their textures behind. With those in
    // place the check for the atlas below would pass without this start having loaded anything.
    MainMenuPirate::destroyInstance();
    AminManager::destroyInstance();
    TextureManager::destroyInstance();
    textures.removeAllTextures();
    // The wall clock of a window, one frame interval a frame.
    double now = 0;
    director.setFixedClock(false);
    // The clock reads a local variable by reference and advances only when the loop adds to it, so
    // the test does not depend on real time. The source must be reset before that variable goes
    // out of scope.
    director.setTimeSource([&now] { return now; });
    // The pictures of the start decoded and in (as they are once the window has taken its time to
    // open): the loading picture is on for one frame, not twenty-one.
    GameApp::preloadPictures(480, 320);
    // Waiting here keeps the speed of decoding out of the frame count measured below.
    while (!textures.uploadPreloaded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    GameApp app;
    auto* scene = LoadScene::create(&app);
    director.replaceScene(scene);
    // The check for zero frames forces the first pass, as the new scene need not be the running
    // one before mainLoop has run. The limit of 25 lies above the 21 frames of the slow path, so a
    // late hand-over ends in a failed expectation with its count and not in an endless loop.
    int frames = 0;
    // The first frame runs the loading scene (and may already hand over).
    while ((frames == 0 || director.getRunningScene() == scene) && frames < 25) {
        now += 1.0 / 60;
        director.mainLoop();
        ++frames;
    }
    // Put back before stepFrames and the later tests, which count on the fixed clock.
    director.setFixedClock(true);
    director.setTimeSource(nullptr);
    EXPECT_EQ(frames, 1) << "it does not wait for the 21st frame";
    EXPECT_NE(textures.textureForKey("GrAll/GrAll.png"), nullptr) << "the atlas was in before the menu came";
    EXPECT_EQ(textures.textureForKey(LoadScene::getLoadStr()), nullptr)
        << "the loading picture went with its scene";
    testsupport::stepFrames(2);
    EXPECT_EQ(director.getRunningScene(), MainMenuPirate::getInstance());
    // Reached after failed checks too, because an EXPECT does not leave the test. An ASSERT added
    // above would skip this line and leave the real assets in the search paths of later tests.
    files.setSearchPaths(savedPaths);
}
