#include "LaunchOptions.h"

#include <charconv>

namespace {

bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    long lw = 0, lh = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh)) {
        return false;
    }
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) {
        return false;
    }
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

}  // namespace

LaunchOptions::Result LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is the same as "--name value".
        std::string a = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.erase(eq);
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (inlineValue && (a == "--help" || a == "--version" || a == "--fullscreen" || a == "--headless")) {
            return {std::nullopt, a + " takes no value"};
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            if (!value(v) || !parseSize(v, o.windowWidth, o.windowHeight)) {
                return {std::nullopt, "--window needs a size WxH, for example 1200x800"};
            }
        } else if (a == "--frames") {
            if (!value(v) || !parseLong(v, o.frames) || o.frames < 1) {
                return {std::nullopt, "--frames needs a positive number of frames"};
            }
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) {
                return {std::nullopt, "--script needs a file"};
            }
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) {
                return {std::nullopt, "--resources needs a directory"};
            }
            o.resourceDirs.push_back(v);
        } else if (a == "--writable") {
            if (!value(o.writableDir) || o.writableDir.empty()) {
                return {std::nullopt, "--writable needs a directory"};
            }
        } else if (a == "--connection-url") {
            if (!value(o.connectionUrl) || o.connectionUrl.empty()) {
                return {std::nullopt, "--connection-url needs a URL"};
            }
        } else if (a == "--level") {
            long n = 0;
            if (!value(v) || !parseLong(v, n) || n < 1 || n > 61) {
                return {std::nullopt, "--level needs a level number from 1 to 61"};
            }
            o.level = static_cast<int>(n);
        } else if (a == "--store-url") {
            if (!value(o.storeUrl) || o.storeUrl.empty()) {
                return {std::nullopt, "--store-url needs a URL"};
            }
        } else {
            return {std::nullopt, "unknown option '" + a + "' (see --help)"};
        }
    }
    if (o.frames > 0 && !o.headless && o.scriptFile.empty()) {
        return {std::nullopt, "--frames is for headless runs (add --headless)"};
    }
    return {o, ""};
}

std::string LaunchOptions::usage() {
    return R"(usage: quelvaro [options]        (--name value or --name=value)
  --window WxH          window size in pixels (default 960x640); it fixes the screen class, which
                        stays when the window is resized later (down to 480x320)
  --fullscreen          start in desktop fullscreen
  --headless            run without a visible window (for tests and reviews)
  --frames N            headless: stop after N frames
  --script FILE         timed input and screenshots, one "FRAME COMMAND ARGS" per line:
                          down ID X Y | move ID X Y | up ID X Y | tap X Y | back
                          (touch 0 and tap are the mouse's left button; other ids are fingers)
                          hover X Y (the mouse with no button down; outside the window it leaves)
                          wheel STEPS X Y (the mouse wheel; positive rolls away)
                          key NAME (a key as SDL names it: Space, Return, 1, F, F11, Escape;
                            with ctrl+ or alt+ in front: ctrl+q, alt+Return)
                          resize W H (the window's size in pixels)
                          shot PATH | tree PATH | quit
                        (frames count from 1, window pixels with the origin top-left, # comments)
  --resources DIR       searched before the built-in assets (repeatable)
  --writable DIR        where progress is kept (default: $XDG_DATA_HOME/quelvaro)
  --connection-url URL  address of the online check (default http://httpbin.org/ip)
  --level N             go from the loading picture straight into level N (1-61)
  --store-url URL       the page the rating prompt's yes button opens (default: none)
  --version             the version and where the game's pictures and sounds are read from
  --help                this text

mouse: click what a finger would tap; on the map in the planning phase the cell under the pointer
  shows what a click places or takes back; the wheel zooms the level map
keys:  Space or Enter  GO        1  gold       2  column     F  speed
       M  MAP (leave the level)  Escape  back                Ctrl+Q  quit at once
       H  while planning: the next hint (where, then what, then the whole way)
       N  on the level map: what Next does (the first open level without three stars, then the
          first with a door not walked through yet)
       F11 or Alt+Enter  fullscreen on and off
       P  pause a run (or tap the map with two fingers); while paused, Left and Right go one step
          back and on, and P goes on. After a run, its trail shows until the next GO or placement
  Progress is saved as it is made. A minimised window, or one that loses the keyboard, pauses the
  game and its music.
)";
}
