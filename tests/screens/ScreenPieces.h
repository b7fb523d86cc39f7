#pragma once

#include "engine/Rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace screenstest {

// The pictures of a level's world as the renderer draws them (the arrow cells of the ground, then the
// map's items, pirates, decorations and hint previews, in draw order), each with the solid pixels it
// puts on the game area, and the faults a player would see in them.
class ScreenPieces {
  public:
    enum class Kind { ArrowCell, Item, Pirate, Decoration, HintUnit };
    struct Piece {
        Kind kind;
        // What the messages call it: the picture or animation name and its cell.
        std::string name;
        // The cell it belongs to; a decoration belongs to none (-1, -1).
        int cellX = -1, cellY = -1;
        // Its box in pixels of the game area (y up) and, row by row from the bottom, which of those
        // pixels it paints solid (alpha of at least a half).
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<std::uint8_t> solid;
        int solidCount = 0;
        bool solidAt(int x, int y) const {
            return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h &&
                   solid[static_cast<std::size_t>((y - y0) * w + (x - x0))] != 0;
        }
    };

    // Walks the running scene. `cell` is the screen class's cell size.
    static ScreenPieces collect(engine::Node* scene, int cell);

    const std::vector<Piece>& pieces() const { return pieces_; }

    // Every picture that a picture drawn after it covers by more than `tolerance` solid pixels, except
    // where the two belong to one cell (a pirate on his start column or a button, a unit on an arrow
    // cell) and where a decoration is the one covered: it is scenery and may stand behind anything.
    std::vector<std::string> covered(int tolerance) const;
    // Every picture other than a decoration with more than `tolerance` solid pixels outside `area` (the
    // map's part of the game area, in pixels with y up).
    std::vector<std::string> cut(const engine::Rect& area, int tolerance) const;
    // Every picture other than a decoration with more than `tolerance` solid pixels inside `box`.
    std::vector<std::string> under(const engine::Rect& box, int tolerance) const;

  private:
    struct Atlas {
        int w = 0, h = 0;
        std::vector<std::uint8_t> alpha;
    };
    static const Atlas& atlasOf(const std::string& path);
    // How many of the piece's solid pixels have their centres inside the box.
    static int solidInside(const Piece& p, const engine::Rect& box);
    void walk(engine::Node* node, int parentOpacity, const Piece* owner);

    int cell_ = 32;
    std::vector<Piece> pieces_;
};

}  // namespace screenstest
