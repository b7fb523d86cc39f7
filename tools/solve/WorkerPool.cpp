/*
 * Forks child processes and passes requests and answers between them and the solver over a pair of
 * pipes for each. After start, a caller gives an idle worker a request with send, may check with
 * answerWaiting, and collects the result with receive. What send notes in the Worker tells receive
 * which pipes to poll and how many records of which type to read. When a read fails, howItEnded
 * adds the child's exit status to the message.
 */
#include "WorkerPool.h"

#include "RunWorker.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

std::string WorkerPool::ScreenClass::name() const {
    return "cell " + std::to_string(cell) + (fast ? ", fast" : ", normal speed");
}

WorkerPool::~WorkerPool() {
    stop();
}

// Forks all workers first and reads their greetings afterwards, so that they set themselves up
// side by side. `counts` needs an entry for each class. After a failure the workers already in
// `all` stay there until stop().
bool WorkerPool::start(const std::vector<ScreenClass>& classes, const std::vector<int>& counts,
                       const SimOptions& base, std::string& error) {
    screenClasses = classes;
    // A worker that has gone is reported by the failed write, not by a signal that ends the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing buffered may be printed twice by the children.
    std::fflush(stdout);
    std::fflush(stderr);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        for (int i = 0; i < counts[c]; ++i) {
            int down[2];
            int up[2];
            if (pipe(down) != 0 || pipe(up) != 0) {
                error = "cannot open a pipe to a run worker";
                return false;
            }
            const pid_t pid = fork();
            if (pid < 0) {
                error = "cannot start a run worker";
                return false;
            }
            if (pid == 0) {
                // The child keeps only its own two ends.
                for (const Worker& w : all) {
                    // The fork copied these descriptors. A later worker holding an earlier one's
                    // write end open would keep that one from seeing the end of its input when
                    // stop() closes the parent's end.
                    close(w.toWorker);
                    close(w.fromWorker);
                }
                close(down[1]);
                close(up[0]);
                SimOptions o = base;
                o.cell = classes[c].cell;
                o.fast = classes[c].fast;
                // The child must not come back from this call: it would run on into the parent's
                // code below and fork workers of its own.
                RunWorker::serve(down[0], up[1], o);
            }
            close(down[0]);
            // With this copy open, reading from a dead worker would block instead of meeting the
            // end of the pipe. Closing it before the next fork also keeps it out of later
            // children.
            close(up[1]);
            Worker w;
            w.screenClass = static_cast<int>(c);
            w.pid = pid;
            w.toWorker = down[1];
            w.fromWorker = up[0];
            all.push_back(w);
        }
    }
    for (Worker& w : all) {
        WorkerProtocol::Hello hello;
        if (!WorkerProtocol::read(w.fromWorker, hello)) {
            error = "a run worker (" + classes[static_cast<std::size_t>(w.screenClass)].name() +
                    ") did not start" + howItEnded(w);
            return false;
        }
        if (hello.ok == 0) {
            error = hello.error;
            return false;
        }
        levels = hello.levelCount;
    }
    return true;
}

// The worker must be idle: the notes overwritten here are the ones receive needs to read an answer
// still due.
bool WorkerPool::send(Worker& w, WorkerProtocol::Kind kind, int level, const std::vector<Plan>& plans,
                      bool feel, void* task) {
    WorkerProtocol::Request r;
    r.kind = kind;
    r.level = level;
    r.plans = static_cast<std::uint32_t>(plans.size());
    r.feel = feel ? 1 : 0;
    request.clear();
    WorkerProtocol::append(request, r);
    for (const Plan& p : plans) {
        WorkerProtocol::appendPlan(request, p);
    }
    w.busy = true;
    w.kind = kind;
    w.expected = plans.size();
    w.level = level;
    w.task = task;
    return WorkerProtocol::writeAll(w.toWorker, request.data(), request.size());
}

bool WorkerPool::anyBusy() const {
    for (const Worker& w : all) {
        if (w.busy) {
            return true;
        }
    }
    return false;
}

