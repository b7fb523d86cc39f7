#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// Runs the real launcher as a separate process, as a player or a reviewer would.
namespace launcherrun {

struct LaunchResult {
    int status;
    std::string err;
};

// A scratch folder for this test program, emptied at its first use.
std::filesystem::path scratch();
// The config folder the launched game finds its settings in: scratch()/config.
std::filesystem::path configHome();
// The settings file there.
std::filesystem::path settingsFile();
// Headless unless the arguments say otherwise; the writable directory is scratch()/data unless the
// arguments name one. The settings are those of configHome(), which starts empty unless
// `keepSettings` (the file a test wrote, or the one the last run left).
LaunchResult launch(const std::string& args, bool keepSettings = false);
std::string slurp(const std::filesystem::path& p);
// A point of the 480 x 320 game area (y up) as window pixels of a 480 x 320 window (y down).
std::pair<int, int> windowPoint(float x, float y);
// The mouse click on map cell (c, r) at cell 32: a script's taps are the mouse, which aims at the
// cell under the pointer.
std::pair<int, int> cellTap(int c, int r);
// The "bbox" of the first node of a tree dump whose `field` is `value` (x, y, width, height in window
// pixels).
std::optional<std::array<double, 4>> bboxOf(const std::string& tree, const std::string& field,
                                            const std::string& value);
// How many times `needle` stands in `text`.
std::size_t count(const std::string& text, const std::string& needle);

}  // namespace launcherrun
