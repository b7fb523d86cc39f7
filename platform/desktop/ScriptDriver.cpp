/*
 * Reads a script of timed commands and plays it into the engine as touches, keys, wheel steps and
 * controller input. load fetches the text, and parse turns each line into a Command and sorts them
 * by frame. For a frame of the game applyInput comes first: it sends the input and settles which
 * script frame this one stands for. capture and quitsAt then look up that same script frame, so
 * they must be asked with the same number after it. A settle pushes the script's later frames back
 * by counting the frames waited in delay_.
 */
#include "ScriptDriver.h"

#include "engine/Application.h"

#include "NodeTreeDump.h"
#include "base/PrintableText.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scene.h"
#include "engine/ScrollDispatcher.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

namespace {

// Frames up to a billion (six months at 60 frames a second): a later frame is a typing error, and
// the bound keeps the frame arithmetic far from overflow.
constexpr long kLastFrame = 1000000000;
// Window pixels and wheel steps: far beyond any window, and always finite.
constexpr double kLargestNumber = 1e6;

// Every number of a script, whole or not, is written the same way: an optional sign, '+' or '-',
// then the digits; "+5" is as good a frame as it is a coordinate.
const char* afterPlus(const std::string& s) {
    // std::from_chars takes a minus but no plus, so one plus is skipped by hand. In "+-5" and
    // "++5" it stays, and the number is then refused.
    const bool plus = s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-';
    return s.data() + (plus ? 1 : 0);
}

// The whole word must be used up: "12a" and "1.5" fail, as does a number too large for long. After
// a failure `out` may hold a partial value such as the 12 of "12a", so callers must not use it.
bool toLong(const std::string& s, long& out) {
    const char* last = s.data() + s.size();
    auto [p, ec] = std::from_chars(afterPlus(s), last, out);
    return ec == std::errc() && p == last;
}

// Every decimal of a script goes through here: "nan", "inf" and numbers beyond the bound are
// refused, so no command can carry them into the game.
bool toFloat(const std::string& s, float& out) {
    const char* first = afterPlus(s);
    const char* last = s.data() + s.size();
    double v = 0;
    auto [p, ec] = std::from_chars(first, last, v);
    // from_chars itself accepts "nan" and "inf", hence the finite check. Exponents are fine ("1e3"
    // is 1000), and the bound keeps the narrowing to float within range.
    if (ec != std::errc() || p != last || !std::isfinite(v) || std::fabs(v) > kLargestNumber) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// From window pixels to the view's coordinates; without a view the numbers pass through unchanged.
engine::Vec2 toView(float x, float y) {
    engine::GLView* view = engine::GLView::getInstance();
    return view ? view->frameToView({x, y}) : engine::Vec2(x, y);
}

}  // namespace

std::optional<ScriptDriver> ScriptDriver::parse(const std::string& text, const std::string& name,
                                                std::string& error) {
    ScriptDriver driver;
    // Editors that save UTF-8 may put a byte-order mark in front of the first line.
    const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and the first line's frame would not
    // read as a number.
    std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                              ? text.substr(kByteOrderMark.size())
                              : text);
    std::string raw;
    int lineNo = 0;
    // Returns nullopt so that a caller can set the message and leave in one statement. lineNo is
    // captured by reference, so the message names the line being read at that moment.
    auto fail = [&](const std::string& why) {
        error = "script " + name + ", line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut falls at the first # even inside a word, so neither a path nor typed text can
        // contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        // Splitting at white space also drops the carriage return that a file with Windows line
        // ends leaves on each line.
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) {
            w.push_back(t);
        }
        if (w.empty()) {
            continue;
        }
        Command c{};
        c.line = lineNo;
        if (!toLong(w[0], c.frame) || c.frame < 1 || c.frame > kLastFrame) {
            return fail("the frame must be a number from 1 to " + std::to_string(kLastFrame) + ", not '" +
                        PrintableText::of(w[0]) + "'");
        }
        if (w.size() < 2) {
            return fail("a command is missing after the frame");
        }
        const std::string& cmd = w[1];
        const std::size_t args = w.size() - 2;
        auto need = [&](std::size_t n, const char* form) -> bool {
            if (args != n) {
                error = "script " + name + ", line " + std::to_string(lineNo) + ": usage: FRAME " + form;
                return false;
            }
            return true;
        };
        std::string windowError;
        // Each of the two answers true when the command is its own, well formed or not, and
        // reports a mistake through windowError. Only a name that both decline goes on to the
        // branches below.
        if (parseWindowCommand(w, c, windowError) || parsePadCommand(w, c, windowError)) {
            if (!windowError.empty()) {
                return fail(windowError);
            }
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (!need(3, (cmd + " ID X Y").c_str())) {
                return std::nullopt;
            }
            long id = 0;
            if (!toLong(w[2], id) || id < 0 || id > 1000 || !toFloat(w[3], c.x) || !toFloat(w[4], c.y)) {
                return fail("ID must be a whole number from 0 to 1000 and X, Y numbers");
            }
            c.id = static_cast<int>(id);
            c.kind = cmd == "down" ? Kind::Down : cmd == "move" ? Kind::Move : Kind::Up;
        } else if (cmd == "tap" || cmd == "rtap" || cmd == "rdown" || cmd == "rup") {
            if (!need(2, (cmd + " X Y").c_str())) {
                return std::nullopt;
            }
            if (!toFloat(w[2], c.x) || !toFloat(w[3], c.y)) {
                return fail("X and Y must be numbers");
            }
            // The id stays 0 for these four, so they act as the mouse: "rtap 10 20" becomes a Tap
            // at 10, 20 with the right button.
            c.secondary = cmd != "tap";
            c.kind = cmd == "rdown" ? Kind::Down : cmd == "rup" ? Kind::Up : Kind::Tap;
        } else if (cmd == "wheel") {
            if (!need(3, "wheel STEPS X Y")) {
                return std::nullopt;
            }
            if (!toFloat(w[2], c.steps) || !toFloat(w[3], c.x) || !toFloat(w[4], c.y)) {
                return fail("STEPS, X and Y must be numbers");
            }
            c.kind = Kind::Wheel;
        } else if (cmd == "back" || cmd == "quit" || cmd == "settle") {
            if (!need(0, cmd.c_str())) {
                return std::nullopt;
            }
            c.kind = cmd == "back" ? Kind::Back : cmd == "quit" ? Kind::Quit : Kind::Settle;
        } else if (cmd == "text") {
            if (args == 0) {
                return fail("usage: FRAME text WORDS (typed as they are, one space between words)");
            }
            // The words are joined again with single spaces, so "5 text Hi   there" types "Hi
            // there". The text travels in `path`, as the capture commands' file names do.
            for (std::size_t i = 2; i < w.size(); ++i) {
                c.path += (i == 2 ? "" : " ") + w[i];
            }
            c.kind = Kind::Text;
        } else if (cmd == "drop") {
            if (!need(1, "drop PATH")) {
                return std::nullopt;
            }
            c.path = w[2];
            c.kind = Kind::Drop;
        } else if (cmd == "shot" || cmd == "tree") {
            if (!need(1, (cmd + " PATH").c_str())) {
                return std::nullopt;
            }
            c.path = w[2];
            c.kind = cmd == "shot" ? Kind::Shot : Kind::Tree;
        } else {
            return fail("unknown command '" + PrintableText::of(cmd) + "'");
        }
        // A tap or a pad press is let go one frame later, so a script ending with a tap in frame
        // 10 has 11 as its last frame. The kind is tested first because `pad` is Press by default
        // in every command. Frames spent settling are not counted in lastFrame_.
        const bool releasedNext = c.kind == Kind::Tap || (c.kind == Kind::Pad && c.pad == PadAction::Press);
        driver.lastFrame_ = std::max(driver.lastFrame_, c.frame + (releasedNext ? 1 : 0));
        driver.commands_.push_back(std::move(c));
    }
    // In frame order, and within a frame in line order: each frame then finds its own commands
    // without looking at the others, however many there are for frames never reached.
    std::stable_sort(driver.commands_.begin(), driver.commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return driver;
}

