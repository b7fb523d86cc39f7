/*
 * Serves fixed HTTP answers over loopback and counts requests, answers and open connections as it
 * goes. The constructor binds and listens before starting the accepting thread, so a client can
 * connect as soon as it returns. That thread hands each connection to a handler thread, which
 * reads the request head, chooses by path and closes. An atomic stop flag, checked between short
 * waits, lets the destructor end the threads without closing a socket under them.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Port 0 lets the system choose, and getsockname reads the choice back. The socket returned is
// bound but not yet listening, and the caller must close it.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Also true on a hangup or socket error, which the accept or recv that follows then reports.
bool readable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a signal that would end the test program.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string answer(int code, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = bindLoopback(port_);
    if (::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The acceptor goes first because it alone adds handlers. Holding the mutex while joining them
    // cannot deadlock, as serve() never takes it.
    acceptor_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& handler : handlers_) {
        handler.join();
    }
    ::close(listenFd_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

bool LoopbackHttpServer::pause(int milliseconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) {
            return false;
        }
        // Short naps let a long pause notice stopping within about 10 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listenFd_, 20)) {
            continue;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        const int now = ++open_;
        int most = mostConcurrent_;
        // A failed exchange reloads most, so the peak is only ever raised.
        while (now > most && !mostConcurrent_.compare_exchange_weak(most, now)) {
        }
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string request;
    char buffer[1024];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        if (!readable(fd, 20)) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requestsSeen_;
    // In "GET /ok HTTP/1.1" the first space is at 3, so start is 4 and the space at 7 leaves
    // "/ok". With no space, npos + 1 wraps to 0 and the whole text becomes the path.
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    bool answering = true;
    if (path == "/silent") {
        answering = false;
        pause(60 * 1000);
    } else if (path == "/slow") {
        answering = pause(300);
    }
    if (answering) {
        sendAll(fd,
                path == "/ok" || path == "/slow" ? answer(200, "OK", "ok") : answer(404, "Not Found", "no"));
        ++answersSent_;
    }
    // Counted down before the close, so a client that waits for the close before reconnecting is
    // not seen as overlapping.
    --open_;
    ::close(fd);
}
