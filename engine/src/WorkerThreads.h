#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads for work that can run beside the main loop (decoding pictures and sounds). Jobs run
// in the order they were posted. Work that someone may wait for is best claimable: the waiter does
// what nobody has started yet itself, and waits only for what is under way.
class WorkerThreads {
  public:
    static WorkerThreads& shared();
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void post(std::function<void()> job);
    // Waits until `done` holds; it is asked again after every job that ends.
    void waitUntil(const std::function<bool()>& done);
    // The threads there are or will be: one per processor this process may use, at most eight.
    int count() const { return count_; }
    // Finishes what was posted and ends the threads; the next post starts them again. It must
    // happen before the libraries the jobs reach are shut down and unloaded: a thread that ends
    // later runs its thread-local clean-ups into a library that is gone.
    void stop();

  private:
    WorkerThreads();
    void run();

    int count_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
