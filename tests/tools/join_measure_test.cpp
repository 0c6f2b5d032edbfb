// The join measurement on signals whose holes, steps and endings are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <numbers>
#include <vector>

#include "join_measure.h"

namespace {

constexpr std::uint32_t kRate = 22050;
namespace j = tralmek::joins;

// The count is cut down, not rounded: 18 ms at 22050 Hz is 396.9, so 396 samples.
std::size_t ms(double m) { return static_cast<std::size_t>(m * kRate / 1000.0); }

// A buzz of 120 Hz at the given peak level (full scale 1), appended.
void tone(std::vector<std::int16_t>& x, double length_ms, double level) {
    const std::size_t n = ms(length_ms);
    const std::size_t at = x.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Time runs from the whole buffer's index, so each appended tone keeps its phase from the
        // buffer's start.
        const double t = static_cast<double>(at + k) / kRate;
        const double v = std::sin(2 * std::numbers::pi * 120 * t) + 0.5 * std::sin(2 * std::numbers::pi * 360 * t);
        // The sum of the two sines never exceeds 1.5 in size, so dividing by 1.5 keeps every
        // sample within level times full scale.
        x.push_back(static_cast<std::int16_t>(std::lround(level * 32767.0 * v / 1.5)));
    }
}

void zeros(std::vector<std::int16_t>& x, double length_ms) { x.insert(x.end(), ms(length_ms), 0); }

TEST(JoinMeasure, FindsRunsOfExactSilenceBetweenLoudStretches) {
    struct Case {
        const char* name;
        double gap_ms;
        double after_level;  // level of the sound after the gap
        std::size_t holes;
        std::size_t pauses;
    };
    const Case cases[] = {
        {"a word gap", 18.0, 0.3, 1, 0},
        {"just under the shortest hole", 4.0, 0.3, 0, 0},
        {"a closure", 60.0, 0.3, 1, 0},
        {"a comma pause", 150.0, 0.3, 0, 1},
        {"followed only by a whisper", 18.0, 0.001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> x;
        // The runs at the very start and end have loud sound on one side only.
        zeros(x, 50.0);  // leading and trailing silence are no holes
        tone(x, 200.0, 0.3);
        zeros(x, c.gap_ms);
        tone(x, 200.0, c.after_level);
        zeros(x, 50.0);
        const j::Report r = j::measure(x, kRate);
        EXPECT_EQ(r.holes.size(), c.holes);
        EXPECT_EQ(r.pauses.size(), c.pauses);
        if (c.holes == 1) {
            EXPECT_NEAR(r.holes[0].start_ms, 250.0, 1.0);
            EXPECT_NEAR(r.holes[0].length_ms, c.gap_ms, 0.5);
            EXPECT_NEAR(r.longest_hole_ms(), c.gap_ms, 0.5);
        }
    }
}

TEST(JoinMeasure, ReportsLevelStepsBetweenLoudWindows) {
    struct Case {
        double second_level;
        bool step;
    };
    // After a level of 0.1, the expected step size is 20·log10 of the ratio: 0.25 gives 8.0 dB and
    // 0.15 gives 3.5 dB, neither reported as a step, while 0.03 gives 10.5 dB and 0.9 gives 19.1
    // dB, both reported.
    const Case cases[] = {{0.25, false}, {0.15, false}, {0.03, true}, {0.9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second_level);
        std::vector<std::int16_t> x;
        tone(x, 200.0, 0.1);
        tone(x, 200.0, c.second_level);
        const j::Report r = j::measure(x, kRate);
        const double expected = std::fabs(20.0 * std::log10(c.second_level / 0.1));
        EXPECT_NEAR(r.largest_step_db, expected, 1.0);
        ASSERT_EQ(r.steps.size(), c.step ? 1u : 0u);
        if (c.step) {
            // The jump lies where the second tone begins, 200 ms in.
            EXPECT_NEAR(r.steps[0].at_ms, 200.0, 3.0);
        }
    }
}

TEST(JoinMeasure, TellsAFadedEndingFromACutOne) {
    struct Case {
        double fade_ms;
        bool smooth;
    };
    // The fades that last 0 and 3 ms count as cut endings, and those of 25 and 40 ms count as
    // smooth ones.
    const Case cases[] = {{0.0, false}, {3.0, false}, {25.0, true}, {40.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade_ms);
        std::vector<std::int16_t> x;
        tone(x, 300.0, 0.25);
        const std::size_t fade = ms(c.fade_ms);
        for (std::size_t k = 0; k < fade; ++k) {
            // A raised cosine over the last fade samples, falling to a gain of exactly 0 on the
            // final sample (k + 1 == fade gives cos π).
            const double g = 0.5 * (1.0 + std::cos(std::numbers::pi * static_cast<double>(k + 1) / fade));
            auto& s = x[x.size() - fade + k];
            s = static_cast<std::int16_t>(std::lround(s * g));
        }
        zeros(x, 30.0);
        const j::Report r = j::measure(x, kRate);
        ASSERT_TRUE(r.ending.found);
        // The end is found near 300 ms even with a fade, since the fade's last quiet samples fall
        // below the measure's floor and are trimmed.
        EXPECT_NEAR(r.ending.end_ms, 300.0, 2.0);
        int peak = 0;
        // The tone's peak over its first 250 ms, before any fade, is the level the ending is
        // expected to report.
        for (std::size_t k = 0; k < ms(250.0); ++k) peak = std::max(peak, std::abs(int(x[k])));
        EXPECT_NEAR(r.ending.level_db, 20.0 * std::log10(peak / 32768.0), 1.0);
        EXPECT_EQ(j::smooth_ending(r.ending), c.smooth);
    }
    // A signal of nothing but zeros has no ending at all.
    EXPECT_FALSE(j::measure(std::vector<std::int16_t>(1000, 0), kRate).ending.found);
}

}  // namespace
