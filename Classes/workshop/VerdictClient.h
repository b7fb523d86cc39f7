#pragma once

#include "levelsource/LevelVerdict.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ChildProcess;
}

// The workshop's side of the verdict program (tools/verdict): started once when the workshop needs
// it, given a source with each request, and asked every frame what has come back. Nothing here ever
// waits; a request made while another is judged replaces it there. Without the program (an install
// that lacks it, a machine where it cannot start) every level simply has no verdict, and `problem`
// says why.
class VerdictClient {
  public:
    struct Event {
        enum Kind { Ready, Progress, Verdict, Refused, Failed } kind = Failed;
        long id = 0;
        int units = 0;  // progress: the size of the sets being run, of at most `of`
        int of = 0;
        long runs = 0;
        levels::LevelVerdict verdict;
        std::string message;  // refused: the line and what is wrong; failed: why
    };

    static VerdictClient* getInstance();
    static void destroyInstance();
    // The program and the words it is run with before "--serve" (the launcher sets it: the verdict
    // program beside the game, with the game's resource folders).
    static void setProgram(std::vector<std::string> command);

    // Starts the program unless it runs; false when there is none or it cannot start.
    bool start();
    bool isRunning() const;
    // Whether it has said it is ready (its workers run).
    bool isReady() const { return ready; }
    const std::string& problem() const { return why; }
    // A request for the verdict on the source; its id, or 0 when the program is not there.
    long judge(const std::string& source);
    // What has come back since the last call.
    std::vector<Event> poll();
    // A verdict will be asked for soon (the editor waits for the player to pause), or, after all,
    // not (the editor knows the verdict already).
    void expect(bool soon = true) { expected = soon; }
    // Whether a verdict is wanted or on its way: asked for, or about to be, and not come yet.
    bool isBusy() const;
    // Ends the program (leaving the workshop frees its memory).
    void stop();

  private:
    VerdictClient();
    ~VerdictClient();

    std::unique_ptr<engine::ChildProcess> child;
    bool ready = false;
    // The program stopped on its own: it is not started again until stop() (leaving the workshop).
    bool broken = false;
    long lastId = 0;
    long answered = 0;  // the last request whose verdict (or refusal) has come
    bool expected = false;
    std::string why;
};
