/*
 * Forwards music and effect calls to a single audio backend, made on first use unless one was
 * installed before. File names are resolved to full paths on the way, and volumes are clamped and
 * remembered here. Once end() has run, playback and volume calls do nothing until setBackend() is
 * called again.
 */
#include "engine/AudioEngine.h"

#include "engine/AudioBackend.h"
#include "engine/FileUtils.h"
#include "sdl/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Falls back to the name as given when the lookup finds nothing, leaving the backend to deal with
// it.
std::string resolve(const std::string& file) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    return fullPath.empty() ? file : fullPath;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    end();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A backend that end() has already shut down is not shut down a second time.
    if (backend_ && !ended_) {
        backend_->shutdown();
    }
    backend_ = std::move(backend);
    ended_ = false;
}

// After end() this still returns the old backend, already shut down, so the playing methods go
// through activeBackend() instead.
AudioBackend* AudioEngine::getBackend() {
    if (!backend_ && !ended_) {
        backend_ = std::make_unique<SdlMixerAudioBackend>();
    }
    return backend_.get();
}

AudioBackend* AudioEngine::activeBackend() {
    return ended_ ? nullptr : getBackend();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (AudioBackend* backend = activeBackend()) {
        backend->preloadMusic(resolve(file));
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (AudioBackend* backend = activeBackend()) {
        backend->playMusic(resolve(file), loop);
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (AudioBackend* backend = activeBackend()) {
        backend->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (AudioBackend* backend = activeBackend()) {
        backend->resumeMusic();
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (AudioBackend* backend = activeBackend()) {
        backend->stopMusic();
    }
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (AudioBackend* backend = activeBackend()) {
        backend->preloadEffect(resolve(file));
    }
}

void AudioEngine::playEffect(const std::string& file, bool loop) {
    if (AudioBackend* backend = activeBackend()) {
        backend->playEffect(resolve(file), loop);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    // NaN would pass through std::clamp unchanged, so it is refused before it can be stored.
    if (std::isnan(volume)) {
        return;
    }
    AudioBackend* backend = activeBackend();
    if (!backend) {
        return;
    }
    // Stored only when a backend takes it, so after end() the getter keeps the last value applied.
    // A volume of 1.5 becomes 1.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend->setEffectsVolume(effectsVolume_);
}

float AudioEngine::getEffectsVolume() const {
    return effectsVolume_;
}

void AudioEngine::setMusicVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    AudioBackend* backend = activeBackend();
    if (!backend) {
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend->setMusicVolume(musicVolume_);
}

float AudioEngine::getMusicVolume() const {
    return musicVolume_;
}

void AudioEngine::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (backend_) {
        backend_->shutdown();
    }
}

}  // namespace engine
