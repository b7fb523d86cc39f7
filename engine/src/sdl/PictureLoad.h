#pragma once

#include "engine/BandedPng.h"

#include <atomic>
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
// otherwise; the main thread uploads the bands as they are done, and may help decode while it
// waits. A file that is missing, damaged or larger than the largest side allowed gives no texture.
class PictureLoad {
  public:
    static std::shared_ptr<PictureLoad> start(const std::string& fullPath, int largestSide);
    ~PictureLoad();
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;

    // Every band decoded (or the picture failed).
    bool decoded() const { return finished_.load(); }
    // Decodes on the calling thread too until decoded().
    void finishDecoding();
    // Uploads the bands decoded so far (the texture is made with the first); on the main thread.
    void uploadDecoded(SDL_Renderer* renderer, int largestTexture);
    // Every band uploaded, or the picture failed.
    bool complete() const { return complete_; }
    // The finished texture, handed to the caller (nullptr for a picture that failed).
    SDL_Texture* takeTexture();
    int width() const { return width_.load(); }
    int height() const { return height_.load(); }

  private:
    PictureLoad(std::string fullPath, int largestSide);
    // What every thread working on the picture does: the reading, once, then bands nobody has taken.
    void work();
    void read();
    void decodeBand(std::size_t band);
    void decodeWhole();
    void fail();

    const std::string path_;
    const int largestSide_;
    std::optional<std::vector<unsigned char>> bytes_;
    BandedPng::Layout layout_;
    // Per band (or one for a whole picture): its premultiplied rows once decoded.
    std::vector<std::vector<std::uint8_t>> pixels_;
    std::vector<int> firstRows_;
    std::once_flag read_;
    std::atomic<bool> banded_{false};
    std::atomic<std::size_t> nextBand_{0};
    std::atomic<int> bandsLeft_{0};
    std::atomic<bool> failed_{false};
    // Set last by the worker that finishes; only then does the main thread touch the pixels.
    std::atomic<bool> finished_{false};
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
    SDL_Texture* texture_ = nullptr;
    bool complete_ = false;
    // Keeps the load alive while its jobs run.
    std::weak_ptr<PictureLoad> self_;
};

}  // namespace engine::sdl
