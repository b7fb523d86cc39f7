// The settings file: any text reads as settings within their bounds, with a message that shows only
// printable text, and what it reads as is written and read back the same, without a fault.
#include "base/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const Settings s = Settings::parse(text, problem);
    for (const char c : problem) {
        if (c < 0x20 || c > 0x7e) {
            std::abort();  // a raw byte of the file reached the message
        }
    }
    if (s.musicVolume < 0 || s.musicVolume > 100 || s.soundVolume < 0 || s.soundVolume > 100 ||
        (s.window.width != 0 &&
         (s.window.width < Settings::kMinWidth || s.window.width > Settings::kMaxSide)) ||
        (s.window.height != 0 &&
         (s.window.height < Settings::kMinHeight || s.window.height > Settings::kMaxSide))) {
        std::abort();
    }
    std::string again;
    if (!(Settings::parse(s.format(), again) == s) || !again.empty()) {
        std::abort();  // what was read did not survive being written
    }
    return 0;
}
