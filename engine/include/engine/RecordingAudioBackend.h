#pragma once

#include "engine/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Records every call, in order, so tests can check what the game asked to hear without real-time
// playback getting in the way.
class RecordingAudioBackend : public AudioBackend {
  public:
    struct Event {
        std::string op;    // the method name: "playMusic", "setEffectsVolume", ...
        std::string file;  // the path handed over, when the call has one
        bool loop = false;
        float value = 0;  // the volume of setEffectsVolume and setMusicVolume
    };

    const std::vector<Event>& events() const;
    void clear();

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
    void record(std::string op, std::string file = {}, bool loop = false, float value = 0);

    std::vector<Event> events_;
};

}  // namespace engine
