/*
 * Drives AudioManager through its singleton and checks the calls that arrive at a recording
 * backend, along with the playlist position and the volumes. The fixture installs the backend and
 * the two sources, then drops the old instance, so the first getInstance() in a test starts the
 * music under known conditions. Tests then clear the event list, set the random number or clock,
 * call the manager and compare what was recorded. Events accumulate until cleared, so where the
 * clear stands decides what a check covers.
 */
#include "audio/AudioManager.h"
#include "base/Settings.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A fresh manager over a recording backend, with the random numbers and the clock in the test's hand.
class Music : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which hands ownership to the engine and
        // leaves the local pointer empty.
        audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        // Both lambdas read the fixture's fields when called, so a test can change nextRandom or
        // now between two calls to the manager.
        AudioManager::randomSource = [this] { return nextRandom; };
        AudioManager::timeOfDaySource = [this] { return now; };
        // Comes last so that the next getInstance() builds its manager with the backend and
        // sources set above.
        AudioManager::destroyInstance();
    }
    void TearDown() override { AudioManager::destroyInstance(); }

    // The operations of the backend since the last clear, with the file name's tail for plays.
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& e : audio->events()) {
            if (e.op == "playMusic" || e.op == "playEffect") {
                // With no slash in the name, rfind gives npos and adding 1 wraps to 0, so the
                // whole name is kept.
                out.push_back(e.op + " " + e.file.substr(e.file.rfind('/') + 1));
            } else if (e.op == "pauseMusic" || e.op == "resumeMusic") {
                out.push_back(e.op);
            }
        }
        return out;
    }

    engine::RecordingAudioBackend* audio = nullptr;
    long nextRandom = 4;
    int now = 1000;
};
}  // namespace

TEST_F(Music, TheTrackAfterTheRandomOnePlaysFirst) {
    AudioManager* m = AudioManager::getInstance();
    EXPECT_EQ(m->musicIndex, 2) << "4 mod 3 is 1, and the playlist moves on once";
    EXPECT_EQ(ops(), std::vector<std::string>{"playMusic Quelvaro_3.ogg"});
    m->newMusic();
    EXPECT_EQ(m->musicIndex, 0) << "wraps from the third track to the first";
}

TEST_F(Music, ALevelChangeSwitchesTracksOnlyAfterMoreThanTwoMinutes) {
    // The first track starts here with the clock at 1000, which is the base for the two-minute
    // limit.
    AudioManager* m = AudioManager::getInstance();
    audio->clear();
    now = 1120;
    m->newLevel();
    EXPECT_TRUE(ops().empty()) << "120 s is not more than two minutes";
    // 1121 - 1000 = 121, the first whole second past the limit. The playlist goes from index 2
    // round to 0, whose file is numbered 1.
    now = 1121;
    m->newLevel();
    EXPECT_EQ(ops(), std::vector<std::string>{"playMusic Quelvaro_1.ogg"});
    EXPECT_EQ(m->trackStart, 1121);
    EXPECT_FALSE(m->changeMusic);
    audio->clear();
    // A plain difference would be 10 - 1121 = -1111 and never pass 120, yet a track change is
    // required here.
    now = 10;  // past midnight
    m->newLevel();
    EXPECT_EQ(ops(), std::vector<std::string>{"playMusic Quelvaro_2.ogg"});
}

TEST_F(Music, SoundOffAdvancesThePlaylistButPlaysNothingAndOnResumesThePausedTrack) {
    AudioManager* m = AudioManager::getInstance();
    audio->clear();
    m->setPlayReversy();
    EXPECT_FALSE(m->soundOn);
    const int index = m->musicIndex;
    m->newMusic();
    EXPECT_EQ(m->musicIndex, (index + 1) % 3);
    EXPECT_EQ(m->trackStart, 1000) << "nothing started";
    // An effect asked for while sound is off must leave no playEffect among the operations
    // compared below.
    m->soundKeyUp();
    m->setPlayReversy();
    EXPECT_EQ(ops(), (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

TEST_F(Music, BackgroundAlwaysPausesAndForegroundResumesOnlyWithSoundOn) {
    AudioManager* m = AudioManager::getInstance();
    audio->clear();
    m->didEnter();
    m->willEnter();
    m->setPlayReversy();
    // Drops the events up to and including the switch-off, so the final check sees one background
    // and foreground round with sound off.
    audio->clear();
    m->didEnter();
    m->willEnter();
    EXPECT_EQ(ops(), std::vector<std::string>{"pauseMusic"});
}

TEST_F(Music, EachSoundPicksOneOfItsRecordingsByTheRandomNumber) {
    AudioManager* m = AudioManager::getInstance();
    audio->clear();
    // Set after getInstance(), so the opening track was still chosen with 4 and just the effects
    // below use 7.
    nextRandom = 7;
    m->soundTotemLounch();   // 7 mod 4 = 3: the fourth file of the list
    m->soundPlayerDied();    // a group of one always plays its file
    m->soundSkeletonDied();  // 7 mod 3 = 1
    EXPECT_EQ(ops(),
              (std::vector<std::string>{"playEffect Totem_launch_arrow_3.ogg",
                                        "playEffect Player_Dying_1.ogg", "playEffect Skeleton_Dying_2.ogg"}));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.8f);
}

TEST_F(Music, TheVolumesAreTheSettingsAndTheSwitchStaysASwitch) {
    // Settings hold percentages and the engine takes fractions: 30 becomes 0.3.
    struct Case {
        int music, sound;
        float musicVolume, effectsVolume;
    } cases[] = {{100, 80, 1.0f, 0.8f}, {30, 0, 0.3f, 0.0f}, {0, 100, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        Settings::current().musicVolume = c.music;
        Settings::current().soundVolume = c.sound;
        // The manager has to be rebuilt for it to start from the new settings. Clearing afterwards
        // leaves just the events of that start.
        AudioManager::destroyInstance();
        audio->clear();
        AudioManager::getInstance();
        std::vector<std::string> volumes;
        for (const auto& e : audio->events()) {
            if (e.op == "setMusicVolume" || e.op == "setEffectsVolume") {
                volumes.push_back(e.op + " " + std::to_string(e.value));
            }
        }
        // Comparing whole lists also fixes the order, effects before music, and that each volume
        // is set once.
        EXPECT_EQ(volumes, (std::vector<std::string>{"setEffectsVolume " + std::to_string(c.effectsVolume),
                                                     "setMusicVolume " + std::to_string(c.musicVolume)}))
            << c.music << " " << c.sound;
    }
    // The settings outlive the test, so the defaults are put back before anything else reads them.
    Settings::current() = Settings();
    AudioManager* m = AudioManager::getInstance();
    // Out-of-range percentages are held to the ends: 250 counts as 100 and -4 as 0.
    m->setVolumes(250, -4);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
    m->setPlayReversy();
    EXPECT_FALSE(m->soundOn) << "the switch is not a volume";
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getMusicVolume(), 1.0f);
}
