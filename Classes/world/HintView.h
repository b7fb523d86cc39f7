#pragma once

#include "LevelLoader_p/LevelHints.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "world/Map.h"

#include <vector>

namespace engine {
class Label;
}
class HintRegion;

// The graded hints of the level being played, drawn over the map in the wait phase. Each showNext
// gives a little more: first a block of 3 x 3 cells that holds the first unit of the intended
// solution (not its kind), then that unit on its cell as a preview, then the whole solution as
// previews. A hint never places anything; it goes when the player places or takes back a unit, or
// presses GO, and the next one asked for is the next grade. The grade reached is forgotten when a
// level starts, and is never stored.
class HintView : public engine::Node {
  public:
    static HintView* create();

    // A level starts: nothing shown, no grade reached. Its hints are read when the first is asked for.
    void setLevel(int level);
    // A level whose hints are given rather than read from the hints file (a level of the workshop):
    // as setLevel, with these units as its solution.
    void setUnits(int level, std::vector<LevelHints::Unit> solution);
    // Shows every unit of a solution at once, with its own caption (none for an empty one): the
    // workshop's "Show a solution".
    void showUnits(std::vector<LevelHints::Unit> solution, const std::string& text);
    // Shows the next grade; the last one stays the last. Nothing for a level without hints.
    void showNext();
    void hide();

    // The grade shown last (1 to gradeCount(); 0 before the first), and whether it is on show.
    int getGrade() const { return grade; }
    bool isShowing() const { return showing; }
    // 3, or 2 when the solution has one unit (its unit is then the whole solution); 0 without hints
    // or before the first is asked for.
    int gradeCount() const;

    // The lower left cell of the block the first hint shows around the unit on (x, y): a 3 x 3 block
    // inside the grid that holds the cell. Where the block sits around it changes from level to level,
    // so that its middle is not simply the answer.
    static void regionOrigin(int level, int x, int y, int& x0, int& y0);

    // The dark plate under the caption.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "HintView"; }

    // The caption's plate, in the view's coordinates (the map's); empty while no hint is on show.
    engine::Rect captionBox() const;

    // What the caption says of each grade (1 to 3).
    static const char* captionOf(int grade);

  private:
    HintView() = default;
    void build();
    void addUnit(const LevelHints::Unit& unit);
    // Of each cell, whether it holds what the player must see (an item, a pirate, an arrow cell,
    // what the hint itself shows) and whether it is open ground.
    struct Ground {
        bool busy[Map::kColumns][Map::kRows] = {};
        bool open[Map::kColumns][Map::kRows] = {};
    };
    Ground groundInSight() const;
    // Puts the caption with this text in the first place of the map where it covers no busy cell,
    // sea and rock first; without such a place, no caption and false.
    bool placeCaption(const std::string& text, const Ground& ground);

    // The plate's margin round the caption's text, in design units.
    static constexpr float kPadX = 6;
    static constexpr float kPadY = 3;

    int level = 0;
    bool read = false;
    std::vector<LevelHints::Unit> units;
    int grade = 0;
    bool showing = false;
    // A caption of its own in place of the grade's ("" for the grades' own).
    std::string ownCaption;
    bool showCaption = true;
    // The lower left cell of the block the first hint shows.
    int regionX = 0, regionY = 0;
    engine::Label* caption = nullptr;
};
