// Pitch-synchronous rendering: output length, silence, grain spacing by the
// contour, grain weights, reversed repeats and cross-fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "concat_test_util.h"
#include "synth/grain_render.h"

namespace {

using tralmek::concat::PitchContour;
using tralmek::concat::render;
using tralmek::concat::Segment;
using tralmek::concat::Unit;
using tralmek::test::spike_unit;

constexpr std::uint32_t kRate = 22050;

Segment unit_segment(const Unit& u, float start, float duration) {
    Segment s;
    s.unit = &u;
    s.start = start;
    s.duration = duration;
    s.src_start = u.trim_start;
    s.src_end = u.trim_end;
    return s;
}

Segment silent_segment(float start, float duration) {
    Segment s;
    s.start = start;
    s.duration = duration;
    return s;
}

// Positions of the output samples above half the largest one.
std::vector<std::size_t> spikes(const std::vector<float>& out) {
    float top = 0.0f;
    for (float x : out) top = std::max(top, std::fabs(x));
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out[i]) > 0.5f * top) at.push_back(i);
    return at;
}

TEST(PitchContour, SamplesPerMillisecond) {
    EXPECT_EQ(PitchContour{}.at(1000.0f, kRate), 120.0f);
    const PitchContour c{{100.0f, 200.0f, 300.0f}};
    const struct {
        float ms, hz;
    } cases[] = {{-5.0f, 100.0f}, {0.0f, 100.0f}, {0.5f, 150.0f}, {1.25f, 225.0f},
                 {1.9f, 290.0f},  {2.0f, 300.0f}, {50.0f, 300.0f}};
    for (const auto& k : cases) EXPECT_NEAR(c.at(k.ms * kRate / 1000.0f, kRate), k.hz, 0.05f) << k.ms;
}

TEST(Render, LengthIsThePlannedLengthPlus400) {
    const struct {
        float total;
        std::size_t length;
    } cases[] = {{0.0f, 400}, {0.2f, 401}, {100.0f, 500}, {100.5f, 501}, {-7.0f, 400}, {2205.0f, 2605}};
    for (const auto& c : cases) {
        EXPECT_EQ(render({}, PitchContour{}, kRate, c.total).size(), c.length) << c.total;
        EXPECT_EQ(render({silent_segment(0.0f, 10.0f)}, PitchContour{}, kRate, c.total).size(), c.length);
    }
}

TEST(Render, SilentSegmentsStayExactlyZero) {
    const auto only_silence =
        render({silent_segment(0.0f, 500.0f), silent_segment(500.0f, 700.0f)}, PitchContour{}, kRate, 1200.0f);
    for (float x : only_silence) ASSERT_EQ(x, 0.0f);

    // Before a unit that follows silence nothing is written either: the first
    // grain does not reach back before the segment.
    const Unit u = spike_unit(200, 4410);
    const auto out = render({silent_segment(0.0f, 1000.0f), unit_segment(u, 1000.0f, 2000.0f)},
                            PitchContour{}, kRate, 3000.0f);
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(spikes(out).empty());
}

TEST(Render, GrainsFollowTheContourWithinItsLimits) {
    const Unit u = spike_unit(200, 8820);
    const struct {
        std::vector<float> contour;
        double spacing;
    } cases[] = {
        {{}, 22050.0 / 120.0},      // no contour: 120 Hz
        {{100.0f}, 220.5},          //
        {{20.0f}, 22050.0 / 40.0},  // held up at 40 Hz
        {{1000.0f}, 22050.0 / 600.0},  // held down at 600 Hz
    };
    for (const auto& c : cases) {
        const auto out = render({unit_segment(u, 0.0f, 22050.0f)}, PitchContour{c.contour}, kRate, 22050.0f);
        const auto at = spikes(out);
        ASSERT_GE(at.size(), 10u);
        const double mean = double(at.back() - at.front()) / double(at.size() - 1);
        EXPECT_NEAR(mean, c.spacing, 0.6) << c.spacing;
    }
}

TEST(Render, GrainWeightFollowsThePeriodRatio) {
    // Source period 200: a target period of 100 halves the grain, one of 400
    // raises it by the largest factor, 1.6.
    const Unit u = spike_unit(200, 8820);
    const struct {
        float hz, height;
    } cases[] = {{220.5f, 0.5f}, {55.125f, 1.6f}, {110.25f, 1.0f}};
    for (const auto& c : cases) {
        const auto out = render({unit_segment(u, 0.0f, 11025.0f)}, PitchContour{{c.hz}}, kRate, 11025.0f);
        float top = 0.0f;
        for (float x : out) top = std::max(top, x);
        EXPECT_NEAR(top, c.height, 1e-4f) << c.hz;
    }
}

TEST(Render, RepeatedUnvoicedGrainIsPlayedBackwards) {
    // One unvoiced mark in the middle of a ramp, stretched over two grains.
    Unit u;
    for (int i = 0; i < 600; ++i) u.samples.push_back(static_cast<float>(i) / 600.0f);
    u.marks = {300};
    u.periods = {110};
    u.voiced = {0};
    u.trim_start = 250;
    u.trim_end = 350;
    u.valid = 1;
    const auto out = render({unit_segment(u, 0.0f, 330.0f)}, PitchContour{}, kRate, 330.0f);
    // Grains at 110 and 220; 40 samples after the second only it sounds.
    const double w = 0.5 * (1.0 + std::cos(std::numbers::pi * 40.0 / 110.0));
    EXPECT_NEAR(out[260], w * u.samples[260], 1e-5);  // mirrored: 300 - 40
    EXPECT_NEAR(out[150], 0.5 * (1.0 + std::cos(std::numbers::pi * 40.0 / 110.0)) * u.samples[340] +
                              0.5 * (1.0 + std::cos(std::numbers::pi * -70.0 / 110.0)) * u.samples[370],
                1e-5);  // first grain forwards, second backwards
}

