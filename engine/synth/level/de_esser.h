// The de-esser as a stream: it pulls the band above 2 kHz down where it is
// loud against the band below 3 kHz, by at most 24 dB, and never touches the
// part below 2 kHz. A sample leaves once the windows that judge it (a 20 ms
// mean, the loudest mean within 250 ms either side, 2 ms of look-ahead) have
// seen enough, so memory holds those windows only, whatever the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "synth/biquad.h"
#include "synth/level/sliding_window.h"

namespace tralmek::level {

class DeEsser {
public:
    // A sample rate that is not a positive number is taken as 22050.
    DeEsser(float sample_rate, float threshold_db);

    // Takes n samples and writes those now complete to out, returning their
    // count. out needs room for n + pending() values; it may be `in` itself
    // when nothing is pending, or lie behind it in the same array.
    std::size_t push(const float* in, std::size_t n, float* out);
    // The stream has ended: writes the samples still held and returns their
    // count. The de-esser takes no more samples after it.
    std::size_t finish(float* out);
    std::size_t pending() const { return static_cast<std::size_t>(in_ - out_); }
    // Ready for a new stream, in the memory it has.
    void restart();

private:
    void take(const float* in, std::size_t n);
    std::size_t advance(float* out);
    float* emit(float* out, std::uint64_t to);
    void filter_low_to(std::uint64_t end);

    std::size_t win_, half_, reach_, ahead_, hold_;
    double ks_, kw_, q_, threshold_;
    Biquad hp_, lp_, low_a_, low_b_;
    float s_prev_ = 0.0f, w_prev_ = 0.0f;
    double sum_ = 0.0;
    std::uint64_t lo_ = 0;  // the mean's window is [lo_, newest]
    std::size_t slot_ = 0;  // where the power of the sample `win_` back is kept
    std::vector<float> recent_;
    std::size_t kept_;  // samples the input ring holds
    Ring<float> x_, s_pow_, w_pow_;
    BlockExtreme<Largest> means_;  // the reference is the loudest mean near
    BlockExtreme<Smallest> gains_;
    std::uint64_t in_ = 0, out_ = 0;
    bool ended_ = false;
    double env_ = 1.0;
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t last_cut_ = kNone;  // the last sample with a gain other than 1
    // The low band is split off only where the envelope acts; its filters
    // catch up over the samples passed by (or when those would be dropped).
    std::uint64_t low_next_ = 0;
    float low_ = 0.0f;
};

}  // namespace tralmek::level
