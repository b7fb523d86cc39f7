/*
 * Arranges a book's pictures in rows on one labelled sheet and saves it as a PNG. The work takes
 * two passes: the first measures labels and gives each picture a slot, which fixes the sheet's
 * height; the second creates the sheet and paints into those slots. Slots point into the book's
 * own pictures, so the book must stay unchanged between the passes.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace {

constexpr int margin = 8;
constexpr int labelHeight = 14;
constexpr double labelSize = 10;

struct Slot {
    const Picture* picture;
    int x;
    int y;
};

// Frames are labelled with their animation and index, which is what the game asks for.
std::string label(const Picture& p) {
    return p.animation.empty() ? p.name() : p.animation + " " + std::to_string(p.frame);
}

}  // namespace

bool ContactSheet::writePng(const Picture& picture, const std::string& path) {
    return cairo_surface_write_to_png(picture.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool ContactSheet::write(const PictureBook& book, const std::string& path, cairo_font_face_t* font,
                         const std::string& title) {
    // Measuring text needs a context before the sheet's size is known, so a 1 x 1 surface stands
    // in. Font and size must match those used for drawing the labels.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(probe);
    cairo_set_font_face(measure, font);
    cairo_set_font_size(measure, labelSize);

    // Shelf layout: rows of pictures as wide as the sheet allows.
    int sheetWidth = 1600;
    // The widest picture must fit with a margin on both sides.
    for (const Picture& p : book.pictures()) {
        sheetWidth = std::max(sheetWidth, p.width() + 2 * margin);
    }
    std::vector<Slot> slots;
    int x = margin;
    int y = 30;
    int rowHeight = 0;
    for (const Picture& p : book.pictures()) {
        cairo_text_extents_t ext;
        cairo_text_extents(measure, label(p).c_str(), &ext);
        // A long label can be wider than its picture; the extra 2 covers the fraction lost in the
        // cast.
        int w = std::max(p.width(), static_cast<int>(ext.x_advance) + 2);
        if (x + w + margin > sheetWidth) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        slots.push_back({&p, x, y});
        x += w + margin;
        rowHeight = std::max(rowHeight, p.height() + labelHeight);
    }
    // The last row's height has not been added to y yet. An empty book gives 30 + 0 + 8 = 38.
    int sheetHeight = y + rowHeight + margin;
    cairo_destroy(measure);
    cairo_surface_destroy(probe);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.22, 0.24, 0.28);
    cairo_paint(cr);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, margin, 20);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, labelSize);
    for (const Slot& s : slots) {
        const Picture& p = *s.picture;
        for (int cy = 0; cy < p.height(); cy += 8) {
            for (int cx = 0; cx < p.width(); cx += 8) {
                bool light = ((cx / 8) + (cy / 8)) % 2 == 0;
                cairo_set_source_rgb(cr, light ? 0.62 : 0.52, light ? 0.64 : 0.54, light ? 0.68 : 0.58);
                // Squares are cut at the picture's edge: a width of 20 gives 8, 8 and 4.
                cairo_rectangle(cr, s.x + cx, s.y + cy, std::min(8, p.width() - cx),
                                std::min(8, p.height() - cy));
                cairo_fill(cr);
            }
        }
        cairo_set_source_surface(cr, p.surface(), s.x, s.y);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 0.85);
        cairo_move_to(cr, s.x, s.y + p.height() + labelHeight - 3);
        cairo_show_text(cr, label(p).c_str());
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace artgen
