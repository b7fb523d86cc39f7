/*
 * Reads a PNG on worker threads and moves it into an SDL texture on the main thread. start() posts
 * a first job that reads the file and, for a banded PNG, calls in helpers; threads take bands by
 * counting up nextBand_, and a state per band tells the uploader what is ready. The caller polls
 * uploadDecoded(), or blocks in finish(), and then collects the result with takeTexture(). Atomics
 * carry the state between threads, while mutex_ and events_ serve to wake a waiting finish().
 */
#include "sdl/PictureLoad.h"

#include "WorkerThreads.h"
#include "engine/FileUtils.h"
#include "sdl/PictureDecoder.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

namespace {
// A band that fails to decode is also set to kUploaded, since that state tells uploadDecoded()
// there is nothing to take from it.
enum BandState : int { kFree = 0, kTaken = 1, kDecoded = 2, kUploaded = 3 };
}  // namespace

std::shared_ptr<PictureLoad> PictureLoad::start(const std::string& fullPath, int largestSide) {
    std::shared_ptr<PictureLoad> load(new PictureLoad(fullPath, largestSide));
    // A weak hold, so that the load does not keep itself alive; resume() turns it into a real one
    // for its helper jobs.
    load->self_ = load;
    WorkerThreads::shared().post([load]() mutable {
        load->work();
        // SDL keeps an error buffer per thread; only its own threads free it when they end. The last
        // hold on the load may be this one, and its end calls SDL too, so it goes first.
        load.reset();
        SDL_TLSCleanup();
    });
    return load;
}

PictureLoad::PictureLoad(std::string fullPath, int largestSide)
    : path_(std::move(fullPath)), largestSide_(largestSide) {}

PictureLoad::~PictureLoad() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

void PictureLoad::notify() {
    {
        // Counting under the lock means finish() cannot test events_ and then fall asleep just as
        // the change and its wake-up go by.
        std::lock_guard<std::mutex> lock(mutex_);
        ++events_;
    }
    progress_.notify_all();
}

void PictureLoad::fail() {
    // failed_ is set before readDone_, because uploadDecoded() looks at failed_ only after it has
    // seen readDone_.
    failed_ = true;
    readDone_ = true;
    notify();
}

void PictureLoad::work() {
    ++runners_;
    // Whoever comes first, a worker or finish(), does the reading; the others block here until it
    // is over.
    std::call_once(read_, [this] { read(); });
    if (banded_) {
        const std::size_t n = layout_.bands.size();
        // The limit is tested before a band is taken, so threads passing together can overshoot
        // it: with 11 waiting, three of them may end at 14. A worker that stops here does not come
        // back; uploadDecoded() posts new jobs through resume().
        while (waiting_.load() < kBandsAhead) {
            const std::size_t band = nextBand_.fetch_add(1);
            if (band >= n) {
                break;
            }
            decodeBand(band);
        }
    }
    --runners_;
    notify();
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
        // Comes after the decoding, so that the uploader finds the outcome, wholeDone_ or failed_,
        // already set.
        readDone_ = true;
        notify();
        return;
    }
    const std::size_t n = layout_.bands.size();
    pixels_.resize(n);
    state_ = std::make_unique<std::atomic<int>[]>(n);
    bandsLeft_ = static_cast<int>(n);
    // Raised only after the layout, the buffers and the zeroed (kFree) states exist, as other
    // threads touch those once they see banded_.
    banded_ = true;
    readDone_ = true;
    // More hands for the bands; each takes the next one nobody has.
    resume();
}

void PictureLoad::resume() {
    if (!banded_) {
        return;
    }
    const std::size_t n = layout_.bands.size();
    const std::size_t next = nextBand_.load();
    const int room = kBandsAhead - waiting_.load();
    const int idle = WorkerThreads::shared().count() - runners_.load();
    // The smallest of three limits. With 5 bands waiting, 1 of 4 threads running and 20 bands
    // untaken, it is min(7, 3, 20) = 3 helpers. nextBand_ runs past the end when threads find
    // nothing left, hence the test before the unsigned subtraction.
    int helpers = std::min({room, idle, static_cast<int>(next < n ? n - next : 0)});
    std::shared_ptr<PictureLoad> self = self_.lock();
    for (; helpers > 0 && self; --helpers) {
        WorkerThreads::shared().post([self]() mutable {
            self->work();
            self.reset();
            SDL_TLSCleanup();
        });
    }
}

void PictureLoad::decodeBand(std::size_t band) {
    state_[band] = kTaken;
    const std::size_t bytes = static_cast<std::size_t>(layout_.width) * 4;
    pixels_[band].resize(bytes * static_cast<std::size_t>(layout_.rowsOf(band)));
    if (BandedPng::decodeBand(layout_, band, pixels_[band].data())) {
        // Goes up before the state says decoded: the uploader lowers it after seeing that state,
        // so the count cannot drop below zero.
        ++waiting_;
        state_[band] = kDecoded;
    } else {
        bandFailed_ = true;
        std::vector<std::uint8_t>().swap(pixels_[band]);
        state_[band] = kUploaded;
    }
    // Exactly one thread brings this to zero, and by then bandFailed_ is final, as a failing band
    // sets it before counting itself off.
    if (--bandsLeft_ == 0) {
        // The last band: a banded file whose bands do not all decode is tried once more whole.
        if (bandFailed_) {
            decodeWhole();
        }
        bytes_.reset();
    }
    notify();
}

