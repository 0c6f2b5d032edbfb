/*
 * Tests how the formant back end turns an utterance into a grid of frames, either through the
 * whole FormantSynthesizer::build_frames call or stage by stage on a FrameBuild: assign_melody,
 * then phone_durations, then build_segments, then build_frame_grid, always in that order. The
 * checks cover the grid length, pitch with and without inflection or a song, the shape of voicing
 * and noise across closures and word joins, and reuse of work buffers. They also cover the segment
 * trace that an environment variable switches on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "synth/formant_durations.h"
#include "synth/formant_frames.h"
#include "synth/formant_synthesizer.h"
#include "synth/formant_voices.h"
#include "synth/formant_test_util.h"

namespace tralmek::formant {
namespace {

using test::phone;
using test::stressed;
using test::utterance;

// Every test here speaks with this built-in voice; the lookup result is dereferenced directly, so
// the voice must be registered.
const FormantVoice& gorjan() { return *find_formant_voice("gorjan"); }

// The three null pointers fill the style, melody and song-position slots (SungNoteIsItsPitch
// passes real ones there), so this speaks rather than sings.
std::vector<Frame> speak(const Utterance& u, const VoiceParams& params = {}, float rate = 1.0f) {
    return FormantSynthesizer::build_frames(gorjan(), params, u, nullptr, nullptr, nullptr, 1.0f, rate);
}

// Frame index of a time in ms from the utterance start.
std::size_t frame_of(float ms) { return static_cast<std::size_t>(std::lround(ms / kFrameMs)) + 4; }

// A lone silence still yields the 4 lead frames, one more frame and the 14 tail frames, 19 in all,
// with every source amplitude at zero.
TEST(FormantFrames, NoSegmentsStillGivesLeadAndTail) {
    const std::vector<Frame> frames = speak(utterance({phone(Ph::SIL)}));
    ASSERT_EQ(frames.size(), 4u + 1u + 14u);
    for (const Frame& f : frames) {
        EXPECT_EQ(f.av, 0.0f);
        EXPECT_EQ(f.ah, 0.0f);
        EXPECT_EQ(f.af, 0.0f);
    }
}

TEST(FormantFrames, GridLengthFollowsTheDurations) {
    // 238.336 ms of vowel is 119 frames, plus 4 lead and 14 tail frames.
    EXPECT_EQ(speak(test::long_a()).size(), 137u);
    // At rate 2 the vowel gets 60 frames, not half of 119, so the frame count is rounded from the
    // shortened duration rather than halved.
    EXPECT_EQ(speak(test::long_a(), {}, 2.0f).size(), 4u + 60u + 14u);
}

TEST(FormantFrames, NoInflectionIsMonotone) {
    const Utterance u = utterance({phone(Ph::P, 0), stressed(phone(Ph::A, 0), true), phone(Ph::S, 1),
                                   phone(Ph::I, 1), phone(Ph::T, 1)}, 2);
    // With inflection off, f0 is 112 Hz times pitch times user_pitch, kept within 45..480 Hz: 1.5
    // gives 168, 0.5 gives 56, 0.3 would give 33.6 and is raised to 45, and 3 x 2 gives 672, which
    // is lowered to 480.
    const struct {
        float pitch, user_pitch, expected;
    } cases[] = {{1.0f, 1.0f, 112.0f}, {1.5f, 1.0f, 168.0f}, {1.0f, 0.5f, 56.0f},
                 {0.3f, 1.0f, 45.0f},  {3.0f, 2.0f, 480.0f}};
    for (const auto& c : cases) {
        VoiceParams params;
        params.inflection_level = 0.0f;
        params.pitch = c.pitch;
        params.user_pitch = c.user_pitch;
        // The check runs over every frame, lead and tail included, and stops the test at the first
        // frame that differs.
        for (const Frame& f : speak(u, params)) ASSERT_FLOAT_EQ(f.f0, c.expected) << c.pitch;
    }
    // With inflection the question rises.
    VoiceParams lively;
    lively.inflection_level = 1.0f;
    float top = 0.0f;
    for (const Frame& f : speak(u, lively)) top = std::max(top, f.f0);
    // 140 Hz is 25% above the 112 Hz base, so some frame must rise well above the monotone line.
    EXPECT_GT(top, 140.0f);
}

// Expected late/early voicing ratio is 1 - (1 - end_share) * 0.94: 0.671 for B and 0.483 for G,
// within 0.05.
TEST(FormantFrames, VoicedClosureFadesInItsSecondHalf) {
    const struct {
        Ph stop;
        float end_share;  // of the closure's voicing near its end
    } cases[] = {{Ph::B, 0.65f}, {Ph::G, 0.45f}};
    for (const auto& c : cases) {
        // Slow speech gives a closure of many frames.
        const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(c.stop, 1), phone(Ph::A, 1)});
        const FormantVoice& v = gorjan();
        const VoiceParams params;
        FrameBuild b(v, params, u);
        // The rate is set before phone_durations runs, so the quartered rate gives long durations
        // and therefore a closure of many frames.
        b.rate = 0.25f;
        assign_melody(b);
        phone_durations(b);
        const std::vector<PhoneSegment> segs = build_segments(b);
        const std::vector<Frame> frames = build_frame_grid(b, segs);
        const PhoneSegment& closure = segs[1];
        // frame_of adds the 4 lead frames; early is a quarter of the way into the closure and late
        // is three frames before its last frame.
        const std::size_t first = frame_of(closure.start_ms);
        const std::size_t last = frame_of(closure.end_ms()) - 1;
        const float early = frames[first + (last - first) / 4].av;
        const float late = frames[last - 3].av;
        EXPECT_NEAR(late / early, 1.0f - (1.0f - c.end_share) * 0.94f, 0.05f) << ph_name(c.stop);
    }
}

TEST(FormantFrames, VowelsOfTwoWordsAreSeparatedByADip) {
    // Two stressed A vowels in different words, so segs[1] begins the second vowel.
    const Utterance u = utterance({stressed(phone(Ph::A, 0, 0), true), stressed(phone(Ph::A, 1, 1), true)});
    const VoiceParams params;
    FrameBuild b(gorjan(), params, u);
    assign_melody(b);
    phone_durations(b);
    const std::vector<PhoneSegment> segs = build_segments(b);
    const std::vector<Frame> frames = build_frame_grid(b, segs);
    const std::size_t boundary = frame_of(segs[1].start_ms);
    // The first frame of the second vowel must carry under 40% of the voicing found 20 frames
    // earlier, inside the first vowel.
    EXPECT_LT(frames[boundary].av, 0.4f * frames[boundary - 20].av);
}

TEST(FormantFrames, FricativeNoiseLingersIntoTheClosure) {
    const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(Ph::S, 0), phone(Ph::T, 1), phone(Ph::A, 1)});
    const VoiceParams params;
    FrameBuild b(gorjan(), params, u);
    assign_melody(b);
    phone_durations(b);
    const std::vector<PhoneSegment> segs = build_segments(b);
    const std::vector<Frame> frames = build_frame_grid(b, segs);
    // segs[1] is S, segs[2] is the T closure and segs[3] is the T release.
    const std::size_t closure = frame_of(segs[2].start_ms);
    const std::size_t release = frame_of(segs[3].start_ms);
    // At least 7 closure frames are needed so that closure + 5 still falls inside the closure.
    ASSERT_GT(release - closure, 6u);
    // One frame into the closure the noise peaks are still those of S; by the fifth frame they are
    // T's own.
    EXPECT_FLOAT_EQ(frames[closure + 1].noise_freq[0], segs[1].noise_freq[0]);
    EXPECT_FLOAT_EQ(frames[closure + 5].noise_freq[0], segs[2].noise_freq[0]);
    EXPECT_FLOAT_EQ(frames[release + 1].noise_freq[0], segs[3].noise_freq[0]);
    // A voiceless closure is silent.
    EXPECT_EQ(frames[closure + 5].af, 0.0f);
    EXPECT_EQ(frames[closure + 5].ah, 0.0f);
}

// Each of rates 1, 4 and 8 must keep every frame's f0 finite and within the 45..480 Hz range.
TEST(FormantFrames, PitchBumpNearTheEndStaysOnTheGrid) {
    // A short vowel after a voiceless consonant ends the utterance: its
    // 30-frame pitch bump would run past the tail.
    const Utterance u = utterance({phone(Ph::S, 0), stressed(phone(Ph::A, 0))});
    for (float rate : {1.0f, 4.0f, 8.0f}) {
        const std::vector<Frame> frames = speak(u, {}, rate);
        for (const Frame& f : frames) {
            ASSERT_TRUE(std::isfinite(f.f0));
            ASSERT_GE(f.f0, 45.0f);
            ASSERT_LE(f.f0, 480.0f);
        }
    }
}

TEST(FormantFrames, SungNoteIsItsPitch) {
    // At 60 bpm this song is one note of 4000 ms and one of 2000 ms; both syllables take a note.
    Song song{"test", "A4/1 E5/2", 60.0f};
    SingingStyle style;
    style.song = &song;
    style.glide_ms = 30.0f;
    style.vibrato_hz = 5.0f;
    style.vibrato_cents = 40.0f;
    style.gain = 1.0f;
    const std::vector<Note> melody = parse_song(song);
    const Utterance u = utterance({stressed(phone(Ph::A, 0), true), stressed(phone(Ph::E, 1), true)});
    VoiceParams params;
    params.inflection_level = 0.0f;  // no vibrato
    std::uint64_t position = 0;
    const std::vector<Frame> frames =
        FormantSynthesizer::build_frames(gorjan(), params, u, &style, &melody, &position, 1.0f, 1.0f);
    // Using both notes brings the position back to 0 from the song's end.
    EXPECT_EQ(position, 0u);  // both notes used, back to the start
    // 4000 ms of A4, then 2000 ms of E5.
    EXPECT_NEAR(frames[frame_of(2000.0f)].f0, 440.0f, 0.05f);
    // 5000 ms is the middle of the E5 note, which runs from 4000 to 6000 ms; MIDI 76 is E5.
    EXPECT_NEAR(frames[frame_of(5000.0f)].f0, midi_hz(76.0f), 0.05f);
    // Transposition and pitch move the whole melody.
    style.transpose = -12.0f;
    params.pitch = 1.5f;
    position = 0;
    const std::vector<Frame> low =
        FormantSynthesizer::build_frames(gorjan(), params, u, &style, &melody, &position, 1.0f, 1.0f);
    // Down 12 semitones halves 440 Hz to 220 Hz, and pitch 1.5 raises that to 330 Hz.
    EXPECT_NEAR(low[frame_of(2000.0f)].f0, 330.0f, 0.05f);
}

// The grid's tracks and frames kept from one utterance to the next (longer,
// shorter, at other rates, with noise or without) give the frames a fresh
// start gives, bit for bit.
TEST(FormantFrames, ReusedWorkGivesTheFramesOfAFreshStart) {
    const Utterance long_one = utterance({phone(Ph::P, 0), stressed(phone(Ph::A, 0), true), phone(Ph::S, 1),
                                          phone(Ph::T, 1), phone(Ph::I, 1), phone(Ph::B, 2, 1),
                                          stressed(phone(Ph::E, 2, 1)), phone(Ph::Z, 2, 1)}, 2);
    const Utterance short_one = utterance({stressed(phone(Ph::O)), phone(Ph::N)});
    const Utterance vowel = test::long_a();
    const struct {
        const Utterance* u;
        float rate;
    } order[] = {{&long_one, 0.5f}, {&short_one, 1.0f}, {&vowel, 2.0f}, {&long_one, 1.0f},
                 {&short_one, 0.25f}};
    // The work buffers and the frame vector carry over from step to step, so each step starts from
    // whatever the last one left.
    FrameGridWork work;
    std::vector<Frame> frames;
    const VoiceParams params;
    for (const auto& step : order) {
        // This overload writes into frames in place, so the value of interest is frames rather
        // than a return value.
        FormantSynthesizer::build_frames(gorjan(), params, *step.u, nullptr, nullptr, nullptr, 1.0f,
                                         step.rate, work, frames);
        const std::vector<Frame> fresh = speak(*step.u, params, step.rate);
        ASSERT_EQ(frames.size(), fresh.size()) << step.rate;
        // memcmp compares every byte of each Frame, padding included, so the reused and fresh
        // results must match exactly, not just within tolerance.
        EXPECT_EQ(std::memcmp(frames.data(), fresh.data(), fresh.size() * sizeof(Frame)), 0) << step.rate;
    }
}

// Sets the trace variable for the scope of one object and removes it in the destructor, so later
// tests run without the trace.
class TraceEnv {
public:
    TraceEnv() { setenv("TRALMEK_TRACE_SEGMENTS", "1", 1); }
    ~TraceEnv() { unsetenv("TRALMEK_TRACE_SEGMENTS"); }
};

TEST(FormantFrames, SegmentTraceOnStandardError) {
    const Utterance u = utterance({stressed(phone(Ph::A, 0)), phone(Ph::T, 1), phone(Ph::A, 1)});
    // Cleared first so the quiet run holds whatever the surrounding environment set.
    unsetenv("TRALMEK_TRACE_SEGMENTS");
    testing::internal::CaptureStderr();
    speak(u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::string trace;
    {
        TraceEnv env;
        testing::internal::CaptureStderr();
        speak(u);
        trace = testing::internal::GetCapturedStderr();
    }
    // The trace begins with a title line and a column line before any segment.
    const std::string head =
        "segments (ms from the clause start; lead 8 ms):\n"
        "  start   dur  phone   kind     av    af  burst    ah  tilt  noise f/bw/a + bypass\n";
    ASSERT_EQ(trace.substr(0, head.size()), head);
    // The T release lists the noise of T and its burst.
    const PhDef& t = ph_def(Ph::T);
    // The expected noise columns are printed from T's own table values with the trace's formats,
    // then looked for as an exact substring.
    char peaks[160];
    std::snprintf(peaks, sizeof peaks, "  %.0f/%.0f/%.2f  %.0f/%.0f/%.2f  %.0f/%.0f/%.2f +%.2f fa %.2f/%.2f/%.2f\n",
                  t.noise_freq[0], t.noise_bw[0], t.noise_amp[0], t.noise_freq[1], t.noise_bw[1],
                  t.noise_amp[1], t.noise_freq[2], t.noise_bw[2], t.noise_amp[2], t.noise_bypass,
                  t.frication_formant_amp[0], t.frication_formant_amp[1], t.frication_formant_amp[2]);
    const std::size_t line = trace.find("  T       release ");
    ASSERT_NE(line, std::string::npos) << trace;
    // find('\n', line) + 1 - line is the release line's length including its newline.
    const std::string release = trace.substr(line, trace.find('\n', line) + 1 - line);
    EXPECT_NE(release.find(peaks), std::string::npos) << release;
    char burst[16];
    std::snprintf(burst, sizeof burst, "%5.2f", t.frication_amp);
    EXPECT_NE(release.find(burst), std::string::npos) << release;
    // Four segments: four lines after the header.
    std::size_t lines = 0;
    for (char c : trace) lines += c == '\n';
    // Two header lines plus one line each for A, the T closure, the T release and the final A.
    EXPECT_EQ(lines, 2u + 4u);
}

}  // namespace
}  // namespace tralmek::formant
