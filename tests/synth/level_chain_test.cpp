#include "synth/level/level_chain.h"
#include "synth/level/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace tralmek {
namespace {

constexpr double kRate = 22050.0;

std::vector<float> sine(double hz, float amplitude, std::size_t n) {
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return x;
}

// Amplitude of the component at hz, by projection on a sine and a cosine.
double amplitude_at(const std::vector<float>& x, double hz, std::size_t from, std::size_t to) {
    double c = 0.0, s = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double w = 2.0 * std::numbers::pi * hz * double(i) / kRate;
        c += x[i] * std::cos(w);
        s += x[i] * std::sin(w);
    }
    return 2.0 * std::sqrt(c * c + s * s) / double(to - from);
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(to - from));
}

// out[i] = the extreme of v over [i - back, i + ahead] (clipped), by a table
// of the extremes of every power-of-two run, so that long references stay quick.
template <typename T, typename Pick>
std::vector<T> window_extreme(const std::vector<T>& v, long back, long ahead, Pick pick) {
    const long n = static_cast<long>(v.size());
    std::vector<std::vector<T>> runs{v};
    for (long len = 2; len <= n; len *= 2) {
        const std::vector<T>& half = runs.back();
        std::vector<T> next(static_cast<std::size_t>(n - len + 1));
        for (long i = 0; i + len <= n; ++i) next[i] = pick(half[i], half[i + len / 2]);
        runs.push_back(std::move(next));
    }
    std::vector<T> out(v.size());
    for (long i = 0; i < n; ++i) {
        const long lo = std::max(0L, i - back), hi = std::min(n - 1, i + ahead);
        std::size_t level = 0;
        while ((2L << level) <= hi - lo + 1) ++level;
        out[i] = pick(runs[level][lo], runs[level][hi - (1L << level) + 1]);
    }
    return out;
}

// Taps of the limiter's 4x interpolation, for the slow references.
constexpr float kTaps[3][8] = {
    {-0.0150542f, 0.055449f, -0.1523039f, 0.8933886f, 0.2826839f, -0.0916606f, 0.0314677f, -0.0039706f},
    {-0.0126302f, 0.0597641f, -0.1660114f, 0.6188774f, 0.6188774f, -0.1660114f, 0.0597641f, -0.0126302f},
    {-0.0039706f, 0.0314677f, -0.0916606f, 0.2826839f, 0.8933886f, -0.1523039f, 0.055449f, -0.0150542f}};

