#pragma once

#include "levelsource/LevelSource.h"
#include "workshop/WorkshopChoice.h"

#include <string>
#include <vector>

// A level being built in the workshop, with its history. Every change is made on a copy, written as
// source text and read back by the level source parser, the converter's own: a change the format
// refuses is refused here, with a short reason, and the level stays as it was. So the level is a
// valid source at every moment, and what is saved is always a level the converter reads.
class WorkshopDraft {
  public:
    // What a change came to: made, or refused with a reason in a few words; `note` tells of a side
    // effect (the recorded solution dropped because it no longer fits).
    struct Outcome {
        bool changed = false;
        std::string refusal;
        std::string note;
    };

    explicit WorkshopDraft(levels::LevelSource level);

    // A new level: a strip of sand from the start cell on the left edge to a door on the right one,
    // with the key on the way.
    static levels::LevelSource newLevel(const std::string& title);

    const levels::LevelSource& level() const { return current; }
    // The source text as it is saved.
    std::string text() const;
    // Goes up with every change, undo and redo.
    int revision() const { return changes; }

    // Cells as the game counts them: x from the left, y from the bottom.
    Outcome place(const WorkshopChoice& choice, int x, int y);
    Outcome erase(int x, int y);
    Outcome paint(int x, int y, bool closed);
    // Moves one variant of the element on the cell (its heading, group, or other half).
    Outcome cycle(int x, int y, WorkshopChoice::Variant variant, int step);
    Outcome setCounters(int gold, int columns);
    Outcome setScored(bool scored);
    Outcome setTitle(const std::string& title);
    // Records the placement as the level's intended solution, reaching a door or a goal.
    Outcome setIntended(const std::vector<levels::PlacedUnit>& placement, bool door, int treasure);

    bool undo();
    bool redo();
    bool canUndo() const { return !past.empty(); }
    bool canRedo() const { return !future.empty(); }

    // The object on a cell, or null.
    const levels::LevelObject* objectAt(int x, int y) const;
    bool isClosed(int x, int y) const;

    // The longest title the workshop takes.
    static constexpr std::size_t kLongestTitle = 40;

  private:
    Outcome commit(levels::LevelSource candidate);
    // What the format says against a level, in a few words ("" when nothing).
    static std::string problemOf(const levels::LevelSource& candidate, levels::LevelSource& read);

    levels::LevelSource current;
    std::vector<levels::LevelSource> past;
    std::vector<levels::LevelSource> future;
    int changes = 0;
};
