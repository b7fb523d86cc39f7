#pragma once

#include "base/PointInt.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Vec2.h"

#include <vector>

// The last run's paths, shown in the wait phase after it: each walker's cells as a faint dotted line
// in a colour of his own (the player first, then the enemy pirates in the map's order), and a mark on
// the player's last cell, a cross when he died. It explains what happened; it shows nothing of what
// would have worked. It lies between the ground and the map, in the map's own coordinates; the end
// mark lies above the map, so that a hole or a door on that cell cannot hide it.
class RunTrail : public engine::Node {
  public:
    static RunTrail* create();

    // GO: the shown trail goes and the run's cells are recorded from the walkers' cells now.
    void beginRun();
    // After every step of the go phase: each walker's cell, when it changed.
    void record();
    // The run is over; show() then draws it, until clear().
    void endRun(bool died);
    void show();
    void clear();
    // Every frame of the wait phase: a unit placed or taken back (a HUD counter changed since show())
    // ends the trail, since it no longer shows what the placements on the map do.
    void watchPlacements();

    bool isShown() const { return shown; }
    bool playerDied() const { return died; }
    // One list of cells per walker, without repeats in a row: [0] the player, then the enemy pirates;
    // every list is empty when there is no trail.
    const std::vector<std::vector<PointInt>>& paths() const { return cells; }
    bool hasPaths() const { return !cells.empty() && !cells[0].empty(); }

    // The colour of walker `index` (0 the player), straight alpha.
    static engine::Color4F colourOf(std::size_t index);

    // The dotted lines; the player's end mark is drawn apart, above the items (see RunTrailMark).
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    void drawMark(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity);
    std::string getDescription() const override { return "RunTrail"; }

  private:
    RunTrail() = default;
    void build();
    void addDot(std::vector<engine::Vec2>& out, engine::Vec2 at, float radius) const;
    void addBar(std::vector<engine::Vec2>& out, engine::Vec2 from, engine::Vec2 to, float width) const;

    std::vector<std::vector<PointInt>> cells;
    bool recording = false;
    bool died = false;
    bool shown = false;
    // The shapes are made at the first picture drawn, so that runs nobody looks at (the level
    // solver's, the simulator's) cost nothing for them.
    bool built = false;
    int goldAtShow = 0;
    int columnsAtShow = 0;
    // What draw() sends: one batch of triangles per walker, then the end mark. All the lists keep
    // their room from run to run.
    std::vector<std::vector<engine::Vec2>> dots;
    std::vector<engine::Vec2> endMark;
    std::vector<engine::Vec2> endMarkEdge;
};
