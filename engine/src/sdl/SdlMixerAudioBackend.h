#pragma once

#include "engine/AudioBackend.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Plays through SDL_mixer. The device is opened on first use, so a run that never makes a sound never
// touches the sound system; when it cannot be opened everything stays silent. Loaded music and
// effects are cached by path until shutdown. Preloaded music and effects are read on the worker
// threads (opening an Ogg file decodes its codebooks, a few milliseconds each); one played before it
// is ready waits for it.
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

    template <class T>
    struct Decoding {
        std::string path;
        T* (*load)(const char*);
        std::atomic<bool> claimed{false};
        std::atomic<bool> done{false};
        T* loaded = nullptr;
        // Whoever claims it first loads it: a worker, or the main thread that needs it now.
        void claim() {
            if (!claimed.exchange(true)) {
                loaded = load(path.c_str());
                done = true;
            }
        }
    };
    template <class T>
    using Pending = std::unordered_map<std::string, std::shared_ptr<Decoding<T>>>;
    // Loads in the background what `load` makes of the file.
    template <class T>
    void startLoading(Pending<T>& pending, const std::unordered_map<std::string, T*>& loaded,
                      const std::string& fullPath, T* (*load)(const char*));
    // Takes over what was loaded in the background (one file, or all of them), waiting for what is
    // still being loaded.
    template <class T>
    static void collect(Pending<T>& pending, std::unordered_map<std::string, T*>& loaded,
                        const std::string* onlyThis);

    State state_ = State::Closed;
    int effectsVolume_ = 128;
    int musicVolume_ = 128;
    std::unordered_map<std::string, _Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Pending<_Mix_Music> loadingMusic_;
    Pending<Mix_Chunk> loadingChunks_;
};

}  // namespace engine
