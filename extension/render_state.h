// The hand-over of one request's float samples from the thread that
// synthesises it to the real-time render thread, piece by piece as they are
// made. A generation counter makes cancelled or superseded requests deliver
// nothing; the render side only ever try-locks, so it never waits on
// synthesis, and it neither allocates nor frees.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

namespace tralmek::voices {

class RenderState {
public:
    RenderState() = default;
    ~RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    // Raises the generation and returns it; what plays keeps playing until
    // the new request's first piece (or its end) arrives.
    std::int64_t begin();

    // Raises the generation and drops the samples: silence at once.
    void cancel();

    // Queues a copy of `samples` behind the request's earlier pieces when
    // `request` is still the generation; its first piece replaces what an
    // earlier request left. False when the request was overtaken.
    bool append(const std::vector<float>& samples, std::int64_t request);
    // The request has no more pieces: the render side reports its end once
    // the queue is drained.
    void finish(std::int64_t request);
    // One whole request at once: append and finish.
    void deliver(const std::vector<float>& samples, std::int64_t request);

    // Waits while more than `samples` of the request are queued ahead of
    // what was rendered; false at once when the request was overtaken.
    bool waitForRoom(std::int64_t request, std::int64_t samples);

    struct Rendered {
        std::int64_t frames = 0;  // of the request's audio; the rest are zeros
        bool finished = false;    // this call rendered the request's end
    };
    // Writes `frames` samples: the request's queued audio, then zeros (idle,
    // busy, waiting for the next piece, or past the end).
    Rendered render(float* destination, std::int64_t frames);

    // The current generation.
    std::int64_t generation();

    // For tests: hold the lock as another thread would.
    std::mutex& lockForTesting() { return lock_; }

private:
    using Pieces = std::list<std::vector<float>>;
    // Takes the queue out (under the lock) to free it outside.
    Pieces detachLocked();

    std::mutex lock_;
    Pieces pieces_;           // queued, the first being rendered
    Pieces spent_;            // rendered; freed by the request side
    std::int64_t readIndex_ = 0;  // into the first piece
    std::int64_t queued_ = 0;     // samples queued and not yet rendered
    std::int64_t playing_ = 0;    // generation whose pieces are queued
    bool pending_ = false;        // audio left to render, or its end not yet reported
    bool finished_ = false;       // the playing request has no more pieces
    std::int64_t request_ = 0;

    // Wakes a request waiting for room; notified without the lock held.
    std::mutex roomMutex_;
    std::condition_variable room_;
};

}  // namespace tralmek::voices
