// Windows over a stream of samples that keep only what the window spans: the
// last values of a stream by their position in it, and the extreme of a
// window of them. The level stages look ahead and back by fixed
// times, so with these their memory stays the same however long the stream.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tralmek::level {

// The last values of a stream, at least `least` of them, found by their
// position in the stream (a position past them finds a later value's slot).
template <typename T>
class Ring {
public:
    explicit Ring(std::size_t least)
        : mask_(std::bit_ceil(std::max<std::size_t>(least, 1)) - 1),
          data_(std::make_unique_for_overwrite<T[]>(mask_ + 1)) {}
    T& operator[](std::uint64_t at) { return data_[at & mask_]; }
    const T& operator[](std::uint64_t at) const { return data_[at & mask_]; }
    // Where position `at` is kept. The room_from(at) positions from `at` on
    // lie in a row, and so do those from row_start(at) up to `at`.
    T* slot(std::uint64_t at) { return data_.get() + (at & mask_); }
    std::size_t room_from(std::uint64_t at) const { return mask_ + 1 - (at & mask_); }
    std::uint64_t row_start(std::uint64_t at) const { return at - (at & mask_); }

    // n values from position `at` on, in at most two runs where the ring wraps.
    void copy_in(std::uint64_t at, const T* from, std::size_t n) {
        const std::size_t first = std::min(n, room_from(at));
        std::copy_n(from, first, data_.get() + (at & mask_));
        std::copy_n(from + first, n - first, data_.get());
    }
    void copy_out(std::uint64_t at, T* to, std::size_t n) const {
        const std::size_t first = std::min(n, room_from(at));
        std::copy_n(data_.get() + (at & mask_), first, to);
        std::copy_n(data_.get(), n - first, to + first);
    }
    // Calls f(pointer, count) for the runs that hold n values from `at` on.
    template <typename F>
    void runs(std::uint64_t at, std::size_t n, F&& f) const {
        const std::size_t first = std::min(n, room_from(at));
        f(data_.get() + (at & mask_), first);
        if (n > first) f(data_.get(), n - first);
    }
    void fill(std::uint64_t at, std::size_t n, T v) {
        const std::size_t first = std::min(n, room_from(at));
        std::fill_n(data_.get() + (at & mask_), first, v);
        std::fill_n(data_.get(), n - first, v);
    }

private:
    std::size_t mask_;
    std::unique_ptr<T[]> data_;
};

// The extreme of windows of `width` consecutive values of a stream (fewer
// where cut by the stream's start or end). The stream is cut into blocks one
// window long, so that a window spans at most two: the running extreme from
// each block's start is kept as values come, and from each block's end once
// the block is complete; two of them give a window's extreme. Pick(a, b) is
// the extreme of a and b. Windows are asked for in order, each ending no
// earlier than the one before, at most `behind` positions before the newest
// value. A block of one repeated value (a quiet stretch) is kept as that
// value alone until another value comes.
template <typename Pick>
class BlockExtreme {
public:
    BlockExtreme(std::size_t width, std::size_t behind)
        : width_(std::max<std::size_t>(width, 1)),
          from_start_(2 * width_ + behind),
          from_end_(2 * width_ + behind),
          same_(behind / width_ + 4),
          same_value_(behind / width_ + 4) {}

