/*
 * Plays no sound but writes down each backend call as an event, in call order, so that a caller
 * can inspect what was asked for. Every operation goes through record, and the list grows until
 * clear is called.
 */
#include "engine/RecordingAudioBackend.h"

#include <utility>

namespace engine {

// Returns the live list, not a copy: later calls add to it and clear empties it, so references to
// single events may not stay valid.
const std::vector<RecordingAudioBackend::Event>& RecordingAudioBackend::events() const {
    return events_;
}

void RecordingAudioBackend::clear() {
    events_.clear();
}

void RecordingAudioBackend::preloadMusic(const std::string& fullPath) {
    record("preloadMusic", fullPath);
}

void RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    record("playMusic", fullPath, loop);
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
}

void RecordingAudioBackend::stopMusic() {
    record("stopMusic");
}

void RecordingAudioBackend::preloadEffect(const std::string& fullPath) {
    record("preloadEffect", fullPath);
}

void RecordingAudioBackend::playEffect(const std::string& fullPath, bool loop) {
    record("playEffect", fullPath, loop);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    // Volume events leave the file empty and loop false; just the value carries information.
    record("setEffectsVolume", {}, false, volume);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", {}, false, volume);
}

void RecordingAudioBackend::shutdown() {
    record("shutdown");
}

void RecordingAudioBackend::record(std::string op, std::string file, bool loop, float value) {
    events_.push_back(Event{std::move(op), std::move(file), loop, value});
}

}  // namespace engine