std::optional<ScriptDriver> ScriptDriver::load(const std::string& file, std::string& error) {
    // A directory opens as a stream that reads as empty: it would run as a script without a line.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) {
        in.open(file, std::ios::binary);
    }
    std::stringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // A stream that was never opened does not count as failed, so is_open has to be asked too;
    // that catches a missing file and a directory. An empty file passes and gives a script without
    // commands.
    if (!in.is_open() || in.bad()) {
        error = "cannot read the script " + file;
        return std::nullopt;
    }
    return parse(text.str(), file, error);
}

// The kind and the values are set in `c` even when `error` is filled, so the caller must look at
// `error` before it keeps the command.
bool ScriptDriver::parseWindowCommand(const std::vector<std::string>& w, Command& c, std::string& error) {
    const std::string& cmd = w[1];
    const std::size_t args = w.size() - 2;
    if (cmd == "key") {
        if (args != 1) {
            error =
                "usage: FRAME key NAME (a key name such as Space, Return, 1, F11, with ctrl+, alt+ or "
                "shift+)";
        } else if (!engine::KeyPress::parse(w[2], c.key)) {
            error = "unknown key '" + PrintableText::of(w[2]) + "'";
        }
        c.kind = Kind::Key;
        return true;
    }
    if (cmd == "hover") {
        if (args != 2) {
            error = "usage: FRAME hover X Y";
        } else if (!toFloat(w[2], c.x) || !toFloat(w[3], c.y)) {
            error = "X and Y must be numbers";
        }
        c.kind = Kind::Hover;
        return true;
    }
    if (cmd == "resize") {
        long width = 0, height = 0;
        if (args != 2) {
            // The same limits as --window has in LaunchOptions.cpp. They also make the casts to
            // int below lossless for a command that is accepted.
            error = "usage: FRAME resize W H";
        } else if (!toLong(w[2], width) || !toLong(w[3], height) || width < 1 || height < 1 ||
                   width > 16384 || height > 16384) {
            error = "W and H must be whole numbers from 1 to 16384";
        }
        c.width = static_cast<int>(width);
        c.height = static_cast<int>(height);
        c.kind = Kind::Resize;
        return true;
    }
    return false;
}

