#include "WorkerThreads.h"

#include <sched.h>

#include <algorithm>

namespace engine {

namespace {
int usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
}  // namespace

WorkerThreads& WorkerThreads::shared() {
    static WorkerThreads workers;
    return workers;
}

WorkerThreads::WorkerThreads() : count_(std::min(usableProcessors(), 8)) {}

WorkerThreads::~WorkerThreads() {
    stop();
}

void WorkerThreads::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    // A job may still post more while the threads drain the queue; they run it before they end.
    for (std::thread& t : threads_) {
        t.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.clear();
    stopping_ = false;
}

void WorkerThreads::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started on first use: a program that never decodes in the background has no threads.
        if (threads_.empty()) {
            for (int i = 0; i < count_; ++i) {
                threads_.emplace_back([this] { run(); });
            }
        }
    }
    work_.notify_one();
}

void WorkerThreads::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        finished_.notify_all();
    }
}

void WorkerThreads::waitUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, done);
}

}  // namespace engine
