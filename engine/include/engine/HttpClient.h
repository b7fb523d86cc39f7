#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class HttpRequest;

// Plain HTTP GETs, run on the client's own worker thread (several at once), with every call-back
// delivered on the main loop by dispatchResponses(). The body of an answer is read and thrown away.
class HttpClient {
  public:
    static HttpClient& getInstance();
    // Stops and joins the worker; requests still pending are dropped without call-back. Called from a
    // call-back, it takes effect when dispatchResponses() returns.
    static void destroyInstance();
    // Delivers finished call-backs if the client exists; the director calls this every frame without
    // creating a client (and its worker) for a game that never sends anything.
    static void dispatchIfCreated();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Retains the request until its call-back has run; a null request is ignored. The URL and the
    // timeouts are taken as they are at this call.
    void send(HttpRequest* request);
    // Both at least 1 ms. Connecting must finish within the connect timeout and the whole exchange
    // within the read timeout.
    void setTimeoutForConnect(int milliseconds);
    void setTimeoutForRead(int milliseconds);
    int getTimeoutForConnect() const;
    int getTimeoutForRead() const;

    // Runs the call-backs of the transfers finished so far. Main loop only: the director calls it every
    // frame, so every call-back runs on the main thread and never during send(). A call-back may send
    // again.
    void dispatchResponses();
    // Requests sent whose call-back has not run yet.
    std::size_t pendingCount() const;

  private:
    HttpClient();

    struct Worker;

    std::unique_ptr<Worker> worker_;
    // The references send() took; touched on the main thread only, so the worker never changes a count.
    std::vector<HttpRequest*> outstanding_;
    int connectTimeoutMs_ = 3000;
    int readTimeoutMs_ = 5000;
    int dispatchDepth_ = 0;
    bool destroyRequested_ = false;
};

}  // namespace engine
