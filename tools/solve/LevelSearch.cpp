/*
 * Schedules the runs of one level's search and digests their answers. next gives a worker of some
 * class its request and deliver takes the answer back; the two must pair up, as both move the
 * counters that tell when a stage is over. The stages are entering the level and the fresh plans,
 * then layers of equal-sized sets, then random samples, then a run through each door found. A
 * layer is replaced only when its probes and checks are all answered, because tasks refer to its
 * nodes by index.
 */
#include "LevelSearch.h"

#include <algorithm>
#include <unordered_map>

LevelSearch::LevelSearch(int level, const Settings& s, int classCount, int searchClass,
                         std::vector<Plan> freshPlans)
    : levelNumber(level),
      settings(s),
      classes(classCount),
      searchAt(searchClass),
      fresh(std::move(freshPlans)) {
    // LevelReport reads GO alone from index 0, so an empty plan is put there unless the list
    // already begins with one. The tables below are sized afterwards, to have a row for it.
    if (fresh.empty() || !fresh.front().empty()) {
        fresh.insert(fresh.begin(), Plan());
    }
    const auto n = static_cast<std::size_t>(classes);
    freshAnswers.assign(fresh.size(), std::vector<FreshResult>(n));
    freshSent.assign(fresh.size(), std::vector<bool>(n, false));
    freshBack.assign(fresh.size(), std::vector<bool>(n, false));
    toVerify.resize(n);
    samplesToVerify.resize(n);
}

int LevelSearch::goldLimit() const {
    // The cap can only lower the counter: with 5 gold, a cap of 2 gives 2, while 9 or -1 gives 5.
    // The counter arrives with the enter answer, so the limits mean nothing before that.
    return settings.goldCap >= 0 ? std::min(settings.goldCap, levelFacts.gold) : levelFacts.gold;
}

int LevelSearch::unitLimit() const {
    const int all = goldLimit() + columnLimit();
    return settings.maxUnits >= 0 ? std::min(settings.maxUnits, all) : all;
}

LevelSearch::End LevelSearch::endOf(const WorkerProtocol::ProbeAnswer& a) {
    return {a.outcome, a.goldLeft, a.treasure, a.doorX, a.doorY};
}

bool LevelSearch::sameEnd(const End& a, const End& b) {
    // Gold left takes no part: a solution that keeps 2 gold at one class and 1 at another, through
    // the same door, is still robust.
    if (a.outcome != b.outcome) {
        return false;
    }
    if (a.outcome == Simulator::kDoor) {
        return a.doorX == b.doorX && a.doorY == b.doorY;
    }
    return a.outcome != Simulator::kGoal || a.treasure == b.treasure;
}

