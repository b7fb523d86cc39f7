#include "sdl/PictureLoad.h"

#include "WorkerThreads.h"
#include "engine/FileUtils.h"
#include "sdl/PictureDecoder.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

std::shared_ptr<PictureLoad> PictureLoad::start(const std::string& fullPath, int largestSide) {
    std::shared_ptr<PictureLoad> load(new PictureLoad(fullPath, largestSide));
    load->self_ = load;
    WorkerThreads::shared().post([load] { load->work(); });
    return load;
}

PictureLoad::PictureLoad(std::string fullPath, int largestSide)
    : path_(std::move(fullPath)), largestSide_(largestSide) {}

PictureLoad::~PictureLoad() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

void PictureLoad::fail() {
    failed_ = true;
    finished_ = true;
}

void PictureLoad::work() {
    std::call_once(read_, [this] { read(); });
    if (!banded_) {
        return;
    }
    const std::size_t n = layout_.bands.size();
    for (std::size_t band = nextBand_++; band < n; band = nextBand_++) {
        decodeBand(band);
    }
}

void PictureLoad::read() {
    bytes_ = FileUtils::getInstance().getFileData(path_);
    int w = 0, h = 0;
    // The header's size is checked before anything is decoded or made for it.
    if (!bytes_ || !PictureDecoder::fits(bytes_->data(), bytes_->size(), largestSide_) ||
        !PictureDecoder::readSize(bytes_->data(), bytes_->size(), w, h)) {
        fail();
        return;
    }
    width_ = w;
    height_ = h;
    if (!BandedPng::parse(bytes_->data(), bytes_->size(), layout_)) {
        decodeWhole();
        return;
    }
    const std::size_t n = layout_.bands.size();
    pixels_.resize(n);
    firstRows_.clear();
    for (const BandedPng::Band& b : layout_.bands) {
        firstRows_.push_back(b.firstRow);
    }
    bandsLeft_ = static_cast<int>(n);
    banded_ = true;
    // More hands for the bands; each takes the next one nobody has.
    std::shared_ptr<PictureLoad> self = self_.lock();
    const std::size_t helpers =
        std::min<std::size_t>(n, static_cast<std::size_t>(WorkerThreads::shared().count()));
    for (std::size_t i = 1; i < helpers && self; ++i) {
        WorkerThreads::shared().post([self] { self->work(); });
    }
}

void PictureLoad::decodeBand(std::size_t band) {
    if (!failed_) {
        const std::size_t bytes = static_cast<std::size_t>(layout_.width) * 4;
        pixels_[band].resize(bytes * static_cast<std::size_t>(layout_.rowsOf(band)));
        if (!BandedPng::decodeBand(layout_, band, pixels_[band].data())) {
            failed_ = true;
        }
    }
    if (--bandsLeft_ > 0) {
        return;
    }
    // The last band: a banded file whose bands do not decode is tried once more as a plain PNG.
    if (failed_) {
        failed_ = false;
        decodeWhole();
        return;
    }
    bytes_.reset();
    finished_ = true;
}

void PictureLoad::decodeWhole() {
    int w = 0, h = 0;
    unsigned char* straight = PictureDecoder::decodeRgba(bytes_->data(), bytes_->size(), largestSide_, w, h);
    bytes_.reset();
    if (straight == nullptr) {
        fail();
        return;
    }
    width_ = w;
    height_ = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    pixels_.assign(1, std::vector<std::uint8_t>(count * 4));
    firstRows_.assign(1, 0);
    std::uint8_t* out = pixels_[0].data();
    for (std::size_t i = 0; i < count * 4; i += 4) {
        const unsigned a = straight[i + 3];
        out[i] = static_cast<std::uint8_t>((straight[i] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((straight[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((straight[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    PictureDecoder::release(straight);
    finished_ = true;
}

void PictureLoad::finishDecoding() {
    // The waiting thread decodes too: whatever no worker has started yet.
    work();
    WorkerThreads::shared().waitUntil([this] { return finished_.load(); });
}

void PictureLoad::uploadDecoded(SDL_Renderer* renderer, int largestTexture) {
    if (complete_ || !finished_ || renderer == nullptr) {
        return;
    }
    complete_ = true;
    const int w = width_, h = height_;
    if (failed_ || w <= 0 || h <= 0 || w > largestTexture || h > largestTexture) {
        pixels_.clear();
        return;
    }
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_, premultipliedBlendMode());
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const int rows = static_cast<int>(pixels_[i].size() / (static_cast<std::size_t>(w) * 4));
        if (texture_ != nullptr && rows > 0) {
            const SDL_Rect rect{0, firstRows_[i], w, rows};
            SDL_UpdateTexture(texture_, &rect, pixels_[i].data(), w * 4);
        }
        // Each band goes as soon as it is in the texture.
        std::vector<std::uint8_t>().swap(pixels_[i]);
    }
    pixels_.clear();
}

SDL_Texture* PictureLoad::takeTexture() {
    SDL_Texture* t = texture_;
    texture_ = nullptr;
    return t;
}

}  // namespace engine::sdl
