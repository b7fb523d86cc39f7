/*
 * Tests engine::AudioEngine in two ways: with a recording backend, whose events describe() turns
 * into text for comparison as one list, and with the backend the engine supplies itself, whose
 * effect is read back through SDL_mixer's query functions. The fixture points the FileUtils search
 * path at a temporary folder, and the tests write their sounds there and name them by relative
 * path. Engine and file utilities are shared singletons, so the fixture ends the engine and puts
 * the search paths back after a test.
 */
#include "TempDirectory.h"

#include <engine/AudioEngine.h>
#include <engine/FileUtils.h>
#include <engine/RecordingAudioBackend.h>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using engine::AudioEngine;
using engine::FileUtils;
using engine::RecordingAudioBackend;

namespace {

// Puts the lowest byte first by shifting, so the result does not depend on the host's byte order:
// 22050 (0x5622) in four bytes gives 22 56 00 00.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Half a second of a 440 Hz tone as 16-bit mono PCM WAV.
std::string toneWav() {
    constexpr std::uint32_t rate = 22050;
    constexpr std::uint32_t samples = rate / 2;
    std::string pcm;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * t));
        // A negative sample keeps its two's complement bits: -2 becomes 0xfffe and is written as
        // fe ff.
        appendLittleEndian(pcm, static_cast<std::uint16_t>(sample), 2);
    }
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 more header bytes and the samples. Here
    // 11025 samples of 2 bytes make 22050, so the field holds 22086.
    appendLittleEndian(wav, static_cast<std::uint32_t>(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    // Length of the format chunk's body, which is the six fields that follow: 2 + 2 + 4 + 4 + 2 +
    // 2 bytes.
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);  // PCM
    appendLittleEndian(wav, 1, 2);  // mono
    appendLittleEndian(wav, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with mono 16-bit data.
    appendLittleEndian(wav, rate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, static_cast<std::uint32_t>(pcm.size()), 4);
    return wav + pcm;
}

using Event = RecordingAudioBackend::Event;

// The space after the operation is written even when the file is empty, so a pause reads
// "pauseMusic " and a volume has two spaces before its number. The value is printed just for
// setEffectsVolume, with the six decimals of std::to_string.
std::vector<std::string> describe(const std::vector<Event>& events) {
    std::vector<std::string> lines;
    for (const Event& e : events) {
        std::string line = e.op + " " + e.file;
        if (e.loop) {
            line += " loop";
        }
        if (e.op == "setEffectsVolume") {
            line += ' ';
            line += std::to_string(e.value);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({assets_.path()});
    }
    // Runs before assets_ is destroyed, so the engine has ended while its sound files' folder
    // object still exists.
    void TearDown() override {
        AudioEngine::getInstance().end();
        FileUtils::getInstance().setSearchPaths(savedPaths_);
    }

    TempDirectory assets_;
    std::vector<std::string> savedPaths_;
};

TEST_F(AudioEngineTest, CallsReachTheBackendInOrderWithResolvedPaths) {
    assets_.write("audio/Music/Track_1.ogg", "m");
    assets_.write("audio/sounds/Key.ogg", "s");
    auto owned = std::make_unique<RecordingAudioBackend>();
    // The engine takes ownership below, so this plain pointer is the test's way to the events. It
    // is read even after end(), which therefore must not destroy the backend; it is not used once
    // another backend is installed.
    RecordingAudioBackend* recorder = owned.get();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackend(std::move(owned));
    ASSERT_EQ(audio.getBackend(), recorder);

    audio.setEffectsVolume(0.8f);
    audio.preloadEffect("audio/sounds/Key.ogg");
    audio.preloadBackgroundMusic("audio/Music/Track_1.ogg");
    audio.playBackgroundMusic("audio/Music/Track_1.ogg", true);
    audio.playEffect("audio/sounds/Key.ogg");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.playEffect("audio/sounds/Missing.ogg", true);  // handed on by name; the backend ignores it
    audio.setEffectsVolume(3.0f);
    audio.stopBackgroundMusic();

    const std::string root = assets_.path();
    // A file that is found arrives under its full path, a missing one under the name it was asked
    // by. The volume of 3.0 arrives as 1.0, the upper limit, and the getter must agree.
    EXPECT_EQ(describe(recorder->events()), (std::vector<std::string>{
                                                "setEffectsVolume  0.800000",
                                                "preloadEffect " + root + "audio/sounds/Key.ogg",
                                                "preloadMusic " + root + "audio/Music/Track_1.ogg",
                                                "playMusic " + root + "audio/Music/Track_1.ogg loop",
                                                "playEffect " + root + "audio/sounds/Key.ogg",
                                                "pauseMusic ",
                                                "resumeMusic ",
                                                "playEffect audio/sounds/Missing.ogg loop",
                                                "setEffectsVolume  1.000000",
                                                "stopMusic ",
                                            }));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);

    recorder->clear();
    audio.end();
    audio.playBackgroundMusic("audio/Music/Track_1.ogg", true);
    audio.playEffect("audio/sounds/Key.ogg");
    audio.pauseBackgroundMusic();
    audio.setEffectsVolume(0.1f);
    // A second end() must add no second shutdown, and the calls between the two must leave no
    // event.
    audio.end();
    EXPECT_EQ(describe(recorder->events()), (std::vector<std::string>{"shutdown "}));

    // Installing a backend after the end makes the engine usable again (a new run in tests).
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    audio.setBackend(std::move(next));
    audio.resumeBackgroundMusic();
    EXPECT_EQ(describe(second->events()), (std::vector<std::string>{"resumeMusic "}));
}

TEST_F(AudioEngineTest, SdlMixerBackendPlaysThroughTheDummyDriver) {
    assets_.write("audio/Music/Tone.wav", toneWav());
    assets_.write("audio/sounds/Tone.wav", toneWav());
    assets_.write("audio/sounds/Broken.ogg", "OggS but not really an ogg stream");
    AudioEngine& audio = AudioEngine::getInstance();
    // Null asks the engine for its own backend, so getBackend() must not return null afterwards.
    audio.setBackend(nullptr);
    ASSERT_NE(audio.getBackend(), nullptr);

    // Nothing is opened until something is to be heard.
    audio.setEffectsVolume(0.5f);
    audio.pauseBackgroundMusic();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 0 means closed.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);

    audio.preloadEffect("audio/sounds/Tone.wav");
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
    // An argument of -1 for the volume just reads it. The 0.5 was set while the device was closed,
    // so it must have been kept and applied on opening: 128 / 2 = 64.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);

    audio.playBackgroundMusic("audio/Music/Tone.wav", true);
    // SDL_mixer counts paused music as playing, so the pause below shows up in Mix_PausedMusic
    // alone.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // A missing or undecodable track leaves the current one as it is.
    audio.playBackgroundMusic("audio/Music/Missing.ogg", true);
    audio.playBackgroundMusic("audio/sounds/Broken.ogg", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);

    for (int i = 0; i < 10; ++i) {
        audio.playEffect("audio/sounds/Tone.wav");
    }
    // The tones last half a second, so the ten started in a quick loop are still sounding together
    // here and at the next count.
    EXPECT_EQ(Mix_Playing(-1), 10);  // more than SDL_mixer's default eight channels
    audio.playEffect("audio/sounds/Missing.ogg");
    audio.playEffect("audio/sounds/Broken.ogg");
    EXPECT_EQ(Mix_Playing(-1), 10);
    audio.setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);

    audio.end();
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // Playing after the end must not open the device again.
    audio.playEffect("audio/sounds/Tone.wav");
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
}

}  // namespace
