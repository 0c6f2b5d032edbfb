// A main-thread executor for tests: work posted from any thread waits until
// the test thread, standing in for the main thread, runs it.
#pragma once

#include "main_executor.h"

#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>

namespace tralmek::test {

class ManualExecutor final : public app::MainExecutor {
public:
    void post(std::function<void()> work) override {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            jobs_.push_back(std::move(work));
        }
        wake_.notify_all();
    }

    // Runs what is queued now and what that queues in turn; the count run.
    int drain() {
        int ran = 0;
        while (auto job = take()) {
            job();
            ++ran;
        }
        return ran;
    }

    // Runs posted work until `done` holds or the time is up; whether it holds.
    // `done` is also checked every few milliseconds, for conditions that
    // other threads make true.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)),
                             [this] { return !jobs_.empty(); });
        }
    }

private:
    std::function<void()> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        if (jobs_.empty()) return {};
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace tralmek::test