// The tests below stand in the order of the stages. False means only that this class has no work
// now; a later deliver may bring some, so the caller has to ask again until done.
bool LevelSearch::next(int screenClass, int batchLimit, Task& task) {
    const auto c = static_cast<std::size_t>(screenClass);
    task = Task{};
    task.search = this;
    task.screenClass = screenClass;
    // Moves up to batchLimit entries of a class's queue into the task. They leave the queue when
    // sent but stay counted in layerOpen or samplesOpen until deliver has their answers. The
    // callers test for an empty queue first, or a request without plans would go out.
    auto take = [&](std::deque<std::size_t>& queue, Task::Purpose purpose, const auto& planOf) {
        task.kind = WorkerProtocol::kProbe;
        task.purpose = purpose;
        while (!queue.empty() && static_cast<int>(task.indices.size()) < batchLimit) {
            task.indices.push_back(queue.front());
            task.plans.push_back(planOf(queue.front()));
            queue.pop_front();
        }
        ++outstanding;
        return true;
    };

    // Marked when sent, not when answered, so a second worker of this class does not enter the
    // level again.
    if (screenClass == searchAt && !enterSent) {
        enterSent = true;
        task.kind = WorkerProtocol::kEnter;
        task.purpose = Task::kEnter;
        ++outstanding;
        return true;
    }
    // The fresh plans need none of the level's facts, so they go out while the enter request may
    // still be unanswered. A class gets all of its own in one request, whatever batchLimit says.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (!freshSent[i][c]) {
            freshSent[i][c] = true;
            task.indices.push_back(i);
            task.plans.push_back(fresh[i]);
        }
    }
    if (!task.plans.empty()) {
        task.kind = screenClass == 0 ? WorkerProtocol::kRun : WorkerProtocol::kProbe;
        task.purpose = Task::kFresh;
        ++outstanding;
        return true;
    }
    // Everything below needs the free cells and counters of the enter answer. If that answer says
    // the level is not waiting, this class gets nothing more, and done does not hold out for
    // samples.
    if (!entered()) {
        return false;
    }
    if (!searchOver) {
        // The last layer grows no further: what its runs felt is of no use.
        const bool grows = settings.exhaustive || static_cast<int>(layerSize) < unitLimit();
        // Nodes go out by index, with nextToProbe at the first one not sent. Other classes see
        // only the sets that succeed here, by way of toVerify.
        if (screenClass == searchAt && nextToProbe < layer.size()) {
            task.kind = WorkerProtocol::kProbe;
            task.purpose = Task::kLayer;
            task.feel = grows;
            while (nextToProbe < layer.size() && static_cast<int>(task.indices.size()) < batchLimit) {
                task.indices.push_back(nextToProbe);
                task.plans.push_back(layer[nextToProbe].plan);
                ++nextToProbe;
            }
            ++outstanding;
            return true;
        }
        if (screenClass != searchAt && !toVerify[c].empty()) {
            task.feel = grows;
            return take(toVerify[c], Task::kVerify, [this](std::size_t i) { return layer[i].plan; });
        }
        // Answers still on their way may fill toVerify or start another layer, so the later stages
        // have to wait.
        return false;
    }
    if (settings.samples > 0) {
        // The draw needs the counters and free cells, so it is put off to the first request after
        // the search, from whichever class that comes.
        if (!samplesMade) {
            makeSamples();
        }
        if (screenClass == searchAt && nextSample < samplePlans.size()) {
            task.kind = WorkerProtocol::kProbe;
            task.purpose = Task::kSample;
            task.feel = false;
            while (nextSample < samplePlans.size() && static_cast<int>(task.indices.size()) < batchLimit) {
                task.indices.push_back(nextSample);
                task.plans.push_back(samplePlans[nextSample]);
                ++nextSample;
            }
            ++outstanding;
            return true;
        }
        if (screenClass != searchAt && !samplesToVerify[c].empty()) {
            task.feel = false;
            return take(samplesToVerify[c], Task::kSampleVerify,
                        [this](std::size_t i) { return samplePlans[i]; });
        }
    }
    if (screenClass == 0) {
        for (std::size_t d = 0; d < doors.size(); ++d) {
            if (doors[d].asked) {
                continue;
            }
            doors[d].asked = true;
            // The smallest robust solution through that door walks on to the next level.
            for (const Solution& s : found) {
                // There is a match, since finishLayer adds a door only for a robust node it has
                // just put in found.
                if (s.robust && s.primary.outcome == Simulator::kDoor && s.primary.doorX == doors[d].x &&
                    s.primary.doorY == doors[d].y) {
                    task.plans.push_back(s.plan);
                    break;
                }
            }
            task.indices.push_back(d);
            task.kind = WorkerProtocol::kRun;
            task.purpose = Task::kNextLevel;
            ++outstanding;
            return true;
        }
    }
    return false;
}

