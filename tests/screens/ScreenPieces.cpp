/*
 * Turns a scene graph into flat pixel masks and checks them for pictures that hide one another,
 * run past an area or lie under a box. A recursive walk hands each node the object it belongs to,
 * and sprites with an owner are resampled from their atlas's alpha into a mask in screen pixels.
 * Masks are stored in the order of the walk, and the overlap check relies on that: a later piece
 * counts as lying on top of an earlier one. The checks then only read the stored masks, so a
 * changed scene needs a new collection.
 */
#include "ScreenPieces.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "entities/Arrow.h"
#include "entities/EntityBase.h"
#include "game/HelpBase.h"
#include "world/ActiveObjectBase.h"
#include "world/BaseItem.h"
#include "world/HintRegion.h"
#include "world/HintView.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace screenstest {

namespace {

std::string cellText(int x, int y) {
    return std::string("(") + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Sorts a copy, so the node's own child list stays as it is. Lower z comes first and earlier
// arrival breaks ties: children with (z, arrival) of (1, 3), (0, 7) and (0, 5) come out as (0, 5),
// (0, 7), (1, 3).
std::vector<engine::Node*> inDrawOrder(const engine::Node* node) {
    std::vector<engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                                : a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

// The cell under a point of the map (cell points are the cells' centres).
int cellOf(float coordinate, int cell) {
    // The added half moves the cell's borders to either side of its centre: with 32 pixel cells,
    // 79 gives 2.97 and cell 2, while 80 gives cell 3. Floor, unlike a plain cast, keeps points
    // left of the map out of cell 0: -20 gives -0.125 and so cell -1.
    return static_cast<int>(std::floor(coordinate / static_cast<float>(cell) + 0.5f));
}

}  // namespace

const ScreenPieces::Atlas& ScreenPieces::atlasOf(const std::string& path) {
    // Decoded once for the whole run: a test looks at many screens of one atlas.
    static std::map<std::string, Atlas> atlases;
    auto it = atlases.find(path);
    if (it != atlases.end()) {
        return it->second;
    }
    // The entry is made before loading, so a file that fails is remembered as an empty atlas and
    // not tried again. References into a std::map survive later insertions, which lets callers
    // keep the one returned here.
    Atlas& atlas = atlases[path];
    const auto bytes = engine::FileUtils::getInstance().getFileData(path);
    // The decoder takes its length as an int, so a larger size must be turned away before the cast
    // below.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        return atlas;
    }
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which is why alpha is at i * 4 + 3
    // below; an image without alpha comes out fully opaque.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &atlas.w,
                                            &atlas.h, &channels, 4);
    if (pixels == nullptr) {
        // With both sizes zero, the bounds check in walk() rejects every texel, so pictures from
        // this atlas yield no piece.
        atlas.w = atlas.h = 0;
        return atlas;
    }
    atlas.alpha.resize(static_cast<std::size_t>(atlas.w) * static_cast<std::size_t>(atlas.h));
    for (std::size_t i = 0; i < atlas.alpha.size(); ++i) {
        atlas.alpha[i] = pixels[i * 4 + 3];
    }
    stbi_image_free(pixels);
    return atlas;
}

ScreenPieces ScreenPieces::collect(engine::Node* scene, int cell) {
    ScreenPieces pieces;
    // Must be set before the walk, which divides positions by it to find cells.
    pieces.cell_ = cell;
    pieces.walk(scene, 255, nullptr);
    return pieces;
}

