#pragma once

#include "engine/KeyPress.h"
#include "engine/VirtualGamepad.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Timed input and captures for headless runs and reviews: one "FRAME COMMAND ARGS" per line, frames
// counted from 1 (the first frame drawn). Input of frame N is applied before frame N is updated and
// drawn; captures of frame N are taken once it is drawn. Touch 0 is the mouse; other ids are fingers.
class ScriptDriver {
  public:
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Back,
        Wheel,
        Shot,
        Tree,
        Quit,
        Key,
        Hover,
        Resize,
        Pad,
        Text,
        Drop,
        Settle
    };
    // What a pad command does: plug the virtual controller in or out, press a button, hold the stick.
    enum class PadAction { Attach, Detach, Press, Stick };
    struct Command {
        long frame;
        Kind kind;
        int id = 0;
        bool secondary = false;  // the mouse's right button (rdown, rup, rtap)
        float x = 0, y = 0;
        float steps = 0;
        std::string path;  // a capture's file, a dropped file, or the text typed
        int line;
        engine::KeyPress key;
        int width = 0, height = 0;
        PadAction pad = PadAction::Press;
    };

    // nullopt and a message naming the line when the text is malformed.
    static std::optional<ScriptDriver> parse(const std::string& text, const std::string& name,
                                             std::string& error);
    static std::optional<ScriptDriver> load(const std::string& file, std::string& error);

    void applyInput(long frame);
    // Whether the game has work under way in the background (the workshop's solver): a `settle`
    // waits, frame by frame, while it has, and every later command comes as many frames later.
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Returns false when a capture could not be written (the message is in `error`).
    bool capture(long frame, std::string& error);
    bool quitsAt(long frame) const;
    long lastFrame() const { return lastFrame_; }
    // In frame order; the commands of one frame in the order of their lines.
    const std::vector<Command>& commands() const { return commands_; }

  private:
    // The window's own commands (key, hover, resize): true when `words` is one of them; `error`
    // then says what is wrong with it, if anything.
    static bool parseWindowCommand(const std::vector<std::string>& words, Command& c, std::string& error);
    static void applyWindowCommand(const Command& c);
    // The virtual game controller's commands: "pad attach", "pad detach", "pad BUTTON" (pressed for
    // one frame), "pad stick X Y".
    static bool parsePadCommand(const std::vector<std::string>& words, Command& c, std::string& error);
    void applyPadCommand(const Command& c);
    // The commands of one frame, found by halving: a frame costs the same whatever the script
    // holds for other frames.
    std::pair<std::vector<Command>::const_iterator, std::vector<Command>::const_iterator> commandsOf(
        long frame) const;

    std::vector<Command> commands_;
    std::vector<Command> pendingTapUps_;
    std::unique_ptr<engine::VirtualGamepad> pad_;
    std::vector<std::string> pendingPadUps_;
    long lastFrame_ = 0;
    std::function<bool()> busy_;
    // Frames spent settling so far, whether a settle is under way (and until when at most), and the
    // script's frame whose commands this frame of the game carries out (-1: none, while settling).
    long delay_ = 0;
    bool settling_ = false;
    std::chrono::steady_clock::time_point settleUntil_;
    long current_ = -1;
    long appliedFrame_ = 0;
    // The script's frame that a frame of the game carries out.
    long scriptFrame(long frame) const { return frame == appliedFrame_ ? current_ : frame - delay_; }
};
