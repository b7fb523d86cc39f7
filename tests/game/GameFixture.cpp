/*
 * Prepares a game test on top of the world fixture: the base is set up first and the menu link
 * installed after it, and teardown undoes them in reverse.
 */
#include "GameFixture.h"

#include "HeadlessEnvironment.h"
#include "base/Global.h"
#include "engine/FileUtils.h"
#include "game/MenuLink.h"
#include "menus/MainMenuLink.h"

namespace gametest {

void GameTest::SetUp() {
    WorldTest::SetUp();
    MainMenuLink::install();
}

void GameTest::TearDown() {
    MenuLink::install(nullptr);
    WorldTest::TearDown();
}

void GameTest::useLevels(const std::string& fixture) {
    auto& files = engine::FileUtils::getInstance();
    // The fixture's folder is listed ahead of the shipped assets, so its levels are found first.
    files.setSearchPaths({std::string(QUELVARO_FIXTURES) + "/levels/" + fixture, QUELVARO_ASSETS});
    writeFile(Global::_levelOptionsXml, readFile(std::string(QUELVARO_ASSETS) + "/Levels/LevelsOptions.xml"));
    writeFile(Global::_tresureXml, readFile(std::string(QUELVARO_ASSETS) + "/setup/treasure.xml"));
}

void GameTest::frames(int n) {
    testsupport::stepFrames(n);
}

}  // namespace gametest
