/*
 * Turns the command line into options, runs the generator with them and reports its result as exit
 * status 0 or 1.
 */
#include <cairo.h>

#include <iostream>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "ArtOptions.h"

int main(int argc, char** argv) {
    artgen::ArtOptions options;
    const CommandLine::Outcome parsed =
        artgen::ArtOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    bool ok = artgen::ArtGenerator(options).run(std::cout, std::cerr);
    // The temporary generator is already destroyed here; cairo requires that none of its objects
    // is still in use at this call.
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