void ScriptDriver::applyWindowCommand(const Command& c) {
    engine::GLView* view = engine::GLView::getInstance();
    switch (c.kind) {
        case Kind::Key:
            engine::Director::getInstance().getKeypadDispatcher().dispatchKey(c.key);
            break;
        case Kind::Hover:
            if (view != nullptr) {
                // The pointer is given in window pixels as the script has them, while touches go
                // through toView first.
                view->movePointer({c.x, c.y});
            }
            break;
        case Kind::Resize:
            if (view != nullptr) {
                view->setWindowSize(c.width, c.height);
            }
            break;
        default:
            break;
    }
}

bool ScriptDriver::parsePadCommand(const std::vector<std::string>& w, Command& c, std::string& error) {
    if (w[1] != "pad") {
        return false;
    }
    c.kind = Kind::Pad;
    const std::size_t args = w.size() - 2;
    if (args == 1 && (w[2] == "attach" || w[2] == "detach")) {
        c.pad = w[2] == "attach" ? PadAction::Attach : PadAction::Detach;
    } else if (args >= 1 && w[2] == "stick") {
        c.pad = PadAction::Stick;
        // The count is tested first: w[3] and w[4] exist only when there are three arguments.
        if (args != 3 || !toFloat(w[3], c.x) || !toFloat(w[4], c.y) || std::fabs(c.x) > 1 ||
            std::fabs(c.y) > 1) {
            error = "usage: FRAME pad stick X Y (each from -1 to 1; y downwards)";
        }
    } else if (args >= 1) {
        // A button's name may be several words: "pad Left Shoulder".
        std::string name = "Pad";
        for (std::size_t i = 2; i < w.size(); ++i) {
            name += " " + w[i];
        }
        c.pad = PadAction::Press;
        // The name is looked up as "Pad Left Shoulder"; isPadButton then turns away a name that
        // parses as something other than a controller button. The message leaves out the first
        // four characters, "Pad ", which the script did not write.
        if (!engine::KeyPress::parse(name, c.key) || !c.key.isPadButton()) {
            error = "unknown controller button '" + PrintableText::of(name.substr(4)) + "'";
        }
    } else {
        error = "usage: FRAME pad attach | pad detach | pad BUTTON | pad stick X Y";
    }
    return true;
}

