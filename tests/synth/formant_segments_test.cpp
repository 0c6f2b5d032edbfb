/*
 * Tests build_segments, which turns an utterance's phones and their durations into timed
 * PhoneSegments, each segment carrying its source amplitudes, formant targets, transitions and
 * noise. A phone can give no segment (silence), one segment or several: a stop splits into closure
 * and release, and a trill into taps and open stretches. A sung rest becomes a silent segment once
 * fit_to_notes has run. Each test runs the stages in order on a FrameBuild: assign_melody, then
 * phone_durations, then optionally fit_to_notes, then build_segments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/formant_durations.h"
#include "synth/formant_segments.h"
#include "synth/formant_voices.h"
#include "synth/formant_test_util.h"

namespace tralmek::formant {
namespace {

using test::phone;
using test::stressed;
using test::utterance;

const FormantVoice& gorjan() { return *find_formant_voice("gorjan"); }

// durations is indexed by phone, while segments can outnumber phones, so a segment's index field
// points back into durations.
struct Built {
    std::vector<float> durations;
    std::vector<PhoneSegment> segments;
};

// The rate must be set before phone_durations, which produces the durations that build_segments
// reads.
Built segments_of(const Utterance& u, float rate = 1.0f, const FormantVoice& voice = gorjan()) {
    const VoiceParams params;
    FrameBuild b(voice, params, u);
    b.rate = rate;
    assign_melody(b);
    phone_durations(b);
    return {b.durations, build_segments(b)};
}

// Both silence-only input and an utterance with no phones give an empty segment list.
TEST(FormantSegments, SilenceMakesNoSegment) {
    EXPECT_TRUE(segments_of(utterance({phone(Ph::SIL), phone(Ph::SIL)})).segments.empty());
    EXPECT_TRUE(segments_of(Utterance{}).segments.empty());
}

TEST(FormantSegments, StopBetweenVowelsIsClosureAndRelease) {
    const Built b = segments_of(utterance({stressed(phone(Ph::A, 0)), phone(Ph::T, 1), phone(Ph::A, 1)}));
    ASSERT_EQ(b.segments.size(), 4u);
    const PhoneSegment& c = b.segments[1];
    const PhoneSegment& r = b.segments[2];
    const float d = b.durations[1];
    EXPECT_EQ(c.kind, kSegmentClosure);
    EXPECT_EQ(r.kind, kSegmentRelease);
    EXPECT_EQ(c.index, 1);
    EXPECT_EQ(r.index, 1);
    // The release is 45% of the stop's duration, capped at 16 ms, and the closure takes the rest
    // with a floor of 12 ms; for a 60 ms T that is 16 and 44 ms.
    EXPECT_FLOAT_EQ(r.duration_ms, std::min(0.45f * d, 16.0f));
    EXPECT_FLOAT_EQ(c.duration_ms, std::max(12.0f, d - r.duration_ms));
    EXPECT_GT(r.burst, 0.0f);
    EXPECT_FLOAT_EQ(r.burst_ms, 5.0f);
    EXPECT_FLOAT_EQ(r.ah, 0.15f);  // voiceless release before a vowel
    EXPECT_EQ(c.has_noise, 1);
    // Segments follow each other without gaps.
    for (std::size_t k = 1; k < b.segments.size(); ++k)
        EXPECT_FLOAT_EQ(b.segments[k].start_ms, b.segments[k - 1].end_ms());
}

// Each final stop is checked for its release length, the share of aspiration in its tail, the
// length of that aspiration and a fixed ah of 0.3.
TEST(FormantSegments, StopVariantsAtTheEdges) {
    // Final voiceless stops are aspirated and get a long release.
    const struct {
        Ph ph;
        float release;
        float tail;
        float asp_ms;
    } finals[] = {{Ph::P, 56.0f, 0.5f, 25.0f}, {Ph::T, 56.0f, 0.65f, 25.0f}, {Ph::K, 64.0f, 0.2f, 40.0f}};
    for (const auto& f : finals) {
        const Built b = segments_of(utterance({stressed(phone(Ph::A)), phone(f.ph)}));
        ASSERT_EQ(b.segments.size(), 3u);
        const PhoneSegment& r = b.segments[2];
        EXPECT_FLOAT_EQ(r.duration_ms, f.release) << ph_name(f.ph);
        EXPECT_FLOAT_EQ(r.aspiration_tail, f.tail) << ph_name(f.ph);
        EXPECT_FLOAT_EQ(r.aspiration_ms, f.asp_ms) << ph_name(f.ph);
        EXPECT_FLOAT_EQ(r.ah, 0.3f);
    }
    // An utterance-initial voiced stop: a short, fully voiced closure.
    const Built d = segments_of(utterance({phone(Ph::D), stressed(phone(Ph::A))}));
    EXPECT_LE(d.segments[0].duration_ms, 40.0f);
    EXPECT_FLOAT_EQ(d.segments[0].av, 0.6428571f);
    EXPECT_FLOAT_EQ(d.segments[1].burst_ms, 9.0f);
    const Built bb = segments_of(utterance({phone(Ph::B), stressed(phone(Ph::A))}));
    EXPECT_FLOAT_EQ(bb.segments[0].av, 1.0f);
    EXPECT_FLOAT_EQ(bb.segments[0].tilt_db, 30.0f);
    // An initial B is fully voiced, with 30 dB of tilt and a 250 Hz first bandwidth.
    EXPECT_FLOAT_EQ(bb.segments[0].bandwidth[0], 250.0f);
}

TEST(FormantSegments, SamePhoneTwiceGivesTwoSegments) {
    // The two S phones lie in different words, yet each still gets its own segment, and the second
    // one is shorter.
    const Built b = segments_of(
        utterance({stressed(phone(Ph::A, 0)), phone(Ph::S, 0), phone(Ph::S, 1), phone(Ph::A, 1)}));
    ASSERT_EQ(b.segments.size(), 4u);
    EXPECT_EQ(b.segments[1].phone, Ph::S);
    EXPECT_EQ(b.segments[2].phone, Ph::S);
    EXPECT_LT(b.segments[2].duration_ms, b.segments[1].duration_ms);
}

TEST(FormantSegments, EverySegmentLastsAtLeastOneFrame) {
    const Utterance u = utterance({phone(Ph::P, 0), phone(Ph::R, 0), stressed(phone(Ph::A, 0)),
                                   phone(Ph::V, 1), phone(Ph::S, 1), phone(Ph::K, 1), phone(Ph::I, 1),
                                   phone(Ph::DZ, 2), phone(Ph::E, 2), phone(Ph::R, 2), phone(Ph::T, 2)});
    for (float rate : {1.0f, 4.0f, 8.0f}) {
        const Built b = segments_of(u, rate);
        ASSERT_FALSE(b.segments.empty());
        // Even at rate 8 no segment is shorter than one frame.
        for (const PhoneSegment& s : b.segments) EXPECT_GE(s.duration_ms, kFrameMs) << rate;
    }
}

// taps_and_opens counts every segment with phone R: 3 for an R between vowels or after a
// consonant, and 5 word-initially or before a consonant.
TEST(FormantSegments, TrillPatterns) {
    const struct {
        const char* what;
        Utterance u;
        std::size_t taps_and_opens;
    } cases[] = {
        {"between vowels", utterance({stressed(phone(Ph::A, 0)), phone(Ph::R, 1), phone(Ph::A, 1)}), 3},
        {"after a consonant", utterance({phone(Ph::T, 0), phone(Ph::R, 0), stressed(phone(Ph::A, 0))}), 3},
        {"word-initial before a vowel", utterance({phone(Ph::R, 0), stressed(phone(Ph::A, 0))}), 5},
        {"before a consonant", utterance({stressed(phone(Ph::A, 0)), phone(Ph::R, 0), phone(Ph::T, 0)}), 5},
    };
    for (const auto& c : cases) {
        const Built b = segments_of(c.u);
        std::size_t count = 0;
        for (const PhoneSegment& s : b.segments) count += s.phone == Ph::R;
        EXPECT_EQ(count, c.taps_and_opens) << c.what;
    }
    // At rate 4 an open stretch lasts max(10/2, 18/4) = 5 ms.
    const Built fast = segments_of(cases[0].u, 4.0f);
    // segments[2] is the middle one of the three R segments in the vowel-R-vowel case.
    EXPECT_FLOAT_EQ(fast.segments[2].duration_ms, 5.0f);
    EXPECT_FLOAT_EQ(fast.segments[2].av, ph_def(Ph::R).voicing_amp);
}

TEST(FormantSegments, TargetsAndBoundariesJoin) {
    const Utterance u = utterance({phone(Ph::M, 0), stressed(phone(Ph::A, 0)), phone(Ph::L, 1),
                                   phone(Ph::I, 1), phone(Ph::K, 2), phone(Ph::O, 2)});
    const Built b = segments_of(u);
    const PhoneSegment& a = b.segments[1];
    // A stressed full vowel keeps its own targets.
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(a.steady[j], ph_def(Ph::A).formant[j]);
    for (std::size_t k = 0; k + 1 < b.segments.size(); ++k) {
        const PhoneSegment& x = b.segments[k];
        const PhoneSegment& y = b.segments[k + 1];
        for (int j = 0; j < 3; ++j) {
            // Each pair of neighbouring segments joins at the same formant values, except where a
            // nasal is involved; the in and out transitions together never exceed 95% of a
            // segment, with 1e-3 ms allowed for float error.
            if (!x.nasal && !y.nasal) {
                EXPECT_FLOAT_EQ(x.end_value[j], y.start_value[j]) << k;
            }
            EXPECT_LE(x.in_ms[j] + x.out_ms[j], 0.95f * x.duration_ms + 1e-3f);
        }
    }
    // Nasals sit on their own formants.
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(b.segments[0].start_value[j], ph_def(Ph::M).formant[j]);
}

TEST(FormantSegments, VelarLocusFollowsTheVowel) {
    const auto closure_f2 = [](Ph vowel) {
        // hold[1] is the closure's F2; the test requires it to rise from U to A to I.
        return segments_of(utterance({phone(Ph::K, 0), stressed(phone(vowel, 0))})).segments[0].hold[1];
    };
    EXPECT_GT(closure_f2(Ph::I), closure_f2(Ph::A));
    EXPECT_GT(closure_f2(Ph::A), closure_f2(Ph::U));
}

TEST(FormantSegments, FormantScaleMovesEveryTarget) {
    FormantVoice big = gorjan();
    // Only formant_scale changes, so any difference from the normal build comes from the scale.
    big.formant_scale = 1.4f;
    const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(Ph::S, 1), phone(Ph::E, 1)});
    const Built normal = segments_of(u);
    const Built scaled = segments_of(u, 1.0f, big);
    for (int j = 0; j < 3; ++j) {
        // Vowel targets, fricative noise peaks and F4 each grow by the same factor of 1.4, to
        // within 0.01 Hz.
        EXPECT_NEAR(scaled.segments[0].steady[j], 1.4f * normal.segments[0].steady[j], 1e-2f);
        EXPECT_NEAR(scaled.segments[1].noise_freq[j], 1.4f * normal.segments[1].noise_freq[j], 1e-2f);
    }
    EXPECT_NEAR(scaled.segments[0].f4, 1.4f * normal.segments[0].f4, 1e-2f);
}

TEST(FormantSegments, SungRestBecomesSilence) {
    // The R/2 note is a rest between the two sung notes.
    Song song{"test", "A4/4 R/2 B4/4", 60.0f};
    SingingStyle style;
    style.song = &song;
    const std::vector<Note> melody = parse_song(song);
    std::uint64_t position = 0;
    const VoiceParams params;
    const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(Ph::M, 1), phone(Ph::A, 1)});
    FrameBuild b(gorjan(), params, u);
    b.style = &style;
    b.melody = &melody;
    b.song_position = &position;
    assign_melody(b);
    phone_durations(b);
    // fit_to_notes runs after phone_durations, because the rest is placed from the notes that
    // assign_melody chose.
    fit_to_notes(b);
    const std::vector<PhoneSegment> segs = build_segments(b);
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[1].phone, Ph::SIL);
    // The rest segment belongs to no phone, so its index is -1; it lasts exactly the note's
    // rest_ms.
    EXPECT_EQ(segs[1].index, -1);
    EXPECT_FLOAT_EQ(segs[1].duration_ms, b.syllable_notes[0].rest_ms);
    EXPECT_FLOAT_EQ(b.syllable_notes[0].start_ms, 0.0f);
    EXPECT_FLOAT_EQ(b.syllable_notes[0].end_ms, segs[0].end_ms());
    // The second syllable's note is marked as coming after the rest and starts where the segment
    // after the silence starts.
    EXPECT_EQ(b.syllable_notes[1].after_rest, 1);
    EXPECT_FLOAT_EQ(b.syllable_notes[1].start_ms, segs[2].start_ms);
    // No transition into or out of the silence.
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(segs[0].out_ms[j], 0.0f);
        EXPECT_FLOAT_EQ(segs[2].in_ms[j], 0.0f);
    }
}

}  // namespace
}  // namespace tralmek::formant
