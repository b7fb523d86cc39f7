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
        if (inlineValue && (a == "--help" || a == "--fullscreen" || a == "--headless")) {
            return {std::nullopt, a + " takes no value"};
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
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
  --window WxH          window size in pixels (default 960x640); it fixes the screen class
  --fullscreen          use the whole screen
  --headless            run without a visible window (for tests and reviews)
  --frames N            headless: stop after N frames
  --script FILE         timed input and screenshots, one "FRAME COMMAND ARGS" per line:
                          down ID X Y | move ID X Y | up ID X Y | tap X Y | back
                          wheel STEPS X Y (the mouse wheel; positive rolls away)
                          shot PATH | tree PATH | quit
                        (frames count from 1, window pixels with the origin top-left, # comments)
  --resources DIR       searched before the built-in assets (repeatable)
  --writable DIR        where progress is kept (default: $XDG_DATA_HOME/quelvaro)
  --connection-url URL  address of the online check (default http://httpbin.org/ip)
  --level N             go from the loading picture straight into level N (1-61)
  --store-url URL       the page the rating prompt's yes button opens (default: none)
  --help                this text
)";
}
