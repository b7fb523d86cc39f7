#pragma once

#include <string>

namespace engine {

// What actually makes sound: SDL_mixer in the game, a recorder in tests. Paths arrive already
// resolved; a file that is missing or cannot be decoded is the backend's to ignore quietly.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& fullPath) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void playEffect(const std::string& fullPath, bool loop) = 0;
    // 0 (silent) to 1 (full volume).
    virtual void setEffectsVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Stops everything and gives back every resource; nothing plays afterwards.
    virtual void shutdown() = 0;
};

}  // namespace engine
