#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 with a port of the system's choosing, one thread per
// connection. Paths: "/ok" answers 200, "/slow" answers 200 after 300 ms, "/silent" accepts and never
// answers, anything else answers 404. Every connection is closed after one exchange.
class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const;
    int requestsSeen() const { return requestsSeen_; }
    int answersSent() const { return answersSent_; }
    // The most connections that were open at the same moment.
    int mostConcurrent() const { return mostConcurrent_; }

    // A loopback port that nothing listens on (bound and released again), for refused connections.
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);
    // Sleeps up to the given time, returning early (false) when the server is stopping.
    bool pause(int milliseconds) const;

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requestsSeen_{0};
    std::atomic<int> answersSent_{0};
    std::atomic<int> open_{0};
    std::atomic<int> mostConcurrent_{0};
    std::mutex mutex_;
    std::vector<std::thread> handlers_;  // guarded by mutex_
    std::thread acceptor_;
};
