#pragma once

#include "engine/AudioBackend.h"

// Silence for runs that only want the rules: every call is accepted and forgotten.
class NullAudioBackend : public engine::AudioBackend {
  public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&, bool) override {}
    void setEffectsVolume(float) override {}
    void setMusicVolume(float) override {}
    void shutdown() override {}
};