void LevelSearch::deliver(const Task& task, const WorkerPool::Answer& answer) {
    --outstanding;
    micros += answer.micros;
    // An enter request carries no plans, yet counts as one run.
    runCount += task.kind == WorkerProtocol::kEnter ? 1 : static_cast<long>(task.plans.size());
    const auto c = static_cast<std::size_t>(task.screenClass);
    switch (task.purpose) {
        case Task::kEnter:
            levelFacts = answer.facts;
            enterDone = true;
            freeCells = WorkerProtocol::unpack(levelFacts.freeCells);
            // The search starts from the empty set, a layer of one node; the units its run felt
            // become the sets of one unit. A level that is not waiting has no layers at all.
            if (levelFacts.waiting != 0) {
                startLayer({Plan()});
            } else {
                searchOver = true;
            }
            break;
        case Task::kFresh:
            for (std::size_t k = 0; k < task.indices.size(); ++k) {
                FreshResult& f = freshAnswers[task.indices[k]][c];
                // Entry k of the answer belongs to index k of the task. A probe's answer has no
                // next level, hence the -1 below.
                if (task.kind == WorkerProtocol::kRun) {
                    const WorkerProtocol::RunAnswer& r = answer.runs[k];
                    f = {r.outcome, r.beforeWait != 0, r.goldLeft,  r.treasure,
                         r.doorX,   r.doorY,           r.nextLevel, r.allPlaced != 0};
                } else {
                    const WorkerProtocol::ProbeAnswer& p = answer.probes[k];
                    f = {p.outcome, p.beforeWait != 0, p.goldLeft, p.treasure, p.doorX, p.doorY, -1, true};
                }
                freshBack[task.indices[k]][c] = true;
            }
            break;
        case Task::kLayer:
            for (std::size_t k = 0; k < task.indices.size(); ++k) {
                Node& node = layer[task.indices[k]];
                const WorkerProtocol::ProbeAnswer& p = answer.probes[k];
                node.primary = endOf(p);
                node.succeeded = succeeds(node.primary.outcome);
                --layerOpen;
                // Failures grow too, as a set that fails may only lack a unit. Exhaustive layers
                // come from allOfSize instead.
                if (!settings.exhaustive) {
                    growLate(node.plan, p.felt);
                }
                if (!node.succeeded) {
                    continue;
                }
                for (int unit = 0; unit < Simulator::kUnits; ++unit) {
                    node.felt.set(static_cast<std::size_t>(unit), p.felt[unit] != 0);
                }
                // Each class starts with the search's own end, and the checks then write over
                // theirs.
                node.ends.assign(static_cast<std::size_t>(classes), node.primary);
                // The checks are added to layerOpen before the test at the end of deliver, so the
                // layer cannot close over them. With three classes a success takes layerOpen down
                // by one and up by two.
                for (int other = 0; other < classes; ++other) {
                    if (other != searchAt) {
                        toVerify[static_cast<std::size_t>(other)].push_back(task.indices[k]);
                        ++node.pendingChecks;
                        ++layerOpen;
                    }
                }
                // With a single class no check will come back to do this.
                if (node.pendingChecks == 0 && !settings.exhaustive) {
                    growByAll(node);
                }
            }
            break;
        case Task::kVerify:
            for (std::size_t k = 0; k < task.indices.size(); ++k) {
                Node& node = layer[task.indices[k]];
                const WorkerProtocol::ProbeAnswer& p = answer.probes[k];
                for (int unit = 0; unit < Simulator::kUnits; ++unit) {
                    if (p.felt[unit] != 0) {
                        node.felt.set(static_cast<std::size_t>(unit));
                    }
                }
                node.ends[c] = endOf(p);
                // One class that ends differently makes this false for good, whatever the later
                // checks say.
                node.robust = node.robust && sameEnd(node.ends[c], node.primary);
                --layerOpen;
                // Growth waits for the last check, when felt holds the units of every class.
                if (--node.pendingChecks == 0 && !settings.exhaustive) {
                    growByAll(node);
                }
            }
            break;
        case Task::kSample:
            for (std::size_t k = 0; k < task.indices.size(); ++k) {
                const std::size_t i = task.indices[k];
                sampleAnswers[i] = endOf(answer.probes[k]);
                --samplesOpen;
                // Success here is provisional: the sample counts as solved only if the other
                // classes agree.
                if (succeeds(sampleAnswers[i].outcome)) {
                    sampleRobust[i] = true;
                    for (int other = 0; other < classes; ++other) {
                        if (other != searchAt) {
                            samplesToVerify[static_cast<std::size_t>(other)].push_back(i);
                            ++samplesOpen;
                        }
                    }
                }
            }
            break;
        case Task::kSampleVerify:
            for (std::size_t k = 0; k < task.indices.size(); ++k) {
                const std::size_t i = task.indices[k];
                sampleRobust[i] = sampleRobust[i] && sameEnd(endOf(answer.probes[k]), sampleAnswers[i]);
                --samplesOpen;
            }
            break;
        case Task::kNextLevel:
            doors[task.indices[0]].nextLevel = answer.runs.empty() ? -1 : answer.runs[0].nextLevel;
            break;
    }
    // Before the enter answer the layer is empty and the other tests hold, so without enterDone a
    // fresh answer would end the search before it began.
    if (!searchOver && enterDone && layerOpen == 0 && nextToProbe == layer.size()) {
        finishLayer();
    }
    // Summed from zero each time, so further answers that lead here change nothing. A set drawn 3
    // times that holds at every class adds 3.
    if (samplesMade && samplesOpen == 0 && nextSample == samplePlans.size()) {
        samplesSolved = 0;
        for (std::size_t i = 0; i < samplePlans.size(); ++i) {
            samplesSolved += sampleRobust[i] ? sampleWeight[i] : 0;
        }
    }
}

