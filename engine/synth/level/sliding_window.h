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
    void fill(std::uint64_t at, std::size_t n, T v) {
        const std::size_t first = std::min(n, room_from(at));
        std::fill_n(data_.get() + (at & mask_), first, v);
        std::fill_n(data_.get(), n - first, v);
    }

private:
    std::size_t room_from(std::uint64_t at) const { return mask_ + 1 - (at & mask_); }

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
// value.
template <typename Pick>
class BlockExtreme {
public:
    BlockExtreme(std::size_t width, std::size_t behind)
        : width_(std::max<std::size_t>(width, 1)),
          from_start_(2 * width_ + behind),
          from_end_(2 * width_ + behind) {}

    void add(float v) { add(&v, 1); }
    // The running values stay in locals: stores into the rings could
    // otherwise alias them and hold each step back.
    void add(const float* values, std::size_t n) {
        std::uint64_t k = count_, filled = filled_;
        float running = running_;
        for (std::size_t j = 0; j < n; ++j) {
            const float v = values[j];
            from_end_[k] = v;  // becomes the extreme to the block's end when it is complete
            running = filled == 0 ? v : Pick{}(running, v);
            from_start_[k] = running;
            note(v, filled == 0);
            ++k;
            if (++filled == width_) {
                close(k - width_, k);
                filled = 0;
            }
        }
        count_ = k;
        filled_ = filled;
        running_ = running;
    }
    // n values all equal to v.
    void add_same(float v, std::size_t n) {
        while (n > 0) {
            const std::size_t run = std::min<std::size_t>(n, width_ - filled_);
            // Taking v again leaves the running extreme as it is.
            note(v, filled_ == 0);
            running_ = filled_ == 0 ? v : Pick{}(running_, v);
            from_end_.fill(count_, run, v);
            from_start_.fill(count_, run, running_);
            count_ += run;
            filled_ += run;
            n -= run;
            if (filled_ == width_) {
                close(count_ - width_, count_);
                filled_ = 0;
            }
        }
    }
    // The stream has ended: its last block is complete as it stands.
    void end() {
        if (filled_ != 0) close(count_ - filled_, count_);
        filled_ = 0;
    }
    // The extreme over [lo, hi]: hi added, and hi - lo below the width.
    float over(std::uint64_t lo, std::uint64_t hi) {
        while (hi >= hi_block_ + width_) hi_block_ += width_;
        if (lo < hi_block_) return Pick{}(from_end_[lo], from_start_[hi]);
        // Within one block a window starts the block, or is cut by the end.
        return lo == hi_block_ ? from_start_[hi] : from_end_[lo];
    }
    std::uint64_t count() const { return count_; }
    // Ready for a new stream, in the memory it has.
    void clear() { count_ = filled_ = hi_block_ = 0; }

private:
    // Whether the block holds one value only, bit for bit: then each value
    // already is the extreme to the block's end.
    void note(float v, bool first) {
        const auto bits = std::bit_cast<std::uint32_t>(v);
        uniform_ = first || (uniform_ && bits == first_bits_);
        if (first) first_bits_ = bits;
    }
    void close(std::uint64_t start, std::uint64_t end) {
        if (uniform_) return;
        float extreme = from_end_[end - 1];
        for (std::uint64_t k = end - 1; k-- > start;) from_end_[k] = extreme = Pick{}(extreme, from_end_[k]);
    }

    std::uint64_t width_;
    Ring<float> from_start_, from_end_;
    std::uint64_t count_ = 0;
    std::uint64_t filled_ = 0;    // values in the block being filled
    float running_ = 0.0f;        // their extreme
    bool uniform_ = true;
    std::uint32_t first_bits_ = 0;
    std::uint64_t hi_block_ = 0;  // start of the block of the last window's end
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