    void add(float v) { add(&v, 1); }
    void add(const float* values, std::size_t n) {
        if (n == 0) return;
        if (filled_ != 0 && same_[block_]) spell_out();
        while (n > 0) {
            // A run within one block and one row of the rings.
            const std::size_t run =
                std::min({n, static_cast<std::size_t>(width_ - filled_), from_end_.room_from(count_)});
            if (filled_ == 0) {
                same_[block_] = false;
                running_ = values[0];
            }
            // The running extreme stays in a local: stores into the rings
            // could otherwise alias it and hold each step back.
            float running = running_;
            float* const to_end = from_end_.slot(count_);
            float* const to_start = from_start_.slot(count_);
            for (std::size_t j = 0; j < run; ++j) {
                const float v = values[j];
                to_end[j] = v;  // becomes the extreme to the block's end when it is complete
                running = Pick{}(running, v);
                to_start[j] = running;
            }
            running_ = running;
            count_ += run;
            filled_ += run;
            values += run;
            n -= run;
            if (filled_ == width_) {
                close(count_ - width_, count_);
                filled_ = 0;
                ++block_;
            }
        }
    }
    // n values all equal to v.
    void add_same(float v, std::size_t n) {
        while (n > 0) {
            const std::size_t run = std::min<std::size_t>(n, width_ - filled_);
            if (filled_ == 0) {
                same_[block_] = true;
                same_value_[block_] = v;
            } else if (same_[block_] && std::bit_cast<std::uint32_t>(v) != std::bit_cast<std::uint32_t>(same_value_[block_])) {
                spell_out();
            }
            if (!same_[block_]) {
                // Taking v again leaves the running extreme as it is.
                running_ = Pick{}(running_, v);
                from_end_.fill(count_, run, v);
                from_start_.fill(count_, run, running_);
            }
            count_ += run;
            filled_ += run;
            n -= run;
            if (filled_ == width_) {
                if (!same_[block_]) close(count_ - width_, count_);
                filled_ = 0;
                ++block_;
            }
        }
    }
    // The stream has ended: its last block is complete as it stands.
    void end() {
        if (filled_ != 0 && !same_[block_]) close(count_ - filled_, count_);
        if (filled_ != 0) ++block_;
        filled_ = 0;
    }
    // The extreme over [lo, hi]: hi added, and hi - lo below the width.
    float over(std::uint64_t lo, std::uint64_t hi) {
        while (hi >= hi_start_ + width_) {
            hi_start_ += width_;
            ++hi_block_;
        }
        if (lo < hi_start_) return Pick{}(to_end(hi_block_ - 1, lo), to_start(hi_block_, hi));
        // Within one block a window starts the block, or is cut by the end.
        return lo == hi_start_ ? to_start(hi_block_, hi) : to_end(hi_block_, lo);
    }
    std::uint64_t count() const { return count_; }
    // Ready for a new stream, in the memory it has.
    void clear() { count_ = filled_ = hi_start_ = block_ = hi_block_ = 0; }

private:
    float to_start(std::uint64_t block, std::uint64_t at) const {
        return same_[block] ? same_value_[block] : from_start_[at];
    }
    float to_end(std::uint64_t block, std::uint64_t at) const {
        return same_[block] ? same_value_[block] : from_end_[at];
    }
    // The block being filled gets its repeated value written out.
    void spell_out() {
        const float v = same_value_[block_];
        from_end_.fill(count_ - filled_, filled_, v);
        from_start_.fill(count_ - filled_, filled_, v);
        running_ = v;
        same_[block_] = false;
    }
    void close(std::uint64_t start, std::uint64_t end) {
        std::uint64_t k = end - 1;
        float extreme = from_end_[k];
        // Back from the end, a row of the ring at a time.
        while (k > start) {
            const std::uint64_t from = std::max(start, from_end_.row_start(k - 1));
            float* const row = from_end_.slot(from);
            for (std::size_t j = static_cast<std::size_t>(k - from); j-- > 0;)
                row[j] = extreme = Pick{}(extreme, row[j]);
            k = from;
        }
    }

    std::uint64_t width_;
    Ring<float> from_start_, from_end_;
    Ring<bool> same_;         // by block: holds one repeated value, not written out
    Ring<float> same_value_;  // and that value
    std::uint64_t count_ = 0;
    std::uint64_t filled_ = 0;   // values in the block being filled
    std::uint64_t block_ = 0;    // number of the block being filled
    float running_ = 0.0f;       // the extreme of its values so far
    std::uint64_t hi_start_ = 0; // start of the block of the last window's end
    std::uint64_t hi_block_ = 0; // and its number
};

struct Largest {
    float operator()(float a, float b) const { return std::max(a, b); }
};
struct Smallest {
    float operator()(float a, float b) const { return std::min(a, b); }
};

// Truncation toward zero of a float product, as a sample count.
inline std::size_t count_of(float v) { return v > 0.0f ? static_cast<std::size_t>(v) : 0; }

}  // namespace tralmek::level
