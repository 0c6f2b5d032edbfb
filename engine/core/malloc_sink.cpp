// The interface's malloc buffer sink.
#include "core/malloc_sink.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tralmek {

MallocSink::MallocSink() : MallocSink([](void* block, std::size_t bytes) { return std::realloc(block, bytes); }) {}

MallocSink::MallocSink(Reallocate reallocate) : reallocate_(reallocate) {}

MallocSink::~MallocSink() { std::free(data_); }

void MallocSink::expect(std::size_t samples) {
    if (samples > capacity_) grow(samples);
}

bool MallocSink::append(const std::vector<std::int16_t>& samples) {
    if (out_of_memory_) return false;
    if (samples.size() > capacity_ - size_ && !grow(std::max(size_ + samples.size(), 2 * capacity_))) {
        out_of_memory_ = true;
        return false;
    }
    // std::copy, not memcpy: an empty clause may come before any buffer exists.
    std::copy(samples.begin(), samples.end(), data_ + size_);
    size_ += samples.size();
    return true;
}

std::int16_t* MallocSink::release() {
    // Shrinking in place or by remapping copies nothing; a failure keeps the
    // old. Never to zero bytes, which some reallocs take as a free.
    if (size_ > 0 && size_ < capacity_) {
        if (void* fitted = reallocate_(data_, size_ * sizeof(std::int16_t)))
            data_ = static_cast<std::int16_t*>(fitted);
    }
    std::int16_t* out = data_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    return out;
}

bool MallocSink::grow(std::size_t samples) {
    if (samples > std::numeric_limits<std::size_t>::max() / sizeof(std::int16_t)) return false;
    void* grown = reallocate_(data_, samples * sizeof(std::int16_t));
    if (!grown) return false;
    data_ = static_cast<std::int16_t*>(grown);
    capacity_ = samples;
    return true;
}

}  // namespace tralmek
