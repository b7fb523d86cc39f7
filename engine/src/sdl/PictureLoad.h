#pragma once

#include "engine/BandedPng.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// One picture file on its way into a texture. The file is read and decoded on the worker threads,
// band by band when it is a banded PNG (each band straight into premultiplied pixels), or whole
// otherwise. The main thread uploads bands as they are done and lets them go at once; only a few
// bands are decoded ahead of the upload, so a large picture never lies in memory twice over (once
// decoded, once in the texture). A file that is missing, damaged or larger than the largest side
// allowed gives no texture.
class PictureLoad {
  public:
    static std::shared_ptr<PictureLoad> start(const std::string& fullPath, int largestSide);
    ~PictureLoad();
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;

    // Uploads what is decoded so far (making the texture first), on the main thread; true once the
    // picture is complete (every band in the texture) or has failed.
    bool uploadDecoded(SDL_Renderer* renderer, int largestTexture);
    // Decodes on the calling thread too, and uploads, until the picture is complete or has failed.
    void finish(SDL_Renderer* renderer, int largestTexture);
    // The finished texture, handed to the caller (nullptr for a picture that failed).
    SDL_Texture* takeTexture();
    int width() const { return width_.load(); }
    int height() const { return height_.load(); }

    // Bands decoded and waiting for the upload before the workers pause.
    static constexpr int kBandsAhead = 12;

  private:
    PictureLoad(std::string fullPath, int largestSide);
    // What a thread working on the picture does: the reading, once, then bands nobody has taken,
    // while few enough wait for the upload.
    void work();
    void read();
    void decodeBand(std::size_t band);
    void decodeWhole();
    void fail();
    void notify();
    // More workers when bands are left that nobody works on.
    void resume();
    bool makeTexture(SDL_Renderer* renderer, int largestTexture);

    const std::string path_;
    const int largestSide_;
    std::once_flag read_;
    std::atomic<bool> readDone_{false};
    std::optional<std::vector<unsigned char>> bytes_;
    BandedPng::Layout layout_;
    std::atomic<bool> banded_{false};
    // Per band: its premultiplied rows once decoded; states 0 free, 1 taken, 2 decoded, 3 uploaded.
    std::vector<std::vector<std::uint8_t>> pixels_;
    std::unique_ptr<std::atomic<int>[]> state_;
    std::atomic<std::size_t> nextBand_{0};
    std::atomic<int> waiting_{0};
    std::atomic<int> runners_{0};
    std::atomic<int> bandsLeft_{0};
    std::atomic<bool> bandFailed_{false};
    // A whole picture (not banded, or banded bands that would not decode), premultiplied.
    std::vector<std::uint8_t> whole_;
    std::atomic<bool> wholeDone_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
    std::mutex mutex_;
    std::condition_variable progress_;
    // Counts what the workers did (a band decoded, a job ended), under mutex_.
    std::uint64_t events_ = 0;
    SDL_Texture* texture_ = nullptr;
    bool complete_ = false;
    // Keeps the load alive while its jobs run.
    std::weak_ptr<PictureLoad> self_;
};

}  // namespace engine::sdl