// The plans must all be of one size, as layerSize is taken from the first.
void LevelSearch::startLayer(std::vector<Plan> plans) {
    layer.clear();
    layer.resize(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        layer[i].plan = std::move(plans[i]);
    }
    layerSize = layer.empty() ? 0 : layer.front().plan.size();
    nextToProbe = 0;
    layerOpen = layer.size();
    // finishLayer may have moved nextLayer out, and clearing it gives it a known state again.
    nextLayer.clear();
    nextSeen.clear();
}

void LevelSearch::finishLayer() {
    bool doorSolution = false;
    for (const Node& node : layer) {
        if (!node.succeeded) {
            continue;
        }
        // Layers grow by one unit at a time and nodes are visited in order, so found runs from
        // small to large, as LevelReport needs. Fragile solutions are kept and marked.
        found.push_back({node.plan, node.primary, node.robust, node.ends});
        if (!node.robust || node.primary.outcome != Simulator::kDoor) {
            continue;
        }
        doorSolution = true;
        const bool known = std::any_of(doors.begin(), doors.end(), [&](const Door& d) {
            return d.x == node.primary.doorX && d.y == node.primary.doorY;
        });
        if (!known) {
            doors.push_back({node.primary.doorX, node.primary.doorY, -1, false});
        }
    }
    // allOfSize reads the current layer, so it has to run before startLayer clears it.
    std::vector<Plan> plans = settings.exhaustive ? allOfSize(layerSize + 1) : std::move(nextLayer);
    if ((settings.stopAtDoorSolution && doorSolution) || plans.empty()) {
        searchOver = true;
        layer.clear();
        return;
    }
    // In their order, so that the answers never depend on which worker was quicker.
    std::sort(plans.begin(), plans.end());
    startLayer(std::move(plans));
}

// A unit has to fit both the total and its own counter: with 2 gold, 1 column and maxUnits 2, a
// plan of one column has room for a gold but not for another column, and a plan of two units has
// room for neither.
bool LevelSearch::roomFor(const Plan& plan, bool column) const {
    if (static_cast<int>(plan.size()) + 1 > unitLimit()) {
        return false;
    }
    return column ? plan.columns() < columnLimit() : plan.gold() < goldLimit();
}

// A unit number holds a cell and a kind: 47 is cell 23 with the low bit set, a column, and 46 is
// gold on the same cell. A cell takes one unit, so the parent's own units, which its run may well
// have felt, are turned away here.
void LevelSearch::addChild(const Plan& parent, int unit) {
    const int cell = unit / 2;
    if (!freeCells.test(static_cast<std::size_t>(cell)) || parent.hasCell(cell) ||
        !roomFor(parent, (unit & 1) != 0)) {
        return;
    }
    Plan child = parent.with(static_cast<std::uint16_t>(unit));
    // Two parents, or growLate and growByAll on one parent, can come to the same set, and this
    // keeps it from being run twice.
    if (nextSeen.insert(child).second) {
        nextLayer.push_back(std::move(child));
    }
}

void LevelSearch::growLate(const Plan& plan, const std::uint16_t (&felt)[Simulator::kUnits]) {
    // A higher number in felt means felt later, and 0 not at all. If the plan's own units have 3
    // and 5, a unit with 4 is passed over and one with 7 makes a child. The empty plan leaves
    // latest at 0 and grows by all that was felt.
    int latest = 0;
    for (std::uint16_t u : plan.codes) {
        if (felt[u] == 0) {
            // A unit the run never felt: the run is that of the set without it, grown already.
            return;
        }
        latest = std::max(latest, static_cast<int>(felt[u]));
    }
    for (int unit = 0; unit < Simulator::kUnits; ++unit) {
        if (felt[unit] > latest) {
            addChild(plan, unit);
        }
    }
}

// Wider than growLate: it also takes units felt before the plan's own, and those felt only at
// another class.
void LevelSearch::growByAll(const Node& node) {
    for (int unit = 0; unit < Simulator::kUnits; ++unit) {
        if (node.felt.test(static_cast<std::size_t>(unit))) {
            addChild(node.plan, unit);
        }
    }
}

