// Cancelling a synthesis from another thread. Each synthesis of an engine
// (whole text, spelled text, a stream) runs as one operation with a number of
// its own; a cancel marks the operation running at that moment, and that
// operation stops at its next checkpoint: a clause, a phrase piece or a
// spelled character. A cancel while nothing runs marks nothing, and a later
// operation has another number, so it is never touched by an earlier cancel.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

namespace tralmek {

// Thrown at a checkpoint of a cancelled operation.
struct SynthesisCancelled : std::exception {
    static constexpr const char* kMessage = "Operation cancelled";
    const char* what() const noexcept override { return kMessage; }
};

class CancelState {
public:
    // Owner thread: starts an operation, or joins the one already running
    // (spelling runs the pipeline for each character inside its own).
    // Returns the operation's number.
    std::uint64_t begin() {
        if (depth_++ == 0) {
            current_ = ++next_;
            active_.store(current_, std::memory_order_release);
        }
        return current_;
    }
    void end() {
        if (depth_ > 0 && --depth_ == 0) {
            std::uint64_t expected = current_;
            active_.compare_exchange_strong(expected, 0);
        }
    }

    // A stream's clauses are made between the owner's calls, on whichever
    // thread reads it: its operation stays the running one from its start
    // until it is done or another operation of the owner takes the engine.
    std::uint64_t begin_detached() {
        const std::uint64_t id = ++next_;
        active_.store(id, std::memory_order_release);
        return id;
    }
    void release(std::uint64_t id) {
        std::uint64_t expected = id;
        active_.compare_exchange_strong(expected, 0);
    }

    // Any thread, any time.
    void cancel() { cancel(active_.load(std::memory_order_acquire)); }
    // Marks operation `id` unless a later one is marked already. Numbers only
    // grow, so a canceller that read an operation just before it ended cannot
    // wipe out a cancel another thread has since made for the next one.
    void cancel(std::uint64_t id) {
        if (id == 0) return;
        std::uint64_t marked = cancelled_.load(std::memory_order_acquire);
        while (marked < id &&
               !cancelled_.compare_exchange_weak(marked, id, std::memory_order_acq_rel,
                                                 std::memory_order_acquire)) {
        }
    }

    bool cancelled(std::uint64_t id) const {
        return id != 0 && cancelled_.load(std::memory_order_acquire) == id;
    }
    // The operation running now was cancelled.
    bool running_cancelled() const { return cancelled(active_.load(std::memory_order_acquire)); }
    // A checkpoint: whether the running operation is to stop here.
    bool checkpoint() const {
        if (checkpoint_observer) checkpoint_observer();
        return running_cancelled();
    }
    // The checkpoint of the back ends and the pipeline.
    void check() const {
        if (checkpoint()) throw SynthesisCancelled();
    }

    // For tests: called at every checkpoint, on the thread that synthesises,
    // so a test can cancel at a chosen piece. Set it while nothing runs.
    std::function<void()> checkpoint_observer;

private:
    std::atomic<std::uint64_t> active_{0};
    std::atomic<std::uint64_t> cancelled_{0};
    std::atomic<std::uint64_t> next_{0};
    std::uint64_t current_ = 0;  // owner thread only
    int depth_ = 0;
};

// One operation of the owner thread, for the length of a scope.
class CancelScope {
public:
    explicit CancelScope(CancelState* state) : state_(state) {
        if (state_) id_ = state_->begin();
    }
    ~CancelScope() {
        if (state_) state_->end();
    }
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;
    bool cancelled() const { return state_ && state_->cancelled(id_); }

private:
    CancelState* state_;
    std::uint64_t id_ = 0;
};

}  // namespace tralmek
