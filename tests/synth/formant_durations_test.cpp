#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/formant_durations.h"
#include "synth/formant_voices.h"
#include "synth/formant_test_util.h"

namespace tralmek::formant {
namespace {

using test::phone;
using test::stressed;
using test::utterance;

const FormantVoice& gorjan() { return *find_formant_voice("gorjan"); }

std::vector<float> durations_of(const Utterance& u, float rate) {
    const VoiceParams params;
    FrameBuild b(gorjan(), params, u);
    b.rate = rate;
    phone_durations(b);
    return b.durations;
}

float def_ms(Ph ph) { return ph_def(ph).duration_ms; }
float min_ms(Ph ph) { return ph_def(ph).min_duration_ms; }

TEST(FormantDurations, LongStressedFinalVowelAtEveryRate) {
    const Utterance u = test::long_a();
    const float raw = 1.9f * 1.12f * 1.4f * def_ms(Ph::A);
    EXPECT_NEAR(raw, 238.336f, 1e-3f);
    const struct {
        float rate;
        float expected;
    } cases[] = {
        {1.0f, raw},
        {0.5f, raw * 2.0f},
        {2.0f, raw / 2.0f},
        {8.0f, std::max(raw / 8.0f, min_ms(Ph::A) / std::sqrt(8.0f))},
    };
    for (const auto& c : cases) EXPECT_NEAR(durations_of(u, c.rate)[0], c.expected, 1e-3f) << c.rate;
}

TEST(FormantDurations, FloorShrinksWithTheRootOfTheRate) {
    // a-t-a: T has no consonant neighbour, so it is 0.92 of its table length.
    const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(Ph::T, 1), phone(Ph::A, 1)});
    for (float rate : {0.5f, 1.0f, 4.0f, 8.0f}) {
        const float root = rate > 1.0f ? std::sqrt(rate) : 1.0f;
        const float expected = std::max(min_ms(Ph::T) / root, 0.92f * def_ms(Ph::T) / rate);
        EXPECT_NEAR(durations_of(u, rate)[1], expected, 1e-4f) << rate;
    }
    // At rate 8 the floor binds.
    EXPECT_NEAR(durations_of(u, 8.0f)[1], min_ms(Ph::T) / std::sqrt(8.0f), 1e-4f);
}

TEST(FormantDurations, GeminateSecondHalfIsShorter) {
    const Utterance u = utterance(
        {stressed(phone(Ph::A, 0)), phone(Ph::S, 0), phone(Ph::S, 1), phone(Ph::A, 1)});
    const std::vector<float> d = durations_of(u, 1.0f);
    // Each S has one consonant neighbour; the second is 0.6 of the first.
    EXPECT_NEAR(d[1], 0.8096f * def_ms(Ph::S), 1e-3f);
    EXPECT_NEAR(d[2], 0.6f * d[1], 1e-3f);
}

TEST(FormantDurations, FinalLengtheningBySentenceType) {
    // An unstressed final vowel after an unstressed one: the final factor alone.
    const struct {
        std::uint8_t sentence_type;
        bool ends_at_break;
        float factor;
    } cases[] = {{0, false, 1.4f}, {4, false, 1.4f}, {1, false, 1.3f},
                 {2, false, 1.3f}, {3, false, 1.3f}, {0, true, 1.15f}};
    for (const auto& c : cases) {
        Utterance u = utterance({phone(Ph::O, 0), phone(Ph::M, 1), phone(Ph::O, 1)}, c.sentence_type);
        u.ends_at_break = c.ends_at_break ? 1 : 0;
        const std::vector<float> d = durations_of(u, 1.0f);
        // The last O follows a consonant (no vowel next to it) and ends the utterance.
        EXPECT_NEAR(d[2], c.factor * def_ms(Ph::O), 1e-3f) << int(c.sentence_type);
        // The first O is before the last syllable: x1.08, and x0.93 isn't due (M then O).
        EXPECT_NEAR(d[0], 1.08f * def_ms(Ph::O), 1e-3f);
    }
}

TEST(FormantDurations, LetterSoundsTakeFixedLengths) {
    const struct {
        Ph ph;
        float ms;
    } cases[] = {{Ph::A, 190.0f}, {Ph::SCHWA, 120.0f}, {Ph::M, 80.0f}, {Ph::L, 80.0f},
                 {Ph::S, 90.0f},  {Ph::CH, 110.0f},   {Ph::K, 1.2f * def_ms(Ph::K)},
                 {Ph::R, def_ms(Ph::R)}};
    for (const auto& c : cases) {
        Utterance u = utterance({phone(c.ph)});
        u.letter_sound = 1;
        EXPECT_NEAR(durations_of(u, 1.0f)[0], c.ms, 1e-3f) << ph_name(c.ph);
        EXPECT_NEAR(durations_of(u, 2.0f)[0], std::max(c.ms / 2.0f, min_ms(c.ph) / std::sqrt(2.0f)),
                    1e-3f)
            << ph_name(c.ph);
    }
}

// ---- melody ------------------------------------------------------------------

struct Sung {
    Song song;
    SingingStyle style;
    std::vector<Note> melody;
    std::uint64_t position = 0;

    explicit Sung(const char* notation, float bpm = 60.0f) {
        song.notation = notation;
        song.bpm = bpm;
        style.song = &song;
        melody = parse_song(song);
    }

