#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

// A helper program the game runs beside itself and talks to in lines of text: what the game sends
// goes to the program's standard input, what the program prints comes back line by line, and neither
// ever waits: sending queues what the program has not taken yet, reading takes what has come. The
// program runs in a process group of its own, so that whatever it starts goes with it.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the program as finish() does.
    ~ChildProcess();

    // Runs `argv[0]` (a path; no shell sees the words) with the rest as its arguments; its standard
    // error is the game's. False, with a reason, when it cannot be started.
    bool start(const std::vector<std::string>& argv, std::string& error);
    // Started, and neither ended nor found gone.
    bool running() const { return pid_ > 0 && !gone_; }

    // Queues the bytes for the program's input and writes what the pipe takes now.
    void send(const std::string& bytes);
    // The whole lines the program has printed since the last call, without their line breaks. A
    // program that has closed its output, or ended, is found gone.
    std::vector<std::string> readLines();

    // Closes the program's input (a well-behaved helper then ends by itself), waits for it up to
    // `milliseconds`, and ends its process group the hard way if it is still there.
    void finish(int milliseconds);

  private:
    void flush();
    void reap(bool wait);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool gone_ = false;
    std::string outgoing_;
    std::string incoming_;
};

}  // namespace engine
