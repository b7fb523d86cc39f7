#pragma once

#include <string>
#include <vector>

struct stbrp_rect;

namespace artgen {

class Picture;

// Where one picture lies in the atlas image. w and h are the region as stored; a rotated picture
// is stored turned a quarter turn clockwise, so it shows h wide and w high.
struct AtlasEntry {
    const Picture* picture;
    int x;
    int y;
    int w;
    int h;
    bool rotated;
};

// Packs pictures into one image with 2 pixels of padding around each, filled by extruding the
// picture's edge pixels so that neither nearest nor linear sampling reaches a neighbour.
class Atlas {
  public:
    static constexpr int padding = 2;

    // The page of least area, no side above maxSide, that holds them all, cut to the pictures'
    // extent (any size, not a power of two); false when they do not fit. Pictures taller than wide
    // are stored turned, which keeps the packer's rows even.
    bool pack(const std::vector<const Picture*>& pictures, int maxSide);
    // The smallest power-of-two page (wider than high at most 2:1) up to maxSide that holds them all.
    // For pictures the game draws scaled with nearest sampling (the level previews): where a sample
    // falls near a texel's edge, which texel it takes depends on the page's size and the picture's
    // place in it, so these pages keep the sizes and places they have always had.
    bool packPowerOfTwo(const std::vector<const Picture*>& pictures, int maxSide);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<AtlasEntry>& entries() const { return entries_; }

    // Composes the page; straight-alpha RGBA PNG.
    bool writeImage(const std::string& path) const;
    // The "TextureAtlas" description of the page.
    bool writeDescription(const std::string& path, const std::string& imageName) const;

  private:
    void place(const std::vector<const Picture*>& pictures, const std::vector<stbrp_rect>& packed);
    int width_ = 0;
    int height_ = 0;
    std::vector<AtlasEntry> entries_;
};

}  // namespace artgen
