// A serial queue: one worker thread runs the submitted work in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace tralmek::platform {

class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    // Runs the work already queued, then stops the worker.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }

    // True on the queue's own worker thread.
    bool isCurrent() const;

    // Runs `work` on the queue after what is queued, waits, and returns its
    // result or rethrows its exception. Called from the queue's own work it
    // runs `work` at once on the spot instead of waiting on itself.
    template <typename F>
    auto sync(F&& work) -> std::invoke_result_t<F&>
    {
        using R = std::invoke_result_t<F&>;
        if (isCurrent())
            return work();
        std::packaged_task<R()> task(std::ref(work));
        std::future<R> done = task.get_future();
        enqueue([&task] { task(); });
        return done.get();
    }

    // Queues `work` without waiting; an exception it throws is dropped.
    void async(std::function<void()> work);

private:
    void enqueue(std::function<void()> job);
    void run();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tralmek::platform
