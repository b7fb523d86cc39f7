#pragma once

#include "SimOptions.h"
#include "WorldState.h"
#include "game/GameManager.h"
#include "world/Map.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameApp;

// Runs levels with the real game scene on the director's fixed clock, without drawing: loads the
// level as the level selection does, lets the pirate walk in, places the units through the game's
// own placement rule, presses GO and steps the go phase frame by frame.
class Simulator : public GameManager::Listener, public Map::CellWatcher {
  public:
    enum Outcome { kDoor, kGoal, kDeath, kTimeout, kBeginTimeout, kBeginDeath };
    struct Placed {
        tagItemType kind;
        int x, y;
        bool ok;
    };
    // What one run came to; json() writes it as the tool prints it.
    struct Result {
        int level = 0;
        int worldX = 0, worldY = 0;
        int beginSteps = 0;
        std::vector<Placed> placed;
        Outcome outcome = kTimeout;
        int steps = 0;
        int goldLeft = 0;
        int stars = -1;     // after a door; -1 otherwise
        int treasure = -1;  // after a goal; -1 otherwise
        bool reachedNext = false;
        int nextWorldX = 0, nextWorldY = 0, nextLevel = 0;
        // Not printed: whether the outcome came before the wait phase, and the door's cell.
        bool beforeWait = false;
        int doorX = -1, doorY = -1;

        std::string json() const;
        static const char* outcomeName(Outcome o);
    };

    // The cells of the grid, as a set: cell (x, y) is bit x·10 + y.
    using CellSet = std::bitset<Map::kColumns * Map::kRows>;
    static int cellBit(int x, int y) { return x * 10 + y; }

    // A unit, as the level solver counts them: cell·2 + kind (0 gold, 1 column), cell x·10 + y.
    static constexpr int kUnits = 260;
    static int unitCode(int x, int y, bool column) { return cellBit(x, y) * 2 + (column ? 1 : 0); }

    // One plan run on a level entered once (see enterLevel): its outcome, and in which order the run
    // first felt each unit that could lie somewhere (see Map::CellWatcher): gold where a gold search
    // that it would have changed looked, a column where it would have changed an answer or stopped an
    // arrow, after an entity had left the cell. felt[unit] is 1 for the first felt, 2 for the next, and so
    // on; 0 for a unit the run never felt, up to its outcome.
    struct Probe {
        Outcome outcome = kTimeout;
        int steps = 0;
        int goldLeft = 0;
        int treasure = -1;
        int doorX = -1, doorY = -1;
        std::array<std::uint16_t, kUnits> felt{};
    };
    // What the wait phase of an entered level offers the player.
    struct LevelFacts {
        bool waiting = false;  // the walk in ended in the wait phase, with nothing happened on it
        int gold = 0;          // the counters, the scored bonus included
        int columns = 0;
        bool scored = true;
        CellSet freeCells;  // where a unit may be placed
    };

    Simulator();
    ~Simulator() override;

    // Makes later temporary writable directories in memory (/dev/shm) where the machine has one: a goal
    // reached saves the treasure file, synced to disk, and runs that reach goals by the thousand
    // would wait for the disk.
    static void scratchInMemory();

    // Once per process: resources, screen class, speeds, writable directory and its install. Checks
    // the level against the level file; false with a message in `error` when it does not exist.
    bool setUp(const SimOptions& options, std::string& error);
    // One run; trace lines (if asked for) go to `trace`.
    Result runLevel(const SimOptions& options, std::FILE* trace);
    // The same, as the one JSON line the tool prints.
    std::string run(const SimOptions& options, std::FILE* trace) { return runLevel(options, trace).json(); }
    // The level number the options name (after the world search), and how many the level file has.
    int levelNumber() const { return level; }
    int levelCount() const { return count; }
    // The level the next runLevel plays (1 .. levelCount()).
    void useLevel(int number) {
        level = number;
        sessionLevel = 0;
    }
    // The level enterLevel last entered, while probes can still start from it (0: none), and whether
    // each probe on it loads it afresh (its walk in changed an item).
    int enteredLevel() const { return sessionLevel; }
    // The level being played when a load found no level in the level file (0: none since setUp): the
    // file could not be read then (memory exhausted while parsing it, or the file changed under the
    // run), and the run went on in an empty level.
    int levelFileLost() const { return lostLevel; }
    bool probesReload() const { return !sessionExact; }

