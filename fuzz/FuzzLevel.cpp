// A level file: its first level is loaded into the real game scene, the pirate walks in, a few units
// are placed where the input's hash says, GO is pressed and the go phase runs for a bounded number of
// steps; through an exit door the pirate walks on into the neighbouring level. The simulator drives
// it all, without drawing.
#include "FuzzWorkspace.h"
#include "SimOptions.h"
#include "Simulator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
FuzzWorkspace* gWorkspace = nullptr;
Simulator* gSimulator = nullptr;
SimOptions gOptions;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gWorkspace = new FuzzWorkspace("level");
    // Taken away last, after everything that may still use it at exit.
    std::atexit([] {
        delete gWorkspace;
        gWorkspace = nullptr;
    });
    // The simulator checks the level against a real file once, at its set-up.
    const std::string shipped = FuzzWorkspace::read(std::string(QUELVARO_ASSETS) + "/Levels/Levels.xml");
    FuzzWorkspace::put(gWorkspace->resources() + "Levels/Levels.xml", shipped);
    gOptions.level = 1;
    gOptions.resources = {gWorkspace->resources()};
    gOptions.writable = gWorkspace->writable();
    gOptions.maxSteps = 600;
    gSimulator = new Simulator();
    std::string error;
    if (!gSimulator->setUp(gOptions, error)) {
        std::fprintf(stderr, "quelvaro fuzz: %s\n", error.c_str());
        std::abort();
    }
    // Its end lets go of the scenes and the window, as the tool's end does.
    std::atexit([] {
        delete gSimulator;
        gSimulator = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWorkspace::put(gWorkspace->resources() + "Levels/Levels.xml",
                       std::string_view(reinterpret_cast<const char*>(data), size));
    SimOptions options = gOptions;
    std::uint64_t seed = FuzzWorkspace::seedOf(data, size);
    const int units = static_cast<int>(seed % 4);
    seed /= 4;
    for (int i = 0; i < units; ++i) {
        SimOptions::Placement p{seed % 2 == 0 ? ITEM_GOLD : ITEM_COLUMN, static_cast<int>(seed / 2 % 13),
                                static_cast<int>(seed / 26 % 10)};
        options.placements.push_back(p);
        seed /= 260;
    }
    gSimulator->run(options, nullptr);
    return 0;
}
