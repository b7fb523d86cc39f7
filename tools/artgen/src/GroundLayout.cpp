/*
 * Turns a 13 by 10 grid of open and closed cells into levels 0 to 3, then into a list of named
 * pieces to draw. The constructor fills the level table once; after that, level reads it with
 * clamped coordinates, corners collects the four levels round a vertex, and pieces walks the
 * vertices and sorts some of them into groups for joints to link. The queries change nothing, so
 * they may be called in any order.
 */
#include "GroundLayout.h"

#include <algorithm>
#include <string>

namespace artgen {

namespace {

int clampX(int x) {
    return std::clamp(x, 0, 12);
}
int clampY(int y) {
    return std::clamp(y, 0, 9);
}

struct Vertex {
    int m;
    int n;
};

// Each vertex in first is compared with those after it and with all of second, then dropped, so a
// pair inside first is linked once, from its earlier vertex. pieces adds vertices by rising m,
// then n, so left and down can only come from second. The single piece follows the vertex's links
// and so lies over them.
void joints(std::vector<Vertex> first, const std::vector<Vertex>& second, const char* single,
            const char* right, const char* left, const char* up, const char* down,
            std::vector<GroundLayout::Piece>& out) {
    while (!first.empty()) {
        Vertex p = first.front();
        auto joint = [&](const Vertex& q) {
            if (q.n == p.n && q.m == p.m + 1) {
                out.push_back({p.m, p.n, right});
            } else if (q.n == p.n && q.m == p.m - 1) {
                out.push_back({p.m, p.n, left});
            } else if (q.m == p.m && q.n == p.n + 1) {
                out.push_back({p.m, p.n, up});
            } else if (q.m == p.m && q.n == p.n - 1) {
                out.push_back({p.m, p.n, down});
            }
        };
        std::for_each(first.begin() + 1, first.end(), joint);
        std::for_each(second.begin(), second.end(), joint);
        out.push_back({p.m, p.n, single});
        first.erase(first.begin());
    }
}

}  // namespace

GroundLayout::GroundLayout(const std::array<std::array<bool, 10>, 13>& closed) {
    auto at = [](int x, int y) { return static_cast<std::size_t>(clampX(x) + clampY(y) * 13); };
    levels_.fill(3);
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (!closed[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
                levels_[at(x, y)] = 0;
            }
        }
    }
    // Ring 2 grows from ring 1, so the order matters. Writing in place is harmless because a new
    // value is never the ring - 1 being searched for. Touching cells, diagonals included, end at
    // most one level apart.
    for (int ring = 1; ring <= 2; ++ring) {
        for (int x = 0; x < 13; ++x) {
            for (int y = 0; y < 10; ++y) {
                if (levels_[at(x, y)] != 3) {
                    continue;
                }
                bool near = false;
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        near = near || ((dx != 0 || dy != 0) && levels_[at(x + dx, y + dy)] == ring - 1);
                    }
                }
                if (near) {
                    levels_[at(x, y)] = ring;
                }
            }
        }
    }
}

int GroundLayout::level(int x, int y) const {
    return levels_[static_cast<std::size_t>(clampX(x) + clampY(y) * 13)];
}

std::array<int, 4> GroundLayout::corners(int m, int n) const {
    return {level(m, n + 1), level(m + 1, n + 1), level(m + 1, n), level(m, n)};
}

std::vector<GroundLayout::Piece> GroundLayout::pieces() const {
    // Piece keeps only a char pointer, so the strings are static and outlive every returned list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < 256; ++i) {
            all.push_back("TileNew_" + std::to_string(i >> 6 & 3) + "_" + std::to_string(i >> 4 & 3) + "_" +
                          std::to_string(i >> 2 & 3) + "_" + std::to_string(i & 3));
        }
        return all;
    }();
    std::vector<Piece> out;
    std::vector<Vertex> a, b, c, d;
    // Starting at -1 covers the grid's outer border, where clamping repeats the edge cells.
    for (int m = -1; m <= 12; ++m) {
        for (int n = -1; n <= 9; ++n) {
            std::array<int, 4> k = corners(m, n);
            auto has = [&](int v) { return std::find(k.begin(), k.end(), v) != k.end(); };
            auto all = [&](int v) { return std::count(k.begin(), k.end(), v) == 4; };
            if (all(1)) {
                a.push_back({m, n});
            }
            if (has(1) && has(2) && !has(0)) {
                b.push_back({m, n});
            }
            if (all(2)) {
                c.push_back({m, n});
            }
            if (has(3) && has(2) && !has(1)) {
                d.push_back({m, n});
            }
            if (!all(0)) {
                // Two bits per corner form the index: corners 1, 2, 0, 3 give 64 + 32 + 0 + 3 =
                // 99, which is TileNew_1_2_0_3.
                out.push_back(
                    {m, n,
                     names[static_cast<std::size_t>(k[0] << 6 | k[1] << 4 | k[2] << 2 | k[3])].c_str()});
            }
        }
    }
    joints(a, b, "TilePtomez_One", "TilePromez_Right", "TilePromezLeft", "TilePromezUp", "Tile_Down", out);
    joints(c, d, "TilePromez_1_One", "TilePromez_1_Right", "TilePromez_1_Left", "TilePromez_1_Up",
           "TilePromez_1_Down", out);
    return out;
}

}  // namespace artgen
