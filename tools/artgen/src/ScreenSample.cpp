/*
 * Composes two sample pictures, a level screen and the main menu, by looking up finished pictures
 * by name and painting them in back-to-front order. Positions are given with y up from the lower
 * edge, and Stage turns them into cairo's y-down coordinates. Design positions are multiplied by
 * the screen's scale and map positions by its cell size, while the pictures are painted at their
 * own size, so the book must have been made at the same scale as the screen. A name that the book
 * lacks leaves a gap instead of stopping the composition.
 */
#include "ScreenSample.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "GroundArt.h"
#include "PictureBook.h"
#include "ScreenClass.h"

namespace artgen {

namespace {

// A cairo context on the target picture, destroyed with the stage. It keeps the target's height,
// which each placement needs to flip y.
class Stage {
  public:
    Stage(Picture& target, int height) : cr_(cairo_create(target.surface())), height_(height) {}
    ~Stage() { cairo_destroy(cr_); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    cairo_t* cr() const { return cr_; }

    // A holder at (x, y), y up; the picture's lower-left corner at the holder plus its offset.
    void holder(const Picture* p, double x, double y, double turn = 0) {
        if (p == nullptr) {
            return;
        }
        cairo_save(cr_);
        // With the origin moved to the holder, the rotation turns the picture about the holder and
        // not about its own corner. A positive turn is clockwise on the screen, as y points down
        // here.
        cairo_translate(cr_, x, height_ - y);
        cairo_rotate(cr_, turn);
        // Cairo wants the top-left corner, which lies offsetY plus the height above the holder. A
        // centred picture 48 pixels high has offsetY -24, so its top is at -24, half its height
        // above the holder.
        cairo_set_source_surface(cr_, p->surface(), p->offsetX, -(p->offsetY + p->height()));
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    // A sprite with its default centre anchor at (x, y).
    void centred(const Picture* p, double x, double y) {
        if (p != nullptr) {
            // The stored offsets play no part here; half the size is taken from the position
            // instead.
            cairo_set_source_surface(cr_, p->surface(), x - p->width() / 2.0,
                                     height_ - y - p->height() / 2.0);
            cairo_paint(cr_);
        }
    }
    void label(const std::string& text, double x, double y, double size, cairo_font_face_t* font) {
        cairo_set_font_face(cr_, font);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        // The bearings lead from the text origin to the inked box, so subtracting them and half
        // the box centres the visible glyphs on (x, y), whatever blank space the font puts around
        // them.
        cairo_move_to(cr_, x - e.x_bearing - e.width / 2, height_ - y - e.y_bearing - e.height / 2);
        cairo_text_path(cr_, text.c_str());
        cairo_set_source_rgb(cr_, 0.1, 0.06, 0.04);
        cairo_set_line_width(cr_, size / 8);
        // The dark outline is stroked first and the path kept for the fill. The white then covers
        // the inner half of the line, leaving a rim of size / 16 around the letters.
        cairo_stroke_preserve(cr_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_fill(cr_);
    }

  private:
    cairo_t* cr_;
    int height_;
};

// Must build the same name as PictureBook::addFrame, or the lookup finds nothing.
std::string frame(const std::string& animation, int index) {
    return animation + "/" + animation + "_graph_" + std::to_string(index);
}

}  // namespace

Picture ScreenSample::compose(const PictureBook& book, const ScreenClass& screen, cairo_font_face_t* font) {
    Picture out("screen_sample", screen.width, screen.height);
    Stage stage(out, screen.height);
    // c is the cell in pixels and k the pixels per design unit; in the listed screen classes c is
    // 32 k.
    const double c = screen.cell, k = screen.scale();
    cairo_set_source_rgb(stage.cr(), 0, 0, 0);
    cairo_paint(stage.cr());
    Picture ground = GroundArt::composeSample(book);
    cairo_set_source_surface(stage.cr(), ground.surface(), 0, 0);
    cairo_paint(stage.cr());

    // Map coordinates: the cell point (x C, y C) is the middle of the cell.
    auto at = [&](const std::string& name, int x, int y) {
        // Cell (11, 8) with 48-pixel cells puts the holder at (552, 408), counted from the
        // lower-left corner.
        stage.holder(book.find(name), (x + 0.5) * c, (y + 0.5) * c);
    };
    at("goal_1", 11, 8);
    at(frame("Hole_6", 0), 6, 2);
    at(frame("column_9", 0), 2, 2);
    at(frame("Door_button_1", 0), 4, 6);
    at(frame("ButtonTottem_5", 1), 8, 1);
    at(frame("column_6", 0), 9, 5);
    // The same cell-centre formula as in at, written out because this arrow needs a quarter turn.
    stage.holder(book.find("ArrowCell"), 2 * c + c / 2, 4 * c + c / 2, M_PI / 2);
    stage.holder(book.find("ArrowCellLeft"), 9 * c + c / 2, 2 * c + c / 2, 0);
    // Standing things, back to front.
    at(frame("Totem_3", 5), 3, 8);
    at(frame("column_6", 5), 8, 6);
    at(frame("Enemy_Skeleton_5", 0), 11, 6);
    at("Key_1", 5, 6);
    at("Saber_1", 10, 4);
    at(frame("Enemy_pirate_1_mc", 12), 7, 4);
    at("Chest_5", 4, 4);
    at(frame("column_9", 5), 5, 3);
    at(frame("Player_3_mc", 12), 3, 3);
    at(frame("Door_5", 0), 6, 0);
    at("Item_gold_yes", 8, 3);
    // Shares the cell of the gold item and comes after it, so the marker lies on top.
    at("Help_goal_cell", 8, 3);
    at("Decor_palm", 1, 7);

    // The control strip: 64 design units at the right, its holder at the strip's top.
    const double stripX = screen.width - 64 * k, top = screen.height;
    // The holder is at the strip's upper edge, so the picture's own offset has to bring it down
    // into view.
    stage.holder(book.find("Gui_all"), stripX, top);
    const char* buttons[5] = {"button_gold_Active", "button_column", "button_go", "SpeedButton", "button_go"};
    // Button centres in design units below the top edge, paired by index with the names above: at
    // scale 1.5 the first is 52.5 pixels down.
    const double ys[5] = {-35, -99, -161, -235, -293};
    for (int i = 0; i < 5; ++i) {
        const Picture* b = book.find(buttons[i]);
        stage.centred(b, stripX + 31 * k, top + ys[i] * k);
    }
    // The labels come after the buttons so that they are painted over them; the two counts sit 14
    // units right of the button centre.
    stage.label("3", stripX + 31 * k + 14 * k, top - 35 * k, 25 * k, font);
    stage.label("2", stripX + 31 * k + 14 * k, top - 99 * k, 25 * k, font);
    stage.label("GO", stripX + 31 * k, top - 161 * k, 26 * k, font);
    stage.label("MAP", stripX + 31 * k, top - 293 * k, 20 * k, font);
    // The tutorial pointer at the gold button, in map coordinates.
    stage.holder(book.find("Help_Goal"), 13 * c - c / 2 - 65 * k + c / 2, 275 * k + c / 2);
    return out;
}

Picture ScreenSample::composeMenu(const PictureBook& book, const ScreenClass& screen) {
    Picture out("menu_sample", screen.width, screen.height);
    Stage stage(out, screen.height);
    const double k = screen.scale(), w = screen.width, h = screen.height;
    auto picture = [&](const char* name) { return book.find(name); };
    // Takes the lower-left corner directly and ignores the picture's stored offsets.
    auto lowerLeft = [&](const Picture* p, double x, double y) {
        if (p != nullptr) {
            cairo_set_source_surface(stage.cr(), p->surface(), x, h - y - p->height());
            cairo_paint(stage.cr());
        }
    };
    const Picture* sky = picture("SkyMenu");
    // Subtracting the height aligns the sky with the upper edge; the null test is needed because
    // the height is read before lowerLeft can check.
    lowerLeft(sky, 0, h - (sky ? sky->height() : 0));
    const double clouds[5][2] = {{20, 260}, {150, 235}, {250, 250}, {380, 240}, {450, 265}};
    const char* cloudNames[5] = {"Sky_1", "Sky_2", "Sky_3", "Sky_1", "Sky_2"};
    for (int i = 0; i < 5; ++i) {
        // Truncated to whole pixels: at scale 1.5 the second cloud's height of 235 gives 352.5 and
        // is drawn at 352.
        lowerLeft(picture(cloudNames[i]), std::trunc(clouds[i][0] * k), std::trunc(clouds[i][1] * k));
    }
    auto strip = [&](const char* name, double y) {
        const Picture* p = picture(name);
        if (p == nullptr) {
            return;
        }
        // Tiles overlap by one pixel so that no seam shows between them, and the loop runs on past
        // the right edge so that the strip has no gap there.
        for (double x = 0; x < w + p->width() + 10; x += p->width() - 1) {
            lowerLeft(p, x, y * k);
        }
    };
    strip("Water_Menu_5", 168);
    strip("Water_Menu_4", 160);
    // Drawn between strips 4 and 3, so the strips that follow cover the ship where they overlap
    // it.
    stage.holder(picture("ShipPirate_2"), 350 * k, 149 * k);
    strip("Water_Menu_3", 142);
    strip("Water_Menu_2", 124);
    strip("Water_Menu_1", 106);
    lowerLeft(picture("BaseMenuElements"), 0, 0);
    const Picture* palm = picture("MenuPalm");
    lowerLeft(palm, 0, 200 * k);
    if (palm != nullptr) {
        cairo_save(stage.cr());
        // Moving to the right edge and flipping x maps x to w - x, so the palm drawn at 0 stands
        // mirrored against the right side. The restore ends the mirroring before the title and
        // buttons are drawn.
        cairo_translate(stage.cr(), w, 0);
        cairo_scale(stage.cr(), -1, 1);
        lowerLeft(palm, 0, 200 * k);
        cairo_restore(stage.cr());
    }
    const Picture* title = picture("TitleMenu");
    if (title != nullptr) {
        // (w / 2, 200 k) is the title's centre; half the size is subtracted because lowerLeft
        // expects a corner.
        lowerLeft(title, w / 2 - title->width() / 2.0, 200 * k - title->height() / 2.0);
    }
    const Picture* play = picture("button_play");
    if (play != nullptr) {
        lowerLeft(play, w / 2 - play->width() / 2.0, 108 * k - play->height() / 2.0);
    }
    const Picture* treasures = picture("button_trea");
    if (treasures != nullptr) {
        lowerLeft(treasures, 170 * k - treasures->width() / 2.0, 40 * k - treasures->height() / 2.0);
    }
    stage.centred(picture("button_sound"), 310 * k, 40 * k);
    stage.centred(picture("ButtonExit"), 450 * k, 290 * k);
    return out;
}

}  // namespace artgen
