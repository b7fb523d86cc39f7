#pragma once

#include "Simulator.h"

#include <cstdint>
#include <string>
#include <vector>

class Plan;

// What the solver and its run workers say to each other over a pair of pipes. Both ends are the same
// program (the workers are forked), so the messages are plain structs written as bytes.
class WorkerProtocol {
  public:
    // kForget: the level file has changed under the worker; it enters the level afresh next time.
    enum Kind : std::uint32_t { kEnter = 1, kProbe = 2, kRun = 3, kForget = 4 };

    struct Request {
        Kind kind = kProbe;
        std::int32_t level = 0;
        std::uint32_t plans = 0;  // followed by that many plans: a count, then the unit codes
        std::uint32_t feel = 1;   // probes: follow what each run felt
    };
    // A worker's first words: whether its game world is set up, and how many levels the file holds.
    struct Hello {
        std::int32_t ok = 0;
        std::int32_t levelCount = 0;
        char error[200] = {};
    };
    struct Facts {
        std::int8_t waiting = 0;
        std::int32_t gold = 0, columns = 0;
        std::int8_t scored = 0;
        std::uint64_t freeCells[3] = {};
    };
    struct ProbeAnswer {
        std::int8_t outcome = 0;
        std::int32_t steps = 0, goldLeft = 0, treasure = -1;
        std::int8_t doorX = -1, doorY = -1;
        std::int8_t beforeWait = 0;  // the walk in ended so, without a wait phase
        std::uint16_t felt[Simulator::kUnits] = {};
    };
    struct RunAnswer {
        std::int8_t outcome = 0;
        std::int32_t steps = 0, goldLeft = 0, stars = -1, treasure = -1, nextLevel = 0;
        std::int8_t reachedNext = 0, beforeWait = 0, allPlaced = 0;
        std::int8_t doorX = -1, doorY = -1;
    };
    // After every answer: the worker's time for the request, in microseconds.
    struct Done {
        std::uint64_t micros = 0;
    };

    static void pack(const Simulator::CellSet& cells, std::uint64_t (&out)[3]);
    static Simulator::CellSet unpack(const std::uint64_t (&in)[3]);

    // Whole reads and writes; false when the other end has gone.
    static bool writeAll(int fd, const void* data, std::size_t size);
    static bool readAll(int fd, void* data, std::size_t size);
    template <class T>
    static bool write(int fd, const T& value) {
        return writeAll(fd, &value, sizeof value);
    }
    template <class T>
    static bool read(int fd, T& value) {
        return readAll(fd, &value, sizeof value);
    }
    static bool readPlan(int fd, Plan& plan);
    // Messages are gathered and written at once.
    template <class T>
    static void append(std::string& out, const T& value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    static void appendPlan(std::string& out, const Plan& plan);
};
