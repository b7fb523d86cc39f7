/*
 * Lists a fixture's level folder ahead of the shipped assets in the search path, gives the test
 * its own copies of the files that play can change, and steps frames.
 */
#include "GameFixture.h"

#include "HeadlessEnvironment.h"
#include "base/Global.h"
#include "engine/FileUtils.h"

namespace gametest {

void GameTest::useLevels(const std::string& fixture) {
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({std::string(QUELVARO_FIXTURES) + "/levels/" + fixture, QUELVARO_ASSETS});
    writeFile(Global::_levelOptionsXml, readFile(std::string(QUELVARO_ASSETS) + "/Levels/LevelsOptions.xml"));
    writeFile(Global::_tresureXml, readFile(std::string(QUELVARO_ASSETS) + "/setup/treasure.xml"));
}

void GameTest::frames(int n) {
    testsupport::stepFrames(n);
}

}  // namespace gametest
