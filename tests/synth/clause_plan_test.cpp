// Clause planning for the recorded voices: unit choice, phone durations,
// word pauses, stops, cross-fades and the F0 contour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "concat_test_util.h"
#include "frontend/phone_table.h"
#include "synth/clause_plan.h"

namespace {

using tralmek::Phoneme;
using tralmek::VoiceParams;
using tralmek::concat::plan_clause;
using tralmek::concat::Segment;
using tralmek::concat::unit_for;
using tralmek::concat::UnitBank;
using tralmek::formant::Ph;
using tralmek::test::make_utterance;
using tralmek::test::PhonePlan;

// The rate matches the synthetic voice's default of 22050 Hz, so kPerMs is 22.05 samples per
// millisecond; plan durations and starts are in samples, and every expected millisecond value is
// multiplied by it.
constexpr std::uint32_t kRate = 22050;
constexpr float kPerMs = kRate / 1000.0f;

// A function-local static builds the bank once, on first use, and every test then shares it
// read-only, so the voice is not rebuilt for each case.
const UnitBank& bank() {
    static const UnitBank b = [] {
        UnitBank built;
        built.build(tralmek::test::synthetic_voice(), 1.0f);
        return built;
    }();
    return b;
}

// Segments point into the bank, so a segment's unit is identified by comparing its pointer with
// this address; this only works because the static bank outlives every plan.
const tralmek::concat::Unit* unit_of(Phoneme p) { return &bank().unit(p); }

// The durations table expects tempo(3, 3) to act as rate 4 and tempo(0.25, 0.5) as rate 0.5, so
// the planner limits the combined rate to that range before using it.
VoiceParams tempo(float speed, float acceleration) {
    VoiceParams p;
    p.speed = speed;
    p.acceleration = acceleration;
    return p;
}

TEST(UnitFor, PhonesMapToTheirSlots) {
    const struct {
        Ph ph;
        std::uint8_t slot;
    } cases[] = {
        {Ph::SIL, 33}, {Ph::A, 0},   {Ph::SCHWA, 35}, {Ph::EH, 4},  {Ph::OO, 14}, {Ph::AX, 4},
        {Ph::W, 20},   {Ph::LJ, 31}, {Ph::NJ, 32},    {Ph::NG, 13}, {Ph::R, 17},  {Ph::DZ, 2},
        {Ph::DZH, 28}, {Ph::TJ, 27}, {Ph::DJ, 28},    {Ph::SJ, 29}, {Ph::ZJ, 30}, {Ph::GH, 7},
        {Ph::CH, 26},  {Ph::ZH, 30}, {Ph::H, 7},
    };
    // Every listed phone is checked against its fixed bank slot, and several phones share one
    // slot, for example EH and AX both map to 4.
    for (const auto& c : cases) EXPECT_EQ(unit_for(c.ph), c.slot) << tralmek::formant::ph_name(c.ph);
    // Values past the named phones, up to the largest byte, all fall back to slot 35, the same
    // slot as SCHWA.
    for (int v : {43, 100, 255}) EXPECT_EQ(unit_for(static_cast<Ph>(v)), 35) << v;
}

// "mama" with the given last vowel, stressed on the last syllable.
tralmek::formant::Utterance mama(std::uint8_t long_vowel) {
    // Fields follow PhonePlan order: ph, word, syllable, nucleus, stressed, is_long, stress_level,
    // word_syllables. Only the final A is the stressed nucleus, and its is_long flag is the
    // argument.
    return make_utterance({{Ph::M, 0, 0, 0, 0, 0, 2, 2},
                           {Ph::A, 0, 0, 1, 0, 0, 2, 2},
                           {Ph::M, 0, 1, 0, 0, 0, 2, 2},
                           {Ph::A, 0, 1, 1, 1, long_vowel, 2, 2}},
                          2);
}

// "prst": a syllabic r carried by two schwas.
tralmek::formant::Utterance prst() {
    // The first schwa is the stressed nucleus; R and the second schwa are stressed but not nuclei.
    auto u = make_utterance({{Ph::P, 0, 0},
                             {Ph::SCHWA, 0, 0, 1, 1},
                             {Ph::R, 0, 0, 0, 1},
                             {Ph::SCHWA, 0, 0, 0, 1},
                             {Ph::S, 0, 0},
                             {Ph::T, 0, 0}},
                            1);
    // This marks R and the schwa after it as syllabic, which the table expects to give R a fixed
    // 93.6 ms.
    u.phones[2].syllabic = 1;
    u.phones[3].syllabic = 1;
    return u;
}

// One letter read as its sound.
tralmek::formant::Utterance letter_sound(const std::vector<PhonePlan>& phones) {
    auto u = make_utterance(phones, 1);
    u.letter_sound = 1;
    return u;
}

TEST(PlanClause, DurationsTable) {
    const struct {
        const char* name;
        tralmek::formant::Utterance utterance;
        VoiceParams params;
        Phoneme unit;  // the last segment of this unit is measured
        float ms;
    } cases[] = {
        {"long stressed final vowel", mama(1), VoiceParams{}, Phoneme::A, 80.0f * 2.66f},
        {"short stressed final vowel", mama(0), VoiceParams{}, Phoneme::A, 80.0f * 1.62f},
        {"tempo 4 after two clamps", mama(1), tempo(3.0f, 3.0f), Phoneme::A, 80.0f * 2.66f / 4.0f},
        {"tempo 0.5", mama(1), tempo(0.25f, 0.5f), Phoneme::A, 80.0f * 2.66f / 0.5f},
        {"syllabic stressed r", prst(), VoiceParams{}, Phoneme::R, 93.6f},
        // Letter sounds have fixed lengths by manner.
        {"letter sound vowel", letter_sound({{Ph::A, 0, 0, 1}}), VoiceParams{}, Phoneme::A, 190.0f},
        {"letter sound nasal", letter_sound({{Ph::M}}), VoiceParams{}, Phoneme::M, 85.0f},
        {"letter sound trill", letter_sound({{Ph::R}}), VoiceParams{}, Phoneme::R, 60.0f},
        {"letter sound fricative", letter_sound({{Ph::S}}), VoiceParams{}, Phoneme::S, 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = plan_clause(c.utterance, bank(), c.params, 110.0f, kRate);
        const Segment* found = nullptr;
        // The last matching segment is kept on purpose, because "mama" has two A's and only the
        // final, stressed one carries the factor under test.
        for (const Segment& s : plan.segments)
            if (s.unit == unit_of(c.unit)) found = &s;
        ASSERT_NE(found, nullptr);
        // The tolerance is 0.01 ms, about 0.22 samples. For example, the long final vowel expects
        // 80 × 2.66 = 212.8 ms, which is 4692.24 samples.
        EXPECT_NEAR(found->duration, c.ms * kPerMs, 0.01f * kPerMs);
    }
}

// A stop's time is split between closure silence and its recorded release,
// which truncates each part to whole samples.
TEST(PlanClause, LetterSoundStopLastsItsTableLengthTimesOnePointThree) {
    // This plans three segments: the vowel, a silent closure with no unit, and the recorded P
    // release.
    const auto plan = plan_clause(letter_sound({{Ph::A, 0, 0, 1}, {Ph::P}}), bank(), VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(plan.segments.size(), 3u);
    EXPECT_EQ(plan.segments[1].unit, nullptr);
    EXPECT_EQ(plan.segments[2].unit, unit_of(Phoneme::P));
    // The 2-sample tolerance allows one sample to be lost to truncation in each of the two parts.
    EXPECT_NEAR(plan.segments[1].duration + plan.segments[2].duration,
                tralmek::formant::ph_def(Ph::P).duration_ms * 1.3f * kPerMs, 2.0f);
}

TEST(PlanClause, SchwaOutsideLetterSoundsGetsNoSegment) {
    const auto plan = plan_clause(prst(), bank(), VoiceParams{}, 110.0f, kRate);
    // Schwas are played with the E unit, so finding no E segment shows that both of the word's
    // schwas were skipped.
    for (const Segment& s : plan.segments) EXPECT_NE(s.unit, unit_of(Phoneme::E));
    // A letter sound's schwa is heard, as a quieter E.
    auto letter = make_utterance({{Ph::B, 0, 0}, {Ph::SCHWA, 0, 0, 1}}, 1);
    letter.letter_sound = 1;
    const auto sound = plan_clause(letter, bank(), VoiceParams{}, 110.0f, kRate);
    ASSERT_FALSE(sound.segments.empty());
    EXPECT_EQ(sound.segments.back().unit, unit_of(Phoneme::E));
    EXPECT_FLOAT_EQ(sound.segments.back().gain, 0.8f);
    // 120 ms is 2646 samples; this tolerance is in samples, so it is tighter than the table's 0.01
    // ms.
    EXPECT_NEAR(sound.segments.back().duration, 120.0f * kPerMs, 0.01f);
}

// "ma" followed by a second word of the given first phone.
tralmek::formant::Utterance two_words(Ph first, std::uint8_t level) {
    // The second word's first phone and its vowel take `level` as their stress level, and level 0
    // makes that word a clitic.
    return make_utterance({{Ph::M, 0, 0}, {Ph::A, 0, 0, 1, 1}, {first, 1, 1, 0, 0, 0, level},
                           {Ph::A, 1, 1, 1, 0, 0, level}},
                          2);
}

TEST(PlanClause, WordPauseHoldsTheSoundBeforeAStressedWord) {
    const struct {
        const char* name;
        VoiceParams params;
        std::uint8_t level;
        float gap_ms;  // 0: no pause
    } cases[] = {
        {"tempo 1", VoiceParams{}, 2, 22.0f},
        {"tempo 4", tempo(4.0f, 1.0f), 2, 5.5f},
        {"a clitic joins the word before it", VoiceParams{}, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = plan_clause(two_words(Ph::M, c.level), bank(), c.params, 110.0f, kRate);
        // The plan with a clitic has no pause, so the difference between the two plans isolates
        // the gap on its own.
        const auto joined = plan_clause(two_words(Ph::M, 0), bank(), c.params, 110.0f, kRate);
        // No silence: the vowel before the pause lasts the pause longer and
        // still cross-fades into the next word.
        ASSERT_EQ(plan.segments.size(), 4u);
        for (const Segment& s : plan.segments) EXPECT_NE(s.unit, nullptr);
        // At tempo 1 the gap is 22 ms, or 485.1 samples; at tempo 4 it is 5.5 ms, or 121.275
        // samples.
        EXPECT_NEAR(plan.segments[1].duration, joined.segments[1].duration + c.gap_ms * kPerMs, 0.01f);
        EXPECT_FLOAT_EQ(plan.segments[2].start, plan.segments[1].start + plan.segments[1].duration);
        EXPECT_EQ(plan.segments[1].fade_next, 1);
        EXPECT_EQ(plan.segments[2].fade_prev, 1);
    }
}

TEST(PlanClause, WordPauseBetweenVowelsIsAQuietHold) {
    // Here the second word begins with a vowel, so holding a consonant is not possible.
    const auto u = make_utterance({{Ph::M, 0, 0}, {Ph::A, 0, 0, 1, 1}, {Ph::A, 1, 1, 1, 1}}, 2);
    const auto plan = plan_clause(u, bank(), VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(plan.segments.size(), 4u);
    const Segment& vowel = plan.segments[1];
    const Segment& hold = plan.segments[2];
    EXPECT_EQ(hold.unit, unit_of(Phoneme::A));
    EXPECT_NEAR(hold.duration, 22.0f * kPerMs, 0.01f);
    EXPECT_FLOAT_EQ(hold.start, vowel.start + vowel.duration);
    // The hold replays the vowel's recording at a fifth of the gain. It ends at the same source
    // sample as the vowel and starts before that sample, so it repeats the vowel's tail.
    EXPECT_FLOAT_EQ(hold.gain, 0.2f);
    EXPECT_EQ(hold.src_end, vowel.src_end);
    EXPECT_LT(hold.src_start, hold.src_end);
    EXPECT_EQ(vowel.fade_next, 1);
    EXPECT_EQ(hold.fade_prev, 1);
    EXPECT_EQ(hold.fade_next, 1);
    EXPECT_EQ(plan.segments[3].fade_prev, 1);
}

TEST(PlanClause, WordPauseBeforeAVoicelessStopJoinsItsClosure) {
    const auto plan = plan_clause(two_words(Ph::P, 2), bank(), VoiceParams{}, 110.0f, kRate);
    // The pause is the silence of the closure; no further closure is added.
    ASSERT_EQ(plan.segments.size(), 5u);
    // The silence takes exactly the 22 ms pause and nothing more, which shows that the closure is
    // not added a second time.
    EXPECT_EQ(plan.segments[2].unit, nullptr);
    EXPECT_NEAR(plan.segments[2].duration, 22.0f * kPerMs, 0.01f);
    EXPECT_EQ(plan.segments[3].unit, unit_of(Phoneme::P));
}

TEST(PlanClause, StopsPlayTheirReleaseAsRecorded) {
    const auto& p = bank().unit(Phoneme::P);
    // This is a precondition for the src_start check below: the release begins at or after the
    // trimmed start.
    ASSERT_GE(p.onset, p.trim_start);
    // After a vowel the closure becomes silence (the recording's is silent).
    const auto apa = plan_clause(make_utterance({{Ph::A, 0, 0, 1, 1}, {Ph::P, 0, 1}, {Ph::A, 0, 1, 1}}, 2),
                                 bank(), VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(apa.segments.size(), 4u);
    EXPECT_EQ(apa.segments[1].unit, nullptr);
    EXPECT_GT(apa.segments[1].duration, 0.0f);
    const Segment& stop = apa.segments[2];
    EXPECT_EQ(stop.unit, unit_of(Phoneme::P));
    // With stretch 0 the release is not time-scaled, so its planned length equals its source span
    // in samples.
    EXPECT_EQ(stop.stretch, 0);
    EXPECT_LE(stop.src_start, p.onset);
    EXPECT_EQ(stop.duration, static_cast<float>(stop.src_end - stop.src_start));
    // A stop after a pause starts with the recording: no closure is added.
    const auto pa = plan_clause(make_utterance({{Ph::P, 0, 0}, {Ph::A, 0, 0, 1, 1}}, 1), bank(),
                                VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(pa.segments.size(), 2u);
    EXPECT_EQ(pa.segments[0].unit, unit_of(Phoneme::P));
    // The stop that opens the clause is the first segment and starts at sample 0, with no silence
    // planned before it.
    EXPECT_EQ(pa.segments[0].start, 0.0f);
}

TEST(PlanClause, VoicedNeighboursCrossFade) {
    const auto am = plan_clause(make_utterance({{Ph::A, 0, 0, 1, 1}, {Ph::M, 0, 0}}, 1), bank(),
                                VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(am.segments.size(), 2u);
    EXPECT_EQ(am.segments[0].fade_next, 1);
    EXPECT_EQ(am.segments[1].fade_prev, 1);
    const auto as = plan_clause(make_utterance({{Ph::A, 0, 0, 1, 1}, {Ph::S, 0, 0}}, 1), bank(),
                                VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(as.segments.size(), 2u);
    // S is voiceless, so the A-to-S join has no fade on either side, unlike the voiced A-to-M
    // join.
    EXPECT_EQ(as.segments[0].fade_next, 0);
    EXPECT_EQ(as.segments[1].fade_prev, 0);
}

TEST(PlanClause, SegmentsFollowEachOtherAndSumToTheTotal) {
    const auto u = make_utterance({{Ph::K, 0, 0}, {Ph::A, 0, 0, 1, 1}, {Ph::K, 0, 1}, {Ph::O, 0, 1, 1},
                                   {Ph::S, 1, 2}, {Ph::T, 1, 2}, {Ph::E, 1, 2, 1, 1}},
                                  3, 3);
    const auto plan = plan_clause(u, bank(), VoiceParams{}, 110.0f, kRate);
    float at = 0.0f;
    for (const Segment& s : plan.segments) {
        EXPECT_FLOAT_EQ(s.start, at);
        at += s.duration;
    }
    EXPECT_FLOAT_EQ(plan.total_samples, at);
    // The contour holds one value per started millisecond plus two. For example, 22050 samples is
    // 1000 ms, which gives 1002 values.
    EXPECT_EQ(plan.contour.values.size(), static_cast<std::size_t>(std::ceil(at / kPerMs)) + 2);
}

// The cases follow f0_base × pitch × min(user_pitch, 2), limited to 45–480 Hz: 100 × 2 × 1.5 =
// 300; 30 is raised to 45; 400 × 2 = 800 is cut to 480; 100 × min(4, 2) = 200.
TEST(PlanClause, FlatContourWithoutInflection) {
    const struct {
        float f0_base, pitch, user_pitch, expected;
    } cases[] = {
        {100.0f, 1.0f, 1.0f, 100.0f}, {100.0f, 2.0f, 1.5f, 300.0f}, {30.0f, 1.0f, 1.0f, 45.0f},
        {400.0f, 2.0f, 1.0f, 480.0f}, {100.0f, 1.0f, 4.0f, 200.0f},  // user pitch counts up to 2
    };
    const auto u = mama(1);
    for (const auto& c : cases) {
        VoiceParams p;
        // Inflection level 0 removes all movement, so every contour value must equal the one
        // computed pitch.
        p.inflection_level = 0.0f;
        p.pitch = c.pitch;
        p.user_pitch = c.user_pitch;
        const auto plan = plan_clause(u, bank(), p, c.f0_base, kRate);
        ASSERT_FALSE(plan.contour.values.empty());
        for (float v : plan.contour.values) ASSERT_FLOAT_EQ(v, c.expected);
    }
    // With inflection the contour moves, within 45 ... 480 Hz.
    const auto moving = plan_clause(u, bank(), VoiceParams{}, 110.0f, kRate);
    const auto [lo, hi] = std::minmax_element(moving.contour.values.begin(), moving.contour.values.end());
    EXPECT_GT(*hi - *lo, 5.0f);
    EXPECT_GE(*lo, 45.0f);
    EXPECT_LE(*hi, 480.0f);
}

TEST(PlanClause, EmptyUtterance) {
    const auto plan = plan_clause(tralmek::formant::Utterance{}, bank(), VoiceParams{}, 110.0f, kRate);
    EXPECT_TRUE(plan.segments.empty());
    EXPECT_EQ(plan.total_samples, 0.0f);
    // Even with no segments, the contour keeps its two extra values.
    EXPECT_EQ(plan.contour.values.size(), 2u);
}

TEST(PlanClause, MissingUnitsAreSilent) {
    // An empty bank: every phone becomes silence of its own length.
    const UnitBank empty;
    const auto plan = plan_clause(mama(1), empty, VoiceParams{}, 110.0f, kRate);
    ASSERT_EQ(plan.segments.size(), 4u);
    for (const Segment& s : plan.segments) {
        EXPECT_EQ(s.unit, nullptr);
        EXPECT_EQ(s.src_start, 0);
        EXPECT_EQ(s.src_end, 0);
        // In this case stretch is 1, unlike a recorded stop's 0, while the source span is empty.
        EXPECT_EQ(s.stretch, 1);
    }
}

}  // namespace