// Depth first: a node's own sprite is recorded before its children. `owner` is the piece
// description inherited from above, or null; it points into a caller's stack frame, which outlives
// the recursion, and is copied for each sprite recorded. An invisible node drops its whole
// subtree.
void ScreenPieces::walk(engine::Node* node, int parentOpacity, const Piece* owner) {
    if (!node->isVisible()) {
        return;
    }
    // What the pictures below this node belong to, as the player reads them.
    Piece here;
    const Piece* mine = owner;
    const engine::Vec2 at = node->getPosition();
    // The first levels' tutorial overlays point at what matters on purpose.
    if (dynamic_cast<HelpBase*>(node) != nullptr) {
        return;
    }
    if (node == MapSensor::getInstance()) {
        // Of the sensor's overlays only the hinted units are pictures of the world; the finger's preview
        // and the caption are looked at on their own.
        for (engine::Node* child : inDrawOrder(node)) {
            if (auto* hints = dynamic_cast<HintView*>(child)) {
                for (engine::Node* hinted : inDrawOrder(hints)) {
                    if (dynamic_cast<engine::Label*>(hinted) == nullptr &&
                        dynamic_cast<HintRegion*>(hinted) == nullptr) {
                        Piece unit;
                        unit.kind = Kind::HintUnit;
                        unit.cellX = cellOf(hinted->getPositionX(), cell_);
                        unit.cellY = cellOf(hinted->getPositionY(), cell_);
                        unit.name = "the hinted unit on " + cellText(unit.cellX, unit.cellY);
                        // Passing the unit as owner keeps its sprites under the hint's name,
                        // unless a node inside is itself one of the kinds recognised below.
                        walk(hinted, parentOpacity, &unit);
                    }
                }
            }
        }
        return;
    }
    // The first matching kind wins and replaces the inherited owner for this node and all below
    // it. With no match `mine` stays the owner from above, so the parts of a composite object
    // share its name and cell.
    if (auto* item = dynamic_cast<BaseItem*>(node)) {
        here.kind = Kind::Item;
        here.cellX = item->cellX;
        here.cellY = item->cellY;
        here.name = item->getDescription() + " on " + cellText(item->cellX, item->cellY);
        mine = &here;
    } else if (dynamic_cast<EntityBase*>(node) != nullptr) {
        here.kind = Kind::Pirate;
        here.cellX = cellOf(at.x, cell_);
        here.cellY = cellOf(at.y, cell_);
        here.name = node->getDescription() + " on " + cellText(here.cellX, here.cellY);
        mine = &here;
    } else if (auto* arrow = dynamic_cast<Arrow*>(node)) {
        here.kind = Kind::ArrowCell;
        here.cellX = arrow->getCell().x;
        here.cellY = arrow->getCell().y;
        here.name = "the arrow cell on " + cellText(here.cellX, here.cellY);
        mine = &here;
    } else if (dynamic_cast<ActiveObjectBase*>(node) != nullptr) {
        // An arrow in flight passes over everything.
        return;
    } else if (owner == nullptr && node->getParent() == Map::getInstance()) {
        // Only a direct child of the map that nothing else claims gets here. Its name carries map
        // coordinates, not a cell, and no cell is set, so the checks must look at the kind before
        // they compare cells.
        here.kind = Kind::Decoration;
        here.name = "a decoration at " + cellText(static_cast<int>(at.x), static_cast<int>(at.y));
        mine = &here;
    }
    // Integer maths on a 0 to 255 scale: 100 under a parent of 128 gives 50. Any result above zero
    // counts as fully visible, so a half-faded picture can still cover or be covered.
    const int opacity = node->getOpacity() * parentOpacity / 255;
    // A node that doesn't cascade its opacity passes on what it received, leaving its own fade out
    // of its children's.
    const int childOpacity = node->isCascadeOpacityEnabled() ? opacity : parentOpacity;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // The ground itself (the baked tile layer, its pieces) is the floor everything stands on.
    const bool floor = mine == nullptr || dynamic_cast<const engine::Label*>(node) != nullptr;
    if (sprite != nullptr && !floor && opacity > 0 && sprite->getTexture() != nullptr &&
        !sprite->getTextureRect().isEmpty()) {
        const Atlas& atlas = atlasOf(sprite->getTexture()->getPath());
        const engine::Rect& r = sprite->getTextureRect();
        const engine::Size cs = sprite->getContentSize();
        const float rw = r.size.width, rh = r.size.height;
        // The texture region sits centred in the content size: a 40 wide region in a 64 wide
        // sprite starts at 12.
        const float ox = (cs.width - rw) / 2, oy = (cs.height - rh) / 2;
        const engine::AffineTransform world = node->nodeToWorldTransform();
        const engine::AffineTransform inverse = world.inverse();
        const engine::Rect box = world.applyToRect(engine::Rect(ox, oy, rw, rh));
        Piece p = *mine;
        // Rounded outwards so that partly touched pixels are in the mask: a box from 10.3 to 42.1
        // gives x0 = 10 and w = 33.
        p.x0 = static_cast<int>(std::floor(box.getMinX()));
        p.y0 = static_cast<int>(std::floor(box.getMinY()));
        p.w = static_cast<int>(std::ceil(box.getMaxX())) - p.x0;
        p.h = static_cast<int>(std::ceil(box.getMaxY())) - p.y0;
        p.solid.assign(static_cast<std::size_t>(p.w * p.h), 0);
        // Each screen pixel takes the texel under its centre, as nearest sampling does.
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                // Going back from screen to sprite, rather than forward from texels, gives every
                // pixel of the mask an answer, with no holes when the picture is scaled up or
                // turned.
                const engine::Vec2 local =
                    inverse.apply({static_cast<float>(p.x0 + x) + 0.5f, static_cast<float>(p.y0 + y) + 0.5f});
                float u = local.x - ox, v = local.y - oy;
                if (u < 0 || v < 0 || u >= rw || v >= rh) {
                    continue;
                }
                if (sprite->isFlipX()) {
                    u = rw - u;
                }
                if (sprite->isFlipY()) {
                    v = rh - v;
                }
                // Image rows run from the top; a turned region holds the picture a quarter turn clockwise.
                int tx = 0, ty = 0;
                if (!sprite->isTextureRectRotated()) {
                    tx = static_cast<int>(r.origin.x + u);
                    // v grows upwards and image rows downwards: in a region 32 high, v = 0.5 reads
                    // row 31, the lowest.
                    ty = static_cast<int>(r.origin.y + (rh - v));
                } else {
                    // The region's size is that of the upright picture, so a 20 x 30 one takes 30
                    // columns and 20 rows of the atlas. Its top left pixel (u = 0.5, v = 29.5) is
                    // read from column 29, row 0 of the region.
                    tx = static_cast<int>(r.origin.x + v);
                    ty = static_cast<int>(r.origin.y + u);
                }
                if (tx < 0 || ty < 0 || tx >= atlas.w || ty >= atlas.h) {
                    continue;
                }
                // At least half opaque counts as solid, so soft edges and faint shadows neither
                // hide anything nor get hidden.
                if (atlas.alpha[static_cast<std::size_t>(ty * atlas.w + tx)] >= 128) {
                    p.solid[static_cast<std::size_t>(y * p.w + x)] = 1;
                    ++p.solidCount;
                }
            }
        }
        // Fully transparent pictures are dropped, so each stored piece has at least one solid
        // pixel.
        if (p.solidCount > 0) {
            pieces_.push_back(std::move(p));
        }
    }
    for (engine::Node* child : inDrawOrder(node)) {
        walk(child, childOpacity, mine);
    }
}