    FrameBuild build(const Utterance& u, const VoiceParams& params) {
        FrameBuild b(gorjan(), params, u);
        b.style = &style;
        b.melody = &melody;
        b.song_position = &position;
        assign_melody(b);
        phone_durations(b);
        fit_to_notes(b);
        return b;
    }
};

TEST(FormantMelody, RestsOnlyMelodyIsSpoken) {
    Sung s("R/4 R/2");
    const VoiceParams params;
    const FrameBuild b = s.build(test::long_a(), params);
    EXPECT_FALSE(b.singing);
    EXPECT_TRUE(b.syllable_notes.empty());
    EXPECT_EQ(s.position, 0u);
}

TEST(FormantMelody, SongWithoutTempoIsSpoken) {
    for (float bpm : {0.0f, -60.0f}) {
        Sung s("A4/4", bpm);
        const VoiceParams params;
        EXPECT_FALSE(s.build(test::long_a(), params).singing) << bpm;
    }
}

TEST(FormantMelody, NotesTiesAndRestsGoToSyllables) {
    Sung s("A4/4 ~A4/4 R/4 B4/8 C5/4");  // 60 bpm: one beat is 1000 ms
    const VoiceParams params;
    const Utterance u = utterance({phone(Ph::A, 0), phone(Ph::E, 1), phone(Ph::I, 2), phone(Ph::O, 3)});
    const FrameBuild b = s.build(u, params);
    ASSERT_TRUE(b.singing);
    ASSERT_EQ(b.syllable_notes.size(), 4u);
    EXPECT_EQ(b.syllable_notes[0].notes.size(), 2u);
    EXPECT_FLOAT_EQ(b.syllable_notes[0].sung_ms, 2000.0f);
    EXPECT_FLOAT_EQ(b.syllable_notes[0].rest_ms, 1000.0f);
    EXPECT_EQ(b.syllable_notes[1].notes[0].midi, 71);
    EXPECT_FLOAT_EQ(b.syllable_notes[1].sung_ms, 500.0f);
    EXPECT_EQ(b.syllable_notes[2].notes[0].midi, 72);
    // The melody wraps round to its first note, whose tie flag is dropped there.
    EXPECT_EQ(b.syllable_notes[3].notes[0].midi, 69);
    EXPECT_EQ(b.syllable_notes[3].notes.size(), 2u);  // the tied A4 again
    EXPECT_EQ(s.position, 3u);  // past the rest that follows it
}

TEST(FormantMelody, MelodyOfTiedNotesOnlyEnds) {
    Sung s("~A4/4");
    const VoiceParams params;
    const FrameBuild b = s.build(utterance({phone(Ph::A, 0), phone(Ph::E, 1)}), params);
    ASSERT_EQ(b.syllable_notes.size(), 2u);
    // One round of ties at most: the note itself and the one tie after it.
    EXPECT_LE(b.syllable_notes[0].notes.size(), 2u);
    EXPECT_EQ(b.syllable_notes[1].notes[0].midi, 69);
}

TEST(FormantMelody, NucleusFillsTheNoteLessCodaAndNextOnset) {
    // Two-beat note at 60 bpm: 2000 ms for "am" plus the onset of "ma".
    Sung s("A4/2 A4/2");
    const VoiceParams params;
    const Utterance u =
        utterance({phone(Ph::A, 0), phone(Ph::M, 0), phone(Ph::M, 1), phone(Ph::A, 1)});
    const FrameBuild b = s.build(u, params);
    ASSERT_TRUE(b.singing);
    EXPECT_NEAR(b.durations[0], 2000.0f - b.durations[1] - b.durations[2], 1e-2f);
    // The last syllable has no next onset.
    EXPECT_NEAR(b.durations[3], 2000.0f, 1e-2f);
}

TEST(FormantMelody, LongConsonantsAreSqueezedSoTheVowelKeeps35Percent) {
    // A sixteenth at 240 bpm lasts 62.5 ms; the consonants are longer than that.
    Sung s("A4/16", 240.0f);
    const VoiceParams params;
    const Utterance u = utterance({phone(Ph::A, 0), phone(Ph::S, 0), phone(Ph::T, 0),
                                   phone(Ph::S, 1), phone(Ph::A, 1)});
    const FrameBuild b = s.build(u, params);
    const float target = 62.5f;
    const float minimum = std::max(0.35f * target, 40.0f);
    EXPECT_NEAR(b.durations[0], minimum, 1e-3f);
    EXPECT_NEAR(b.durations[1] + b.durations[2] + b.durations[3], target - minimum, 1e-3f);
}

TEST(FormantMelody, RestAbsorbsTheNextOnset) {
    Sung s("A4/4 R/4 A4/4");
    const VoiceParams params;
    const Utterance u = utterance({phone(Ph::A, 0), phone(Ph::M, 1), phone(Ph::A, 1)});
    const FrameBuild b = s.build(u, params);
    // M is sung into the rest, so the first vowel keeps its whole beat.
    EXPECT_NEAR(b.durations[0], 1000.0f, 1e-2f);
    EXPECT_NEAR(b.syllable_notes[0].rest_ms, 1000.0f - b.durations[1], 1e-2f);
}

}  // namespace
}  // namespace tralmek::formant
