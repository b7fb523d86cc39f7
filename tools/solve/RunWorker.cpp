#include "RunWorker.h"

#include "Plan.h"
#include "Simulator.h"
#include "WorkerProtocol.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace {
using P = WorkerProtocol;

WorkerProtocol::ProbeAnswer answerOf(const Simulator::Probe& p, bool waiting) {
    P::ProbeAnswer a;
    a.beforeWait = waiting ? 0 : 1;
    a.outcome = static_cast<std::int8_t>(p.outcome);
    a.steps = p.steps;
    a.goldLeft = p.goldLeft;
    a.treasure = p.treasure;
    a.doorX = static_cast<std::int8_t>(p.doorX);
    a.doorY = static_cast<std::int8_t>(p.doorY);
    std::copy(p.felt.begin(), p.felt.end(), a.felt);
    return a;
}

WorkerProtocol::RunAnswer answerOf(const Simulator::Result& r) {
    P::RunAnswer a;
    a.outcome = static_cast<std::int8_t>(r.outcome);
    a.steps = r.steps;
    a.goldLeft = r.goldLeft;
    a.stars = r.stars;
    a.treasure = r.treasure;
    a.nextLevel = r.reachedNext ? r.nextLevel : -1;
    a.reachedNext = r.reachedNext ? 1 : 0;
    a.beforeWait = r.beforeWait ? 1 : 0;
    a.allPlaced = 1;
    for (const Simulator::Placed& placed : r.placed) {
        a.allPlaced = placed.ok ? a.allPlaced : 0;
    }
    a.doorX = static_cast<std::int8_t>(r.doorX);
    a.doorY = static_cast<std::int8_t>(r.doorY);
    return a;
}

bool serveRequests(int in, int out, Simulator& sim, SimOptions o) {
    std::string answer;
    std::vector<Plan> plans;
    bool waiting = false;
    P::Request request;
    while (P::read(in, request)) {
        const auto started = std::chrono::steady_clock::now();
        plans.resize(request.plans);
        for (Plan& plan : plans) {
            if (!P::readPlan(in, plan)) {
                return false;
            }
        }
        answer.clear();
        if (request.kind == P::kForget) {
            sim.useLevel(1);
            waiting = false;
        } else if (request.kind == P::kEnter) {
            const Simulator::LevelFacts f = sim.enterLevel(request.level, o);
            waiting = f.waiting;
            P::Facts facts;
            facts.waiting = f.waiting ? 1 : 0;
            facts.gold = f.gold;
            facts.columns = f.columns;
            facts.scored = f.scored ? 1 : 0;
            P::pack(f.freeCells, facts.freeCells);
            P::append(answer, facts);
        } else if (request.kind == P::kProbe) {
            for (const Plan& plan : plans) {
                if (sim.enteredLevel() != request.level) {
                    waiting = sim.enterLevel(request.level, o).waiting;
                }
                P::append(answer, answerOf(sim.probe(plan.placements(), o, request.feel != 0), waiting));
            }
        } else {
            for (const Plan& plan : plans) {
                sim.useLevel(request.level);
                o.placements = plan.placements();
                P::append(answer, answerOf(sim.runLevel(o, nullptr)));
            }
        }
        P::Done done;
        done.micros = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                .count());
        P::append(answer, done);
        if (!P::writeAll(out, answer.data(), answer.size())) {
            return false;
        }
    }
    return true;
}
}  // namespace

void RunWorker::serve(int in, int out, const SimOptions& options) {
    Simulator::scratchInMemory();
    {
        auto sim = std::make_unique<Simulator>();
        std::string error;
        SimOptions o = options;
        o.level = 1;
        P::Hello hello;
        hello.ok = sim->setUp(o, error) ? 1 : 0;
        hello.levelCount = sim->levelCount();
        std::strncpy(hello.error, error.c_str(), sizeof hello.error - 1);
        if (P::write(out, hello) && hello.ok != 0) {
            serveRequests(in, out, *sim, o);
        }
    }
    // The solver's process image is this one's too: none of its exit handlers may run here.
    ::_exit(0);
}