void PictureLoad::decodeWhole() {
    int w = 0, h = 0;
    unsigned char* straight = PictureDecoder::decodeRgba(bytes_->data(), bytes_->size(), largestSide_, w, h);
    bytes_.reset();
    // The texture is made from width_ and height_, so pixels of another size cannot be used. The
    // callers notify after this returns, for failure and success alike.
    if (straight == nullptr || w != width_ || h != height_) {
        PictureDecoder::release(straight);
        failed_ = true;
        return;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    whole_.resize(count * 4);
    for (std::size_t i = 0; i < count * 4; i += 4) {
        const unsigned a = straight[i + 3];
        // Premultiplies with rounding: 201 at alpha 128 is (25728 + 127) / 255 = 101, where plain
        // division would give 100.
        whole_[i] = static_cast<std::uint8_t>((straight[i] * a + 127) / 255);
        whole_[i + 1] = static_cast<std::uint8_t>((straight[i + 1] * a + 127) / 255);
        whole_[i + 2] = static_cast<std::uint8_t>((straight[i + 2] * a + 127) / 255);
        whole_[i + 3] = static_cast<std::uint8_t>(a);
    }
    PictureDecoder::release(straight);
    wholeDone_ = true;
}

bool PictureLoad::makeTexture(SDL_Renderer* renderer, int largestTexture) {
    const int w = width_, h = height_;
    if (w <= 0 || h <= 0 || w > largestTexture || h > largestTexture) {
        return false;
    }
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture_ == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(texture_, premultipliedBlendMode());
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return true;
}

bool PictureLoad::uploadDecoded(SDL_Renderer* renderer, int largestTexture) {
    if (complete_) {
        return true;
    }
    if (!readDone_ || renderer == nullptr) {
        return false;
    }
    // Failure counts as complete too, only without a texture, so that callers stop asking.
    auto giveUp = [this] {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        complete_ = true;
        return true;
    };
    if (failed_) {
        // A worker may still be in its last band; it keeps this load alive and finds nobody waiting.
        return giveUp();
    }
    if (texture_ == nullptr && !makeTexture(renderer, largestTexture)) {
        return giveUp();
    }
    const int w = width_;
    if (banded_) {
        bool left = false;
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            const int state = state_[i].load();
            if (state == kDecoded) {
                const SDL_Rect rect{0, layout_.bands[i].firstRow, w, layout_.rowsOf(i)};
                SDL_UpdateTexture(texture_, &rect, pixels_[i].data(), w * 4);
                // Each band goes as soon as it is in the texture.
                std::vector<std::uint8_t>().swap(pixels_[i]);
                state_[i] = kUploaded;
                --waiting_;
            } else if (state != kUploaded) {
                left = true;
            }
        }
        // The states alone are not enough: the last band has its state set while the whole-picture
        // retry may still be running. Uploading has made room, so resume() replaces workers that
        // stopped at the limit.
        if (left || bandsLeft_.load() > 0) {
            resume();
            return false;
        }
        if (!bandFailed_) {
            complete_ = true;
            return true;
        }
        // Tried again whole: wait for it.
        if (!wholeDone_) {
            return false;
        }
    } else if (!wholeDone_) {
        return false;
    }
    // Covers the full texture, including bands uploaded before another one failed.
    SDL_UpdateTexture(texture_, nullptr, whole_.data(), w * 4);
    std::vector<std::uint8_t>().swap(whole_);
    complete_ = true;
    return true;
}

void PictureLoad::finish(SDL_Renderer* renderer, int largestTexture) {
    if (renderer == nullptr) {
        return;
    }
    while (true) {
        // Read before looking, so that nothing done while looking goes unnoticed.
        std::uint64_t seen = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen = events_;
        }
        if (uploadDecoded(renderer, largestTexture)) {
            return;
        }
        // The waiting thread decodes too, one band at a time, so that each is uploaded before the
        // next is decoded.
        std::call_once(read_, [this] { read(); });
        if (banded_) {
            // Unlike work(), this takes a band whatever waiting_ says, since the next turn of the
            // loop uploads it.
            const std::size_t band = nextBand_.fetch_add(1);
            if (band < layout_.bands.size()) {
                decodeBand(band);
                continue;
            }
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // Sleeps until another thread reports something. If read() has just run on this thread and
        // counted an event, the test passes at once.
        progress_.wait(lock, [this, seen] { return events_ != seen; });
    }
}

// Ownership moves to the caller: texture_ is emptied, so the destructor leaves the texture alone
// and a second call gives nullptr, as does a call before completion.
SDL_Texture* PictureLoad::takeTexture() {
    SDL_Texture* t = complete_ ? texture_ : nullptr;
    if (t != nullptr) {
        texture_ = nullptr;
    }
    return t;
}

}  // namespace engine::sdl
