#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A texture in video memory, premultiplied alpha. Owned by the texture cache (pictures) or by the
// object that made it (labels, render textures).
class Texture2D : public Ref {
  public:
    enum class Filter { Nearest, Linear };

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Aliased (nearest) or smooth (linear) sampling; edges are clamped either way.
    void setFilter(Filter filter);
    Filter getFilter() const { return filter_; }
    const std::string& getPath() const { return path_; }

    // The backend's handle (an SDL_Texture); only the renderer uses it. A deferred texture reads its
    // picture here, the first time; nullptr when it cannot.
    void* getNativeHandle() const;

    // Names this texture and the state of its pixels, never the same for two textures of one run:
    // a frame that draws the same keys at the same places draws the same picture.
    std::uint64_t getContentKey() const { return contentKey_; }
    // Someone has drawn into the texture or replaced its pixels.
    void contentChanged();

    // Takes ownership of a backend texture.
    static Texture2D* createWithNativeHandle(void* handle, int width, int height, std::string path);
    // A texture of a known size whose backend texture `load` makes when it is first needed.
    static Texture2D* createDeferred(int width, int height, std::string path, std::function<void*()> load);

  private:
    Texture2D() = default;
    ~Texture2D() override;

    mutable void* handle_ = nullptr;
    mutable std::function<void*()> load_;
    std::uint64_t contentKey_ = 0;
    int width_ = 0;
    int height_ = 0;
    Filter filter_ = Filter::Linear;
    std::string path_;
};

}  // namespace engine