void ScriptDriver::applyPadCommand(const Command& c) {
    switch (c.pad) {
        case PadAction::Attach:
            // Attaching twice keeps the controller already there. If plugging in fails, the script
            // goes on with a message on stderr, and later presses and stick moves do nothing.
            if (!pad_) {
                std::string error;
                pad_ = engine::VirtualGamepad::plugIn(error);
                if (!pad_) {
                    std::fprintf(stderr, "quelvaro: script line %d: %s\n", c.line, error.c_str());
                }
            }
            break;
        case PadAction::Detach:
            pad_.reset();
            // The releases belong to the controller just pulled out; kept, they would reach a new
            // one attached before the next frame.
            pendingPadUps_.clear();
            break;
        case PadAction::Press:
            // Like a controller with nothing plugged in, a press without one does nothing.
            if (pad_ && pad_->setButton(c.key.name, true)) {
                // Let go at the start of the next applyInput. A press that setButton did not
                // accept gets no release.
                pendingPadUps_.push_back(c.key.name);
            }
            break;
        case PadAction::Stick:
            if (pad_) {
                pad_->setStick(c.x, c.y);
            }
            break;
    }
}

// Works in a fixed order: releases left from the frame before, then the settle check, then this
// frame's commands. It changes delay_ and the pending lists, so it must run once for a frame, with
// frames in rising order.
void ScriptDriver::applyInput(long frame) {
    using Phase = engine::TouchDispatcher::Phase;
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // Moves are gathered by touch id and sent together; of two moves of one touch in a row the
    // later wins. Each other command that sends input flushes them first, so the game gets the
    // input in the order of the script's lines.
    std::map<int, engine::Vec2> moved;
    auto flushMoves = [&] {
        if (moved.empty()) {
            return;
        }
        // A move reports every finger that is down, as a phone does.
        std::vector<engine::TouchDispatcher::Point> points;
        // With fingers 1 and 2 down and a move of 2 alone, 1 is reported where it already is. A
        // move of a touch that is not down finds no match here and is dropped.
        for (engine::Touch* t : touches.activeTouches()) {
            auto it = moved.find(t->getID());
            points.push_back(
                {t->getID(), it != moved.end() ? it->second : t->getLocationInView(), t->isMouse()});
        }
        touches.dispatch(Phase::Moved, points);
        moved.clear();
    };
    // Swapping empties the list before this frame's presses fill it again. The releases stand
    // ahead of the settle check, so a button pressed in the frame that starts a settle does not
    // stay down throughout the wait.
    std::vector<std::string> padUps;
    padUps.swap(pendingPadUps_);
    for (const std::string& button : padUps) {
        if (pad_) {
            pad_->setButton(button, false);
        }
    }
    std::vector<Command> ups;
    ups.swap(pendingTapUps_);
    for (const Command& c : ups) {
        touches.dispatch(Phase::Ended, {{0, toView(c.x, c.y), true}});
    }
    // A settle holds the script back while the game is busy, for two minutes at the most.
    appliedFrame_ = frame;
    // With a settle in frame 20 and the game busy in frame 21 only, delay_ becomes 1 and frame 22
    // carries out the script's frame 21. Without a busy check the settle ends at once and delays
    // nothing.
    if (settling_) {
        if (busy_ && busy_() && std::chrono::steady_clock::now() < settleUntil_) {
            ++delay_;
            // Tells capture and quitsAt that this frame carries out nothing of the script.
            current_ = -1;
            return;
        }
        settling_ = false;
    }
    current_ = frame - delay_;
    const auto [first, last] = commandsOf(current_);
    for (auto it = first; it != last; ++it) {
        const Command& c = *it;
        switch (c.kind) {
            case Kind::Move:
                moved[c.id] = toView(c.x, c.y);
                break;
            case Kind::Down:
                flushMoves();
                touches.dispatch(Phase::Began, {{c.id, toView(c.x, c.y), c.id == 0, c.secondary}});
                break;
            case Kind::Up:
                flushMoves();
                touches.dispatch(Phase::Ended, {{c.id, toView(c.x, c.y), c.id == 0}});
                break;
            case Kind::Tap:
                flushMoves();
                touches.dispatch(Phase::Began, {{0, toView(c.x, c.y), true, c.secondary}});
                // The release waits for the next applyInput, so the game has one frame with the
                // button down.
                pendingTapUps_.push_back(c);
                break;
            case Kind::Text:
                flushMoves();
                engine::Director::getInstance().getKeypadDispatcher().dispatchText(c.path);
                break;
            case Kind::Drop:
                flushMoves();
                engine::Application::fileDropped(c.path);
                break;
            case Kind::Settle:
                // Takes hold from the next frame: commands after it in the same frame are still
                // carried out now. The limit is measured on the steady clock, in real time and not
                // in frames.
                settling_ = true;
                settleUntil_ = std::chrono::steady_clock::now() + std::chrono::minutes(2);
                break;
            case Kind::Wheel:
                flushMoves();
                // The wheel's position takes one step more than a touch's: from window to view,
                // then through convertToGL.
                engine::Director::getInstance().getScrollDispatcher().dispatch(
                    c.steps, engine::Director::getInstance().convertToGL(toView(c.x, c.y)));
                break;
            case Kind::Back:
                flushMoves();
                engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
                break;
            case Kind::Key:
            case Kind::Hover:
            case Kind::Resize:
                flushMoves();
                applyWindowCommand(c);
                break;
            case Kind::Pad:
                flushMoves();
                applyPadCommand(c);
                break;
            // Shot, Tree and Quit are left for capture and quitsAt, which look them up after the
            // input.
            default:
                break;
        }
    }
    // Sends the moves that no other command followed in this frame.
    flushMoves();
}

