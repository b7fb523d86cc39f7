/*
 * Runs a helper program and exchanges text with it over two socket pairs, one for its standard
 * input and one for its standard output. start() spawns it, send() queues bytes that flush()
 * writes as far as the socket takes them, and readLines() retries that queue before collecting
 * complete lines, so calling it regularly keeps both directions moving. A failed write or the end
 * of the output sets gone_; finish() closes the channels and reaps the process, by force if it
 * outlives the wait.
 */
#include "engine/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

namespace {
// A line longer than this is no answer a helper gives; what came is dropped rather than kept for ever.
const std::size_t kLongestLine = 4 << 20;
}  // namespace

// Destruction can block for up to two seconds while the helper is given time to leave.
ChildProcess::~ChildProcess() {
    finish(2000);
}

bool ChildProcess::start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to run";
        return false;
    }
    // Sockets rather than pipes: writing to a program that has gone then fails with an error instead of
    // a signal that would end the game.
    int input[2];
    int output[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) {
        error = std::string("cannot open a channel to the program: ") + std::strerror(errno);
        return false;
    }
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, output) != 0) {
        error = std::string("cannot open a channel to the program: ") + std::strerror(errno);
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made as descriptors 0 and 1 survive the exec while the close-on-exec originals do
    // not. A helper that inherited our end of its input would never see that input end.
    posix_spawn_file_actions_adddup2(&actions, input[1], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new process group numbered after the helper's own pid, which is what
    // killpg() in finish() relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The game may ignore SIGPIPE or block signals; the helper starts with the defaults.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> words;
    std::vector<std::string> copies = argv;
    for (std::string& w : copies) {
        words.push_back(w.data());
    }
    words.push_back(nullptr);
    pid_t pid = -1;
    // The first word is taken as a path: posix_spawn, unlike posix_spawnp, does not search PATH.
    // The words point into `copies`, which must outlive this call.
    const int failed = posix_spawn(&pid, copies[0].c_str(), &actions, &attributes, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While the parent kept the helper's end of the output open, reading would never report its
    // end.
    close(input[1]);
    close(output[1]);
    if (failed != 0) {
        error = "cannot run " + argv[0] + ": " + std::strerror(failed);
        close(input[0]);
        close(output[0]);
        return false;
    }
    pid_ = pid;
    gone_ = false;
    toChild_ = input[0];
    fromChild_ = output[0];
    // Without O_NONBLOCK a helper that reads slowly or says nothing would stall the caller.
    fcntl(toChild_, F_SETFL, fcntl(toChild_, F_GETFL) | O_NONBLOCK);
    fcntl(fromChild_, F_SETFL, fcntl(fromChild_, F_GETFL) | O_NONBLOCK);
    outgoing_.clear();
    incoming_.clear();
    return true;
}

void ChildProcess::send(const std::string& bytes) {
    if (!running()) {
        return;
    }
    outgoing_ += bytes;
    flush();
}

void ChildProcess::flush() {
    while (!outgoing_.empty() && toChild_ >= 0) {
        const ssize_t n = ::send(toChild_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (n > 0) {
            outgoing_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The socket is full; the rest stays in outgoing_ for the next flush().
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        gone_ = true;
        outgoing_.clear();
        return;
    }
}

std::vector<std::string> ChildProcess::readLines() {
    std::vector<std::string> lines;
    if (pid_ <= 0) {
        return lines;
    }
    flush();
    char chunk[65536];
    while (fromChild_ >= 0) {
        const ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
        if (n > 0) {
            incoming_.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the output; EAGAIN only means nothing more for now. Lines that came
        // before the end are still returned below.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            gone_ = true;
        }
        break;
    }
    // With "ab\ncd\nef" buffered, this returns "ab" and "cd" and keeps "ef" until its newline
    // arrives.
    std::size_t from = 0;
    for (std::size_t end = incoming_.find('\n'); end != std::string::npos; end = incoming_.find('\n', from)) {
        lines.push_back(incoming_.substr(from, end - from));
        from = end + 1;
    }
    incoming_.erase(0, from);
    if (incoming_.size() > kLongestLine) {
        incoming_.clear();
    }
    if (gone_) {
        reap(false);
    }
    return lines;
}

void ChildProcess::reap(bool wait) {
    if (pid_ <= 0) {
        return;
    }
    int status = 0;
    if (waitpid(pid_, &status, wait ? 0 : WNOHANG) == pid_) {
        // Once reaped, the pid may be given to another process, so it is forgotten at once and
        // never signalled.
        pid_ = -1;
    }
}

void ChildProcess::finish(int milliseconds) {
    // Closing the input comes first: it tells a helper that reads to the end of its input to
    // leave.
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    if (pid_ > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            reap(false);
            if (pid_ > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (pid_ > 0) {
            // The blocking wait after the kill collects the process, so no zombie stays behind.
            killpg(pid_, SIGKILL);
            reap(true);
        }
    }
    if (fromChild_ >= 0) {
        close(fromChild_);
        fromChild_ = -1;
    }
    pid_ = -1;
    gone_ = true;
    outgoing_.clear();
    incoming_.clear();
}

}  // namespace engine
