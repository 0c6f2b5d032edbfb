// A serial queue on one worker thread.
#include "tralmek/platform/serial_queue.h"

namespace tralmek::platform {

SerialQueue::SerialQueue(std::string label) : label_(std::move(label))
{
    worker_ = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        // Stopping does not drop queued work: run returns only once jobs_ is empty, so the join
        // waits for every pending job.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

bool SerialQueue::isCurrent() const
{
    // True only for code running on the worker thread itself.
    return std::this_thread::get_id() == worker_.get_id();
}

void SerialQueue::async(std::function<void()> work)
{
    // Exceptions are swallowed, because one escaping the worker's thread function would call
    // std::terminate.
    enqueue([work = std::move(work)] {
        try {
            work();
        } catch (...) {
        }
    });
}

void SerialQueue::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialQueue::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // The predicate guards against spurious wakeups. The thread sleeps only while there is
            // no job and no stop request.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs outside the lock, so it may enqueue further jobs without deadlocking.
        job();
    }
}

}  // namespace tralmek::platform
