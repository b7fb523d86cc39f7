#include "engine/HttpClient.h"

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

std::unique_ptr<HttpClient> instance;

// What the worker needs to run one request. The request pointer is only a token for the main
// thread: the worker never dereferences it, so reference counts stay single-threaded.
struct Job {
    HttpRequest* request;
    std::string url;
    long connectTimeoutMs;
    long readTimeoutMs;
};

struct Result {
    HttpRequest* request;
    bool succeed;
    long responseCode;
    std::string error;
};

struct Transfer {
    HttpRequest* request = nullptr;
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

}  // namespace

// Everything shared with the worker thread. It waits in curl_multi_poll, which send() and the
// destructor interrupt with curl_multi_wakeup, so new requests start at once and a stop never waits
// for a slow server.
struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<Job> jobs;         // guarded by mutex
    std::vector<Result> results;  // guarded by mutex
    bool stopping = false;        // guarded by mutex
    std::thread thread;

    void run();
    void start(Job job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active);
    void finish(CURL* easy, CURLcode code, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active);
    void deliver(Result result);
};

void HttpClient::Worker::run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<Job> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            fresh.swap(jobs);
        }
        for (Job& job : fresh) {
            start(std::move(job), active);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                finish(message->easy_handle, message->data.result, active);
            }
        }
        // The wait is also bounded by curl's own timers, so timeouts fire on time.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

void HttpClient::Worker::start(Job job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = job.request;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        deliver(Result{job.request, false, -1, "cannot create a transfer"});
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Signals would reach the whole game; the worker must never see one.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The connection check asks whether this machine is online by itself, so proxy variables of the
    // environment are ignored.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.readTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // A name lookup still running when the transfer is dropped is left to finish on its own instead
    // of being waited for, so a hanging DNS server cannot hold up the game's exit.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        deliver(Result{job.request, false, -1, "cannot start the transfer"});
        return;
    }
    active.emplace(easy, std::move(transfer));
}

void HttpClient::Worker::finish(CURL* easy, CURLcode code,
                                std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active) {
    auto found = active.find(easy);
    if (found == active.end()) {
        return;
    }
    long responseCode = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    std::string error;
    if (code != CURLE_OK) {
        error = found->second->error[0] != '\0' ? found->second->error : curl_easy_strerror(code);
    }
    // curl reports 0 when no status line ever arrived.
    Result result{found->second->request, code == CURLE_OK, responseCode == 0 ? -1 : responseCode,
                  std::move(error)};
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    active.erase(found);
    deliver(std::move(result));
}

void HttpClient::Worker::deliver(Result result) {
    std::lock_guard<std::mutex> lock(mutex);
    results.push_back(std::move(result));
}

HttpClient& HttpClient::getInstance() {
    if (!instance) {
        instance.reset(new HttpClient());
    }
    return *instance;
}

void HttpClient::dispatchIfCreated() {
    if (instance) {
        instance->dispatchResponses();
    }
}

void HttpClient::destroyInstance() {
    if (instance && instance->dispatchDepth_ > 0) {
        // Destroying the client under a running call-back would pull the loop out from under it.
        instance->destroyRequested_ = true;
        return;
    }
    instance.reset();
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {
    // Not thread-safe, so it runs here on the main thread before any worker exists; it is never undone,
    // because the TLS library underneath cannot always be initialised a second time.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->multi = curl_multi_init();
    if (worker_->multi) {
        worker_->thread = std::thread([worker = worker_.get()] { worker->run(); });
    }
}

HttpClient::~HttpClient() {
    if (worker_->thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(worker_->mutex);
            worker_->stopping = true;
        }
        curl_multi_wakeup(worker_->multi);
        worker_->thread.join();
    }
    if (worker_->multi) {
        curl_multi_cleanup(worker_->multi);
    }
    for (HttpRequest* request : outstanding_) {
        request->release();
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        return;
    }
    request->retain();
    outstanding_.push_back(request);
    Job job{request, request->getUrl(), connectTimeoutMs_, readTimeoutMs_};
    if (!worker_->multi) {
        // No transfer engine: the request fails like an unreachable host, still on the main loop.
        worker_->deliver(Result{request, false, -1, "no transfer engine"});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->jobs.push_back(std::move(job));
    }
    curl_multi_wakeup(worker_->multi);
}

void HttpClient::setTimeoutForConnect(int milliseconds) {
    connectTimeoutMs_ = std::max(1, milliseconds);
}

void HttpClient::setTimeoutForRead(int milliseconds) {
    readTimeoutMs_ = std::max(1, milliseconds);
}

int HttpClient::getTimeoutForConnect() const {
    return connectTimeoutMs_;
}

int HttpClient::getTimeoutForRead() const {
    return readTimeoutMs_;
}

void HttpClient::dispatchResponses() {
    std::vector<Result> done;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        done.swap(worker_->results);
    }
    ++dispatchDepth_;
    for (Result& result : done) {
        if (destroyRequested_) {
            // Undelivered requests stay in outstanding_ and are released by the destructor.
            break;
        }
        auto owned = std::find(outstanding_.begin(), outstanding_.end(), result.request);
        if (owned == outstanding_.end()) {
            continue;
        }
        outstanding_.erase(owned);
        HttpResponse* response = new HttpResponse(result.request);
        result.request->release();
        response->setSucceed(result.succeed);
        response->setResponseCode(result.responseCode);
        response->setErrorBuffer(std::move(result.error));
        // A copy, so that a call-back which replaces its own request's call-back stays alive.
        HttpRequest::Callback callback = response->getHttpRequest()->getResponseCallback();
        if (callback) {
            callback(this, response);
        }
        response->release();
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0 && destroyRequested_) {
        instance.reset();
    }
}

std::size_t HttpClient::pendingCount() const {
    return outstanding_.size();
}

}  // namespace engine
