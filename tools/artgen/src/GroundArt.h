#pragma once

#include <array>
#include <string>

#include "Picture.h"
#include "Rgb.h"

namespace artgen {

class PictureBook;

// The ground of a level: the open sand under the whole grid ("map_1_mc"), one picture per
// combination of corner rings for the vertex tiles, and the overlay pieces of the inner rings.
//
// A vertex tile is a cell-sized square centred on a vertex, so its corners are the centres of the
// four cells that meet there. Each ring boundary is the half-level of a smoothed bilinear blend of
// the corners, so what a tile shows along an edge depends only on the two corners of that edge,
// and the textures repeat with the cell size: neighbouring tiles always join without a seam.
class GroundArt {
  public:
    explicit GroundArt(PictureBook& book) : book_(book) {}
    void draw();

    // The colour of a vertex tile with corner levels TL, TR, BR, BL at (u, v) of the tile, u to the
    // right and v downwards, both 0 to 1; pixel is the size of one pixel in design units.
    static Rgb sample(const std::array<int, 4>& corners, double u, double v, double pixel);
    // The signed distance, in design units, from (u, v) of such a tile to the boundary between the
    // rings below `ring` and the rest, positive on the side of `ring` and beyond; a whole cell when
    // the tile lies on one side only.
    static double ringDistance(const std::array<int, 4>& corners, double u, double v, int ring);
    // A 13 x 10 sample level composed from the book's pieces exactly as the tile layer places them.
    static Picture composeSample(const PictureBook& book);
    static std::string tileName(const std::array<int, 4>& corners);

  private:
    void drawSand();
    void drawVertexTiles();
    void drawOverlays();

    PictureBook& book_;
};

}  // namespace artgen
