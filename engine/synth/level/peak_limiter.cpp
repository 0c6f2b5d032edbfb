// The limiter's steps a sample at a time: the reduction each sample's true
// peak needs, found 32 samples at a time; the gain, once the needs 5 ms ahead
// are known; the smoothed envelope and the knee.
#include "synth/level/peak_limiter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tralmek::level {

namespace {

// Taps of the 4x polyphase interpolator used to estimate the true peak.
constexpr float kPhaseTaps[3][8] = {
    {-0.0150542f, 0.055449f, -0.1523039f, 0.8933886f, 0.2826839f, -0.0916606f, 0.0314677f,
     -0.0039706f},
    {-0.0126302f, 0.0597641f, -0.1660114f, 0.6188774f, 0.6188774f, -0.1660114f, 0.0597641f,
     -0.0126302f},
    {-0.0039706f, 0.0314677f, -0.0916606f, 0.2826839f, 0.8933886f, -0.1523039f, 0.055449f,
     -0.0150542f},
};

// No interpolated sample exceeds this multiple of the largest of its eight
// inputs (the largest sum of absolute taps, 1.7145662, with room for rounding).
constexpr float kPeakBound = 1.7146f;

// Samples taken at a time before the later steps catch up.
constexpr std::size_t kStep = 256;

// The needs are found for stretches of this many samples; a stretch whose
// inputs are too small to reach the ceiling is passed over.
constexpr std::size_t kChunk = 32;

// Largest of |x[i]| and the three interpolated samples around i; w holds
// x[i-3] ... x[i+4].
float true_peak(const float* w) {
    float peak = std::fabs(w[3]);
    for (const auto& taps : kPhaseTaps) {
        float s = 0.0f;
        for (int k = 0; k < 8; ++k) s += taps[k] * w[k];
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// The largest |x[j]| over n values, a NaN passed over (as std::max does
// with it second); where the processor has SSE2, eight values a step.
float largest_magnitude(const float* x, std::size_t n) {
    float mag = 0.0f;
    std::size_t j = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        // maxps gives its second operand when either is NaN: the running
        // maximum goes second, so a NaN lane keeps it.
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps();
        for (; j + 8 <= n; j += 8) {
            a = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(x + j), magnitude), a);
            b = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(x + j + 4), magnitude), b);
        }
        float lanes[4];
        _mm_storeu_ps(lanes, _mm_max_ps(a, b));
        for (const float v : lanes) mag = std::max(mag, v);
    }
#endif
    for (; j < n; ++j) mag = std::max(mag, std::fabs(x[j]));
    return mag;
}

float rate_of(std::uint32_t sample_rate) {
    return sample_rate == 0 ? 22050.0f : static_cast<float>(sample_rate);
}

}  // namespace

// The stretches as the stream judges them, each with its inputs 3 before and
// 4 past it, then the true peak of each sample of a stretch that may reach.
bool may_reach(const float* x, std::size_t n, float ceiling) {
    for (std::size_t c = 0; c < n; c += kChunk) {
        const std::size_t lo = c >= 3 ? c - 3 : 0;
        const std::size_t hi = std::min(n, c + kChunk + 4);
        if (largest_magnitude(x + lo, hi - lo) * kPeakBound <= ceiling) continue;
        for (std::size_t i = c; i < std::min(n, c + kChunk); ++i) {
            float w[8];
            for (std::size_t k = 0; k < 8; ++k) w[k] = x[i + k < 3 ? 0 : std::min(i + k - 3, n - 1)];
            if (true_peak(w) > ceiling) return true;
        }
    }
    return false;
}

PeakLimiter::PeakLimiter(std::uint32_t sample_rate, float ceiling, float knee, float rise_db)
    : ceiling_(ceiling),
      knee_(knee),
      soft_(knee > 0.0f && knee < 1.0f),
      rise_(rise_db > 0.0f),
      look_(std::max<std::size_t>(1, count_of(0.005f * rate_of(sample_rate)))),
      hold_(count_of(0.02f * rate_of(sample_rate))),
      rise_window_(count_of(0.6f * rate_of(sample_rate))),
      x_(look_ + 2 * kChunk + kStep + 8),
      gain_(look_ + 2),
      needs_(hold_ + look_ + 1, kStep + 2 * kChunk + 8),
      gains_(rise_ ? rise_window_ + 1 : 1, 1),
      env_(1.0 - std::exp(-1.0 / (0.05 * static_cast<double>(rate_of(sample_rate))))) {
    if (rise_) cap_ = static_cast<float>(std::pow(10.0, rise_db / 20.0));
}

void PeakLimiter::restart() {
    in_ = out_ = 0;
    ended_ = false;
    sum_ = 0.0;
    env_.reset();
    last_cut_ = kNone;
    needs_.clear();
    gains_.clear();
}

float PeakLimiter::knee(float y) const {
    if (!(std::fabs(y) > knee_)) return y;
    return std::copysign(knee_ + (1.0f - knee_) * std::tanh((std::fabs(y) - knee_) / (1.0f - knee_)), y);
}

