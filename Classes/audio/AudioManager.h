#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SoundArr;

// The music playlist and the game's sound effects, each at the volume the settings give it. One switch
// silences both; it lasts for the run.
class AudioManager {
  public:
    static AudioManager* getInstance();
    static std::unique_ptr<AudioManager> _audioManager;
    // At exit, or for a test that wants a fresh instance from the next getInstance().
    static void destroyInstance();

    // Seams for the C library's random numbers and the local time of day (seconds since midnight),
    // so tests can fix them. Defaults: lrand48 and localtime.
    static std::function<long()> randomSource;
    static std::function<int()> timeOfDaySource;
    static long random();
    static int timeOfDay();

    void newMusic();
    void newLevel();
    void updateMusicTreck();
    void setPlayReversy();
    // The music and the sound effects each from 0 (silent) to 100, as the settings keep them; the
    // on/off switch stays a switch over both.
    void setVolumes(int music, int sound);
    void didEnter();
    void willEnter();

    void soundArrowHit();
    void soundWoodColumn();
    void soundPlayerDied();
    void soundKeyUp();
    void soundLevelComplete();
    void soundButtonActivate();
    void soundPirateDied();
    void soundSwordUp();
    void soundSkeletonDied();
    void soundGoldUp();
    void soundTreasureUp();
    void soundTotemLounch();

    bool soundOn = true;
    int musicIndex = 0;
    std::vector<std::string> musics;
    bool changeMusic = false;
    int trackStart = 0;

  private:
    friend struct std::default_delete<AudioManager>;
    AudioManager();
    ~AudioManager();
    void play(SoundArr& group);

    std::unique_ptr<SoundArr> arrowHit, woodColumn, playerDied, keyUp, levelComplete, buttonActivate,
        pirateDied, swordUp, skeletonDied, goldUp, treasureUp, totemLounch;
};
