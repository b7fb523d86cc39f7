/*
 * Records the cells the player and the enemies pass through in a run, then draws them as dotted
 * lines with a mark where the player ended. The calls follow an order: beginRun seeds the paths,
 * record extends them, endRun notes a death, show stops recording and turns drawing on, and clear
 * drops it all. The triangles are built at the first draw after show and reused until the next
 * one. In the paths and the dots, index 0 is the player and index i + 1 is enemy i.
 */
#include "game/RunTrail.h"

#include "engine/Renderer.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "world/GuiAll.h"
#include "world/Map.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {
// Dots per cell along a path, and how far the enemies' lines lie beside the player's (in cells), so
// that walkers sharing a corridor still show as separate lines.
constexpr int kDotsPerCell = 4;
constexpr float kLane = 0.09f;
constexpr float kFaint = 0.6f;
}  // namespace

RunTrail* RunTrail::create() {
    return engine::autoreleased(new RunTrail());
}

engine::Color4F RunTrail::colourOf(std::size_t index) {
    // The player's red bandana, the first enemy's purple coat, then hues that part from those, from
    // the sand and from the grass.
    static const engine::Color4F colours[] = {
        {0.90f, 0.16f, 0.12f, 1}, {0.50f, 0.20f, 0.72f, 1}, {0.12f, 0.30f, 0.75f, 1},
        {0.02f, 0.50f, 0.45f, 1}, {0.80f, 0.12f, 0.55f, 1}, {0.40f, 0.24f, 0.08f, 1},
    };
    if (index == 0) {
        return colours[0];
    }
    // Enemies cycle through the five colours after the player's: index 5 takes the last one, index
    // 6 gives 1 + 5 % 5 = 1, the first enemy's again. The player's red is not reused.
    return colours[1 + (index - 1) % (std::size(colours) - 1)];
}

void RunTrail::beginRun() {
    clear();
    recording = true;
    died = false;
    const std::vector<EntityPirate*>& enemies = Map::getInstance()->enemyPirates;
    // Each path gets its start cell here, so record can read path.back() without checking for an
    // empty path.
    cells.resize(enemies.size() + 1);
    EntityPlayer* player = EntityPlayer::getInstance();
    cells[0].push_back(PointInt(player->cellX, player->cellY));
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        cells[i + 1].push_back(PointInt(enemies[i]->cellX, enemies[i]->cellY));
    }
}

void RunTrail::record() {
    if (!recording) {
        return;
    }
    const std::vector<EntityPirate*>& enemies = Map::getInstance()->enemyPirates;
    // If the number of enemies no longer matches the paths, indices would pair walkers with the
    // wrong lines, so the whole sample is skipped.
    if (cells.size() != enemies.size() + 1) {
        return;
    }
    auto note = [](std::vector<PointInt>& path, const EntityBase* walker) {
        const PointInt at(walker->cellX, walker->cellY);
        // A cell is added on change alone: samples (3,4), (3,4), (4,4) leave two entries, however
        // many steps he stood still. Returning to an earlier cell does add it again.
        if (path.back().x != at.x || path.back().y != at.y) {
            path.push_back(at);
        }
    };
    note(cells[0], EntityPlayer::getInstance());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        note(cells[i + 1], enemies[i]);
    }
}

void RunTrail::endRun(bool playerDied) {
    if (recording) {
        // A death sticks until the next beginRun: a later call with false doesn't undo it.
        // Recording goes on until show or clear.
        died = died || playerDied;
    }
}

void RunTrail::show() {
    // Recording is switched off below, so a second call changes nothing and the counters taken at
    // the first one stand.
    if (!recording) {
        return;
    }
    recording = false;
    shown = true;
    built = false;
    goldAtShow = GuiAll::getInstance()->getNumGold();
    columnsAtShow = GuiAll::getInstance()->getNumColumn();
}

void RunTrail::watchPlacements() {
    GuiAll* gui = GuiAll::getInstance();
    // The trail belongs to the placement it was run with. A gold or column count that differs from
    // the one noted in show means the player has changed it, and the trail goes.
    if (shown && (gui->getNumGold() != goldAtShow || gui->getNumColumn() != columnsAtShow)) {
        clear();
    }
}

void RunTrail::clear() {
    // The paths are emptied but their number stays; beginRun sets it anew for the enemies of its
    // level.
    for (std::vector<PointInt>& path : cells) {
        path.clear();
    }
    recording = false;
    shown = false;
    built = false;
}

void RunTrail::addDot(std::vector<engine::Vec2>& out, engine::Vec2 at, float radius) const {
    constexpr int kSides = 8;
    constexpr float kTurn = 6.2831853f / kSides;
    // Eight triangles fanned round the centre, 24 points a dot, written out in full because the
    // renderer takes a plain list of triangles.
    for (int i = 0; i < kSides; ++i) {
        const float a = kTurn * static_cast<float>(i);
        const float b = kTurn * static_cast<float>(i + 1);
        out.push_back(at);
        out.emplace_back(at.x + radius * std::cos(a), at.y + radius * std::sin(a));
        out.emplace_back(at.x + radius * std::cos(b), at.y + radius * std::sin(b));
    }
}

void RunTrail::addBar(std::vector<engine::Vec2>& out, engine::Vec2 from, engine::Vec2 to, float width) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A bar without length has no direction, and the division below would be by zero.
    if (length <= 0) {
        return;
    }
    // Half the width, at right angles to the bar: from (0,0) to (10,0) with width 2 it is (0,1),
    // so the corners lie at y = 1 and y = -1.
    const engine::Vec2 side(-dy / length * width / 2, dx / length * width / 2);
    const engine::Vec2 a(from.x + side.x, from.y + side.y), b(to.x + side.x, to.y + side.y);
    const engine::Vec2 c(to.x - side.x, to.y - side.y), d(from.x - side.x, from.y - side.y);
    out.insert(out.end(), {a, b, c, a, c, d});
}

