/*
 * Preloads each recording as it is added and plays one drawn with AudioManager::random(); an empty
 * group stays silent.
 */
#include "audio/SoundArr.h"

#include "audio/AudioManager.h"
#include "engine/AudioEngine.h"

void SoundArr::addSound(const std::string& file) {
    engine::AudioEngine::getInstance().preloadEffect(file);
    sounds.push_back(file);
}

void SoundArr::play() {
    if (sounds.empty()) {
        return;
    }
    // Unsigned, so that the remainder is a valid index even for a negative number.
    const auto r = static_cast<unsigned long>(AudioManager::random());
    engine::AudioEngine::getInstance().playEffect(sounds[r % sounds.size()], false);
}
