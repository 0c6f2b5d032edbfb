// The render state: allocation, copying and freeing happen outside the lock;
// under it only pointers, counts and flags change and the render side copies.
#include "extension/render_state.h"

#include <algorithm>
#include <cstring>

namespace tralmek::voices {

RenderState::~RenderState() { delete[] samples_; }

std::int64_t RenderState::begin() {
    std::lock_guard guard(lock_);
    return ++request_;
}

std::int64_t RenderState::generation() {
    std::lock_guard guard(lock_);
    return request_;
}

void RenderState::cancel() {
    float* detached;
    {
        std::lock_guard guard(lock_);
        ++request_;
        detached = samples_;
        samples_ = nullptr;
        count_ = 0;
        readIndex_ = 0;
        pending_ = false;
    }
    delete[] detached;
}

void RenderState::deliver(const std::vector<float>& samples, std::int64_t request) {
    float* fresh = nullptr;
    if (!samples.empty()) {
        fresh = new float[samples.size()];
        std::memcpy(fresh, samples.data(), samples.size() * sizeof(float));
    }
    float* toFree;
    {
        std::lock_guard guard(lock_);
        if (request == request_) {
            toFree = samples_;
            samples_ = fresh;
            count_ = static_cast<std::int64_t>(samples.size());
            readIndex_ = 0;
            pending_ = true;
        } else {
            toFree = fresh;
        }
    }
    delete[] toFree;
}

bool RenderState::fill(float* destination, std::int64_t frames) {
    if (frames <= 0) return false;
    std::unique_lock guard(lock_, std::try_to_lock);
    if (!guard.owns_lock() || !pending_) {
        std::fill_n(destination, frames, 0.0f);
        return false;
    }
    if (!samples_) {
        std::fill_n(destination, frames, 0.0f);
    } else {
        std::int64_t n = std::min(count_ - readIndex_, frames);
        std::memcpy(destination, samples_ + readIndex_, static_cast<std::size_t>(n) * sizeof(float));
        readIndex_ += n;
        if (n < frames) std::fill_n(destination + n, frames - n, 0.0f);
    }
    if (readIndex_ >= count_) {
        pending_ = false;
        return true;
    }
    return false;
}

}  // namespace tralmek::voices
