#pragma once

#include "engine/AudioBackend.h"

#include <string>
#include <unordered_map>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Plays through SDL_mixer. The device is opened on first use, so a run that never makes a sound never
// touches the sound system; when it cannot be opened everything stays silent. Loaded music and
// effects are cached by path until shutdown.
class SdlMixerAudioBackend : public AudioBackend {
  public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;

    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void preloadMusic(const std::string& fullPath) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void preloadEffect(const std::string& fullPath) override;
    void playEffect(const std::string& fullPath, bool loop) override;
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;
    void shutdown() override;

  private:
    enum class State { Closed, Open, Failed, ShutDown };

    bool ensureOpen();
    bool openDevice();
    // nullptr for a file that is missing or cannot be decoded.
    _Mix_Music* music(const std::string& fullPath);
    Mix_Chunk* chunk(const std::string& fullPath);

    State state_ = State::Closed;
    int effectsVolume_ = 128;
    int musicVolume_ = 128;
    std::unordered_map<std::string, _Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
