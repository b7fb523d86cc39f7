#pragma once

#include "Plan.h"
#include "Simulator.h"
#include "WorkerPool.h"
#include "WorkerProtocol.h"

#include <bitset>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

// The search of one level for the placements that solve it, smallest sets first. Every candidate is
// a run of the game world in a worker; the search only decides which sets to run next.
//
// A run feels a unit where it could have changed: gold on a cell a gold search looked at, a column on a
// cell an entity left (Map::CellWatcher); anywhere else a unit answers every question of the run as
// open ground does. The search runs at the first screen class. A set S grows by each unit its run felt
// after it had felt all of S's own: the run of the larger set is S's run up to that moment, so it feels
// all its units, and it grows from no other set (the unit it felt last names its parent). A set that
// succeeds is run at every other class too, and grows by every unit any of its runs felt.
// tools/solve/README.md says why this finds every solution that matters.
class LevelSearch {
  public:
    struct Settings {
        int maxUnits = -1;        // -1: as many as the counters allow
        int goldCap = -1;         // -1: the gold counter
        bool exhaustive = false;  // every set within the counters, without pruning (to test the pruning)
        bool stopAtDoorSolution = false;  // end with the first layer that holds a door solution
        int samples = 0;                  // random placements within the counters to try
        int listCount = 0;                // minimal solutions to keep for the report
    };
    // How a run ended.
    struct End {
        std::int8_t outcome = 0;
        int goldLeft = 0;
        int treasure = -1;
        int doorX = -1, doorY = -1;
    };
    // A set that succeeded at the search's class, and what it came to at every class.
    struct Solution {
        Plan plan;
        End primary;
        bool robust = false;    // the same outcome at every class and speed
        std::vector<End> ends;  // what it came to at each class, the search's own included
    };
    // One request a worker is to make for this search.
    struct Task {
        LevelSearch* search = nullptr;
        WorkerProtocol::Kind kind = WorkerProtocol::kProbe;
        int screenClass = 0;
        std::vector<Plan> plans;
        enum Purpose { kEnter, kFresh, kLayer, kVerify, kSample, kSampleVerify, kNextLevel } purpose = kLayer;
        std::vector<std::size_t> indices;  // of the nodes, samples or fresh plans concerned
        bool feel = true;                  // whether what the runs felt is wanted
    };

    // What a plan of `fresh` came to at one class.
    struct FreshResult {
        std::int8_t outcome = 0;
        bool beforeWait = false;  // on the walk in, before any placement
        int goldLeft = 0;
        int treasure = -1;
        int doorX = -1, doorY = -1;
        int nextLevel = -1;  // at the first class only, where the run walks on through the door
        bool allPlaced = true;
    };

    // The search runs at `searchClass`. `fresh` plans are played at every class: at the first as
    // quelvaro-sim plays them, through the door into the next level, elsewhere from GO to the first
    // event (the empty plan comes first: the walk in and GO alone).
    LevelSearch(int level, const Settings& settings, int classCount, int searchClass,
                std::vector<Plan> fresh);

    // The next request for an idle worker of that class, or false when this search has none now.
    bool next(int screenClass, int batchLimit, Task& task);
    void deliver(const Task& task, const WorkerPool::Answer& answer);
    bool done() const;

    int level() const { return levelNumber; }
    const WorkerProtocol::Facts& facts() const { return levelFacts; }
    bool entered() const { return enterDone && levelFacts.waiting != 0; }
    // fresh[i] at class c.
    const FreshResult& freshResult(std::size_t plan, int screenClass) const {
        return freshAnswers[plan][static_cast<std::size_t>(screenClass)];
    }
    const std::vector<Plan>& freshPlans() const { return fresh; }
    // Every set that succeeded at the search's class, in the order met (smallest first).
    const std::vector<Solution>& solutions() const { return found; }
    // The next level of a door solution, as a whole run through the door finds it (-1 unknown).
    int nextLevelOf(int doorX, int doorY) const;
    int sampled() const { return samplesDrawn; }
    int sampledSolved() const { return samplesSolved; }
    long runs() const { return runCount; }
    double milliseconds() const { return static_cast<double>(micros) / 1000.0; }
    int goldLimit() const;
    int columnLimit() const { return levelFacts.columns; }
    int unitLimit() const;
    // The same outcome: the same door, the same treasure, or the same failure.
    static bool sameEnd(const End& a, const End& b);
    // The size of the sets being run now (0 before the search starts).
    int layerUnits() const { return static_cast<int>(layerSize); }

  private:
    using UnitSet = std::bitset<Simulator::kUnits>;
    struct Node {
        Plan plan;
        End primary;
        UnitSet felt;           // of a success: every unit its runs felt, at every class
        std::vector<End> ends;  // of a success: at each class
        bool succeeded = false;
        int pendingChecks = 0;
        bool robust = true;
    };
    struct Door {
        int x, y;
        int nextLevel;
        bool asked;
    };
    static bool succeeds(std::int8_t outcome) {
        return outcome == Simulator::kDoor || outcome == Simulator::kGoal;
    }
    static End endOf(const WorkerProtocol::ProbeAnswer& a);
    void startLayer(std::vector<Plan> plans);
    void finishLayer();
    bool roomFor(const Plan& plan, bool column) const;
    void addChild(const Plan& parent, int unit);
    // The units the run felt after all of the plan's own; none if it did not feel them all.
    void growLate(const Plan& plan, const std::uint16_t (&felt)[Simulator::kUnits]);
    void growByAll(const Node& node);
    std::vector<Plan> allOfSize(std::size_t size) const;
    void makeSamples();

    int levelNumber;
    Settings settings;
    int classes;
    int searchAt;
    std::vector<Plan> fresh;
    std::vector<std::vector<FreshResult>> freshAnswers;
    std::vector<std::vector<bool>> freshSent, freshBack;

    bool enterSent = false, enterDone = false;
    WorkerProtocol::Facts levelFacts;
    Simulator::CellSet freeCells;

    // The layer being run: sets of one size, in their order.
    std::vector<Node> layer;
    std::size_t layerSize = 0;
    std::size_t nextToProbe = 0;
    std::size_t layerOpen = 0;                      // probes and checks not answered yet, queued or out
    std::vector<std::deque<std::size_t>> toVerify;  // per class, nodes of the layer
    std::vector<Plan> nextLayer;
    std::unordered_set<Plan, Plan::Hash> nextSeen;
    bool searchOver = false;
    std::vector<Solution> found;

    std::vector<Plan> samplePlans;  // each distinct one once, with how often it was drawn
    std::vector<int> sampleWeight;
    int samplesDrawn = 0;
    std::vector<End> sampleAnswers;
    std::vector<bool> sampleRobust;
    std::size_t nextSample = 0;
    std::size_t samplesOpen = 0;
    std::vector<std::deque<std::size_t>> samplesToVerify;
    int samplesSolved = 0;
    bool samplesMade = false;

    std::vector<Door> doors;
    int outstanding = 0;  // requests out with workers

    long runCount = 0;
    std::uint64_t micros = 0;
};
