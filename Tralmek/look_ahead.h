// How far synthesis may run ahead of playback: the thread that makes a
// text's pieces waits while more than a few seconds of them wait to be
// heard, so a long text never sits in memory whole. Playback gives room back
// as each piece is heard or cut; a stop ends the wait for good.
#pragma once

#include <condition_variable>
#include <algorithm>
#include <cstddef>
#include <mutex>

#include "tralmek/shared/engine.h"

namespace tralmek::app {

class LookAhead {
public:
    static constexpr std::size_t kSamples = tralmek::shared::TralmekEngine::kLookAheadSamples;

    explicit LookAhead(std::size_t limit = kSamples) : limit_(limit) {}

    // Synthesis thread: waits for room, then counts the piece as waiting.
    // False once stopped: nothing more is to be made.
    bool admit(std::size_t samples) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stopped_ || waiting_ <= limit_; });
        if (stopped_) return false;
        waiting_ += samples;
        return true;
    }
    // Main thread: a piece was heard, cut or dropped.
    void release(std::size_t samples) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_ -= std::min(samples, waiting_);
        }
        changed_.notify_all();
    }
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }
    std::size_t waiting() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_;
    }

private:
    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t waiting_ = 0;
    bool stopped_ = false;
};

}  // namespace tralmek::app
