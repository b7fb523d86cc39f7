/*
 * Answers judging requests read from one descriptor with JSON lines on another, in a single
 * thread. Bytes gather in the buffer of Requests, which cuts them into whole requests; serve
 * drains these, keeps the last and runs the engine on it. While the engine searches, its stop
 * callback reads more input into the same buffer, so a request that arrives mid-search is still
 * there for the next pass of the loop. The engine has to start before the ready line goes out and
 * the first request is read.
 */
#include "VerdictService.h"

#include "WorkerProtocol.h"
#include "levelsource/LevelSourceParser.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Larger than any level source.
const std::size_t kMostSourceBytes = 1 << 20;
// Progress reports are worth a frame of the editor at most every tenth of a second.
const double kProgressEvery = 0.1;

struct Request {
    bool judge = false;  // otherwise "stop"
    long id = 0;
    std::string source;
};

// Splits a byte stream into requests. Between calls the buffer begins at the start of a request
// line, so a source body must be removed together with its header.
class Requests {
  public:
    explicit Requests(int fd) : fd_(fd) {}

    // Reads what has come, waiting up to `milliseconds` (-1: until something comes).
    void read(int milliseconds) {
        pollfd p{fd_, POLLIN, 0};
        int n = 0;
        // A signal that interrupts the wait starts it again with the full timeout.
        while ((n = poll(&p, 1, milliseconds)) < 0 && errno == EINTR) {
        }
        if (n <= 0) {
            return;
        }
        char chunk[65536];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got <= 0) {
            // End of input and real read errors both count as closed; an interrupted read leaves
            // the stream open for another try.
            closed_ = got == 0 || errno != EINTR;
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }

    // The next whole request, if one is there; a line that is no request is dropped with a word.
    std::optional<Request> next(std::string& bad) {
        while (true) {
            const std::size_t end = buffer_.find('\n');
            if (end == std::string::npos) {
                // This limit applies only while no newline has come, so a long source body behind
                // its header line does not trip it.
                if (buffer_.size() > 256) {
                    bad = "a request line longer than any request";
                    buffer_.clear();
                }
                return std::nullopt;
            }
            std::istringstream words(buffer_.substr(0, end));
            std::string verb;
            Request r;
            std::size_t bytes = 0;
            words >> verb;
            if (verb == "stop") {
                buffer_.erase(0, end + 1);
                return r;
            }
            if (verb == "judge" && (words >> r.id >> bytes) && bytes <= kMostSourceBytes) {
                // The header stays in the buffer until its body is complete, and is parsed again
                // on the next call. For "judge 7 5" the newline is at 9, so 15 bytes are needed
                // and the source starts at 10.
                if (buffer_.size() < end + 1 + bytes) {
                    return std::nullopt;
                }
                r.judge = true;
                r.source = buffer_.substr(end + 1, bytes);
                buffer_.erase(0, end + 1 + bytes);
                return r;
            }
            bad = "not a request: " + buffer_.substr(0, std::min<std::size_t>(end, 80));
            buffer_.erase(0, end + 1);
        }
    }

    // Whether a whole request waits in what was read.
    bool waiting() const {
        const std::size_t end = buffer_.find('\n');
        if (end == std::string::npos) {
            return false;
        }
        std::istringstream words(buffer_.substr(0, end));
        std::string verb;
        std::size_t bytes = 0;
        words >> verb;
        if (verb != "judge") {
            return true;
        }
        long id = 0;
        return !(words >> id >> bytes) || buffer_.size() >= end + 1 + bytes;
    }
    bool closed() const { return closed_; }

  private:
    int fd_;
    std::string buffer_;
    bool closed_ = false;
};

bool say(int fd, const Json& message) {
    // The dump escapes newlines inside strings, so the one added here is the only one in the
    // message.
    const std::string line = message.dump() + "\n";
    return WorkerProtocol::writeAll(fd, line.data(), line.size());
}

}  // namespace

int VerdictService::serve(const VerdictEngine::Settings& settings, int in, int out) {
    VerdictEngine engine;
    std::string error;
    if (!engine.start(settings, error)) {
        say(out, {{"error", error}});
        return 1;
    }
    if (!say(out, {{"ready", true}})) {
        return 0;
    }
    Requests requests(in);
    while (true) {
        // Only the last request waiting matters: each one replaces the one before.
        std::optional<Request> latest;
        std::string bad;
        while (true) {
            std::optional<Request> r = requests.next(bad);
            if (!bad.empty()) {
                say(out, {{"error", bad}});
                bad.clear();
            }
            if (!r) {
                break;
            }
            latest = r;
        }
        if (!latest || !latest->judge) {
            // Closing is checked only after the buffer has been drained; otherwise the loop sleeps
            // until more bytes come.
            if (requests.closed()) {
                return 0;
            }
            requests.read(-1);
            continue;
        }
        const Request request = *latest;
        std::vector<levels::Diagnostic> problems;
        levels::LevelSource level;
        if (!levels::LevelSourceParser("", problems).parse(request.source, level)) {
            // Relies on a failed parse leaving at least one diagnostic; only the first is
            // reported.
            const levels::Diagnostic& d = problems.front();
            say(out, {{"id", request.id}, {"refused", "line " + std::to_string(d.line) + ": " + d.message}});
            continue;
        }
        auto lastReport = std::chrono::steady_clock::now();
        // Must not block, as the search waits on it: it takes what has already arrived and ends
        // the search on a whole request or a closed input.
        const auto stop = [&] {
            requests.read(0);
            return requests.waiting() || requests.closed();
        };
        const auto progress = [&](const VerdictEngine::Progress& p) {
            const auto now = std::chrono::steady_clock::now();
            if (std::chrono::duration<double>(now - lastReport).count() < kProgressEvery) {
                return;
            }
            lastReport = now;
            say(out,
                {{"id", request.id}, {"progress", {{"units", p.units}, {"of", p.of}, {"runs", p.runs}}}});
        };
        levels::LevelVerdict verdict;
        const VerdictEngine::Result result = engine.judge(level, verdict, error, stop, progress);
        if (result == VerdictEngine::kFailed) {
            say(out, {{"id", request.id}, {"error", error}});
            return 1;
        }
        // A search that was stopped sends no answer; the loop goes straight on to the request that
        // replaced it. A verdict that cannot be written ends the service with status 0.
        if (result == VerdictEngine::kDone &&
            !say(out, {{"id", request.id}, {"verdict", Json::parse(verdict.toJson())}})) {
            return 0;
        }
    }
}