// The largest of |x[i]| and the three samples interpolated after it, the
// ends of x repeated.
float true_peak(const std::vector<float>& x, long i) {
    const long n = static_cast<long>(x.size());
    float peak = std::fabs(x[i]);
    for (const auto& h : kTaps) {
        float s = 0.0f;
        for (long k = 0; k < 8; ++k) s += h[k] * x[std::clamp(i - 3 + k, 0L, n - 1)];
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// The limiter without its knee, written the slow way: each sample's need
// from its true peak, the smallest need from 20 ms before to 5 ms after, at
// most the rise cap above the lowest gain of the last 600 ms, then the 5 ms
// mean, followed at once downwards and with a 50 ms release upwards. No
// running sum, and no stretch passed over as calm.
std::vector<float> naive_limiter(std::vector<float> x, float ceiling, float rise_db) {
    const auto smaller = [](float a, float b) { return std::min(a, b); };
    const long n = static_cast<long>(x.size());
    const long L = 110, H = 441, C = 13230;
    std::vector<float> need(n), g(n);
    for (long i = 0; i < n; ++i) {
        const float peak = true_peak(x, i);
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    g = window_extreme(need, H, L, smaller);
    if (rise_db > 0.0f) {
        const std::vector<float> c = window_extreme(g, C, 0, smaller);
        const float cap = std::pow(10.0f, rise_db / 20.0f);
        for (long i = 0; i < n; ++i) g[i] = std::min(g[i], cap * c[i]);
    }
    const double r = std::exp(-1.0 / (0.05 * 22050.0));
    double env = 1.0;
    for (long i = 0; i < n; ++i) {
        double sum = 0.0;
        const long from = std::max(0L, i - L + 1);
        for (long j = from; j <= i; ++j) sum += g[j];
        const double m = sum / double(i - from + 1);
        env = m < env ? m : env + (m - env) * (1.0 - r);
        x[i] = static_cast<float>(x[i] * env);
    }
    return x;
}

TEST(LevelChain, QuietBlockPassesWithGainOne) {
    const std::vector<float> in = sine(440.0, 0.3f, 4000);
    std::vector<float> x = in;
    level_chain(x, 22050, 1.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(x, in);
    x = in;
    level_chain(x, 22050, 2.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(x[i], 2.0f * in[i]) << i;
}

TEST(LevelChain, StagesThatAreSwitchedOffOrInvalid) {
    const std::vector<float> in = sine(440.0, 0.5f, 2000);
    const struct {
        float pre_gain, ceiling, knee, rise_db, shelf_db, deess_db;
    } unchanged[] = {
        {1.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f},   // nothing to do
        {1.0f, 0.9f, 1.0f, 0.0f, 0.0f, 0.0f},   // knee of 1: no knee
        {1.0f, 0.9f, 1.5f, 0.0f, 0.0f, 0.0f},   // knee above 1: no knee
        {1.0f, 0.9f, 0.0f, 0.0f, 3.0f, 5.0f},   // positive shelf and de-esser: off
        {1.0f, 0.0f, 0.5f, 2.0f, -3.0f, -9.0f}, // no ceiling: untouched
        {0.0f, 0.9f, 0.5f, 2.0f, -3.0f, -9.0f}, // no pre-gain: untouched
        {1.0f, 0.9f, 0.0f, 2.0f, 0.0f, 0.0f},   // rise cap without a reduction
    };
    for (const auto& c : unchanged) {
        std::vector<float> x = in;
        level_chain(x, 22050, c.pre_gain, c.ceiling, c.knee, c.rise_db, c.shelf_db, c.deess_db);
        EXPECT_EQ(x, in) << c.pre_gain << " " << c.ceiling << " " << c.knee;
    }
}

TEST(LevelChain, SoftKneeAboveTheKneeOnly) {
    std::vector<float> x = {0.2f, 0.7f, -0.7f, 0.5f};
    level_chain(x, 22050, 1.0f, 0.95f, 0.5f, 0.0f, 0.0f, 0.0f);
    const float knee = 0.5f + 0.5f * std::tanh(0.2f / 0.5f);
    EXPECT_FLOAT_EQ(x[0], 0.2f);
    EXPECT_FLOAT_EQ(x[1], knee);
    EXPECT_FLOAT_EQ(x[2], -knee);
    EXPECT_FLOAT_EQ(x[3], 0.5f);
}

TEST(LevelChain, RateZeroIsTheDefaultRate) {
    std::vector<float> a = sine(3000.0, 0.9f, 6000);
    for (std::size_t i = 0; i < a.size(); i += 700) a[i] = 1.0f;
    std::vector<float> b = a;
    level_chain(a, 0, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f);
    level_chain(b, 22050, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f);
    EXPECT_EQ(a, b);
}

TEST(LevelChain, ShortBlocks) {
    std::vector<float> empty;
    level_chain(empty, 22050, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f);
    EXPECT_TRUE(empty.empty());
    std::vector<float> one = {2.0f};
    level_chain(one, 22050, 1.0f, 0.5f, 0.0f, 2.0f, 0.0f, 0.0f);
    EXPECT_NEAR(one[0], 0.5f, 1e-6f);
    for (std::size_t n : {2u, 7u, 50u}) {
        std::vector<float> x(n, 0.9f);
        level_chain(x, 22050, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f);
        for (float v : x) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 0.944f + 1e-5f) << n;
    }
}

TEST(LevelChain, ImpulseLooksAheadHoldsAndReleases) {
    // A quiet constant level shows the gain; one full-scale sample at 0.5 s.
    const std::size_t n = 22050 * 2, at = 11025;
    const std::vector<float> in = [&] {
        std::vector<float> v(n, 0.01f);
        v[at] = 1.0f;
        return v;
    }();
    std::vector<float> x = in;
    level_chain(x, 22050, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
    const auto gain = [&](std::size_t i) { return x[i] / in[i]; };
    EXPECT_FLOAT_EQ(gain(at - 200), 1.0f);        // before the look-ahead
    EXPECT_LT(gain(at - 60), 1.0f);               // within the 5 ms look-ahead
    EXPECT_NEAR(x[at], 0.5f, 1e-6f);              // the peak meets the ceiling
    EXPECT_NEAR(gain(at + 400), 0.5f, 1e-6f);     // held for 20 ms
    const float after_release = gain(at + 441 + 110 + 1103);
    EXPECT_GT(after_release, 0.6f);               // one 50 ms release constant later
    EXPECT_LT(after_release, 0.9f);
    EXPECT_NEAR(gain(at + 11025), 1.0f, 1e-3f);   // back to 1 after 0.5 s

    // With a 2 dB rise cap the gain stays within 2 dB of its lowest for 600 ms.
    x = in;
    level_chain(x, 22050, 1.0f, 0.5f, 0.0f, 2.0f, 0.0f, 0.0f);
    const float cap = 0.5f * std::pow(10.0f, 2.0f / 20.0f);
    EXPECT_LE(gain(at + 11025), cap + 1e-5f);
    EXPECT_GT(gain(at + 441 + 13230 + 4000), cap + 0.1f);
}

// Long enough that the limiter's windows pass through their memory several times.
TEST(LevelChain, SlidingWindowsMatchTheSlowReference) {
    for (std::size_t n : {20000u, 90000u}) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
        std::vector<float> in(n);
        for (std::size_t i = 0; i < in.size(); ++i) {
            in[i] = noise(rng) + 0.4f * std::sin(0.01f * float(i));
            if (i % 1777 == 0) in[i] = 1.6f * (i % 2 ? 1.0f : -1.0f);
        }
        for (float rise : {0.0f, 2.0f}) {
            std::vector<float> fast = in;
            level_chain(fast, 22050, 1.0f, 0.7f, 0.0f, rise, 0.0f, 0.0f);
            const std::vector<float> slow = naive_limiter(in, 0.7f, rise);
            for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(fast[i], slow[i], 1e-5f) << n << " " << i;
        }
    }
}

// Speech-like input for the whole chain: a low vowel, bursts of hiss, and
// peaks over the ceiling now and then.
std::vector<float> busy_signal(std::size_t n) {
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    std::vector<float> x = sine(220.0, 0.25f, n);
    const std::vector<float> hiss = sine(6100.0, 0.2f, n);
    for (std::size_t i = 0; i < n; ++i) {
        if ((i / 3000) % 3 == 1) x[i] += hiss[i] + noise(rng);
        if (i % 4111 == 0) x[i] = 1.2f;
    }
    return x;
}

// However the samples are handed in (one at a time, in odd pieces, all at
// once) the chain gives the samples of one whole block, also when it is
// started again for another stream.
TEST(LevelChain, PiecesOfAnySizeGiveTheSamplesOfOneBlock) {
    const std::vector<float> in = busy_signal(60000);
    const LevelSettings settings[] = {
        {22050, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f},  // the boosted voices
        {22050, 1.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f},       // the formant voices
        {22050, 1.0f, 0.9f, 0.0f, 0.0f, 0.0f, -10.0f},     // de-esser and limiter
    };
    for (const LevelSettings& s : settings) {
        std::vector<float> whole = in;
        level_chain(whole, s.sample_rate, s.pre_gain, s.ceiling, s.knee, s.rise_db, s.shelf_db, s.deess_db);
        ASSERT_NE(whole, in);
        LevelChain chain(s);
        std::mt19937 rng(3);
        for (std::size_t largest : {1u, 37u, 5000u, 70000u}) {
            std::uniform_int_distribution<std::size_t> size(1, largest);
            std::vector<float> streamed, out;
            for (std::size_t at = 0; at < in.size();) {
                const std::size_t n = std::min(size(rng), in.size() - at);
                out.resize(n + chain.pending());
                out.resize(chain.push(in.data() + at, n, out.data()));
                streamed.insert(streamed.end(), out.begin(), out.end());
                at += n;
            }
            out.resize(chain.pending());
            out.resize(chain.finish(out.data()));
            streamed.insert(streamed.end(), out.begin(), out.end());
            ASSERT_EQ(streamed, whole) << s.deess_db << " " << largest;
            chain.restart();
        }
    }
}

// A lone peak at every place around the edges of the stretches the limiter
// passes over when they are quiet, over a quiet signal with a NaN in it, is
// limited as the slow reference limits it.
TEST(LevelChain, LonePeaksAnywhereAreFound) {
    for (std::size_t at = 20; at < 120; ++at) {
        std::vector<float> in(400);
        for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.2f * std::sin(0.05f * float(i));
        in[at] = at % 2 ? 0.95f : -0.95f;
        std::vector<float> fast = in;
        level_chain(fast, 22050, 1.0f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f);
        const std::vector<float> slow = naive_limiter(in, 0.7f, 0.0f);
        for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(fast[i], slow[i], 1e-5f) << at << " " << i;
        // A NaN far from the peak leaves the quiet stretches quiet.
        in[300] = std::nanf("");
        fast = in;
        level_chain(fast, 22050, 1.0f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f);
        for (std::size_t i = 0; i < 200; ++i) ASSERT_NEAR(fast[i], slow[i], 1e-5f) << at << " " << i;
    }
}

TEST(LevelChain, NeverAboveTheCeiling) {
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.8f);
    std::vector<float> x(30000);
    for (float& v : x) v = noise(rng);
    level_chain(x, 22050, 3.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (float v : x) ASSERT_LE(std::fabs(v), 0.8f + 1e-6f);
}

// Eight samples signed as the taps of the middle phase, all under the
// ceiling, whose interpolated sample after the fourth is 1.7145662 times
// their size: however little that passes the ceiling, the limiter finds it
// and brings it down to the ceiling (the samples beside it, scaled a little
// less on the way down, may leave a trace above), through the whole-block
// form and the stream alike.
TEST(LevelChain, PeaksBetweenSamplesAreFound) {
    const float ceiling = 0.7f;
    for (float ratio : {1.71456f, 1.7145f, 1.714f, 1.7f, 1.5f, 1.2f}) {
        for (std::size_t at : {40u, 61u, 300u}) {
            std::vector<float> in(600, 0.0f);
            for (std::size_t k = 0; k < 8; ++k) in[at + k] = std::copysign(ceiling / ratio, kTaps[1][k]);
            ASSERT_GT(true_peak(in, long(at) + 3), ceiling);
            std::vector<float> whole = in;
            level_chain(whole, 22050, 1.0f, ceiling, 0.0f, 0.0f, 0.0f, 0.0f);
            LevelChain chain({22050, 1.0f, ceiling, 0.0f, 0.0f, 0.0f, 0.0f});
            std::vector<float> streamed(in.size());
            const std::size_t made = chain.push(in.data(), in.size(), streamed.data());
            chain.finish(streamed.data() + made);
            const long peak = long(at) + 3;
            for (const std::vector<float>* out : {&whole, &streamed}) {
                EXPECT_LT(true_peak(*out, peak), true_peak(in, peak)) << ratio << " " << at;
                EXPECT_NEAR(true_peak(*out, peak), ceiling, 1e-3f * ceiling) << ratio << " " << at;
            }
        }
    }
}

// Only a stretch whose true peaks pass the ceiling is a reduction: after one
// that comes near the ceiling and stays under it the limiter passes the
// samples over at once, as it passes calm ones, and after a real reduction
// once its windows are calm again. A sample passed over leaves as the very
// bits it came in as, while one multiplied by the envelope, even by exactly
// 1, does not when it is a signalling NaN (arithmetic makes it quiet): such
// NaNs placed after the stretch tell which way the limiter went.
TEST(LevelChain, StretchesAfterOnesThatNeedNoReductionArePassedOver) {
    const float ceiling = 0.9f;
    const float marker = std::numeric_limits<float>::signaling_NaN();
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    volatile double one = 1.0;  // multiplied here, not when compiled
    ASSERT_NE(bits(marker), bits(static_cast<float>(marker * one)));
    const struct {
        float rise_db;
        float loudest;  // of the stretch at 5000
        std::vector<std::size_t> markers;
    } cases[] = {
        // Under the ceiling, but within the reach of a peak between samples.
        {0.0f, 0.85f, {5150, 5300, 5500}},
        {2.0f, 0.85f, {5150, 5600, 9000, 18000}},
        // Over it: passed over again once the 600 ms and the release are past.
        {0.0f, 1.5f, {60000, 75000}},
        {2.0f, 1.5f, {60000, 75000}},
    };
    for (const auto& c : cases) {
        std::vector<float> in = sine(150.0, 0.2f, 80000);
        for (std::size_t i = 5000; i < 5100; ++i) in[i] = c.loudest * std::sin(0.03f * float(i - 5000));
        for (std::size_t at : c.markers) in[at] = marker;
        ASSERT_EQ(c.loudest > ceiling, true_peak(in, 5052) > ceiling);
        LevelChain chain({22050, 1.0f, ceiling, 0.0f, c.rise_db, 0.0f, 0.0f});
        std::vector<float> out(in.size());
        const std::size_t made = chain.push(in.data(), in.size(), out.data());
        ASSERT_EQ(made + chain.finish(out.data() + made), in.size());
        for (std::size_t at : c.markers)
            EXPECT_EQ(bits(out[at]), bits(marker)) << c.rise_db << " " << c.loudest << " at " << at;
        if (c.loudest > ceiling) continue;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (std::isnan(in[i])) continue;
            ASSERT_EQ(out[i], in[i]) << i;
        }
    }
}

// After a reduction the limiter's envelope comes back to exactly 1, the
// value at which the limiter passes calm stretches by at once; its release
// alone would stop a rounding step short of 1 and never get there.
TEST(LevelEnvelope, ComesBackToExactlyOneAfterAReduction) {
    const double rise = 1.0 - std::exp(-1.0 / (0.05 * kRate));
    for (double low : {0.01, 0.5, 0.99999}) {
        level::Envelope env(rise);
        EXPECT_EQ(env.next(low), low);
        EXPECT_EQ(env.next(0.9 * low), 0.9 * low);  // a lower gain is taken at once
        std::size_t samples = 0;
        while (env.value() < 1.0 && samples < 10 * 22050) {
            env.next(1.0);
            ++samples;
        }
        EXPECT_EQ(env.value(), 1.0) << low;
        EXPECT_GT(samples, 1102u) << low;  // not before one release time
        EXPECT_LT(samples, 22050u) << low;
        env.next(0.5);
        env.reset();
        EXPECT_EQ(env.value(), 1.0);
    }
}

// Where the envelope is taken as 1 it changes no sample: the product rounds
// back to every float, the largest, the smallest and those at the edges of
// each power of two among them.
TEST(LevelEnvelope, TakenAsOneWhereNoSampleChanges) {
    std::vector<float> xs = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 0.0f};
    for (int e = -149; e < 128; ++e) {
        const float p = std::ldexp(1.0f, e);
        xs.push_back(p);
        xs.push_back(std::nextafter(p, 0.0f));
        xs.push_back(std::nextafter(p, std::numeric_limits<float>::infinity()));
    }
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    for (int k = 0; k < 100000; ++k) xs.push_back(any(rng));
    for (const float x : xs) {
        ASSERT_EQ(static_cast<float>(x * level::Envelope::kAtOne), x) << x;
        ASSERT_EQ(static_cast<float>(-x * level::Envelope::kAtOne), -x) << x;
    }
}

TEST(DeEss, LowBandAndQuietHighBandAreUntouched) {
    const std::vector<float> low = sine(500.0, 0.5f, 22050);
    std::vector<float> x = low;
    de_ess(x, 22050.0f, -22.0f);
    EXPECT_EQ(x, low);

    // A high band 30 dB below the low band is left alone too.
    std::vector<float> mix = sine(500.0, 0.5f, 22050);
    const std::vector<float> hiss = sine(6000.0, 0.5f * 0.0316f, 22050);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += hiss[i];
    std::vector<float> y = mix;
    de_ess(y, 22050.0f, -22.0f);
    EXPECT_EQ(y, mix);

    std::vector<float> empty;
    de_ess(empty, 22050.0f, -22.0f);
    EXPECT_TRUE(empty.empty());
}

TEST(DeEss, InvalidRateIsTheDefaultRate) {
    const std::vector<float> in = sine(6000.0, 0.5f, 8000);
    std::vector<float> expected = in;
    de_ess(expected, 22050.0f, -22.0f);
    for (float rate : {0.0f, -1.0f, std::nanf("")}) {
        std::vector<float> x = in;
        de_ess(x, rate, -22.0f);
        EXPECT_EQ(x, expected) << rate;
    }
}

TEST(DeEss, LoudHighBandIsCutByAtMost24dB) {
    const std::vector<float> in = sine(6000.0, 0.5f, 22050);
    std::vector<float> x = in;
    de_ess(x, 22050.0f, -22.0f);
    const double ratio = rms(x, 5000, 20000) / rms(in, 5000, 20000);
    EXPECT_GT(ratio, 0.05);  // the -24 dB floor (0.063) plus what lies below 2 kHz
    EXPECT_LT(ratio, 0.08);
}

TEST(DeEss, HighBandBesideLoudLowBandIsCutLess) {
    // The limit on the high band follows the loudest low band nearby.
    const std::vector<float> hiss = sine(6000.0, 0.5f, 22050);
    std::vector<float> mix = sine(500.0, 0.5f, 22050);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += hiss[i];
    std::vector<float> alone = hiss;
    de_ess(mix, 22050.0f, -10.0f);
    de_ess(alone, 22050.0f, -10.0f);
    const double with_speech = amplitude_at(mix, 6000.0, 5000, 20000);
    const double by_itself = amplitude_at(alone, 6000.0, 5000, 20000);
    EXPECT_GT(with_speech, 2.0 * by_itself);
    EXPECT_LT(with_speech, 0.5);
    EXPECT_GE(by_itself, 0.5 * 0.063 * 0.9);
}

// The de-esser written the slow way: every mean, reference and floor window
// summed or scanned in full, no shortcut around the logarithm.
std::vector<float> naive_de_ess(std::vector<float> x, double t_db) {
    struct Biquad {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        Biquad(double hz, bool high) {
            const double w = 2.0 * std::numbers::pi * hz / kRate, cw = std::cos(w);
            const double alpha = std::sin(w) / std::numbers::sqrt2, a0 = 1.0 + alpha;
            const double side = high ? (1.0 + cw) / 2.0 : (1.0 - cw) / 2.0;
            b0 = side / a0;
            b1 = (high ? -2.0 : 2.0) * side / a0;
            b2 = side / a0;
            a1 = -2.0 * cw / a0;
            a2 = (1.0 - alpha) / a0;
        }
        double tick(double in) {
            const double y = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = in, y2 = y1, y1 = y;
            return y;
        }
    };
    const long n = static_cast<long>(x.size());
    const long win = 441, half = 220, reach = 5512, back = 110, ahead = 44;
    Biquad low_a(2000, false), low_b(2000, false), hp(3000, true), lp(3000, false);
    std::vector<double> low(n), s(n), w(n), p(n), mean(n), gain(n);
    const double ks = 1.0 - std::exp(-1.0 / (0.002 * kRate)), kw = 1.0 - std::exp(-1.0 / (0.005 * kRate));
    double sp = 0.0, wp = 0.0;
    for (long i = 0; i < n; ++i) {
        low[i] = low_b.tick(low_a.tick(x[i]));
        const double h = hp.tick(x[i]), l = lp.tick(x[i]);
        s[i] = sp = sp + (h * h - sp) * ks;
        w[i] = wp = wp + (l * l - wp) * kw;
        p[i] = l * l;
    }
    for (long i = 0; i < n; ++i) {
        const long lo = std::max(0L, i + half + 1 - win), hi = std::min(n - 1, i + half);
        double sum = 0.0;
        for (long j = lo; j <= hi; ++j) sum += p[j];
        mean[i] = sum / double(hi - lo + 1);
    }
    const double t = std::pow(10.0, t_db / 10.0);
    const std::vector<double> loudest =
        window_extreme(mean, reach, reach, [](double a, double b) { return std::max(a, b); });
    for (long i = 0; i < n; ++i) {
        const double m = loudest[i];
        gain[i] = 1.0;
        if (!(s[i] > 0.0) || !(m > 0.0)) continue;
        const double ratio = std::clamp((10.0 * std::log10(s[i] / (w[i] + 1e-20)) + 12.0) / 9.0, 0.0, 1.0);
        const double v = std::clamp(std::sqrt(m * t / s[i]), 0.063095726, 1.0);
        gain[i] = 1.0 - (1.0 - v) * ratio;
    }
    const double q = std::exp(-1.0 / (0.015 * kRate));
    double env = 1.0;
    const std::vector<double> floor =
        window_extreme(gain, back, ahead, [](double a, double b) { return std::min(a, b); });
    for (long i = 0; i < n; ++i) {
        const double mn = floor[i];
        env = mn < env ? mn : env + (mn - env) * (1.0 - q);
        x[i] = static_cast<float>(low[i] + (x[i] - low[i]) * env);
    }
    return x;
}

// The de-esser fed `piece` samples at a time.
std::vector<float> de_ess_in_pieces(const std::vector<float>& in, std::size_t piece) {
    level::DeEsser de_esser(float(kRate), -10.0f);
    std::vector<float> out, part;
    for (std::size_t at = 0; at < in.size(); at += piece) {
        const std::size_t n = std::min(piece, in.size() - at);
        part.resize(n + de_esser.pending());
        part.resize(de_esser.push(in.data() + at, n, part.data()));
        out.insert(out.end(), part.begin(), part.end());
    }
    part.resize(de_esser.pending());
    part.resize(de_esser.finish(part.data()));
    out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(DeEss, WindowsMatchTheSlowReference) {
    // Low vowels with bursts of hiss of varied strength; lengths around the
    // reference window (11025) and the floor window (155) and well past them.
    std::mt19937 rng(11);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    for (std::size_t n : {300u, 5000u, 11025u, 11026u, 25000u, 90000u}) {
        std::vector<float> in = sine(300.0, 0.3f, n);
        const float levels[] = {0.3f, 0.02f, 0.6f, 0.1f};
        for (std::size_t at = 100, k = 0; at < n; at += 2900, ++k) {
            const std::vector<float> hiss = sine(5500.0 + double(at % 1500), levels[k % 4], n);
            for (std::size_t i = at; i < std::min(n, at + 1300); ++i) in[i] += hiss[i] + 0.05f * noise(rng);
        }
        std::vector<float> fast = in;
        de_ess(fast, float(kRate), -10.0f);
        const std::vector<float> slow = naive_de_ess(in, -10.0);
        ASSERT_NE(fast, in) << n;  // the hiss is cut somewhere
        for (std::size_t i = 0; i < n; ++i) ASSERT_NEAR(fast[i], slow[i], 2e-5f) << n << " at " << i;
    }
    // Hiss only after four seconds of vowel, or hiss again after three
    // seconds in which the envelope has settled: the low band's filters have
    // had to follow the vowel all along.
    const struct {
        std::size_t first_end, second;
    } bursts[] = {{0, 95000}, {3000, 70000}};
    for (const auto& b : bursts) {
        std::vector<float> in = sine(300.0, 0.3f, 100000);
        const std::vector<float> hiss = sine(6000.0, 0.5f, in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            if (i < b.first_end || i >= b.second) in[i] += hiss[i];
        std::vector<float> fast = in;
        de_ess(fast, float(kRate), -10.0f);
        const std::vector<float> slow = naive_de_ess(in, -10.0);
        ASSERT_NE(fast, in);
        for (std::size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(fast[i], slow[i], 2e-5f) << b.second << " " << i;
        // Fed in small pieces, the settled envelope's stretches end at every
        // place, right before the hiss too.
        for (std::size_t piece : {1u, 7u}) {
            const std::vector<float> streamed = de_ess_in_pieces(in, piece);
            ASSERT_EQ(streamed.size(), in.size());
            for (std::size_t i = 0; i < in.size(); ++i)
                ASSERT_NEAR(streamed[i], slow[i], 2e-5f) << b.second << " " << piece << " " << i;
        }
    }
}

}  // namespace
}  // namespace tralmek
