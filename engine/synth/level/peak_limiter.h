// The look-ahead peak limiter as a stream: the gain at a sample is the
// smallest the true peaks need from 20 ms before it to 5 ms after it, at most
// a set rise above the lowest gain of the last 600 ms, smoothed over 5 ms with
// a 50 ms release; then an optional soft knee. A sample leaves once its
// look-ahead is there, so memory holds the windows only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "synth/level/envelope.h"
#include "synth/level/sliding_window.h"

namespace tralmek::level {

// Whether any sample of a whole block can need a reduction: when not, the
// limiter without a knee leaves the block as it is.
bool may_reach(const float* x, std::size_t n, float ceiling);

class PeakLimiter {
public:
    // sample_rate 0 means 22050; knee outside (0, 1) and rise_db <= 0 switch
    // their steps off. The ceiling must be positive.
    PeakLimiter(std::uint32_t sample_rate, float ceiling, float knee, float rise_db);

    // As DeEsser::push and DeEsser::finish.
    std::size_t push(const float* in, std::size_t n, float* out);
    std::size_t finish(float* out);
    std::size_t pending() const { return static_cast<std::size_t>(in_ - out_); }
    // Ready for a new stream, in the memory it has.
    void restart();

private:
    void find_needs();
    float largest_of(std::uint64_t from, std::uint64_t to) const;
    std::size_t advance(float* out);
    float knee(float y) const;

    float ceiling_, knee_;
    bool soft_, rise_;
    float cap_ = 1.0f;
    std::size_t look_, hold_, rise_window_;
    Ring<float> x_;
    Ring<float> gain_;  // the gains the 5 ms mean still needs
    BlockExtreme<Smallest> needs_, gains_;
    std::uint64_t in_ = 0, out_ = 0;
    bool ended_ = false;
    double sum_ = 0.0;
    Envelope env_;
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t last_cut_ = kNone;  // the end of the last stretch that needed a reduction
};

}  // namespace tralmek::level
