/*
 * Keeps one lazily built instance that plays the background tracks and the sound effects, with
 * soundOn gating both. The first getInstance() applies the saved volumes, fills the effect groups
 * and starts a track; after that newLevel() has updateMusicTreck() check how long the track has
 * run and moves on through newMusic() when it is due. The effect methods all go through play(),
 * which drops the request while soundOn is false. Random numbers and the clock come through two
 * replaceable functions, which must be set before the first getInstance() to affect the opening
 * track.
 */
#include "audio/AudioManager.h"

#include "audio/SoundArr.h"
#include "base/Settings.h"
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

std::unique_ptr<AudioManager> AudioManager::_audioManager;

std::function<long()> AudioManager::randomSource = [] { return lrand48(); };
std::function<int()> AudioManager::timeOfDaySource = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 01:02:03 gives 3600 + 120 + 3 = 3723.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
};

long AudioManager::random() {
    return randomSource();
}

int AudioManager::timeOfDay() {
    return timeOfDaySource();
}

namespace {
std::unique_ptr<SoundArr> makeGroup(std::initializer_list<const char*> files) {
    auto group = std::make_unique<SoundArr>();
    for (const char* f : files) {
        group->addSound(std::string("audio/sounds/") + f);
    }
    return group;
}
}  // namespace

AudioManager* AudioManager::getInstance() {
    if (_audioManager == nullptr) {
        _audioManager.reset(new AudioManager());
    }
    return _audioManager.get();
}

void AudioManager::destroyInstance() {
    _audioManager.reset();
}

AudioManager::AudioManager() {
    soundOn = true;
    auto& audio = engine::AudioEngine::getInstance();
    const Settings& settings = Settings::current();
    setVolumes(settings.musicVolume, settings.soundVolume);
    arrowHit = makeGroup({"Arrow_hit_1.ogg", "Arrow_hit_2.ogg", "Arrow_hit_3.ogg"});
    woodColumn =
        makeGroup({"Derevjannaja_Kolonna.ogg", "Derevjannaja_Kolonna_2.ogg", "Derevjannaja_Kolonna_3.ogg"});
    playerDied = makeGroup({"Player_Dying_1.ogg"});
    keyUp = makeGroup({"Key_PicingUp.ogg"});
    levelComplete = makeGroup({"Level_Finished.ogg"});
    buttonActivate = makeGroup({"Perekluchenie_richaga_1.ogg", "Perekluchenie_richaga_2_long.ogg",
                                "Perekluchenie_richaga_2_short.ogg"});
    pirateDied = makeGroup({"Gold_Pyrate_Dying.ogg"});
    swordUp = makeGroup({"Sablja_PicingUp_1.ogg", "Sablja_PicingUp_2.ogg"});
    skeletonDied = makeGroup({"Skeleton_Dying_1.ogg", "Skeleton_Dying_2.ogg", "Skeleton_Dying_3.ogg"});
    goldUp = makeGroup({"Sunduk_Picking_Up.ogg"});
    treasureUp = makeGroup({"Sokrovisha_Picing_Up.ogg"});
    totemLounch = makeGroup({"Totem_launch_arrow_1.ogg", "Totem_launch_arrow_2.ogg",
                             "Totem_launch_arrow_4.ogg", "Totem_launch_arrow_3.ogg"});
    musics = {"audio/Music/Quelvaro_1.ogg", "audio/Music/Quelvaro_2.ogg", "audio/Music/Quelvaro_3.ogg"};
    // The 3 has to match the number of tracks listed above. newMusic() steps on before it plays,
    // so a 2 here wraps round to 0 and opens with Quelvaro_1. lrand48 is never negative, and a
    // substitute source must not be either, or the index could fall below zero.
    musicIndex = static_cast<int>(random() % 3);
    for (const std::string& m : musics) {
        audio.preloadBackgroundMusic(m);
    }
    newMusic();
    changeMusic = false;
    trackStart = timeOfDay();
}

// Defined here, where SoundArr is complete: the header only forward-declares it, and the
// unique_ptr members need the full type to delete their groups.
AudioManager::~AudioManager() = default;

// The index moves on even while the sound is off, but the start time is taken only when a track is
// really started.
void AudioManager::newMusic() {
    musicIndex += 1;
    if (musicIndex >= static_cast<int>(musics.size())) {
        musicIndex = 0;
    }
    if (soundOn) {
        engine::AudioEngine::getInstance().playBackgroundMusic(musics[static_cast<std::size_t>(musicIndex)],
                                                               true);
        trackStart = timeOfDay();
    }
}

void AudioManager::newLevel() {
    updateMusicTreck();
    if (changeMusic) {
        changeMusic = false;
        newMusic();
    }
}

void AudioManager::updateMusicTreck() {
    // Exactly 120 seconds still keeps the track, 121 asks for the next one. A track started at
    // 86390 and checked at 10 the next day gives -86380.
    const int elapsed = timeOfDay() - trackStart;
    // Below zero: the day has changed since the track started.
    if (elapsed > 120 || elapsed < 0) {
        changeMusic = true;
    }
}

void AudioManager::setPlayReversy() {
    soundOn = !soundOn;
    if (soundOn) {
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    } else {
        engine::AudioEngine::getInstance().pauseBackgroundMusic();
    }
}

void AudioManager::setVolumes(int music, int sound) {
    auto& audio = engine::AudioEngine::getInstance();
    // Clamped before the division, so a setting out of range still ends between 0 and 1: 70 gives
    // 0.7, 150 gives 1.0.
    audio.setEffectsVolume(static_cast<float>(std::clamp(sound, 0, 100)) / 100.0f);
    audio.setMusicVolume(static_cast<float>(std::clamp(music, 0, 100)) / 100.0f);
}

void AudioManager::didEnter() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AudioManager::willEnter() {
    // didEnter() pauses without touching soundOn, so a player who had switched the sound off does
    // not get the music back on return.
    if (soundOn) {
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    }
}

void AudioManager::play(SoundArr& group) {
    if (soundOn) {
        group.play();
    }
}

void AudioManager::soundArrowHit() {
    play(*arrowHit);
}
void AudioManager::soundWoodColumn() {
    play(*woodColumn);
}
void AudioManager::soundPlayerDied() {
    play(*playerDied);
}
void AudioManager::soundKeyUp() {
    play(*keyUp);
}
void AudioManager::soundLevelComplete() {
    play(*levelComplete);
}
void AudioManager::soundButtonActivate() {
    play(*buttonActivate);
}
void AudioManager::soundPirateDied() {
    play(*pirateDied);
}
void AudioManager::soundSwordUp() {
    play(*swordUp);
}
void AudioManager::soundSkeletonDied() {
    play(*skeletonDied);
}
void AudioManager::soundGoldUp() {
    play(*goldUp);
}
void AudioManager::soundTreasureUp() {
    play(*treasureUp);
}
void AudioManager::soundTotemLounch() {
    play(*totemLounch);
}
