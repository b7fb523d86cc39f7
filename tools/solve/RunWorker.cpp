#include "RunWorker.h"

#include "Plan.h"
#include "Simulator.h"
#include "WorkerProtocol.h"

#include <execinfo.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
using P = WorkerProtocol;

// What the worker is doing, as plain numbers, for the line a crash leaves on standard error: the
// handler may call nothing but async-signal-safe functions, so it formats the line itself.
struct Doing {
    static constexpr int kUnits = 32;
    static constexpr int kEarlier = 8;
    char who[64] = {};                    // "quelvaro run worker (cell 80, normal speed)"
    const char* idle = "while starting";  // what it does outside a request
    int level = 0;                        // the request's level (0: none under way)
    bool entering = false;                // walking the level in
    int units = -1;                       // units of the plan being played (-1: none)
    std::uint16_t codes[kUnits] = {};
    // The levels of the requests before, the latest last, each once in a row: a game world carries
    // what one run leaves to the next, so a crash may need them to happen again.
    int earlier[kEarlier] = {};
    int earlierCount = 0;

    void noteLevel(int number) {
        if (earlierCount > 0 && earlier[(earlierCount - 1) % kEarlier] == number) {
            return;
        }
        earlier[earlierCount % kEarlier] = number;
        ++earlierCount;
    }
};
Doing doing;

// A stack overflow leaves no stack to report it on.
alignas(16) char crashStack[64 * 1024];

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousAction[std::size(kCrashSignals)];

class CrashLine {
  public:
    void add(const char* text) {
        while (*text != '\0' && length < sizeof line) {
            line[length++] = *text++;
        }
    }
    void add(int n) {
        char digits[12];
        int count = 0;
        unsigned u = n < 0 ? 0u : static_cast<unsigned>(n);
        do {
            digits[count++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        while (count > 0 && length < sizeof line) {
            line[length++] = digits[--count];
        }
    }
    void write() const { static_cast<void>(::write(STDERR_FILENO, line, length)); }

  private:
    char line[1024];
    std::size_t length = 0;
};

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "segmentation fault";
        case SIGBUS:
            return "bus error";
        case SIGFPE:
            return "arithmetic fault";
        case SIGILL:
            return "illegal instruction";
        default:
            return "abort";
    }
}

extern "C" void onCrash(int signal) {
    CrashLine line;
    line.add(doing.who);
    line.add(": ");
    line.add(signalName(signal));
    if (doing.level == 0) {
        line.add(" ");
        line.add(doing.idle);
    } else {
        line.add(" on level ");
        line.add(doing.level);
        if (doing.entering) {
            line.add(", walking it in");
        } else if (doing.units == 0) {
            line.add(", playing nothing placed");
        } else if (doing.units > 0) {
            // As a level source states a placement (Plan::text).
            line.add(", playing ");
            for (int i = 0; i < doing.units && i < Doing::kUnits; ++i) {
                const int cell = Plan::cellOf(doing.codes[i]);
                line.add(i == 0 ? "" : ", ");
                line.add(Plan::isColumn(doing.codes[i]) ? "column " : "gold ");
                line.add(cell / 10);
                line.add(" ");
                line.add(cell % 10);
            }
        }
    }
    // The request under way is the latest noted; the ones before it are history.
    const int before = doing.earlierCount - (doing.level != 0 ? 1 : 0);
    if (before > 0) {
        line.add(", after level");
        line.add(before > 1 ? "s " : " ");
        const int first = std::max(0, doing.earlierCount - Doing::kEarlier);
        for (int i = first; i < before; ++i) {
            line.add(i == first ? "" : ", ");
            line.add(doing.earlier[i % Doing::kEarlier]);
        }
    }
    line.add("\n");
    line.add(doing.who);
    line.add(": where it was (addr2line -C -f -e PROGRAM +OFFSET names a frame):\n");
    line.write();
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, static_cast<int>(std::size(frames))), STDERR_FILENO);
    // The crash goes on as it would have without this handler: to the one before it (a sanitizer's)
    // or to the default, which ends the process with the signal for the solver to see.
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        if (kCrashSignals[i] == signal) {
            sigaction(signal, &previousAction[i], nullptr);
        }
    }
    raise(signal);
}

void reportCrashes(const SimOptions& o) {
    std::snprintf(doing.who, sizeof doing.who, "quelvaro run worker (cell %d, %s)", o.cell,
                  o.fast ? "fast" : "normal speed");
    // The first backtrace loads the unwinder, which allocates: never in the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onCrash;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kCrashSignals[i], &action, &previousAction[i]);
    }
}

void notePlan(const Plan& plan) {
    const std::size_t n = std::min(plan.codes.size(), static_cast<std::size_t>(Doing::kUnits));
    std::copy(plan.codes.begin(), plan.codes.begin() + static_cast<std::ptrdiff_t>(n), doing.codes);
    doing.units = static_cast<int>(plan.codes.size());
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

WorkerProtocol::ProbeAnswer answerOf(const Simulator::Probe& p, bool waiting) {
    P::ProbeAnswer a;
    // The flag comes from entering the level, not from the probe: a level that never came to wait
    // has ended before any placement.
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
        // One failed placement turns the flag to 0 for good; a run with no placements keeps 1.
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
        doing.level = request.level;
        if (request.kind != P::kForget) {
            doing.noteLevel(request.level);
        }
        doing.entering = request.kind == P::kEnter;
        doing.units = -1;
        std::atomic_signal_fence(std::memory_order_seq_cst);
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
                    doing.entering = true;
                    std::atomic_signal_fence(std::memory_order_seq_cst);
                    waiting = sim.enterLevel(request.level, o).waiting;
                    doing.entering = false;
                }
                notePlan(plan);
                P::append(answer, answerOf(sim.probe(plan.placements(), o, request.feel != 0), waiting));
            }
        } else {
            for (const Plan& plan : plans) {
                notePlan(plan);
                sim.useLevel(request.level);
                o.placements = plan.placements();
                P::append(answer, answerOf(sim.runLevel(o, nullptr)));
            }
        }
        // An answer about an empty level would be taken for one about the level asked for.
        if (sim.levelFileLost() != 0) {
            std::fprintf(stderr, "%s: the level file could not be read while playing level %d\n", doing.who,
                         sim.levelFileLost());
            return false;
        }
        P::Done done;
        done.micros = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                .count());
        P::append(answer, done);
        doing.level = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (!P::writeAll(out, answer.data(), answer.size())) {
            return false;
        }
    }
    return true;
}
}  // namespace

void RunWorker::serve(int in, int out, const SimOptions& options) {
    reportCrashes(options);
    Simulator::scratchInMemory();
    int status = 0;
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
            doing.idle = "between requests";
            status = serveRequests(in, out, *sim, o) ? 0 : 1;
        }
        doing.level = 0;
        doing.idle = "while stopping";
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    // The solver's process image is this one's too: none of its exit handlers may run here.
    ::_exit(status);
}
