/*
 * Plays one simulation from the command line: the parsed options set up a Simulator and the result
 * of its run goes to stdout. A set-up failure is told on stderr, with exit status 2.
 */
#include "SimOptions.h"
#include "Simulator.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    SimOptions options;
    const CommandLine::Outcome parsed =
        SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    Simulator sim;
    std::string error;
    if (!sim.setUp(options, error)) {
        std::fprintf(stderr, "quelvaro-sim: %s\n", error.c_str());
        return 2;
    }
    const std::string result = sim.run(options, options.trace ? stdout : nullptr);
    std::printf("%s\n", result.c_str());
    return 0;
}
