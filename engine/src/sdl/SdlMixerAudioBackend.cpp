#include "sdl/SdlMixerAudioBackend.h"

#include "WorkerThreads.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// SDL_mixer's default of 8 is too few: a busy level can start that many effects within a second.
constexpr int kMixingChannels = 32;

bool openWithCurrentDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// A failed load is cached as nullptr too, so a missing file costs one attempt, not one per play.
template <typename T, typename Loader>
T* findOrLoad(std::unordered_map<std::string, T*>& cache, const std::string& path, Loader load) {
    auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    T* loaded = load(path.c_str());
    cache.emplace(path, loaded);
    return loaded;
}

}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    shutdown();
}

bool SdlMixerAudioBackend::ensureOpen() {
    if (state_ == State::Closed) {
        state_ = openDevice() ? State::Open : State::Failed;
    }
    return state_ == State::Open;
}

bool SdlMixerAudioBackend::openDevice() {
    // Without OGG support WAV still plays, so a failure here is no reason to stay silent.
    Mix_Init(MIX_INIT_OGG);
    // Without any sound device and without a sound server to talk to, trying the real drivers only
    // makes the sound library print its complaints; go silent straight away.
    const bool nothingToTry = SDL_getenv("SDL_AUDIODRIVER") == nullptr &&
                              !std::filesystem::exists("/dev/snd") && SDL_getenv("PULSE_SERVER") == nullptr &&
                              SDL_getenv("XDG_RUNTIME_DIR") == nullptr;
    if (nothingToTry) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    bool opened = openWithCurrentDriver();
    // On a machine without a sound card the default driver fails to open; the dummy driver keeps
    // music and effects going through the motions. A driver the user named is respected, though.
    if (!opened && SDL_getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        opened = openWithCurrentDriver();
    }
    if (!opened) {
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    Mix_Volume(-1, effectsVolume_);
    Mix_VolumeMusic(musicVolume_);
    return true;
}

Mix_Music* SdlMixerAudioBackend::music(const std::string& fullPath) {
    collect(loadingMusic_, music_, &fullPath);
    return findOrLoad(music_, fullPath, [](const char* path) { return Mix_LoadMUS(path); });
}

template <class T>
void SdlMixerAudioBackend::startLoading(Pending<T>& pending,
                                        const std::unordered_map<std::string, T*>& loaded,
                                        const std::string& fullPath, T* (*load)(const char*)) {
    if (loaded.count(fullPath) != 0 || pending.count(fullPath) != 0) {
        return;
    }
    // Loading reads the device's format, which stays as it is while the device is open; what is
    // loaded becomes the mixer's business only when it is played.
    auto d = std::make_shared<Decoding<T>>();
    d->path = fullPath;
    d->load = load;
    pending.emplace(fullPath, d);
    WorkerThreads::shared().post([d]() mutable {
        d->claim();
        // SDL keeps an error buffer per thread; only its own threads free it when they end. The last
        // hold on the decoding may be this one, so it goes first.
        d.reset();
        SDL_TLSCleanup();
    });
}

template <class T>
void SdlMixerAudioBackend::collect(Pending<T>& pending, std::unordered_map<std::string, T*>& loaded,
                                   const std::string* onlyThis) {
    for (auto it = pending.begin(); it != pending.end();) {
        if (onlyThis != nullptr && it->first != *onlyThis) {
            ++it;
            continue;
        }
        Decoding<T>& d = *it->second;
        d.claim();
        WorkerThreads::shared().waitUntil([&d] { return d.done.load(); });
        loaded.emplace(it->first, d.loaded);
        it = pending.erase(it);
    }
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& fullPath) {
    collect(loadingChunks_, chunks_, &fullPath);
    return findOrLoad(chunks_, fullPath, [](const char* path) { return Mix_LoadWAV(path); });
}

void SdlMixerAudioBackend::preloadMusic(const std::string& fullPath) {
    if (ensureOpen()) {
        startLoading<_Mix_Music>(loadingMusic_, music_, fullPath,
                                 [](const char* path) { return Mix_LoadMUS(path); });
    }
}

void SdlMixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!ensureOpen()) {
        return;
    }
    if (Mix_Music* loaded = music(fullPath)) {
        Mix_PlayMusic(loaded, loop ? -1 : 1);
    }
}

void SdlMixerAudioBackend::pauseMusic() {
    if (state_ == State::Open && Mix_PlayingMusic()) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::resumeMusic() {
    if (state_ == State::Open && Mix_PlayingMusic() && Mix_PausedMusic()) {
        Mix_ResumeMusic();
    }
}

void SdlMixerAudioBackend::stopMusic() {
    if (state_ == State::Open) {
        Mix_HaltMusic();
    }
}

void SdlMixerAudioBackend::preloadEffect(const std::string& fullPath) {
    if (ensureOpen()) {
        startLoading<Mix_Chunk>(loadingChunks_, chunks_, fullPath,
                                [](const char* path) { return Mix_LoadWAV(path); });
    }
}

void SdlMixerAudioBackend::playEffect(const std::string& fullPath, bool loop) {
    if (!ensureOpen()) {
        return;
    }
    // When every channel is busy the effect is simply dropped.
    if (Mix_Chunk* loaded = chunk(fullPath)) {
        Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
    }
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    const float clamped = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    effectsVolume_ = static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
    if (state_ == State::Open) {
        Mix_Volume(-1, effectsVolume_);
    }
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    const float clamped = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    musicVolume_ = static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
    if (state_ == State::Open) {
        Mix_VolumeMusic(musicVolume_);
    }
}

void SdlMixerAudioBackend::shutdown() {
    collect(loadingMusic_, music_, nullptr);
    collect(loadingChunks_, chunks_, nullptr);
    if (state_ == State::Open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, loaded] : chunks_) {
            if (loaded) {
                Mix_FreeChunk(loaded);
            }
        }
        for (auto& [path, loaded] : music_) {
            if (loaded) {
                Mix_FreeMusic(loaded);
            }
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    music_.clear();
    state_ = State::ShutDown;
}

}  // namespace engine
