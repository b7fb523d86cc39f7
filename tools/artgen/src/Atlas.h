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

// Packs pictures into one image with padding around each, filled by extruding the picture's edge
// pixels so that sampling never reaches a neighbour.
class Atlas {
  public:
    // A sample of a picture drawn without smoothing stays inside it but for rounding, which one
    // pixel of its edge repeated covers; the pages kept as they always were keep their two.
    static constexpr int nearestPadding = 1;
    static constexpr int smoothPadding = 2;

    // The page of least area, each side a power of two no larger than maxSide, that holds them all;
    // false when they do not fit. Pictures taller than wide are stored turned where that packs
    // tighter.
    bool pack(const std::vector<const Picture*>& pictures, int maxSide);
    // The smallest power-of-two page (wider than high at most 2:1) up to maxSide that holds them all.
    // For pictures the game draws scaled with nearest sampling (the level previews): where a sample
    // falls near a texel's edge, which texel it takes depends on the page's size and the picture's
    // place in it, so these pages keep the sizes and places they have always had.
    bool packPowerOfTwo(const std::vector<const Picture*>& pictures, int maxSide);

    int width() const { return width_; }
    int height() const { return height_; }
    int padding() const { return padding_; }
    const std::vector<AtlasEntry>& entries() const { return entries_; }

    // Composes the page; straight-alpha RGBA PNG.
    bool writeImage(const std::string& path) const;
    // The "TextureAtlas" description of the page.
    bool writeDescription(const std::string& path, const std::string& imageName) const;

  private:
    void place(const std::vector<const Picture*>& pictures, const std::vector<stbrp_rect>& packed,
               bool turnTall = true);
    int width_ = 0;
    int height_ = 0;
    int padding_ = smoothPadding;
    std::vector<AtlasEntry> entries_;
};

}  // namespace artgen