TEST(Render, CrossFadeOverlapsBothUnits) {
    // Each grain of the first unit carries a mark 50 samples before its
    // centre, each grain of the second one 50 samples after, so that the two
    // stay apart where their grains are laid at the same place.
    Unit up = spike_unit(200, 8820, 1.0f);
    Unit down = spike_unit(200, 8820, -1.0f);
    for (std::int32_t m : up.marks) up.samples[static_cast<std::size_t>(m - 50)] = 1.0f;
    for (std::int32_t m : down.marks) down.samples[static_cast<std::size_t>(m + 50)] = -1.0f;
    Segment a = unit_segment(up, 0.0f, 4410.0f);
    Segment b = unit_segment(down, 4410.0f, 4410.0f);
    a.fade_next = 1;
    b.fade_prev = 1;
    const auto out = render({a, b}, PitchContour{{110.25f}}, kRate, 8820.0f);
    const float half = 7.0f * kRate / 1000.0f;  // half the 14 ms cross-fade
    auto count = [&](float from, float to, bool positive) {
        int n = 0;
        for (auto i = static_cast<std::size_t>(from); i < static_cast<std::size_t>(to); ++i)
            if (positive ? out[i] > 0.05f : out[i] < -0.05f) ++n;
        return n;
    };
    // Inside the fade both units sound; well away from it only one does.
    EXPECT_GT(count(4410.0f - half, 4410.0f + half, true), 0);
    EXPECT_GT(count(4410.0f - half, 4410.0f + half, false), 0);
    EXPECT_EQ(count(0.0f, 4410.0f - half - 400.0f, false), 0);
    EXPECT_EQ(count(4410.0f + half + 400.0f, 8820.0f, true), 0);
    // Without the flags the units meet without overlapping.
    a.fade_next = 0;
    b.fade_prev = 0;
    const auto plain = render({a, b}, PitchContour{{110.25f}}, kRate, 8820.0f);
    for (std::size_t i = 0; i < 4410; ++i) ASSERT_GE(plain[i], 0.0f) << i;
}


// A long plan is handed on as it is laid down, in stretches that add up to
// the signal's length, while the open window stays within a few segments
// whatever the plan's length.
TEST(Render, LongPlanIsHandedOnInStretches) {
    const Unit u = spike_unit(180, 4000);
    std::vector<Segment> plan;
    for (int k = 0; k < 400; ++k) plan.push_back(unit_segment(u, 1500.0f * float(k), 1500.0f));
    const PitchContour contour{{110.0f, 140.0f, 95.0f}};
    const float total = 1500.0f * 400.0f;

    std::vector<float> window, streamed;
    std::size_t widest = 0, stretches = 0;
    render(plan, contour, kRate, total, window, [&](float* x, std::size_t n) {
        widest = std::max(widest, window.capacity());
        streamed.insert(streamed.end(), x, x + n);
        ++stretches;
    });
    EXPECT_EQ(streamed.size(), tralmek::concat::rendered_length(total));
    EXPECT_GT(spikes(streamed).size(), 2000u);
    EXPECT_GT(stretches, 100u);
    EXPECT_LT(widest, 20000u);
}

// What is handed on in stretches is the signal of a render that keeps it all
// open to the end: no grain reaches back into a stretch already handed on.
// Grains of one segment go on past its end, so the next one starts on from
// there and reaches back a whole source period; cross-fades lay the
// neighbour's grain as well.
TEST(Render, StretchesHandedOnAreTheWholeSignal) {
    // A long source period, and sound on every sample, so that a grain cut
    // short shows.
    Unit u = spike_unit(400, 8000);
    for (std::size_t i = 0; i < u.samples.size(); ++i)
        u.samples[i] += 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    std::vector<Segment> plan;
    float start = 0.0f;
    for (int k = 0; k < 60; ++k) {
        const float duration = 300.0f + 97.0f * static_cast<float>(k % 7);
        plan.push_back(unit_segment(u, start, duration));
        if (k % 3 == 1) {
            plan[plan.size() - 2].fade_next = 1;
            plan.back().fade_prev = 1;
        }
        start += duration;
    }
    const PitchContour contour{{90.0f, 130.0f, 100.0f, 150.0f, 80.0f}};

    const auto stretches_of = [&](const std::vector<Segment>& segments, std::vector<float>& signal) {
        std::vector<float> window;
        std::size_t stretches = 0;
        render(segments, contour, kRate, start, window, [&](float* x, std::size_t n) {
            signal.insert(signal.end(), x, x + n);
            ++stretches;
        });
        return stretches;
    };
    std::vector<float> streamed, whole;
    ASSERT_GT(stretches_of(plan, streamed), 20u);
    // A segment that may begin at 0 still to come keeps everything open; a
    // silent one adds nothing to the signal.
    std::vector<Segment> open = plan;
    open.push_back(silent_segment(0.0f, 0.0f));
    ASSERT_EQ(stretches_of(open, whole), 1u);

    ASSERT_EQ(streamed.size(), whole.size());
    std::size_t differing = 0, first = whole.size();
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (streamed[i] != whole[i]) {
            ++differing;
            first = std::min(first, i);
        }
    EXPECT_EQ(differing, 0u) << "first at sample " << first;
}
}  // namespace
