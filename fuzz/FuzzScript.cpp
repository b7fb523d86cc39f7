// The script parser of the launcher: any text either gives commands that are safe to run (frames
// from 1 within the bound, finite coordinates, kept in frame order) or one message that shows only
// printable text.
#include "ScriptDriver.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ScriptDriver::parse(text, "fuzz.txt", error);
    if (!script) {
        for (const char c : error) {
            if (c < 0x20 || c > 0x7e) {
                std::abort();  // a raw byte of the input reached the message
            }
        }
        return 0;
    }
    long previousFrame = 0;
    int previousLine = 0;
    for (const ScriptDriver::Command& c : script->commands()) {
        if (c.frame < 1 || c.frame > script->lastFrame() || !std::isfinite(c.x) || !std::isfinite(c.y) ||
            !std::isfinite(c.steps)) {
            std::abort();
        }
        // Kept in frame order, a frame's commands in line order.
        if (c.frame < previousFrame || (c.frame == previousFrame && c.line <= previousLine)) {
            std::abort();
        }
        if (c.kind == ScriptDriver::Kind::Quit && !script->quitsAt(c.frame)) {
            std::abort();
        }
        previousFrame = c.frame;
        previousLine = c.line;
    }
    return 0;
}
