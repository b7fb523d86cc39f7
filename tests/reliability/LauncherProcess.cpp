/*
 * Spawns the launcher as a child and ends it by waiting, by a timed kill, or by a kill when a
 * dot-file is created in a watched directory. The methods share `pid_`: positive means a child
 * that still has to be reaped, and it goes back to -1 once one of them has reaped it, so a later
 * call returns at once instead of signalling a number the system may have reused. The destructor
 * handles a child that was never waited for.
 */
#include "LauncherProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

LauncherProcess::LauncherProcess(const std::string& writable, const std::vector<std::string>& args,
                                 const std::string& errorFile) {
    std::vector<std::string> all = {QUELVARO_LAUNCHER, "--headless", "--window",
                                    "480x320",         "--writable", writable};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of `all`, so `all` must stay unchanged until the spawn;
    // posix_spawn also needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1. On failure `pid_` stays -1 and started() is
    // false.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

LauncherProcess::~LauncherProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

int LauncherProcess::wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) {
        return -1;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool LauncherProcess::killAfter(double seconds) {
    if (pid_ <= 0) {
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    // Polled, so that an early end is noticed and not mistaken for a kill.
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Signalling a child that has ended but is not yet reaped succeeds too, so `running` alone
    // proves nothing; the status must also show a death by signal.
    const bool running = ::kill(pid_, SIGKILL) == 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return running && WIFSIGNALED(status);
}

bool LauncherProcess::killInSave(const std::vector<std::string>& dirs, double seconds) {
    if (pid_ <= 0) {
        return false;
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const std::string& dir : dirs) {
        ::inotify_add_watch(watch, dir.c_str(), IN_CREATE);
    }
    const auto from = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool cut = false;
    int status = 0;
    while (!cut) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        pollfd p{watch, POLLIN, 0};
        // The wait lasts at most 1 ms, so the loop soon gets back to waitpid when no event comes.
        if (::poll(&p, 1, 1) > 0) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events before `from` are read and dropped, so an early save cannot trigger the
                // kill later.
                if (event->len > 0 && event->name[0] == '.' && std::chrono::steady_clock::now() >= from) {
                    cut = ::kill(pid_, SIGKILL) == 0;
                }
                // Records vary in length: a fixed header, then `len` bytes of padded name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    ::close(watch);
    if (pid_ > 0) {
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    return cut;
}
