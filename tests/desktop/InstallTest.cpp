// The installed game, as a packager lays it out with cmake --install: it must run from wherever its
// prefix ends up, with its own assets and nothing of the build tree.
#include "LauncherRun.h"
#include "NodeTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

// The order of steps is the point: install into scratch, check the files there, and only then
// rename the prefix and start the game from its new place. A path fixed at install time would lead
// nowhere by then.
TEST(Install, TheInstalledGameRunsFromWhereverItsPrefixIsMoved) {
    const fs::path prefix = scratch() / "prefix";
    fs::remove_all(prefix);
    // The paths are quoted because the shell would split them at a space. Only standard output is
    // dropped, so what cmake writes to standard error still reaches the test log.
    const std::string install = std::string("\"") + QUELVARO_CMAKE + "\" --install \"" + QUELVARO_BINARY_DIR +
                                "\" --prefix \"" + prefix.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;

    for (const char* file :
         {"bin/quelvaro", "share/quelvaro/GrAll/GrAll.png", "share/quelvaro/Levels/Levels.xml",
          "share/quelvaro/fonts/GROBOLD.ttf", "share/quelvaro/icons/quelvaro_128.png",
          "share/applications/quelvaro.desktop", "share/man/man6/quelvaro.6.gz",
          "share/metainfo/org.quelvaro.Quelvaro.metainfo.xml", "share/doc/quelvaro/copyright",
          "share/doc/quelvaro/changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string theme = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor" / theme / "apps/quelvaro.png"))
            << theme;
    }
    const std::string entry = slurp(prefix / "share/applications/quelvaro.desktop");
    for (const char* line :
         {"[Desktop Entry]", "Type=Application", "Name=Quelvaro", "Exec=quelvaro", "Icon=quelvaro"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }

    EXPECT_FALSE(fs::exists(prefix / "share/quelvaro/Levels/.generated")) << "the build's stamps stay behind";
    // The metainfo names each screenshot by the name the install gives it (a build that takes none,
    // the sanitizer build, installs none).
    pugi::xml_document metainfo;
    // A failed load ends the test here, since the image count and names below would say nothing
    // about a document that was not read.
    ASSERT_TRUE(metainfo.load_file((prefix / "share/metainfo/org.quelvaro.Quelvaro.metainfo.xml").c_str()));
    const pugi::xpath_node_set images = metainfo.select_nodes("//screenshot/image");
    EXPECT_EQ(images.size(), 3u);
    if (fs::is_directory(prefix / "share/quelvaro/screenshots")) {
        for (const pugi::xpath_node& image : images) {
            const std::string url = image.node().text().as_string();
            // Takes what follows the last slash, so "a/b/one.png" gives "one.png". Without a slash
            // rfind returns npos, and npos + 1 wraps to 0, which keeps the whole text.
            const fs::path shot = prefix / "share/quelvaro/screenshots" / url.substr(url.rfind('/') + 1);
            EXPECT_TRUE(fs::is_regular_file(shot)) << url;
        }
    }

    // Moved after the install: only a program that looks beside itself still finds its pictures.
    const fs::path moved = scratch() / "elsewhere";
    // A rename onto a folder that has something in it fails, so one left by an earlier pass in the
    // same process has to go first.
    fs::remove_all(moved);
    fs::rename(prefix, moved);
    const fs::path game = moved / "bin/quelvaro";
    const fs::path version = scratch() / "installed_version.txt";
    ASSERT_EQ(std::system((game.string() + " --version >" + version.string()).c_str()), 0);
    EXPECT_NE(slurp(version).find("assets: " + (moved / "share/quelvaro").string()), std::string::npos)
        << slurp(version);

    const fs::path tree = scratch() / "installed_menu.json";
    const fs::path script = scratch() / "installed.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the game reads it. Frame 50 lies within the 60 frames of the run.
    std::ofstream(script) << "50 tree " << tree.string() << "\n";
    const fs::path err = scratch() / "installed_err.txt";
    // Starting in / keeps a path relative to the working directory from finding assets by chance.
    // launch() does not serve here because it starts the binary that QUELVARO_LAUNCHER names, not
    // the installed one.
    const std::string run = "cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game.string() +
                            " --headless --frames 60 --script " + script.string() + " --writable " +
                            (scratch() / "installed_data").string() + " 2>" + err.string();
    ASSERT_EQ(std::system(run.c_str()), 0) << slurp(err);
    const std::string menu = slurp(tree);
    EXPECT_TRUE(NodeTree::parse(menu).has("class", "MainMenuPirate"));
    EXPECT_TRUE(NodeTree::parse(menu).has("picture", "SkyMenu")) << "the menu's pictures were found";
}
