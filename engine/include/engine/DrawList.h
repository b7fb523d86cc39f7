#pragma once

#include "engine/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// The triangles drawn on one target, in order, each group (an item: a sprite's quad, a filled shape)
// with its texture and its box. Keeping a frame's list lets the view compare it with the last frame
// (a frame that draws the same items draws the same picture), find the regions that changed, and
// draw items of one texture together where that changes no pixel.
class DrawList {
  public:
    // Laid out as SDL_Vertex: position in target pixels (y down), premultiplied colour, texture
    // coordinates.
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    struct Item {
        // Not owned: valid while the frame that drew it lasts.
        Texture2D* texture;
        // Which texture and which version of its pixels; 0 for a solid fill.
        std::uint64_t textureKey;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;  // indices count from the item's first vertex
        // Whole target pixels holding every pixel the item may touch (x, y of the top-left corner).
        Rect bounds;
        std::uint64_t hash;
    };
    // Items drawn in one call, in this order.
    struct Batch {
        Texture2D* texture;
        std::vector<std::size_t> items;
        Rect bounds;
    };

    void clear();
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const Item& item(std::size_t i) const { return items_[i]; }
    const Vertex* vertices() const { return vertices_.data(); }
    const int* indices() const { return indices_.data(); }

    // Adds one item; nothing for an item without a triangle.
    void add(Texture2D* texture, std::uint64_t textureKey, const Vertex* vertices, int vertexCount,
             const int* indices, int indexCount);

    // True when both lists draw the same items in the same order.
    bool sameAs(const DrawList& other) const;
    // Where this list's picture may differ from `previous`'s: the boxes of the items that one list
    // draws and the other does not, keeping the order of the items both draw, merged into at most
    // `maxRegions` rectangles. Outside them every pixel is covered by the same items in the same
    // order, so it is the same.
    std::vector<Rect> changedRegions(const DrawList& previous, std::size_t maxRegions) const;

    // Items [first, last) as draw calls. An item joins the latest batch of its texture when it
    // overlaps none of the batches drawn after that one (so no pixel sees a different order);
    // otherwise it starts a batch. With `within`, only items that touch it are drawn.
    void plan(std::size_t first, std::size_t last, const Rect* within, std::vector<Batch>& out) const;

    // The whole pixels holding every pixel that triangles over these vertices may touch.
    static Rect boundsOf(const Vertex* vertices, int count);
    static bool overlap(const Rect& a, const Rect& b);
    static Rect unite(const Rect& a, const Rect& b);

  private:
    bool sameItem(const Item& a, const DrawList& other, const Item& b) const;

    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