std::size_t PeakLimiter::push(const float* in, std::size_t n, float* out) {
    std::size_t made = 0;
    for (std::size_t k = 0; k < n; k += kStep) {
        const std::size_t count = std::min(kStep, n - k);
        x_.copy_in(in_, in + k, count);
        in_ += count;
        find_needs();
        made += advance(out + made);
    }
    return made;
}

std::size_t PeakLimiter::finish(float* out) {
    if (ended_ || in_ == 0) return 0;
    ended_ = true;
    find_needs();
    needs_.end();
    return advance(out);
}

// need = ceiling / (true peak), or 1 where the peak stays at or under the
// ceiling, for every stretch whose inputs 4 past its end are there (all of
// them once the stream has ended); the window of eight inputs is clipped at
// the ends of the stream. A run of calm stretches is added as one.
void PeakLimiter::find_needs() {
    const std::uint64_t last = in_ - 1;  // before the end, never reached by a window
    std::uint64_t c = needs_.count();
    // The stretches ready now end at `ready`; when none of their inputs can
    // reach the ceiling, they are all calm (mostly the case).
    const std::uint64_t ready =
        ended_ ? in_ : (in_ >= c + kChunk + 4 ? c + (in_ - 4 - c) / kChunk * kChunk : c);
    if (ready == c) return;
    if (largest_of(c >= 3 ? c - 3 : 0, std::min(in_, ready + 4)) * kPeakBound <= ceiling_) {
        needs_.add_same(1.0f, static_cast<std::size_t>(ready - c));
        return;
    }
    std::uint64_t ones = 0;  // needs of 1 before c not added yet
    while (c < ready) {
        const std::uint64_t end = ended_ ? std::min<std::uint64_t>(in_, c + kChunk) : c + kChunk;
        const auto count = static_cast<std::size_t>(end - c);
        if (largest_of(c >= 3 ? c - 3 : 0, std::min(in_, end + 4)) * kPeakBound <= ceiling_) {
            ones += count;
            c = end;
            continue;
        }
        if (ones > 0) needs_.add_same(1.0f, static_cast<std::size_t>(ones));
        ones = 0;
        float need[kChunk];
        bool cut = false;
        for (std::uint64_t i = c; i < end; ++i) {
            float w[8];
            for (std::uint64_t k = 0; k < 8; ++k) w[k] = x_[i + k < 3 ? 0 : std::min(i + k - 3, last)];
            const float peak = true_peak(w);
            cut = cut || peak > ceiling_;
            need[i - c] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        }
        needs_.add(need, count);
        if (cut) last_cut_ = end - 1;
        c = end;
    }
    if (ones > 0) needs_.add_same(1.0f, static_cast<std::size_t>(ones));
}

// The largest |x| over the inputs [from, to).
float PeakLimiter::largest_of(std::uint64_t from, std::uint64_t to) const {
    float largest = 0.0f;
    x_.runs(from, static_cast<std::size_t>(to - from),
            [&](const float* x, std::size_t n) { largest = std::max(largest, largest_magnitude(x, n)); });
    return largest;
}

// The samples whose needs 5 ms ahead are known (near the end, cut short by
// the last sample).
std::size_t PeakLimiter::advance(float* out) {
    const std::uint64_t needs = needs_.count();
    const std::uint64_t out_to = ended_ ? needs : (needs > look_ ? needs - look_ : 0);
    float* const start = out;
    // Far enough from any reduction (every gain in the windows 1, and the
    // mean of the last gains exactly 1) the envelope stays at 1.
    const std::uint64_t calm = hold_ + look_ + (rise_ ? rise_window_ : 0);
    for (std::uint64_t i = out_; i < out_to; ++i) {
        if (env_.value() == 1.0 && i >= look_ && sum_ == static_cast<double>(look_) &&
            (last_cut_ == kNone || i > last_cut_ + calm)) {
            // So it stays to the end of what is known: the rest at once.
            const auto n = static_cast<std::size_t>(out_to - i);
            if (rise_) gains_.add_same(1.0f, n);
            const std::uint64_t from = std::max(i, out_to - std::min<std::uint64_t>(out_to, look_ + 1));
            gain_.fill(from, static_cast<std::size_t>(out_to - from), 1.0f);
            x_.copy_out(i, out, n);
            if (soft_)
                for (std::size_t k = 0; k < n; ++k) out[k] = knee(out[k]);
            out += n;
            break;
        }
        // No stretch that needed a reduction in the window: its smallest need is 1.
        float g = last_cut_ == kNone || i > last_cut_ + hold_
                      ? 1.0f
                      : needs_.over(i > hold_ ? i - hold_ : 0, std::min(i + look_, needs - 1));
        if (rise_) {
            // After a reduction the gain may rise only so far above the
            // lowest gain of the last 600 ms.
            gains_.add(g);
            g = std::min(g, cap_ * gains_.over(i > rise_window_ ? i - rise_window_ : 0, i));
        }
        gain_[i] = g;
        sum_ += g;
        if (i >= look_) sum_ -= gain_[i - look_];
        const double env = env_.next(sum_ / static_cast<double>(std::min<std::uint64_t>(i + 1, look_)));
        const float y = static_cast<float>(x_[i] * env);
        *out++ = soft_ ? knee(y) : y;
    }
    out_ = std::max(out_, out_to);
    return static_cast<std::size_t>(out - start);
}

}  // namespace tralmek::level
