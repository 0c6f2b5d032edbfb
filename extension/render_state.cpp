// The render state: allocation, copying and freeing happen outside the lock;
// under it only list links, counts and flags change and the render side
// copies. Rendered pieces move to a spent list that the request side frees.
#include "extension/render_state.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tralmek::voices {

std::int64_t RenderState::begin() {
    std::lock_guard guard(lock_);
    return ++request_;
}

std::int64_t RenderState::generation() {
    std::lock_guard guard(lock_);
    return request_;
}

RenderState::Pieces RenderState::detachLocked() {
    Pieces out;
    out.splice(out.end(), pieces_);
    out.splice(out.end(), spent_);
    readIndex_ = 0;
    queued_ = 0;
    return out;
}

void RenderState::cancel() {
    Pieces detached;
    {
        std::lock_guard guard(lock_);
        ++request_;
        detached = detachLocked();
        pending_ = false;
        finished_ = false;
        playing_ = 0;
    }
    room_.notify_all();
}

bool RenderState::append(const std::vector<float>& samples, std::int64_t request) {
    Pieces fresh;
    if (!samples.empty()) fresh.push_back(samples);
    Pieces toFree;
    {
        std::lock_guard guard(lock_);
        if (request != request_) return false;
        if (playing_ != request) {
            toFree = detachLocked();
            playing_ = request;
            finished_ = false;
        }
        toFree.splice(toFree.end(), spent_);
        queued_ += static_cast<std::int64_t>(samples.size());
        pieces_.splice(pieces_.end(), fresh);
        pending_ = true;
    }
    return true;
}

void RenderState::finish(std::int64_t request) {
    Pieces toFree;
    {
        std::lock_guard guard(lock_);
        if (request != request_) return;
        if (playing_ != request) {
            // A request without audio: its end replaces what played.
            toFree = detachLocked();
            playing_ = request;
        }
        finished_ = true;
        pending_ = true;
    }
}

void RenderState::deliver(const std::vector<float>& samples, std::int64_t request) {
    if (append(samples, request)) finish(request);
}

bool RenderState::waitForRoom(std::int64_t request, std::int64_t samples) {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (request != request_) return false;
            if (queued_ <= samples) return true;
        }
        // The render side notifies without a lock, so a wake-up can be
        // missed: the wait is short and the test is made again.
        std::unique_lock wait(roomMutex_);
        room_.wait_for(wait, std::chrono::milliseconds(20));
    }
}

RenderState::Rendered RenderState::render(float* destination, std::int64_t frames) {
    Rendered result;
    if (frames <= 0) return result;
    std::unique_lock guard(lock_, std::try_to_lock);
    if (!guard.owns_lock() || !pending_) {
        std::fill_n(destination, frames, 0.0f);
        return result;
    }
    std::int64_t written = 0;
    while (written < frames && !pieces_.empty()) {
        const std::vector<float>& piece = pieces_.front();
        const std::int64_t n = std::min(static_cast<std::int64_t>(piece.size()) - readIndex_, frames - written);
        std::memcpy(destination + written, piece.data() + readIndex_, static_cast<std::size_t>(n) * sizeof(float));
        written += n;
        readIndex_ += n;
        if (readIndex_ >= static_cast<std::int64_t>(piece.size())) {
            spent_.splice(spent_.end(), pieces_, pieces_.begin());
            readIndex_ = 0;
        }
    }
    queued_ -= written;
    if (written < frames) std::fill_n(destination + written, frames - written, 0.0f);
    result.frames = written;
    if (pieces_.empty() && finished_) {
        pending_ = false;
        result.finished = true;
    }
    guard.unlock();
    if (written > 0) room_.notify_all();
    return result;
}

}  // namespace tralmek::voices
