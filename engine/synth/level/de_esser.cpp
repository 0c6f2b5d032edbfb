// The de-esser's steps over a stream: band envelopes and the low band's mean
// power as samples come in, the reference and gain once the mean's
// look-ahead is there, the envelope once the gain's look-ahead is.
#include "synth/level/de_esser.h"

#include <algorithm>
#include <cmath>

namespace tralmek::level {

namespace {

// Samples taken at a time before the later steps catch up.
constexpr std::size_t kStep = 4096;

// The low band of x from position `next` up to `end` through the filters a
// and b, which then hold their state there; returns its last value (`low`
// when there is nothing to filter). Inlined: the filters' state then stays
// in registers, a sample at a time.
[[gnu::always_inline]] inline float low_band(Biquad& a, Biquad& b, float low, const Ring<float>& x, std::uint64_t& next, std::uint64_t end) {
    for (; next < end; ++next) low = static_cast<float>(b.tick(a.tick(x[next])));
    return low;
}

float accepted_rate(float sample_rate) {
    // A rate that is not a positive number would turn every filter into NaN.
    return sample_rate > 0.0f && std::isfinite(sample_rate) ? sample_rate : 22050.0f;
}

}  // namespace

DeEsser::DeEsser(float sample_rate, float threshold_db)
    : win_(std::max<std::size_t>(1, count_of(0.02f * accepted_rate(sample_rate)))),
      half_(win_ / 2),
      reach_(count_of(0.25f * accepted_rate(sample_rate))),
      ahead_(count_of(0.002f * accepted_rate(sample_rate))),
      hold_(count_of(0.005f * accepted_rate(sample_rate))),
      recent_(win_),
      // Three seconds of input wait for the low band's filters at most.
      kept_(std::bit_ceil(std::max<std::size_t>(65536, 2 * (half_ + reach_ + ahead_ + kStep)))),
      x_(kept_),
      s_pow_(half_ + reach_ + kStep + 2),
      w_pow_(half_ + reach_ + kStep + 2),
      means_(2 * reach_ + 1, 2 * reach_ + kStep + 2),
      gains_(hold_ + ahead_ + 1, hold_ + ahead_ + kStep + 2) {
    const double fsd = accepted_rate(sample_rate);
    ks_ = 1.0 - std::exp(-1.0 / (0.002 * fsd));
    kw_ = 1.0 - std::exp(-1.0 / (0.005 * fsd));
    q_ = std::exp(-1.0 / (0.015 * fsd));
    threshold_ = std::pow(10.0, threshold_db / 10.0);
    hp_ = butterworth(3000.0, fsd, true);
    lp_ = butterworth(3000.0, fsd, false);
    low_a_ = butterworth(2000.0, fsd, false);
    low_b_ = low_a_;
}

void DeEsser::restart() {
    for (Biquad* f : {&hp_, &lp_, &low_a_, &low_b_}) f->clear();
    s_prev_ = w_prev_ = low_ = 0.0f;
    sum_ = 0.0;
    env_ = 1.0;
    lo_ = in_ = out_ = low_next_ = 0;
    slot_ = 0;
    last_cut_ = kNone;
    ended_ = false;
    means_.clear();
    gains_.clear();
}

std::size_t DeEsser::push(const float* in, std::size_t n, float* out) {
    std::size_t made = 0;
    for (std::size_t k = 0; k < n; k += kStep) {
        const std::size_t count = std::min(kStep, n - k);
        take(in + k, count);
        made += advance(out + made);
    }
    return made;
}

std::size_t DeEsser::finish(float* out) {
    if (ended_ || in_ == 0) return 0;
    ended_ = true;
    // The last half window: nothing enters any more; the powers still to
    // leave are among the last `win_` kept.
    for (std::uint64_t i = means_.count(); i < in_; ++i) {
        const std::uint64_t want_lo = i + half_ + 1 >= win_ ? i + half_ + 1 - win_ : 0;
        for (; lo_ < want_lo; ++lo_) sum_ -= recent_[lo_ % win_];
        means_.add(static_cast<float>(std::max(0.0, sum_) / static_cast<double>(in_ - lo_)));
    }
    means_.end();
    return advance(out);
}

// Envelopes of the high and low halves at 3 kHz, and the 20 ms mean of the
// low band's power centred on each sample; the mean trails by half a window.
void DeEsser::take(const float* in, std::size_t n) {
    // Input about to leave the ring goes through the low band's filters first.
    if (in_ + n > low_next_ + kept_) filter_low_to(in_ + n - kept_);
    // The running values stay in locals: stores into the rings could
    // otherwise alias them and hold each step back.
    Biquad hp = hp_, lp = lp_;
    float s_prev = s_prev_, w_prev = w_prev_;
    double sum = sum_;
    std::uint64_t lo = lo_, j = in_;
    std::size_t slot = slot_;
    float* const recent = recent_.data();
    float means[kStep];
    std::size_t made = 0;
    x_.copy_in(j, in, n);
    for (std::size_t k = 0; k < n; ++k, ++j) {
        const double h = hp.tick(in[k]);
        s_prev = static_cast<float>(s_prev + (h * h - s_prev) * ks_);
        s_pow_[j] = s_prev;
        const double l = lp.tick(in[k]);
        w_prev = static_cast<float>(w_prev + (l * l - w_prev) * kw_);
        w_pow_[j] = w_prev;
        const float p = static_cast<float>(l * l);
        sum += p;
        if (j >= win_) {
            sum -= recent[slot];
            ++lo;
        }
        recent[slot] = p;
        if (++slot == win_) slot = 0;
        if (j >= half_) means[made++] = static_cast<float>(std::max(0.0, sum) / static_cast<double>(j - lo + 1));
    }
    hp_ = hp;
    lp_ = lp;
    s_prev_ = s_prev;
    w_prev_ = w_prev;
    sum_ = sum;
    lo_ = lo;
    in_ = j;
    slot_ = slot;
    means_.add(means, made);
}

// The gains whose 250 ms either side of means are known (near the end, cut
// short by the last sample), a step at a time, each step followed by the
// samples whose gains' look-ahead is then there.
std::size_t DeEsser::advance(float* out) {
    const std::uint64_t means = means_.count();
    const std::uint64_t gains_to = ended_ ? means : (means > reach_ ? means - reach_ : 0);
    float* const start = out;
    while (gains_.count() < gains_to || (ended_ && out_ < in_)) {
        const std::uint64_t step_from = gains_.count();
        const std::uint64_t step_to = std::min<std::uint64_t>(gains_to, step_from + kStep);
        // The step's gains go in as they come: those other than 1 together,
        // a run of 1s (most of speech) as a run.
        float cuts[kStep];
        std::size_t kept = 0, ones = 0;
        for (std::uint64_t j = step_from; j < step_to; ++j) {
            const double S = s_pow_[j];
            // A sample whose high band is weak against its own low band or
            // against the reference keeps gain 1; the reference is sought
            // only past the first test, the logarithm only where the ratio
            // lies between its clamps (0 at or below 10^-1.2, 1 at or above
            // 10^-0.3; the margins keep the tests on the logarithm's side).
            constexpr double kNoRatio = 0.06309573;
            constexpr double kFullRatio = 0.501188;
            float g = 1.0f;
            const double sw = S / (w_pow_[j] + 1e-20);
            if (S > 0.0 && !(sw <= kNoRatio)) {
                // The reference: the loudest mean within +-250 ms.
                const double M = means_.over(j > reach_ ? j - reach_ : 0, std::min(j + reach_, means - 1));
                const double r = M * threshold_ / S;
                // r >= 1: the reduction would be none. (NaN takes the long way.)
                if (M > 0.0 && !(r >= 1.0)) {
                    const double ratio =
                        sw >= kFullRatio ? 1.0 : std::clamp((10.0 * std::log10(sw) + 12.0) / 9.0, 0.0, 1.0);
                    if (!(ratio <= 0.0)) {
                        const double v = std::clamp(std::sqrt(r), 0.063095726, 1.0);
                        g = static_cast<float>(1.0 - (1.0 - v) * ratio);
                    }
                }
            }
            if (g == 1.0f) {
                if (kept > 0) gains_.add(cuts, kept);
                kept = 0;
                ++ones;
            } else {
                if (ones > 0) gains_.add_same(1.0f, ones);
                ones = 0;
                cuts[kept++] = g;
                last_cut_ = j;
            }
        }
        gains_.add(cuts, kept);
        gains_.add_same(1.0f, ones);
        const std::uint64_t gains = gains_.count();
        const bool all = ended_ && gains == in_;
        if (all) gains_.end();
        out = emit(out, all ? gains : (gains > ahead_ ? gains - ahead_ : 0));
        if (all) break;
    }
    return static_cast<std::size_t>(out - start);
}

// Instant attack with 2 ms look-ahead and 5 ms hold, 15 ms release. The
// envelope is never rounded up to 1: below 1 a sample leaves as its low band
// plus the scaled rest, which rounds otherwise than the sample itself.
float* DeEsser::emit(float* out, std::uint64_t to) {
    const std::uint64_t gains = gains_.count();
    const double rise = 1.0 - q_;
    double env = env_;
    // The low band's filters run in locals here, as in take().
    Biquad a = low_a_, b = low_b_;
    float low = low_;
    std::uint64_t low_next = low_next_;
    std::uint64_t i = out_;
    for (; i < to; ++i) {
        // No gain but 1 in the window: its smallest is 1. An envelope at 1,
        // or one its release no longer moves, then stays as it is to the end
        // of what is known.
        const bool calm = last_cut_ == kNone || i > last_cut_ + hold_;
        if (calm && (env == 1.0 || env + (1.0 - env) * rise == env)) break;
        const float mn = calm ? 1.0f : gains_.over(i > hold_ ? i - hold_ : 0, std::min(i + ahead_, gains - 1));
        if (mn < env)
            env = mn;
        else
            env = env + (mn - env) * rise;
        const float x = x_[i];
        if (env < 1.0) {
            low = low_band(a, b, low, x_, low_next, i + 1);
            *out++ = static_cast<float>(low + (x - low) * env);
        } else {
            *out++ = x;
        }
    }
    // The rest at the envelope it stays at, as above.
    const auto rest = static_cast<std::size_t>(to > i ? to - i : 0);
    if (env == 1.0) {
        x_.copy_out(i, out, rest);
        out += rest;
    } else if (rest > 0) {
        low = low_band(a, b, low, x_, low_next, i);
        x_.runs(i, rest, [&](const float* x, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) {
                low = static_cast<float>(b.tick(a.tick(x[k])));
                *out++ = static_cast<float>(low + (x[k] - low) * env);
            }
        });
        low_next = to;
    }
    low_a_ = a;
    low_b_ = b;
    low_ = low;
    low_next_ = low_next;
    env_ = env;
    out_ = std::max(out_, to);
    return out;
}

void DeEsser::filter_low_to(std::uint64_t end) {
    if (low_next_ >= end) return;
    Biquad a = low_a_, b = low_b_;
    low_ = low_band(a, b, low_, x_, low_next_, end);
    low_a_ = a;
    low_b_ = b;
}

}  // namespace tralmek::level