// Having nothing to capture counts as success. The first file that cannot be written ends the
// call, so later captures of the same frame are not taken.
bool ScriptDriver::capture(long frame, std::string& error) {
    if (scriptFrame(frame) < 0) {
        return true;
    }
    const auto [first, last] = commandsOf(scriptFrame(frame));
    for (auto it = first; it != last; ++it) {
        const Command& c = *it;
        if (c.kind == Kind::Shot) {
            engine::GLView* view = engine::GLView::getInstance();
            if (view == nullptr || !view->saveScreenshot(c.path)) {
                error = "cannot write the screenshot " + c.path;
                return false;
            }
        } else if (c.kind == Kind::Tree) {
            // When there is no scene, toJson gives "null", so the file is still written.
            if (!NodeTreeDump::writeFile(engine::Director::getInstance().getRunningScene(), c.path)) {
                error = "cannot write the node tree " + c.path;
                return false;
            }
        }
    }
    return true;
}

// A quit is held back by a settle like every other command. Its place among the lines of its frame
// does not matter, since it is only asked for here and stops neither input nor captures.
bool ScriptDriver::quitsAt(long frame) const {
    if (scriptFrame(frame) < 0) {
        return false;
    }
    const auto [first, last] = commandsOf(scriptFrame(frame));
    return std::any_of(first, last, [](const Command& c) { return c.kind == Kind::Quit; });
}

std::pair<std::vector<ScriptDriver::Command>::const_iterator,
          std::vector<ScriptDriver::Command>::const_iterator>
ScriptDriver::commandsOf(long frame) const {
    // equal_range compares a command with a frame number in both directions, hence the two
    // overloads. The search relies on the order made by parse; for a frame without commands both
    // iterators are equal and the callers' loops do nothing.
    struct ByFrame {
        bool operator()(const Command& c, long f) const { return c.frame < f; }
        bool operator()(long f, const Command& c) const { return f < c.frame; }
    };
    return std::equal_range(commands_.begin(), commands_.end(), frame, ByFrame{});
}
