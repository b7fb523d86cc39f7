#include "Atlas.h"

#include <cairo.h>
#include <pugixml.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdint>

#include "GamePng.h"
#include "Picture.h"

namespace artgen {

namespace {

// The packer's rectangles: each picture with its padding, taller-than-wide ones turned if asked.
std::vector<stbrp_rect> rectsFor(const std::vector<const Picture*>& pictures, int padding,
                                 bool turnTall = true) {
    std::vector<stbrp_rect> rects(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture* p = pictures[i];
        bool turn = turnTall && p->height() > p->width();
        rects[i].id = static_cast<int>(i);
        rects[i].w = (turn ? p->height() : p->width()) + 2 * padding;
        rects[i].h = (turn ? p->width() : p->height()) + 2 * padding;
    }
    return rects;
}

bool packInto(std::vector<stbrp_rect>& rects, int w, int h, int heuristic = STBRP_HEURISTIC_Skyline_default) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, h, nodes.data(), w);
    stbrp_setup_heuristic(&context, heuristic);
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 0;
}

}  // namespace

void Atlas::place(const std::vector<const Picture*>& pictures, const std::vector<stbrp_rect>& packed,
                  bool turnTall) {
    entries_.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture* p = pictures[i];
        bool turn = turnTall && p->height() > p->width();
        entries_.push_back({p, packed[i].x + padding_, packed[i].y + padding_,
                            turn ? p->height() : p->width(), turn ? p->width() : p->height(), turn});
    }
}

bool Atlas::pack(const std::vector<const Picture*>& pictures, int maxSide) {
    // The game samples this page without smoothing, some pictures scaled. With each side a power of
    // two, a texel's coordinate divided by it is exact in floating point, so a sample that falls on
    // a texel's edge takes the same texel wherever the picture lies; on a page of any other size
    // it may take its neighbour. The sides are free of each other, and the packer tries tall
    // pictures turned and not, with two of its placing rules, for the page of least area (the
    // squarer of two equal ones): a page is decoded and held by the game, so every row it need
    // not have is time and memory.
    padding_ = nearestPadding;
    long bestArea = -1;
    bool bestTurn = true;
    std::vector<stbrp_rect> best;
    for (bool turnTall : {true, false}) {
        const std::vector<stbrp_rect> rects = rectsFor(pictures, nearestPadding, turnTall);
        for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
            for (int w = 32; w <= maxSide; w *= 2) {
                for (int h = 32; h <= maxSide; h *= 2) {
                    const long area = static_cast<long>(w) * h;
                    const bool squarer = std::max(w, h) < std::max(width_, height_);
                    if (bestArea >= 0 && (area > bestArea || (area == bestArea && !squarer))) {
                        continue;
                    }
                    std::vector<stbrp_rect> trial = rects;
                    if (!packInto(trial, w, h, heuristic)) {
                        continue;
                    }
                    bestArea = area;
                    bestTurn = turnTall;
                    best = std::move(trial);
                    width_ = w;
                    height_ = h;
                }
            }
        }
    }
    if (bestArea < 0) {
        return false;
    }
    place(pictures, best, bestTurn);
    return true;
}

bool Atlas::packPowerOfTwo(const std::vector<const Picture*>& pictures, int maxSide) {
    padding_ = smoothPadding;
    const std::vector<stbrp_rect> rects = rectsFor(pictures, padding_);
    for (int w = 256; w <= maxSide; w *= 2) {
        for (int h : {w / 2, w}) {
            std::vector<stbrp_rect> trial = rects;
            if (!packInto(trial, w, h)) {
                continue;
            }
            width_ = w;
            height_ = h;
            place(pictures, trial);
            return true;
        }
    }
    return false;
}

bool Atlas::writeImage(const std::string& path) const {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_surface_flush(page);
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(page));
    int outStride = cairo_image_surface_get_stride(page) / 4;
    for (const AtlasEntry& e : entries_) {
        const Picture& p = *e.picture;
        cairo_surface_flush(p.surface());
        auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(p.surface()));
        int inStride = cairo_image_surface_get_stride(p.surface()) / 4;
        // Region pixel (rx, ry) shows picture pixel (px, py); turned clockwise, the picture's
        // top-left lands at the region's top-right.
        auto source = [&](int rx, int ry) {
            int sx = e.rotated ? ry : rx;
            int sy = e.rotated ? p.height() - 1 - rx : ry;
            return in[sy * inStride + sx];
        };
        for (int ry = -padding_; ry < e.h + padding_; ++ry) {
            for (int rx = -padding_; rx < e.w + padding_; ++rx) {
                int cx = std::min(std::max(rx, 0), e.w - 1);
                int cy = std::min(std::max(ry, 0), e.h - 1);
                out[(e.y + ry) * outStride + (e.x + rx)] = source(cx, cy);
            }
        }
    }
    cairo_surface_mark_dirty(page);
    bool ok = GamePng::write(page, path);
    cairo_surface_destroy(page);
    return ok;
}

// Positions leave out the padding, and w and h are already swapped for a turned picture; only such
// a picture gets the r attribute.
bool Atlas::writeDescription(const std::string& path, const std::string& imageName) const {
    pugi::xml_document doc;
    pugi::xml_node atlas = doc.append_child("TextureAtlas");
    atlas.append_attribute("imagePath") = imageName.c_str();
    atlas.append_attribute("width") = width_;
    atlas.append_attribute("height") = height_;
    for (const AtlasEntry& e : entries_) {
        pugi::xml_node s = atlas.append_child("sprite");
        s.append_attribute("n") = e.picture->name().c_str();
        s.append_attribute("x") = e.x;
        s.append_attribute("y") = e.y;
        s.append_attribute("w") = e.w;
        s.append_attribute("h") = e.h;
        s.append_attribute("oX") = 0;
        s.append_attribute("oY") = 0;
        s.append_attribute("oW") = 0;
        s.append_attribute("oH") = 0;
        if (e.rotated) {
            s.append_attribute("r") = "1";
        }
    }
    return doc.save_file(path.c_str(), "\t");
}

}  // namespace artgen
