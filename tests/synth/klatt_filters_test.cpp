/*
 * Checks the single filter sections of the formant synthesiser, and its reverb, by driving them
 * with sines, constants and impulses. The resulting gains, coefficients and states are compared
 * with closed forms, or with a section set to the value that a limit should produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/klatt_filters.h"
#include "synth/reverb.h"

namespace {

using namespace tralmek::formant::klatt;

// Steady-state peak amplitude of a filter driven by a unit sine at f Hz.
template <typename Filter>
double sine_gain(Filter filter, double f) {
    // Takes the filter by value, so every call starts from the caller's state untouched; the first
    // 30000 samples let the response settle before the peak is read.
    double peak = 0.0;
    for (int n = 0; n < 40000; ++n) {
        const double y = filter.process(std::sin(2.0 * kPi * f * n * kT));
        if (n > 30000) peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

template <typename Filter>
double dc_gain(Filter filter) {
    // After 20000 samples of a constant 1, the last output stands for the settled DC gain.
    double y = 0.0;
    for (int n = 0; n < 20000; ++n) y = filter.process(1.0);
    return y;
}

TEST(KlattFilters, CentreCosineMatchesTheCosineOverTheWholeBand) {
    // Every hundredth of a hertz up to Nyquist, against a long double
    // reference; some points are float values, as the frames deliver them.
    const long double pi = 3.141592653589793238462643383279502884L;
    // Steps of 0.01 Hz up to 1102500 reach 11025 Hz, half the 22050 that the reference divides by.
    // Every third frequency is first rounded to float, and the worst error must stay under 3e-16.
    double worst = 0.0;
    for (long i = 0; i <= 1102500; ++i) {
        double f = static_cast<double>(i) * 0.01;
        if (i % 3 == 1) f = static_cast<float>(f);
        const long double ref = std::cos(2.0L * pi * static_cast<long double>(f) / 22050.0L);
        worst = std::max(worst, static_cast<double>(std::fabs(static_cast<long double>(centre_cos(f)) - ref)));
    }
    EXPECT_LT(worst, 3e-16);
    EXPECT_EQ(pole_cos(10.0), kCos50);
    EXPECT_EQ(pole_cos(20000.0), centre_cos(kMaxHz));
}

TEST(KlattFilters, BandpassNormIsOneMinusTwoRCosTwoThetaPlusRSquared) {
    for (double f : {50.0, 300.0, 1500.0, 4000.0, 9000.0}) {
        for (double bw : {20.0, 190.0, 1200.0}) {
            // The tolerance is relative, 1e-12 of the direct value, so small norms from narrow
            // bandwidths are held just as tightly.
            const double r = pole_radius(bw);
            const double theta = 2.0 * kPi * f * kT;
            const double direct = 1.0 - 2.0 * r * std::cos(2.0 * theta) + r * r;
            EXPECT_NEAR(bandpass_norm2(r, std::cos(theta)), direct, 1e-12 * direct) << f << " " << bw;
        }
    }
}

TEST(KlattFilters, ResonatorHasUnitGainAtDc) {
    for (double f : {200.0, 1000.0, 3000.0}) {
        Resonator r;
        r.set(f, 100.0);
        EXPECT_NEAR(dc_gain(r), 1.0, 1e-9) << f;
        // For a section of the form y = a·x + b·y1 + c·y2, a = 1 - b - c makes a constant input
        // settle at a / (1 - b - c) = 1.
        EXPECT_DOUBLE_EQ(r.a, 1.0 - r.b - r.c);
    }
}

TEST(KlattFilters, BandpassResonatorHasUnitGainAtItsPeak) {
    for (double f : {1500.0, 2500.0, 3500.0}) {
        Resonator r;
        r.set_bandpass(f, 200.0);
        EXPECT_NEAR(sine_gain(r, f), 1.0, 0.01) << f;
    }
}

TEST(KlattFilters, ResonatorLimitsFrequencyAndBandwidth) {
    struct Case { double f, bw, f_eq, bw_eq; };
    // Each pair must give identical coefficients: above the limit acts as 10143 Hz, a 5 Hz
    // bandwidth as 20 Hz, and 10 Hz as 49 Hz.
    const Case cases[] = {
        {20000.0, 100.0, 10143.0, 100.0},  // above the limit
        {1000.0, 5.0, 1000.0, 20.0},       // narrow bandwidth
        {10.0, 100.0, 49.0, 100.0},        // everything below 50 Hz sits at 50 Hz
    };
    for (const Case& c : cases) {
        Resonator a, b;
        a.set(c.f, c.bw);
        b.set(c.f_eq, c.bw_eq);
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.b, b.b);
        EXPECT_EQ(a.c, b.c);
        Resonator pa, pb;
        pa.set_bandpass(c.f, c.bw);
        // For the bandpass setter the low case is compared with 50 Hz, since f_eq 49 lies below
        // it.
        pb.set_bandpass(c.f_eq < 50.0 ? 50.0 : c.f_eq, c.bw_eq);
        EXPECT_EQ(pa.a, pb.a);
        EXPECT_EQ(pa.b, pb.b);
    }
    Resonator low;
    low.set(10.0, 100.0);
    // The 10 Hz pole is built from kCos50, the same value pole_cos(10.0) returns in the first
    // test.
    EXPECT_DOUBLE_EQ(low.b, 2.0 * std::exp(-kPi * 100.0 * kT) * kCos50);
}

TEST(KlattFilters, AntiResonatorCancelsResonatorAtTheSameSetting) {
    Resonator pole;
    AntiResonator zero;
    pole.set(270.0, 90.0);
    zero.set(270.0, 90.0);
    for (int n = 0; n < 2000; ++n) {
        // An impulse followed by -0.5 on every seventh sample from sample 3 on; the pole section
        // undoing the zero section must return the input within 1e-12.
        const double x = n == 0 ? 1.0 : (n % 7 == 3 ? -0.5 : 0.0);
        EXPECT_NEAR(pole.process(zero.process(x)), x, 1e-12) << n;
    }
}

TEST(KlattFilters, NoisePeakDifferencesAboveOneKilohertz) {
    NoisePeak low, high;
    low.set(999.0, 300.0);
    high.set(1000.0, 300.0);
    // diff switches from 0 to 1 between 999 and 1000 Hz.
    EXPECT_EQ(low.diff, 0.0);
    EXPECT_EQ(high.diff, 1.0);
    NoisePeak clamped, top;
    clamped.set(30000.0, 300.0);
    top.set(10143.0, 300.0);
    EXPECT_EQ(clamped.a, top.a);
    EXPECT_EQ(clamped.b, top.b);
    // The differenced peak keeps unit gain at its centre and blocks DC.
    for (double f : {2500.0, 4000.0, 6000.0}) {
        NoisePeak p;
        p.set(f, 500.0);
        EXPECT_NEAR(sine_gain(p, f), 1.0, 0.01) << f;
        EXPECT_NEAR(dc_gain(p), 0.0, 1e-9) << f;
    }
}

TEST(KlattFilters, LowPassIsButterworthAtCutoff) {
    LowPass lp;
    // The second argument, 0.70710678, is 1/√2, so the gain at the cutoff is √0.5, about 0.707.
    lp.set(4000.0, 0.70710678);
    EXPECT_NEAR(dc_gain(lp), 1.0, 1e-9);
    EXPECT_NEAR(sine_gain(lp, 4000.0), std::sqrt(0.5), 0.01);
    EXPECT_LT(sine_gain(lp, 9000.0), 0.2);
}

TEST(KlattFilters, LowShelfRaisesTheBassByItsGain) {
    for (double db : {3.0, 7.0, 12.0}) {
        Biquad shelf;
        // At 12 dB the expected DC gain is 10^(12/20), about 3.98, while 8 kHz passes at unit
        // gain.
        shelf.set_low_shelf(230.0, db);
        EXPECT_NEAR(dc_gain(shelf), std::pow(10.0, db / 20.0), 1e-6) << db;
        EXPECT_NEAR(sine_gain(shelf, 8000.0), 1.0, 0.01) << db;
    }
}

// reset must clear the y1 and y2 states and leave coefficient a as it was set.
TEST(KlattFilters, ResetZeroesStatesOnly) {
    Resonator r;
    r.set(500.0, 60.0);
    r.process(1.0);
    const double a = r.a;
    r.reset();
    EXPECT_EQ(r.y1, 0.0);
    EXPECT_EQ(r.y2, 0.0);
    EXPECT_EQ(r.a, a);
}

TEST(KlattReverb, ImpulseReachesTheOutputAfterTheShortestComb) {
    Reverb rev;
    std::vector<double> y;
    // A single unit impulse, then 699 zeros; the first 558 outputs must be exact zeros and output
    // 558 exactly 0.25.
    for (int n = 0; n < 700; ++n) y.push_back(rev.tick(n == 0 ? 1.0 : 0.0));
    for (int n = 0; n < 558; ++n) ASSERT_EQ(y[n], 0.0) << n;
    // comb 0 returns the impulse; 0.25 of it passes both allpasses unchanged in sign.
    EXPECT_DOUBLE_EQ(y[558], 0.25);
    // The next comb arrives 36 samples later, joined by the first allpass echo.
    EXPECT_NE(y[594], 0.0);

    // After clear no energy may remain, so 2000 silent inputs give exact zeros.
    rev.clear();
    for (int n = 0; n < 2000; ++n) ASSERT_EQ(rev.tick(0.0), 0.0);
}

}  // namespace
