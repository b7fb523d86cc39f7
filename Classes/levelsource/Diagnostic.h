#pragma once

#include <string>

namespace levels {

// A problem found in a source, reported as "file:line: message".
struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;

    std::string text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

}  // namespace levels
