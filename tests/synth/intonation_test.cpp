/*
 * Checks the pitch contours that Intonation builds from an utterance, its syllables, a duration
 * and a peak scale. A table of cases pairs small utterances, made by make_utterance and syl, with
 * the exact (time_ms, value) points of every contour and the declination they must yield. Further
 * tests probe at(), which adds a falling declination line to each contour sampled at a time,
 * including contours whose points are out of time order. The last tests cover empty input and a
 * NaN duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "synth/intonation.h"

namespace {

using tralmek::formant::Intonation;
using tralmek::formant::Phone;
using tralmek::formant::Syllable;
using tralmek::formant::Utterance;
using Contour = Intonation::Contour;

// Settings for a test utterance, copied into Utterance by make_utterance; the table's names pair
// type 0 with statements, 1 with continuations, 2 with yes/no questions, 3 with question-word
// questions and 4 with exclamations.
struct UttSetup {
    int type = 0;
    int words = 1;  // word count seen through the last phone
    int focus_word = -1;
    int first_piece = 1;
    int continued = 0;
    int slovenian = 0;
    int ends_at_break = 0;
};

// Adds one default Phone per word with word indices 0 to words - 1, so for 12 words the last phone
// carries 11; each flag is narrowed by cast to its field type.
Utterance make_utterance(const UttSetup& u) {
    Utterance utt;
    utt.sentence_type = static_cast<std::uint8_t>(u.type);
    for (int w = 0; w < u.words; ++w) {
        Phone p;
        p.word = static_cast<std::uint16_t>(w);
        utt.phones.push_back(p);
    }
    utt.focus_word = u.focus_word;
    utt.first_piece = static_cast<std::uint8_t>(u.first_piece);
    utt.continued = static_cast<std::uint8_t>(u.continued);
    utt.slovenian = static_cast<std::uint8_t>(u.slovenian);
    utt.ends_at_break = static_cast<std::uint8_t>(u.ends_at_break);
    return utt;
}

// Unstressed syllable, or stressed with accent kind and word stress level.
Syllable syl(float start, float end, int word = 0, int stressed = 0, int accent = 0, int level = 2) {
    Syllable s;
    s.start_ms = start;
    s.end_ms = end;
    s.stressed = static_cast<std::uint8_t>(stressed);
    s.accent = static_cast<std::uint8_t>(accent);
    // Level 1 appears only on the weak accents of the Slovenian cases; every other accent in the
    // table keeps the default 2.
    s.level = static_cast<std::uint8_t>(level);
    s.word = word;
    return s;
}

// One row of the table. contours lists the expected contours in the order the constructor emits
// them; an empty list means that only the declination line remains.
struct Case {
    const char* name;
    UttSetup utt;
    std::vector<Syllable> syllables;
    float duration;
    float peak_scale;
    std::vector<Contour> contours;  // expected, in order
    float declination;
};

// Twelve 100 ms syllables, one per word, with accents on syllables 0 and 5; the same syllables
// serve the twelve-word and three-word questions, so only the word count differs between those two
// cases.
std::vector<Syllable> twelve_words() {
    std::vector<Syllable> s;
    for (int i = 0; i < 12; ++i) s.push_back(syl(100.0f * i, 100.0f * i + 100.0f, i));
    s[0].stressed = 1;
    s[0].accent = 1;
    s[5].stressed = 1;
    s[5].accent = 2;
    return s;
}

const std::vector<Case>& cases() {
    // Built once, on the first call. In the expectations a statement's first accent peaks at 4.5
    // when first_piece is 1 and at 3.4 when it is 0; later strong accents take 2.6 and then 2.6 ×
    // 0.96 = 2.496. A one-syllable statement scales its peak and its fall by 0.45 (4.5 × 0.45 =
    // 2.025). The twelve-word question's final rise is 3.0 × 0.4 = 1.2, and a peak_scale of 2
    // doubles a -4.5 fall to -9.
    static const std::vector<Case> table = {
        {"no accents give only the declination line",
         {.type = 0, .words = 3},
         {syl(0, 100), syl(100, 200, 1), syl(200, 600, 2)},
         600, 1.0f, {}, 1.3f},
        {"long utterances reach the largest declination",
         {.type = 0, .words = 3},
         {syl(0, 2000), syl(2000, 5000, 1)},
         5000, 1.0f, {}, 2.0f},
        {"declination grows with the length in between",
         {.type = 0}, {syl(0, 3000)}, 3000, 1.0f, {}, 1.8f},
        {"a one-syllable statement has 0.45 of the peak scale",
         {.type = 0},
         {syl(100, 300, 0, 1, 1)},
         400, 1.0f,
         {{{70, 0}, {210, 2.025f}, {300, 1.72125f}, {370, 0.405f}, {420, 0}},
          {{170, 0}, {350, -2.025f}}},
         1.3f},
        {"a one-syllable yes/no question keeps the peak scale and gets no final rise",
         {.type = 2},
         {syl(100, 300, 0, 1, 1)},
         400, 1.0f,
         {{{40, 0}, {90, -2.1f}, {130, -2.1f}, {250, 5.95f}, {400, 5.95f}}},
         1.3f},
        {"a twelve-word yes/no question has q 0.4 and compresses accents after the focus",
         {.type = 2, .words = 12, .focus_word = 0},
         twelve_words(),
         1200, 1.0f,
         {{{-30, 0}, {40, -2.1f}, {100, 3.15f}, {150, 7}, {1200, 2.1f}},
          {{460, 0}, {525, 1.04f}, {600, 0.416f}, {650, -0.3f}, {720, 0}},
          {{1070, 0}, {1175, 1.2f}, {1200, 1.2f}},
          {{-1, 1.5f}, {-40, 1.3f}, {25, 0}}},
         1.3f},
        {"with three words the same question rises with q 1",
         {.type = 2, .words = 3, .focus_word = 0},
         twelve_words(),
         1200, 1.0f,
         {{{-30, 0}, {40, -2.1f}, {100, 3.15f}, {150, 7}, {1200, 2.1f}},
          {{460, 0}, {525, 1.04f}, {600, 0.416f}, {650, -0.3f}, {720, 0}},
          {{1070, 0}, {1175, 3.0f}, {1200, 3.0f}},
          {{-1, 1.5f}, {-40, 1.3f}, {25, 0}}},
         1.3f},
        {"a yes/no focus on the second-last syllable ends the question by itself",
         {.type = 2, .words = 2},
         {syl(0, 100), syl(100, 200, 0, 1, 1), syl(200, 300, 1)},
         300, 1.0f,
         {{{70, 0}, {140, -2.1f}, {200, 3.15f}, {250, 7}, {300, 5.95f}}},
         1.3f},
        {"a question-word question starts high, falls after the accent and rises at the end",
         {.type = 3, .words = 3},
         {syl(0, 100, 0, 1, 2), syl(100, 200, 1), syl(200, 300, 2)},
         300, 1.0f,
         {{{-40, 0}, {25, 5.5f}, {100, 2.2f}, {150, -0.3f}, {220, 0}},
          {{100, 0}, {280, -3.5f}},
          {{170, 0}, {275, 6.5f}, {300, 6.5f}}},
         1.3f},
        {"a question-word question whose last syllable is the accent has a focus scaled by q",
         {.type = 3, .words = 10},
         {syl(0, 100), syl(100, 200, 1, 1, 1)},
         200, 1.0f,
         {{{40, 0}, {90, -0.84f}, {115, -0.84f}, {175, 2.38f}, {200, 2.38f}}},
         1.3f},
        {"a continuation before a break dips after the accent and rises separately",
         {.type = 1, .words = 3, .first_piece = 0, .continued = 1, .ends_at_break = 1},
         {syl(0, 100, 0, 1, 1), syl(100, 200, 1), syl(200, 300, 2)},
         300, 1.0f,
         {{{-30, 0}, {55, 2.6f}, {100, 2.21f}, {150, 0.52f}, {230, 0}},
          {{100, 0}, {280, -0.675f}},
          {{180, 0}, {300, 1.125f}}},
         1.3f},
        {"a continuation ending on its accent rises from the accent's middle; rising without g is plain",
         {.type = 1, .words = 2},
         {syl(0, 100), syl(100, 250, 1, 1, 3)},
         250, 1.0f,
         {{{70, 0}, {182.5f, 4.5f}, {250, 3.825f}, {320, 0.9f}, {370, 0}},
          {{175, 0}, {250, 2.5f}}},
         1.3f},
        {"an exclamation raises its first and last accents and falls deeper",
         {.type = 4, .words = 2},
         {syl(0, 100, 0, 1, 1), syl(100, 200), syl(200, 300, 1, 1, 3)},
         300, 1.0f,
         {{{-30, 0}, {55, 7.425f}, {100, 6.31125f}, {150, 1.485f}, {230, 0}},
          {{170, 0}, {255, 5.535f}, {300, 4.70475f}, {370, 1.107f}, {420, 0}},
          {{235, 0}, {300, -7.425f}},
          {{-1, 2.025f}, {-40, 1.755f}, {25, 0}}},
         1.3f},
        {"a rising accent with a post-tonic syllable peaks late",
         {.type = 0, .words = 1, .first_piece = 0},
         {syl(0, 100, 0, 1, 3), syl(100, 200)},
         400, 2.0f,
         {{{-25, 0}, {15, 3.06f}, {85, 6.8f}, {150, 4.76f}, {240, 0}},
          {{100, 0}, {280, -9.0f}}},
         1.3f},
        {"Slovenian weak accents inside a longer word are raised",
         {.type = 0, .words = 2, .slovenian = 1},
         {syl(0, 100), syl(100, 200, 0, 1, 1, 1), syl(200, 300, 1), syl(300, 400, 1, 1, 2, 1)},
         400, 1.0f,
         {{{70, 0}, {155, 3.7f}, {200, 3.145f}, {250, 0.74f}, {330, 0}},
          {{260, 0}, {325, 2.4f}, {400, 0.96f}, {470, -0.3f}, {510, 0}},
          {{335, 0}, {400, -4.5f}},
          {{-1, 1.5f}, {60, 1.3f}, {125, 0}}},
         1.3f},
        {"weak accents elsewhere stay at 1.4",
         {.type = 0, .words = 2},
         {syl(0, 100), syl(100, 200, 0, 1, 1, 1), syl(200, 300, 1), syl(300, 400, 1, 1, 2, 1)},
         400, 1.0f,
         {{{70, 0}, {155, 1.4f}, {200, 1.19f}, {250, 0.28f}, {330, 0}},
          {{260, 0}, {325, 1.4f}, {400, 0.56f}, {470, -0.3f}, {510, 0}},
          {{335, 0}, {400, -4.5f}},
          {{-1, 1.5f}, {60, 1.3f}, {125, 0}}},
         1.3f},
        {"later strong accents step down from 2.6",
         {.type = 0, .words = 3, .first_piece = 0},
         {syl(0, 100, 0, 1, 1), syl(100, 200, 1, 1, 1), syl(200, 300, 2, 1, 1)},
         300, 1.0f,
         {{{-30, 0}, {55, 3.4f}, {100, 2.89f}, {170, 0.68f}, {220, 0}},
          {{70, 0}, {155, 2.6f}, {200, 2.21f}, {270, 0.52f}, {320, 0}},
          {{170, 0}, {255, 2.496f}, {300, 2.1216f}, {370, 0.4992f}, {420, 0}},
          {{235, 0}, {300, -4.5f}}},
         1.3f},
        {"syllables without time are not accents",
         {.type = 0, .words = 2, .first_piece = 1},
         {syl(-1, -1, 0, 1, 1), syl(0, 100, 1, 1, 1), syl(100, 200, 1)},
         200, 1.0f,
         {{{-30, 0}, {55, 4.5f}, {100, 3.825f}, {150, 0.9f}, {230, 0}},
          {{100, 0}, {200, -4.5f}}},  // the fall is cut short by the end
         1.3f},
    };
    return table;
}

// SCOPED_TRACE names the failing row. An ASSERT on a contour count ends the whole test, so the
// rows after a mismatch go unchecked. Point times may differ by 1e-3 ms and values by 1e-4.
TEST(Intonation, CasesBuildTheirContours) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Intonation into(make_utterance(c.utt), c.syllables, c.duration, c.peak_scale);
        EXPECT_FLOAT_EQ(into.duration_ms, c.duration);
        EXPECT_NEAR(into.declination, c.declination, 1e-6);
        ASSERT_EQ(into.contours.size(), c.contours.size());
        for (std::size_t i = 0; i < c.contours.size(); ++i) {
            ASSERT_EQ(into.contours[i].size(), c.contours[i].size()) << "contour " << i;
            for (std::size_t k = 0; k < c.contours[i].size(); ++k) {
                EXPECT_NEAR(into.contours[i][k].time_ms, c.contours[i][k].time_ms, 1e-3) << "contour " << i << " point " << k;
                EXPECT_NEAR(into.contours[i][k].value, c.contours[i][k].value, 1e-4) << "contour " << i << " point " << k;
            }
        }
    }
}

// With no accents there are no contours, so at() is only the declination line. It runs from 0.37 ×
// d at 0 ms to -0.63 × d at the end: at 300 of 600 ms it is (0.37 - 0.5) × d. Outside the
// utterance it holds its end values.
TEST(Intonation, WithoutAccentsOnlyTheDeclinationLineRemains) {
    const Intonation into(make_utterance({.type = 0, .words = 2}), {syl(0, 200), syl(200, 600, 1)}, 600, 1.0f);
    const float d = into.declination;
    EXPECT_FLOAT_EQ(into.at(0), 0.37f * d);
    EXPECT_FLOAT_EQ(into.at(600), -0.63f * d);
    EXPECT_FLOAT_EQ(into.at(300), (0.37f - 0.5f) * d);
    EXPECT_FLOAT_EQ(into.at(-50), 0.37f * d);   // before the start: the start value
    EXPECT_FLOAT_EQ(into.at(5000), -0.63f * d);  // after the end it stays low
}

// Both a zero and a NaN duration become 1 ms. The empty utterance still gets declination 1.3 and
// no contours, and at() stays finite even when the one accent lies past that 1 ms.
TEST(Intonation, EmptyInputsAndOddDurationsStayFinite) {
    const Intonation empty(Utterance{}, {}, 0.0f, 1.0f);
    EXPECT_EQ(empty.duration_ms, 1.0f);
    EXPECT_TRUE(empty.contours.empty());
    EXPECT_FLOAT_EQ(empty.declination, 1.3f);
    const Intonation nan(make_utterance({.type = 2}), {syl(0, 100, 0, 1, 1)},
                         std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_EQ(nan.duration_ms, 1.0f);
    EXPECT_TRUE(std::isfinite(nan.at(50)));
}

// These expectations fix at()'s rule for reading a contour in list order. It finds the first point
// later than t and interpolates from the point listed just before it. With no predecessor the
// result is 0; with no later point, the last value. So at 0 ms the points (-1, 1.5), (-40, 1.3),
// (25, 0) give 1.3 - 40/65 × 1.3 = 0.5, while at -20 ms the first point is already later, giving
// 0.
TEST(Intonation, AtInterpolatesPointsInTheOrderGiven) {
    // Not const, so each probe can replace contours while the declination stays that of a 1000 ms
    // utterance.
    Intonation into(make_utterance({}), {}, 1000, 1.0f);
    const float d = into.declination;
    // The declination part alone, for a 1000 ms duration and clamped at both ends as at() does.
    auto line = [&](float t) { return t < 0 ? 0.37f * d : (0.37f - std::min(t / 1000.0f, 1.0f)) * d; };
    struct Probe {
        Contour contour;
        float t;
        float expected;  // contour part only
    };
    const Probe probes[] = {
        {{{100, 0}, {200, 2}}, 150, 1.0f},
        {{{100, 0}, {200, 2}}, 100, 0.0f},   // at the first point: 0
        {{{100, 0}, {200, 2}}, 50, 0.0f},    // before it: 0
        {{{100, 0}, {200, 2}}, 200, 2.0f},   // at or after the last point: its value
        {{{100, 0}, {200, 2}}, 900, 2.0f},
        {{{100, 0}, {200, 1}, {200, 5}, {300, 3}}, 200, 5.0f},  // a step: the later point wins
        // The initial-high shape of an accent at 0 ms: points out of time order.
        {{{-1, 1.5f}, {-40, 1.3f}, {25, 0}}, -20, 0.0f},
        {{{-1, 1.5f}, {-40, 1.3f}, {25, 0}}, 0, 0.5f},  // between (-40, 1.3) and (25, 0)
        {{{-1, 1.5f}, {-40, 1.3f}, {25, 0}}, 30, 0.0f},
        {{{0, 0}, {300, 3}, {100, 1}, {400, 0}}, 200, 2.0f},   // first later point is 300
        {{{0, 0}, {300, 3}, {100, 1}, {400, 0}}, 350, 1.0f - 250.0f / 300.0f},
        {{}, 500, 0.0f},
    };
    for (const Probe& p : probes) {
        into.contours = {p.contour};
        EXPECT_NEAR(into.at(p.t), line(p.t) + p.expected, 1e-5) << "t " << p.t;
    }
    // Contours add up.
    into.contours = {{{0, 0}, {100, 1}}, {{0, 0}, {100, 2}}};
    EXPECT_NEAR(into.at(50), line(50) + 1.5f, 1e-5);
}

// The only contour of this one-syllable question starts at 40 ms, so at 30 ms at() returns the
// bare line (0.37 - 30/400) × d. Long after the end the line stays at -0.63 × d while the contour
// holds its last value, 5.95.
TEST(Intonation, AccentsDoNotReachBackAndTheFocusHoldsItsEnd) {
    const Intonation into(make_utterance({.type = 2}), {syl(100, 300, 0, 1, 1)}, 400, 1.0f);
    const float d = into.declination;
    EXPECT_FLOAT_EQ(into.at(30), (0.37f - 30.0f / 400.0f) * d);  // before the focus contour
    EXPECT_NEAR(into.at(1000), -0.63f * d + 5.95f, 1e-5);
}

}  // namespace
