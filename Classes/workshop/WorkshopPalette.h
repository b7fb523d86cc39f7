#pragma once

#include "engine/Node.h"
#include "workshop/WorkshopChoice.h"

#include <array>

class WorkshopPlate;

// The editor's palette, in the HUD's strip: every element of the format in nine rows of two, each
// drawn with the game's own picture of it in the variant it places (its heading, its group's mark,
// raised or lowered), and the current one framed. Row r is chosen with the key r + 1.
class WorkshopPalette : public engine::Node {
  public:
    static constexpr int kRows = 9;
    static constexpr int kEntries = 2 * kRows;
    // The entries in palette order: row by row, left then right.
    static const std::array<WorkshopTool, kEntries> kTools;

    static WorkshopPalette* create();

    int chosen() const { return current; }
    const WorkshopChoice& choice() const { return choices[static_cast<std::size_t>(current)]; }
    const WorkshopChoice& choiceAt(int entry) const { return choices[static_cast<std::size_t>(entry)]; }
    void choose(int entry);
    // The row's key: the row's first entry, or its second when the first is chosen already.
    void chooseRow(int row);
    // Changes the variant of an entry (and shows it).
    void setChoice(int entry, const WorkshopChoice& choice);
    // The entry under a point of the drawing area, or -1.
    int entryAt(const engine::Vec2& location) const;

    // The game's picture of what a choice places, `size` pixels square, centred on its origin.
    static engine::Node* iconFor(const WorkshopChoice& choice, float size);
    // The picture of a treasure, scaled, centred on its origin: what a goal holds.
    static engine::Node* treasureMark(int treasure, float scale);

    std::string getDescription() const override { return "WorkshopPalette"; }

  private:
    WorkshopPalette() = default;
    void build(int entry);
    engine::Rect boxOf(int entry) const;

    std::array<WorkshopChoice, kEntries> choices{};
    std::array<WorkshopPlate*, kEntries> plates{};
    std::array<engine::Node*, kEntries> icons{};
    int current = 0;
};