std::vector<Plan> LevelSearch::allOfSize(std::size_t size) const {
    // Each set once: grown only by units of a higher cell than any it holds.
    std::vector<Plan> out;
    if (static_cast<int>(size) > unitLimit()) {
        return out;
    }
    // This gives every set only if the layer holds every set one unit smaller, as it does when
    // each layer was made here from the empty set up.
    for (const Node& node : layer) {
        if (node.plan.size() + 1 != size) {
            continue;
        }
        // A set on cells 3 and 7 goes on from cell 8, so the set on 3, 7 and 9 comes from it alone
        // and not again from the one on 3 and 9.
        const int from = node.plan.empty() ? 0 : Plan::cellOf(node.plan.codes.back()) + 1;
        for (int cell = from; cell < static_cast<int>(freeCells.size()); ++cell) {
            if (!freeCells.test(static_cast<std::size_t>(cell))) {
                continue;
            }
            if (node.plan.gold() < goldLimit()) {
                out.push_back(node.plan.with(Plan::code(cell / 10, cell % 10, false)));
            }
            if (node.plan.columns() < columnLimit()) {
                out.push_back(node.plan.with(Plan::code(cell / 10, cell % 10, true)));
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void LevelSearch::makeSamples() {
    samplesMade = true;
    std::vector<int> cells;
    for (int cell = 0; cell < static_cast<int>(freeCells.size()); ++cell) {
        if (freeCells.test(static_cast<std::size_t>(cell))) {
            cells.push_back(cell);
        }
    }
    // The same placements on every run of the tool, level by level.
    std::mt19937 random(static_cast<unsigned>(levelNumber) * 7919u + 17u);
    std::unordered_map<Plan, std::size_t, Plan::Hash> drawn;
    for (int i = 0; i < settings.samples; ++i) {
        // The shuffle gives distinct cells in random order; the first ones take gold and those
        // after them columns. With gold 2 and columns 1, u = 0 and 1 are gold and u = 2 is a
        // column. If the cells run out the loop stops early, and columns are the first to be left
        // out.
        std::shuffle(cells.begin(), cells.end(), random);
        const int gold = std::uniform_int_distribution<int>(0, goldLimit())(random);
        const int columns = std::uniform_int_distribution<int>(0, columnLimit())(random);
        std::vector<std::uint16_t> codes;
        for (int u = 0; u < gold + columns && u < static_cast<int>(cells.size()); ++u) {
            const int cell = cells[static_cast<std::size_t>(u)];
            codes.push_back(Plan::code(cell / 10, cell % 10, u >= gold));
        }
        // A set drawn again is run once and counted each time.
        const auto [at, isNew] = drawn.emplace(Plan(std::move(codes)), samplePlans.size());
        // For a repeated set emplace keeps the older entry, so at->second is the index its first
        // draw got.
        if (isNew) {
            samplePlans.push_back(at->first);
            sampleWeight.push_back(0);
        }
        ++sampleWeight[at->second];
    }
    // The weights add up to this number, so the solved share is one of draws, not of distinct
    // sets.
    samplesDrawn = settings.samples;
    sampleAnswers.resize(samplePlans.size());
    sampleRobust.assign(samplePlans.size(), false);
    samplesOpen = samplePlans.size();
}

int LevelSearch::nextLevelOf(int doorX, int doorY) const {
    for (const Door& d : doors) {
        if (d.x == doorX && d.y == doorY) {
            return d.nextLevel;
        }
    }
    // A door that was never found gives the same -1 as one whose run is not answered yet.
    return -1;
}

bool LevelSearch::done() const {
    // A door counts as asked once its run is sent, so it is outstanding that holds this back until
    // the answer is in.
    if (!enterDone || outstanding > 0 || !searchOver) {
        return false;
    }
    for (const auto& row : freshBack) {
        if (std::find(row.begin(), row.end(), false) != row.end()) {
            return false;
        }
    }
    // When the search has just ended the samples are not drawn yet, and only samplesMade shows
    // that they are still to come.
    if (entered() && settings.samples > 0 &&
        (!samplesMade || samplesOpen > 0 || nextSample < samplePlans.size())) {
        return false;
    }
    return std::all_of(doors.begin(), doors.end(), [](const Door& d) { return d.asked; });
}
