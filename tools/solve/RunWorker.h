#pragma once

#include "SimOptions.h"

// The other end of a run worker: a forked process whose game world is set up for one screen class
// and speed, and which answers the solver's requests (enter a level, probe plans, run one plan as
// quelvaro-sim would) until the pipe from the solver closes.
class RunWorker {
  public:
    // Serves on the two descriptors and ends the process; it never returns. The status is 1 when it
    // stopped on a request it could not answer truly (the level file unreadable in the middle of it).
    [[noreturn]] static void serve(int in, int out, const SimOptions& options);
};
