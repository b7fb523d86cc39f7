#pragma once

#include "VerdictEngine.h"

// The verdict program as the game's workshop runs it: requests on one descriptor, answers on the
// other, one JSON line each. A request is "judge ID BYTES" and that many bytes of level source, or
// "stop"; a new request stops the search under way, and only the last one waiting is judged. The
// answers are {"ready":true} once the workers run, then for each request {"id":ID,"progress":{...}}
// while it is judged and {"id":ID,"verdict":{...}}, or {"id":ID,"refused":"LINE: message"} for a
// source that does not read, and {"error":"..."} when the workers fail.
class VerdictService {
  public:
    // Serves until the request side closes; the exit status.
    static int serve(const VerdictEngine::Settings& settings, int in, int out);
};