void RunTrail::build() {
    const float w = static_cast<float>(Map::CELL_W);
    const float h = static_cast<float>(Map::CELL_H);
    // The floor keeps dots visible on small cells: it applies below a cell width of 20.8, while a
    // width of 39 gives a radius of 3.
    const float radius = std::max(1.6f, w / 13);
    built = true;
    dots.resize(cells.size());
    for (std::vector<engine::Vec2>& batch : dots) {
        batch.clear();
    }
    endMark.clear();
    endMarkEdge.clear();
    // The lanes of walkers 0 to 4 are 0, 0.09, -0.09, 0.18 and -0.18 of a cell. The shift is added
    // to both x and y, so it parts lines along corridors of either direction.
    for (std::size_t walker = 0; walker < cells.size(); ++walker) {
        const std::vector<PointInt>& path = cells[walker];
        // Lanes beside the player's line, alternately on either side, further out for later enemies.
        const float lane =
            walker == 0 ? 0.0f : kLane * static_cast<float>((walker + 1) / 2) * (walker % 2 ? 1.0f : -1.0f);
        // Points on a lattice of kDotsPerCell to a cell, each drawn once however often it was walked.
        std::set<std::pair<int, int>> lattice;
        // The last cell is paired with itself, which gives n = 0 and a single point, so a walker
        // who never moved still gets one dot.
        for (std::size_t i = 0; i < path.size(); ++i) {
            const PointInt a = path[i];
            const PointInt b = i + 1 < path.size() ? path[i + 1] : a;
            // Walkers go from a cell to a neighbour; anything else is drawn as the cells alone.
            const bool neighbours = std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
            const int n = neighbours ? kDotsPerCell : 0;
            // From (3,4) to (4,4) this adds lattice points x = 12 to 16 at y = 16. The next pair
            // starts at 16 again, and the set drops the repeat, which keeps the half-transparent
            // dots from darkening where a path overlaps itself.
            for (int k = 0; k <= n; ++k) {
                lattice.emplace(a.x * kDotsPerCell + (b.x - a.x) * k, a.y * kDotsPerCell + (b.y - a.y) * k);
            }
        }
        for (const auto& [lx, ly] : lattice) {
            addDot(dots[walker],
                   engine::Vec2((static_cast<float>(lx) / kDotsPerCell + lane) * w,
                                (static_cast<float>(ly) / kDotsPerCell + lane) * h),
                   radius);
        }
    }
    if (cells.empty() || cells[0].empty()) {
        return;
    }
    // The mark sits on the player's last recorded cell, without a lane shift, as his own line has
    // none.
    const PointInt last = cells[0].back();
    const engine::Vec2 at(static_cast<float>(last.x) * w, static_cast<float>(last.y) * h);
    const float arm = w * 0.26f;
    const float width = std::max(2.0f, w / 9);
    // Each bar twice: a light edge a little wider under it, so the mark reads on any ground and
    // does not pass for the dark-edged red marks of the gate groups.
    auto bar = [&](engine::Vec2 from, engine::Vec2 to, float barWidth) {
        // The extra width is split between the two sides: at least 1 on each.
        addBar(endMarkEdge, from, to, barWidth + std::max(2.0f, w / 20));
        addBar(endMark, from, to, barWidth);
    };
    // A cross for a death, two bars through the cell's centre; otherwise a ring of 20 short bars
    // with the same reach.
    if (died) {
        bar({at.x - arm, at.y - arm}, {at.x + arm, at.y + arm}, width);
        bar({at.x - arm, at.y + arm}, {at.x + arm, at.y - arm}, width);
    } else {
        // Stopped by GO: a ring round the cell he had reached.
        constexpr int kSegments = 20;
        for (int i = 0; i < kSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSegments;
            const float b = 6.2831853f * static_cast<float>(i + 1) / kSegments;
            bar({at.x + arm * std::cos(a), at.y + arm * std::sin(a)},
                {at.x + arm * std::cos(b), at.y + arm * std::sin(b)}, width * 0.8f);
        }
    }
}

void RunTrail::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    if (!shown) {
        return;
    }
    // Either draw or drawMark may come first after show; the one that does builds the triangles
    // for both.
    if (!built) {
        build();
    }
    const float fade = static_cast<float>(opacity) / 255;
    for (std::size_t walker = 0; walker < dots.size(); ++walker) {
        engine::Color4F c = colourOf(walker);
        // The node's opacity scales the trail's own: full opacity gives 0.6, half gives about 0.3.
        c.a = kFaint * fade;
        renderer.drawSolidTriangles(dots[walker].data(), static_cast<int>(dots[walker].size()), transform, c);
    }
}

void RunTrail::drawMark(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    if (!shown) {
        return;
    }
    if (!built) {
        build();
    }
    const float fade = static_cast<float>(opacity) / 255;
    // The light edge goes first so that the coloured mark lies on top of it; the other way round
    // it would cover the mark.
    renderer.drawSolidTriangles(endMarkEdge.data(), static_cast<int>(endMarkEdge.size()), transform,
                                engine::Color4F{1.0f, 0.97f, 0.88f, 0.85f * fade});
    engine::Color4F c = colourOf(0);
    c.a = 0.95f * fade;
    renderer.drawSolidTriangles(endMark.data(), static_cast<int>(endMark.size()), transform, c);
}