    // Loads a level and walks it in, for any number of probes. Probes start from the state the walk in
    // left, which is the state a GO after a reset starts from, so long as the walk in changed no item
    // (which this checks: otherwise every probe loads the level afresh, as a first GO would see it).
    LevelFacts enterLevel(int level, const SimOptions& options);
    // Places the plan through the game's placement, presses GO and runs the go phase to its first event
    // (a run that comes back to a state it was in is a timeout there, once round that loop again if a
    // column could still be felt in it), then resets the level and
    // takes the units back. On a level whose walk in did not end in the wait phase, that walk in's end.
    // Without `feel`, what the run felt is not followed (felt stays empty), which saves a round of each
    // loop found.
    Probe probe(const std::vector<SimOptions::Placement>& plan, const SimOptions& options, bool feel = true);

    void onDeath(bool duringBegin) override;
    void onNewLevel() override;
    void onWin(int treasureId) override;
    void onNoLevelBeyond() override { noLevelBeyond = true; }
    void goldSought(int x, int y) override { feel(unitCode(x, y, false)); }
    void cellAsked(int x, int y) override { feelColumn(x, y); }
    void cellLeft(int x, int y) override { leftCells.set(static_cast<std::size_t>(cellBit(x, y))); }
    void arrowOver(int x, int y) override { feelColumn(x, y); }

  private:
    // The first call of each kind, numbered in the order the game made them: the earliest is the
    // outcome, whatever its kind.
    struct Event {
        int seq = 0;  // 0: not happened
        int step = 0;
        int gold = 0;
    };
    void traceLine(int step, std::FILE* out);
    bool placeUnit(tagItemType kind, int x, int y);
    bool record(Event& e);
    void clearEvents();
    // Loads the level and runs the walk in; true when it ended in the wait phase.
    // With `itemsAtLoad`, the items as the level starts them are captured there.
    bool walkIn(const SimOptions& o, Result& r, std::vector<int>* itemsAtLoad);
    // GO, and the go phase up to the first event; false when the run came back to an earlier state.
    bool goPhase(const SimOptions& o, std::FILE* trace, bool stopAtLoop);
    // After a loop found: whether a column could still be felt in another round of it (a free cell
    // left, where no column has been felt yet).
    bool columnsToFeel() const;
    const Event* firstEvent() const;
    // The outcome, its step, the gold left and what was reached, from the earliest event.
    template <class Out>
    void describeEnd(Out& out, bool waiting) const;
    void walkOnToTheNextLevel(const SimOptions& o, Result& r);

    int level = 0;
    int count = 0;
    int lostLevel = 0;
    std::unique_ptr<GameApp> app;
    std::string temporaryWritable;
    std::string line;

    int goStep = 0;
    int eventCount = 0;
    Event death, door, goal;
    bool deathDuringBegin = false;
    // The walk on after the door led where no level lies.
    bool noLevelBeyond = false;
    bool scoredAtDoor = true;
    int treasureId = 0;
    int doorX = -1, doorY = -1;

    // The entered level (0: none), whether probes may start from its walked-in state, and what a
    // probe on it answers when its walk in did not end in the wait phase.
    int sessionLevel = 0;
    bool sessionExact = false;
    Result sessionWalkIn;
    LevelFacts sessionFacts;
    void feel(int unit) {
        std::uint16_t& order = felt[static_cast<std::size_t>(unit)];
        if (order == 0) {
            order = ++feltCount;
        }
    }
    void feelColumn(int x, int y) {
        if (leftCells.test(static_cast<std::size_t>(cellBit(x, y)))) {
            feel(unitCode(x, y, true));
        }
    }
    std::array<std::uint16_t, kUnits> felt{};
    std::uint16_t feltCount = 0;
    CellSet leftCells;  // cells an entity has left, where a column would stand raised
    std::vector<int> state;
    std::unordered_map<std::vector<int>, int, WorldState::Hash> seen;  // state → go-phase step
};
