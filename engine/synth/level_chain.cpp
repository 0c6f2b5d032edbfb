#include "synth/level_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tralmek {

namespace {

// Direct form I biquad in double precision.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
        b0 = nb0 / a0;
        b1 = nb1 / a0;
        b2 = nb2 / a0;
        a1 = na1 / a0;
        a2 = na2 / a0;
    }
    double tick(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// RBJ low-pass and high-pass with Q = 1/sqrt(2).
Biquad butterworth(double hz, double fs, bool high) {
    const double w = kTwoPi * hz / fs;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    Biquad f;
    if (high)
        f.set((1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    else
        f.set((1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    return f;
}

// RBJ high shelf with slope 1.
Biquad high_shelf(double hz, double fs, double gain_db) {
    const double A = std::pow(10.0, gain_db / 40.0);
    const double w = kTwoPi * hz / fs;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double k = 2.0 * std::sqrt(A) * alpha;
    Biquad f;
    f.set(A * ((A + 1.0) + (A - 1.0) * cw + k), -2.0 * A * ((A - 1.0) + (A + 1.0) * cw),
          A * ((A + 1.0) + (A - 1.0) * cw - k), (A + 1.0) - (A - 1.0) * cw + k,
          2.0 * ((A - 1.0) - (A + 1.0) * cw), (A + 1.0) - (A - 1.0) * cw - k);
    return f;
}

// A work array that grows without copying or clearing what it held: every
// user writes a value before reading it.
struct Buffer {
    std::unique_ptr<float[]> data;
    std::size_t size = 0;
};

// At least n values, kept at the largest size asked for (with some room, so
// that a run of slightly longer blocks does not grow it each time).
float* at_least(Buffer& b, std::size_t n) {
    if (b.size < n) {
        b.data.reset();
        const std::size_t size = n + n / 4;
        b.data = std::make_unique_for_overwrite<float[]>(size);
        b.size = size;
    }
    return b.data.get();
}

// Work arrays reused from call to call on the same thread, so that a long run
// of clauses does not map and fault in fresh pages for every block.
struct Scratch {
    std::vector<float> need;
    Buffer gain;
    std::vector<std::uint32_t> queue;
    // The de-esser's envelopes (the high one becomes the gain), mean low-band
    // power (becomes the reference), running extremes and recent powers.
    Buffer s_pow, w_pow, mean, from_end, recent;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The extreme of v over [i - back, i + ahead] (clipped) for every i, by
// blocks of one window's length: within each block the running extreme from
// its start (written over v) and from its end (`from_end`). A window spans at
// most two blocks, so two values give its extreme, and no branch depends on
// the values. v[k] may be overwritten once at(k) has been read: later windows
// reach only further on. `Pick(a, b)` is the extreme of a and b.
template <typename Pick>
class BlockWindows {
public:
    BlockWindows(float* v, float* from_end, std::size_t n, std::size_t back, std::size_t ahead)
        : v_(v), from_end_(from_end), n_(n), back_(back), ahead_(ahead) {
        width_ = back >= n || ahead >= n ? n : std::min(n, back + ahead + 1);
        for (std::size_t start = 0; start < n; start += width_) {
            const std::size_t end = std::min(n, start + width_);
            from_end[end - 1] = v[end - 1];
            for (std::size_t k = end - 1; k-- > start;) from_end[k] = Pick{}(from_end[k + 1], v[k]);
            for (std::size_t k = start + 1; k < end; ++k) v[k] = Pick{}(v[k - 1], v[k]);
        }
    }
    float at(std::size_t i) const {
        const std::size_t hi = ahead_ >= n_ - 1 - i ? n_ - 1 : i + ahead_;
        if (i <= back_) return v_[hi];
        const std::size_t lo = i - back_;
        // Both ends in one block happens only in the last, cut short by n.
        if (hi == n_ - 1 && lo / width_ == hi / width_) return from_end_[lo];
        return Pick{}(from_end_[lo], v_[hi]);
    }

private:
    const float* v_;
    const float* from_end_;
    std::size_t n_, back_, ahead_, width_ = 1;
};

struct Largest {
    float operator()(float a, float b) const { return std::max(a, b); }
};
struct Smallest {
    float operator()(float a, float b) const { return std::min(a, b); }
};

// out[i] = the extreme of v over [i - back, i + ahead] (clipped), found with a
// monotonic queue of indices; `better(a, b)` is true when a wins over b.
// Every index enters the queue once, so a plain array with two cursors serves.
template <typename Index, typename Better>
void sliding_extreme(const float* v, std::size_t n, std::size_t back, std::size_t ahead,
                     float* out, std::vector<Index>& queue, Better better) {
    if (queue.size() < n) queue.resize(n);
    std::size_t head = 0, tail = 0, next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t last = ahead >= n - 1 - i ? n - 1 : i + ahead;
        for (; next <= last; ++next) {
            while (tail > head && !better(v[queue[tail - 1]], v[next])) --tail;
            queue[tail++] = static_cast<Index>(next);
        }
        while (i > back && queue[head] < i - back) ++head;
        out[i] = v[queue[head]];
    }
}

// out (n values) may not be v.
template <typename Better>
void sliding_extreme(const float* v, std::size_t n, std::size_t back, std::size_t ahead, float* out,
                     Better better) {
    if (n <= std::numeric_limits<std::uint32_t>::max()) {
        sliding_extreme(v, n, back, ahead, out, scratch().queue, better);
    } else {
        std::vector<std::size_t> wide;
        sliding_extreme(v, n, back, ahead, out, wide, better);
    }
}

void sliding_min(const float* v, std::size_t n, std::size_t back, std::size_t ahead, float* out) {
    sliding_extreme(v, n, back, ahead, out, [](float a, float b) { return a < b; });
}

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

// need[i] = ceiling / (true peak at i), or 1 where the peak stays at or under
// the ceiling. Returns whether any sample needs a reduction; when none does,
// need is left as it was (it would be all ones), since nothing reads it then.
// Stretches of 32 samples whose inputs are too small to reach the ceiling are
// passed over.
bool peak_needs(const std::vector<float>& x, float ceiling, std::vector<float>& need) {
    const std::size_t n = x.size();
    constexpr std::size_t kChunk = 32;
    bool any = false;
    float w[8];
    for (std::size_t c = 0; c < n; c += kChunk) {
        const std::size_t end = std::min(n, c + kChunk);
        const std::size_t lo = c >= 3 ? c - 3 : 0;
        const std::size_t hi = std::min(n, end + 4);
        if (largest_magnitude(x.data() + lo, hi - lo) * kPeakBound <= ceiling) continue;
        for (std::size_t i = c; i < end; ++i) {
            const float* win;
            if (i >= 3 && i + 4 < n) {
                win = x.data() + (i - 3);
            } else {
                for (std::size_t k = 0; k < 8; ++k) {
                    const std::ptrdiff_t j = std::clamp<std::ptrdiff_t>(
                        static_cast<std::ptrdiff_t>(i + k) - 3, 0, static_cast<std::ptrdiff_t>(n) - 1);
                    w[k] = x[static_cast<std::size_t>(j)];
                }
                win = w;
            }
            const float peak = true_peak(win);
            if (peak > ceiling) {
                if (!any) need.assign(n, 1.0f);
                need[i] = ceiling / peak;
                any = true;
            }
        }
    }
    return any;
}

// Truncation toward zero of a float product, as a sample count.
std::size_t count_of(float v) { return v > 0.0f ? static_cast<std::size_t>(v) : 0; }

}  // namespace

void de_ess(std::vector<float>& x, float sample_rate, float threshold_db) {
    const std::size_t n = x.size();
    if (n == 0) return;
    // A rate that is not a positive number would turn every filter into NaN.
    const float fs = sample_rate > 0.0f && std::isfinite(sample_rate) ? sample_rate : 22050.0f;
    const double fsd = fs;

    // Envelopes of the high and low halves at 3 kHz, and the 20 ms mean of the
    // low band's power, centred on each sample (clipped at the ends). The mean
    // trails the filters by half a window; the last `win` powers are kept.
    Scratch& work = scratch();
    float* const s_pow = at_least(work.s_pow, n);
    float* const w_pow = at_least(work.w_pow, n);
    float* const mean = at_least(work.mean, n);
    const std::size_t win = std::max<std::size_t>(1, count_of(0.02f * fs));
    const std::size_t half = win / 2;
    float* const recent = at_least(work.recent, win);
    Biquad hp = butterworth(3000.0, fsd, true);
    Biquad lp = butterworth(3000.0, fsd, false);
    const double ks = 1.0 - std::exp(-1.0 / (0.002 * fsd));
    const double kw = 1.0 - std::exp(-1.0 / (0.005 * fsd));
    float s_prev = 0.0f, w_prev = 0.0f;
    double sum = 0.0;
    std::size_t lo = 0;  // the window is [lo, j]
    std::size_t slot = 0;  // where the power of sample j - win is kept
    for (std::size_t j = 0; j < n; ++j) {
        const double in = x[j];
        const double h = hp.tick(in);
        const double l = lp.tick(in);
        s_prev = static_cast<float>(s_prev + (h * h - s_prev) * ks);
        w_prev = static_cast<float>(w_prev + (l * l - w_prev) * kw);
        s_pow[j] = s_prev;
        w_pow[j] = w_prev;
        const float p = static_cast<float>(l * l);
        sum += p;
        if (j >= win) {
            sum -= recent[slot];
            ++lo;
        }
        recent[slot] = p;
        if (++slot == win) slot = 0;
        if (j >= half)
            mean[j - half] = static_cast<float>(std::max(0.0, sum) / static_cast<double>(j - lo + 1));
    }
    // The last half window: nothing enters any more; the powers still to
    // leave are among the last `win` kept.
    for (std::size_t i = n > half ? n - half : 0; i < n; ++i) {
        const std::size_t want_lo = i + half + 1 >= win ? i + half + 1 - win : 0;
        for (; lo < want_lo; ++lo) sum -= recent[lo % win];
        mean[i] = static_cast<float>(std::max(0.0, sum) / static_cast<double>(n - lo));
    }

    // Reference: the loudest mean within +-250 ms; it replaces the mean.
    const std::size_t reach = count_of(0.25f * fs);
    const BlockWindows<Largest> loudest(mean, at_least(work.from_end, n), n, reach, reach);
    float* const reference = mean;
    for (std::size_t j = 0; j < n; ++j) reference[j] = loudest.at(j);

    // Gain per sample; it replaces the high band's envelope. A sample whose
    // high band is weak against the reference or against its own low band
    // keeps gain 1; the logarithm is taken only where the ratio lies between
    // its clamps.
    const double t = std::pow(10.0, threshold_db / 10.0);
    // The ratio is 0 at or below 10^-1.2 and 1 at or above 10^-0.3; the
    // margins keep these tests on the side the logarithm would take.
    constexpr double kNoRatio = 0.06309573;
    constexpr double kFullRatio = 0.501188;
    float* const gain = s_pow;
    std::size_t first_cut = n;
    for (std::size_t j = 0; j < n; ++j) {
        const double S = s_pow[j];
        const double M = reference[j];
        float g = 1.0f;
        if (S > 0.0 && M > 0.0) {
            const double r = M * t / S;
            const double sw = S / (w_pow[j] + 1e-20);
            // r >= 1: the reduction would be none. (NaN takes the long way.)
            if (!(r >= 1.0) && !(sw <= kNoRatio)) {
                const double ratio =
                    sw >= kFullRatio ? 1.0 : std::clamp((10.0 * std::log10(sw) + 12.0) / 9.0, 0.0, 1.0);
                if (!(ratio <= 0.0)) {
                    const double v = std::clamp(std::sqrt(r), 0.063095726, 1.0);
                    g = static_cast<float>(1.0 - (1.0 - v) * ratio);
                }
            }
        }
        gain[j] = g;
        if (!(g == 1.0f) && first_cut == n) first_cut = j;
    }
    // Until the look-ahead meets the first gain below 1 the envelope stays
    // exactly 1 and leaves the samples as they are.
    if (first_cut == n) return;
    const std::size_t ahead = count_of(0.002f * fs);

    // Instant attack with 2 ms look-ahead and 5 ms hold, 15 ms release. The
    // band below 2 kHz is never touched: it is split off only where the
    // envelope acts, its filters catching up over the samples passed by.
    const BlockWindows<Smallest> lowest(gain, at_least(work.from_end, n), n, count_of(0.005f * fs), ahead);
    Biquad low_a = butterworth(2000.0, fsd, false);
    Biquad low_b = butterworth(2000.0, fsd, false);
    std::size_t low_next = 0;
    float low = 0.0f;
    const double q = std::exp(-1.0 / (0.015 * fsd));
    double env = 1.0;
    for (std::size_t i = first_cut > ahead ? first_cut - ahead : 0; i < n; ++i) {
        const double mn = lowest.at(i);
        if (mn < env)
            env = mn;
        else
            env = env + (mn - env) * (1.0 - q);
        if (env < 1.0) {
            for (; low_next <= i; ++low_next) low = static_cast<float>(low_b.tick(low_a.tick(x[low_next])));
            x[i] = static_cast<float>(low + (x[i] - low) * env);
        }
    }
}

void level_chain(std::vector<float>& x, std::uint32_t sample_rate, float pre_gain, float ceiling,
                 float knee, float rise_db, float shelf_db, float deess_db) {
    if (!(ceiling > 0.0f) || !(pre_gain > 0.0f) || x.empty()) return;
    const std::size_t n = x.size();
    const float fs = sample_rate == 0 ? 22050.0f : static_cast<float>(sample_rate);
    const std::size_t look = std::max<std::size_t>(1, count_of(0.005f * fs));
    const std::size_t hold = count_of(0.02f * fs);
    const std::size_t rise_window = count_of(0.6f * fs);
    const double release = std::exp(-1.0 / (0.05 * static_cast<double>(fs)));

    if (shelf_db < 0.0f) {
        Biquad shelf = high_shelf(4000.0, fs, shelf_db);
        for (float& s : x) s = static_cast<float>(shelf.tick(s));
    }
    if (deess_db < 0.0f) de_ess(x, fs, deess_db);
    if (pre_gain != 1.0f)
        for (float& s : x) s *= pre_gain;

    Scratch& work = scratch();
    std::vector<float>& need = work.need;
    const bool limiting = peak_needs(x, ceiling, need);
    const bool soft = knee > 0.0f && knee < 1.0f;
    if (!limiting) {
        // The gain is exactly 1 throughout; only the knee can act.
        if (soft) {
            for (float& y : x) {
                if (std::fabs(y) > knee)
                    y = std::copysign(knee + (1.0f - knee) * std::tanh((std::fabs(y) - knee) / (1.0f - knee)), y);
            }
        }
        return;
    }
    float* const g = at_least(work.gain, n);
    sliding_min(need.data(), n, hold, look, g);

    if (rise_db > 0.0f) {
        // After a reduction the gain may rise only rise_db above the lowest
        // gain of the last 600 ms.
        const float cap = static_cast<float>(std::pow(10.0, rise_db / 20.0));
        sliding_min(g, n, rise_window, 0, need.data());
        for (std::size_t i = 0; i < n; ++i) g[i] = std::min(g[i], cap * need[i]);
    }

    double sum = 0.0;
    double env = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += g[i];
        if (i >= look) sum -= g[i - look];
        const double m = sum / static_cast<double>(std::min(i + 1, look));
        if (m < env)
            env = m;
        else
            env = env + (m - env) * (1.0 - release);
        float y = static_cast<float>(x[i] * env);
        if (soft && std::fabs(y) > knee) {
            const float mag = knee + (1.0f - knee) * std::tanh((std::fabs(y) - knee) / (1.0f - knee));
            y = std::copysign(mag, y);
        }
        x[i] = y;
    }
}

}  // namespace tralmek
