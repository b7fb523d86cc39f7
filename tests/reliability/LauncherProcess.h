#pragma once

#include <string>
#include <vector>

// The real launcher as a child process, with its output thrown away: started, then waited for or
// killed at a chosen moment, as a player's machine might cut it off.
class LauncherProcess {
  public:
    // Headless, in the 480 x 320 class, with the given writable directory and further arguments;
    // standard error goes to `errorFile` when one is named.
    LauncherProcess(const std::string& writable, const std::vector<std::string>& args,
                    const std::string& errorFile = "");
    ~LauncherProcess();
    LauncherProcess(const LauncherProcess&) = delete;
    LauncherProcess& operator=(const LauncherProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the end: the exit status, or -1 for a death by a signal.
    int wait();
    // SIGKILL after `seconds` (at once when the process has already ended), then reaped. True when
    // the kill came while the process still ran.
    bool killAfter(double seconds);
    // SIGKILL the moment a hidden file (the temporary file of a save) appears in one of `dirs`, once
    // `seconds` have passed. True when a save was cut short that way; false when the process ended
    // first (it is reaped either way).
    bool killInSave(const std::vector<std::string>& dirs, double seconds);

  private:
    int pid_ = -1;
};
