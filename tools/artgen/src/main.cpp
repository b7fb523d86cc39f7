/*
 * Parses the command line and runs the art generator, returning 0 for success, 1 for a failed run
 * and 2 for wrong arguments.
 */
#include <cairo.h>

#include <iostream>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "ArtOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    artgen::ArtOptions options;
    std::string error;
    if (!artgen::ArtOptions::parse(args, options, error)) {
        std::cerr << "quelvaro-artgen: " << error << "\n" << artgen::ArtOptions::usage() << "\n";
        return 2;
    }
    bool ok = artgen::ArtGenerator(options).run(std::cout, std::cerr);
    // Frees cairo's static caches, once the generator is gone.
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
