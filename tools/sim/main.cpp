/*
 * Parses the command line, sets up one simulation and prints its result on standard output; a
 * failed parse or set-up goes to standard error with exit code 2.
 */
#include "SimOptions.h"
#include "Simulator.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SimOptions options;
    std::string error;
    if (!SimOptions::parse(args, options, error)) {
        std::fprintf(stderr, "quelvaro-sim: %s\n%s\n", error.c_str(), SimOptions::usage());
        return 2;
    }
    Simulator sim;
    if (!sim.setUp(options, error)) {
        std::fprintf(stderr, "quelvaro-sim: %s\n", error.c_str());
        return 2;
    }
    // With tracing off, run() gets a null stream.
    const std::string result = sim.run(options, options.trace ? stdout : nullptr);
    std::printf("%s\n", result.c_str());
    return 0;
}
