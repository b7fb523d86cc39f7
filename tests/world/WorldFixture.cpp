/*
 * Resets the process-wide game objects before each world test and clears them again afterwards,
 * since state left in a singleton would otherwise reach the next test. SetUp fixes the screen size
 * and speed, swaps in a recording audio backend and points the progress files at a temporary
 * directory. A test then lays the floor with ground or openGround, adds a player and pirates,
 * advances with tick, and checks the outcome through the map, soundsPlayed or readFile.
 */
#include "WorldFixture.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace worldtest {

void WorldTest::SetUp() {
    Global::_widthGame = 480;
    Global::_heightGame = 320;
    Map::CELL_W = Map::CELL_H = 32;
    GameManager::FPS = LogicStep::kNormal;
    Global::initSpeed(1);
    // The raw pointer is taken before the move, because the engine owns the backend afterwards.
    // AudioManager is rebuilt once the backend is in place, and the final clear keeps sounds from
    // this setup out of a test's counts.
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    AudioManager::destroyInstance();
    AudioManager::randomSource = [] { return 0L; };
    AudioManager::getInstance();
    audio->clear();

    // mkdtemp replaces the six X characters in place, so it needs this writable string and not a
    // temporary.
    std::string pattern = (std::filesystem::temp_directory_path() / "quelvaro-world-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern + "/";
    auto& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({QUELVARO_ASSETS});
    Global::_levelOptionsXml = dir + "LevelsOptions.xml";
    Global::_tresureXml = dir + "treasure.xml";

    GameManager* game = GameManager::getInstance();
    game->stopGame();
    game->allStateVaribleFalse();
    game->isLevelComplete = false;
    game->listener = nullptr;
    AminManager::getInstance()->clearAnims();
    TileManager::getInstance()->deleteAll();
    map = Map::getInstance();
    map->deleteAll();
    EntityPlayer::releasePlayer();
    GuiAll::getInstance()->setNumGold(0);
    GuiAll::getInstance()->setNumColumn(0);
}

void WorldTest::TearDown() {
    GameManager* game = GameManager::getInstance();
    game->stopAndDeleteAll();
    game->listener = nullptr;
    AminManager::getInstance()->clearAnims();
    TileManager::getInstance()->deleteAll();
    EntityPlayer::releasePlayer();
    // Drained after the deletions above, so that what they leave in the pool is gone before the
    // next test.
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    GameManager::FPS = LogicStep::kNormal;
    Global::initSpeed(1);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void WorldTest::ground(const std::vector<std::string>& rowsFromTop) {
    ASSERT_EQ(rowsFromTop.size(), 10u);
    map->clearCells();
    // Cells are added column by column, each from the bottom up, so y = 0 reads rowsFromTop[9] and
    // y = 9 reads rowsFromTop[0]. Each string needs at least 13 characters.
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            map->addBaseCell(rowsFromTop[static_cast<std::size_t>(9 - y)][static_cast<std::size_t>(x)] == '#'
                                 ? CELL_CLOSE
                                 : CELL_OPEN);
        }
    }
}

void WorldTest::openGround(const std::vector<PointInt>& closed) {
    std::vector<std::string> rows(10, std::string(13, '.'));
    // Cell (0, 0) is the bottom left, so it lands in rows[9][0]; x must be 0 to 12 and y 0 to 9.
    for (PointInt c : closed) {
        rows[static_cast<std::size_t>(9 - c.y)][static_cast<std::size_t>(c.x)] = '#';
    }
    ground(rows);
}

EntityPirate* WorldTest::pirate(int x, int y, int editorIndex) {
    auto* p = EntityPirate::create(x, y, editorIndex);
    map->addEnemyPirate(p);
    return p;
}

EntityPlayer* WorldTest::player(int x, int y) {
    map->initPlayer(x, y);
    return EntityPlayer::getInstance();
}

void WorldTest::tick(int n) {
    for (int i = 0; i < n; ++i) {
        map->update(GameManager::FPS);
    }
}

int WorldTest::soundsPlayed(const std::string& fileEnd) const {
    int n = 0;
    for (const auto& e : audio->events()) {
        // Matches the end of the name: "hit.ogg" finds "sounds/hit.ogg" by comparing 7 characters
        // from position 7. The size test comes first because the unsigned subtraction would wrap
        // for a shorter name.
        if (e.op == "playEffect" && e.file.size() >= fileEnd.size() &&
            e.file.compare(e.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0) {
            ++n;
        }
    }
    return n;
}

std::string WorldTest::readFile(const std::string& path) const {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WorldTest::writeFile(const std::string& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace worldtest
