// The hand-over of one request's float samples from the thread that
// synthesises it to the real-time render thread. A generation counter makes
// cancelled or superseded requests deliver nothing; the render side only
// ever try-locks, so it never waits on synthesis.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace tralmek::voices {

class RenderState {
public:
    RenderState() = default;
    ~RenderState();
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    // Raises the generation and returns it; what plays keeps playing.
    std::int64_t begin();

    // Raises the generation and drops the samples: silence at once.
    void cancel();

    // Installs a copy of `samples` when `request` is still the generation.
    void deliver(const std::vector<float>& samples, std::int64_t request);

    // Writes `frames` samples (zeros when idle, busy or past the end) and
    // returns true when this call rendered the end of the delivered request.
    bool fill(float* destination, std::int64_t frames);

    // The current generation.
    std::int64_t generation();

    // For tests: hold the lock as another thread would.
    std::mutex& lockForTesting() { return lock_; }

private:
    std::mutex lock_;
    float* samples_ = nullptr;
    std::int64_t count_ = 0;
    std::int64_t readIndex_ = 0;
    bool pending_ = false;
    std::int64_t request_ = 0;
};

}  // namespace tralmek::voices
