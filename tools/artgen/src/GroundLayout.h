#pragma once

#include <array>
#include <vector>

namespace artgen {

// The depth rings of a level's closed ground (0 open, 1 the rocky shore next to open ground,
// 2 shallow water, 3 deep sea) and which pieces go on which vertex, as the tile layer draws them.
// Used to compose the ground sample and the level previews.
class GroundLayout {
  public:
    struct Piece {
        int m;
        int n;
        const char* name;
    };

    explicit GroundLayout(const std::array<std::array<bool, 10>, 13>& closed);

    int level(int x, int y) const;
    // Corner levels of vertex (m, n), the top-right corner of cell (m, n): TL, TR, BR, BL.
    std::array<int, 4> corners(int m, int n) const;
    // Every piece in drawing order: vertex tiles, then the second and third layers.
    std::vector<Piece> pieces() const;

  private:
    std::array<int, 130> levels_{};
};

}  // namespace artgen