// Compares each piece with every later one. Decorations may be covered without complaint, but they
// do count as covering others.
std::vector<std::string> ScreenPieces::covered(int tolerance) const {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& low = pieces_[i];
        if (low.kind == Kind::Decoration) {
            continue;
        }
        for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
            const Piece& top = pieces_[j];
            // Pictures of one cell may overlap, as the parts of one object do, or the pirate and
            // an item he stands on. A decoration on top gets no such pardon.
            if (top.kind != Kind::Decoration && top.cellX == low.cellX && top.cellY == low.cellY) {
                continue;
            }
            // The common part of the two boxes in screen pixels. When they don't meet, an end
            // falls at or before its start and the loops count nothing.
            const int x0 = std::max(low.x0, top.x0), x1 = std::min(low.x0 + low.w, top.x0 + top.w);
            const int y0 = std::max(low.y0, top.y0), y1 = std::min(low.y0 + low.h, top.y0 + top.h);
            int count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    count += low.solidAt(x, y) && top.solidAt(x, y) ? 1 : 0;
                }
            }
            // The tolerance itself still passes: with 4, an overlap of 4 pixels is accepted and
            // one of 5 reported.
            if (count > tolerance) {
                faults.push_back(low.name + " is covered by " + top.name + ": " + std::to_string(count) +
                                 " of " + std::to_string(low.solidCount) + " pixels");
            }
        }
    }
    return faults;
}

// Counts the solid pixels whose centres lie in `box`, which must be in the same screen coordinates
// as the masks.
int ScreenPieces::solidInside(const Piece& p, const engine::Rect& box) {
    int inside = 0;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const engine::Vec2 centre(static_cast<float>(p.x0 + x) + 0.5f,
                                      static_cast<float>(p.y0 + y) + 0.5f);
            inside +=
                p.solid[static_cast<std::size_t>(y * p.w + x)] != 0 && box.containsPoint(centre) ? 1 : 0;
        }
    }
    return inside;
}

std::vector<std::string> ScreenPieces::cut(const engine::Rect& area, int tolerance) const {
    std::vector<std::string> faults;
    for (const Piece& p : pieces_) {
        // Scenery may run off the map as the ground does.
        if (p.kind == Kind::Decoration) {
            continue;
        }
        // Counted as the remainder, so all four edges are covered at once: 600 solid pixels with
        // 590 inside leave 10 outside.
        const int outside = p.solidCount - solidInside(p, area);
        if (outside > tolerance) {
            faults.push_back(p.name + " is cut by the edge: " + std::to_string(outside) + " of " +
                             std::to_string(p.solidCount) + " pixels outside");
        }
    }
    return faults;
}

// Takes no account of drawing order: any solid pixel within the box counts, and a tolerance of 0
// reports even one.
std::vector<std::string> ScreenPieces::under(const engine::Rect& box, int tolerance) const {
    std::vector<std::string> faults;
    for (const Piece& p : pieces_) {
        if (p.kind == Kind::Decoration) {
            continue;
        }
        const int inside = solidInside(p, box);
        if (inside > tolerance) {
            faults.push_back(p.name + ": " + std::to_string(inside) + " of " + std::to_string(p.solidCount) +
                             " pixels");
        }
    }
    return faults;
}

}  // namespace screenstest