bool WorkerPool::answerWaiting(int milliseconds) const {
    std::vector<pollfd> fds;
    for (const Worker& w : all) {
        if (w.busy) {
            fds.push_back({w.fromWorker, POLLIN, 0});
        }
    }
    if (fds.empty()) {
        return false;
    }
    int n = 0;
    // A signal restarts the wait with the full time. Any other error leaves n at -1, which counts
    // as an answer below, so that the caller goes on to receive, which can report a failing poll.
    while ((n = poll(fds.data(), fds.size(), milliseconds)) < 0 && errno == EINTR) {
    }
    return n != 0;
}

bool WorkerPool::receive(Answer& answer, std::string& error) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : all) {
        if (w.busy) {
            fds.push_back({w.fromWorker, POLLIN, 0});
            owners.push_back(&w);
        }
    }
    if (fds.empty()) {
        error = "no run worker is busy";
        return false;
    }
    while (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno != EINTR) {
            error = "cannot wait for the run workers";
            return false;
        }
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
        // A hang-up sets revents even though only POLLIN was asked for, so a worker that has gone
        // is picked here and found out by the failed read. Other ready workers keep their answers
        // in the pipe for the next call.
        if (fds[i].revents == 0) {
            continue;
        }
        Worker& w = *owners[i];
        answer = Answer{};
        answer.worker = &w;
        bool ok = true;
        if (w.kind == WorkerProtocol::kEnter) {
            ok = WorkerProtocol::read(w.fromWorker, answer.facts);
        } else if (w.kind == WorkerProtocol::kForget) {
            ok = true;
        } else if (w.kind == WorkerProtocol::kProbe) {
            answer.probes.resize(w.expected);
            ok = w.expected == 0 || WorkerProtocol::readAll(w.fromWorker, answer.probes.data(),
                                                            w.expected * sizeof(WorkerProtocol::ProbeAnswer));
        } else {
            answer.runs.resize(w.expected);
            ok = w.expected == 0 || WorkerProtocol::readAll(w.fromWorker, answer.runs.data(),
                                                            w.expected * sizeof(WorkerProtocol::RunAnswer));
        }
        // This record closes every answer, and for kForget it is all there is to read.
        WorkerProtocol::Done done;
        if (!ok || !WorkerProtocol::read(w.fromWorker, done)) {
            error = "a run worker (" + screenClasses[static_cast<std::size_t>(w.screenClass)].name() +
                    ") stopped on level " + std::to_string(w.level) + howItEnded(w);
            return false;
        }
        answer.micros = done.micros;
        w.busy = false;
        return true;
    }
    error = "no answer came";
    return false;
}

std::string WorkerPool::howItEnded(Worker& w) {
    // Its answers stopped because it is ending: a crash may still be writing its report or a core
    // file, so it is given a moment before it is left alone.
    int status = 0;
    pid_t ended = 0;
    // waitpid gives 0 while the child runs, so this makes up to 500 tries 10 ms apart, about 5
    // seconds in all.
    for (int i = 0; i < 500 && (ended = waitpid(w.pid, &status, WNOHANG)) == 0; ++i) {
        usleep(10000);
    }
    if (ended != w.pid) {
        return "";
    }
    w.pid = -1;
    if (WIFSIGNALED(status)) {
        const char* name = strsignal(WTERMSIG(status));
        // A worker never takes this signal from the solver: on a machine short of memory the kernel
        // ends the largest process so, which a worker of the largest cells may well be.
        const char* why = WTERMSIG(status) == SIGKILL
                              ? "; the kernel kills so when memory runs out, and its log (dmesg) names whom"
                              : "";
        return ": killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               (name != nullptr ? name : "unknown") + ")" + why;
    }
    return WIFEXITED(status) ? ": it exited with status " + std::to_string(WEXITSTATUS(status)) : "";
}

// All pipes are closed before the first wait, since a worker still waiting for a request could
// block waitpid for ever. A second call finds `all` empty and does nothing.
void WorkerPool::stop() {
    for (Worker& w : all) {
        close(w.toWorker);
        close(w.fromWorker);
    }
    for (Worker& w : all) {
        int status = 0;
        // One already reaped is not waited for again (-1 would wait for any child).
        if (w.pid > 0) {
            waitpid(w.pid, &status, 0);
        }
    }
    all.clear();
}
