/*
 * Records a frame's triangles as items over shared vertex and index arrays and works out how
 * little has to be drawn. add() copies the geometry and gives each item whole-pixel bounds and a
 * hash. changedRegions() compares two lists and returns rectangles that cover what differs, while
 * plan() groups items by texture into batches without changing which of two overlapping items ends
 * on top. Items find their geometry by offset, so the three arrays are filled and cleared
 * together.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

// Takes the running value as h, so blocks can be chained into one hash: add() feeds it the texture
// key, the vertices and the indices in turn.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

float area(const Rect& r) {
    return r.size.width * r.size.height;
}

// How far back an item may look for a batch of its texture: enough for a screen of a few hundred
// pictures, bounded so that planning stays linear.
constexpr std::size_t kBatchLookBack = 32;

}  // namespace

void DrawList::clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::add(Texture2D* texture, std::uint64_t textureKey, const Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount) {
    // Fewer than three indices make no triangle, so nothing is recorded.
    if (vertexCount <= 0 || indexCount < 3) {
        return;
    }
    const Rect bounds = boundsOf(vertices, vertexCount);
    std::uint64_t h = fnv(14695981039346656037ull, &textureKey, sizeof textureKey);
    h = fnv(h, vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
    h = fnv(h, indices, sizeof(int) * static_cast<std::size_t>(indexCount));
    // The offsets are the array sizes before the inserts below, so this must come first. The
    // indices are stored as given, without firstVertex added.
    items_.push_back(Item{texture, textureKey, static_cast<int>(vertices_.size()), vertexCount,
                          static_cast<int>(indices_.size()), indexCount, bounds, h});
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
}

Rect DrawList::boundsOf(const Vertex* vertices, int count) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    // A pixel is drawn when its centre lies inside a triangle: the whole pixels around the box hold
    // every one that can be.
    const float left = std::floor(minX), top = std::floor(minY);
    // An x range of 1.2 to 3.5 gives left 1 and width 4 - 1 = 3.
    return {left, top, std::ceil(maxX) - left, std::ceil(maxY) - top};
}

bool DrawList::sameItem(const Item& a, const DrawList& other, const Item& b) const {
    return a.hash == b.hash && a.textureKey == b.textureKey && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount &&
           std::memcmp(&vertices_[static_cast<std::size_t>(a.firstVertex)],
                       &other.vertices_[static_cast<std::size_t>(b.firstVertex)],
                       sizeof(Vertex) * static_cast<std::size_t>(a.vertexCount)) == 0 &&
           std::memcmp(&indices_[static_cast<std::size_t>(a.firstIndex)],
                       &other.indices_[static_cast<std::size_t>(b.firstIndex)],
                       sizeof(int) * static_cast<std::size_t>(a.indexCount)) == 0;
}

bool DrawList::sameAs(const DrawList& other) const {
    if (items_.size() != other.items_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!sameItem(items_[i], other, other.items_[i])) {
            return false;
        }
    }
    return true;
}

// Strict comparisons: rectangles that only share an edge, such as x 0 to 10 and 10 to 20, do not
// overlap.
bool DrawList::overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

Rect DrawList::unite(const Rect& a, const Rect& b) {
    // An empty rectangle adds nothing, which lets plan() start a batch with Rect() and grow it
    // from there.
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    const float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX()), maxY = std::max(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// An item without a match is reported where it is now, and an old one where it was, so a picture
// that moved gives both places. Equal lists give no regions.
std::vector<Rect> DrawList::changedRegions(const DrawList& previous, std::size_t maxRegions) const {
    // Items both lists draw, matched in order: each item of this list takes the earliest unmatched
    // equal item of the previous list after the last one taken. Any order-keeping matching is
    // correct; this one finds everything that stood still while a few things moved.
    std::unordered_map<std::uint64_t, std::deque<std::size_t>> byHash;
    for (std::size_t i = 0; i < previous.items_.size(); ++i) {
        byHash[previous.items_[i].hash].push_back(i);
    }
    std::vector<bool> oldMatched(previous.items_.size(), false);
    std::vector<Rect> regions;
    std::size_t after = 0;  // matches must come after this index of the previous list
    for (const Item& item : items_) {
        bool matched = false;
        if (auto it = byHash.find(item.hash); it != byHash.end()) {
            std::deque<std::size_t>& candidates = it->second;
            // Candidates before `after` are of no use to later items either, so they are dropped
            // for good. From A B C to A C B, A and C match and `after` becomes 3; B at index 1 is
            // dropped, and its bounds are reported from both lists.
            while (!candidates.empty() && candidates.front() < after) {
                candidates.pop_front();
            }
            if (!candidates.empty() && sameItem(item, previous, previous.items_[candidates.front()])) {
                oldMatched[candidates.front()] = true;
                after = candidates.front() + 1;
                candidates.pop_front();
                matched = true;
            }
        }
        if (!matched) {
            regions.push_back(item.bounds);
        }
    }
    for (std::size_t i = 0; i < previous.items_.size(); ++i) {
        if (!oldMatched[i]) {
            regions.push_back(previous.items_[i].bounds);
        }
    }
    // Overlapping regions become one; then the pair whose union adds least is joined until few
    // enough are left.
    bool merged = true;
    // The search starts over after each join, because the larger rectangle may now reach a region
    // that was clear of it before.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (overlap(regions[i], regions[j])) {
                    regions[i] = unite(regions[i], regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    // At least one region is always allowed: with a limit of 0 the loop would go on to a single
    // region and find no pair to join.
    while (regions.size() > std::max<std::size_t>(maxRegions, 1)) {
        std::size_t bestI = 0, bestJ = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < regions.size(); ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                // Counts the area covered needlessly by joining: two 10 by 10 squares in a row
                // with a gap of 10 make 300 - 100 - 100 = 100, and with no gap 0.
                const float growth =
                    area(unite(regions[i], regions[j])) - area(regions[i]) - area(regions[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        regions[bestI] = unite(regions[bestI], regions[bestJ]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return regions;
}

// Covers items from first up to but not including last, cut to the list's size. A null `within`
// takes all of them; otherwise items clear of that rectangle are left out.
void DrawList::plan(std::size_t first, std::size_t last, const Rect* within, std::vector<Batch>& out) const {
    out.clear();
    last = std::min(last, items_.size());
    for (std::size_t i = first; i < last; ++i) {
        const Item& item = items_[i];
        if (within != nullptr && !overlap(item.bounds, *within)) {
            continue;
        }
        Batch* target = nullptr;
        const std::size_t stop = out.size() > kBatchLookBack ? out.size() - kBatchLookBack : 0;
        for (std::size_t b = out.size(); b-- > stop;) {
            // Tested before the overlap: an item may cover others of its own batch, since a batch
            // keeps its items in list order.
            if (out[b].texture == item.texture) {
                target = &out[b];
                break;
            }
            // The item must be drawn after this batch, so no earlier one can take it. With batches
            // of textures A and B, a new A item joins the first if it is clear of B's bounds, and
            // otherwise starts a third.
            if (overlap(out[b].bounds, item.bounds)) {
                break;
            }
        }
        if (target == nullptr) {
            out.push_back(Batch{item.texture, {}, Rect()});
            target = &out.back();
        }
        target->items.push_back(i);
        // The united box may include gaps between items, so the overlap test can split a batch
        // needlessly but cannot put items in the wrong order.
        target->bounds = unite(target->bounds, item.bounds);
    }
}

}  // namespace engine
