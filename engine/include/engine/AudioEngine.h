#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// Background music and sound effects by resource name. Names are resolved through FileUtils; a name
// no search directory holds is passed on unchanged, and the backend ignores it quietly. Main thread
// only.
class AudioEngine {
  public:
    static AudioEngine& getInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces the current backend (tests install a recorder) and re-arms an engine that was ended.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Creates the SDL_mixer backend on first use if none was set; after end() it creates none.
    AudioBackend* getBackend();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file, bool loop = false);
    // Clamped to 0..1; applies to effects playing now and later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    // Clamped to 0..1; applies to the music playing now and later.
    void setMusicVolume(float volume);
    float getMusicVolume() const;

    // Shuts the backend down; every later call is a harmless no-op.
    void end();

  private:
    AudioEngine();
    ~AudioEngine();

    // The backend to talk to, or nullptr once the engine has ended.
    AudioBackend* activeBackend();

    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool ended_ = false;
};

}  // namespace engine
