/*
 * Drives FormantSynthesizer from text or utterances to 16-bit mono samples at 22050 Hz. Clause
 * text is cut into groups of words, each group is rendered, and an utterance is split at phrase
 * breaks into pieces joined by silent pauses whose length depends on the break kind. Rendered
 * frames pass through a brightness split, a gain, a level chain, a soft limiter and rounding, and
 * one test rebuilds that chain by hand to match its output sample for sample. The other tests
 * cover cancellation checkpoints, memory handed back through recycle, melody progress over calls,
 * voice quality derivation and switching the language.
 */
#include "synth/formant_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "synth/formant_build.h"
#include "synth/formant_output.h"
#include "synth/formant_voices.h"
#include "synth/level/level_chain.h"
#include "synth/formant_test_util.h"

namespace tralmek::formant {
namespace {

using test::phone;
using test::stressed;
using test::utterance;

// The lookup result is dereferenced directly, so every id used here must name a built-in voice.
const FormantVoice& voice(const char* id) { return *find_formant_voice(id); }

// The singing flag is passed through to render_utterance; all other calls here leave it false.
AudioBuffer render(FormantSynthesizer& fs, const Utterance& u, const VoiceParams& params = {},
                   bool singing = false) {
    AudioBuffer out;
    fs.render_utterance(u, params, out, singing);
    return out;
}

// Counts the runs of non-space characters; only U' ' separates words.
std::size_t words_in(const std::u32string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != U' ' && (i == 0 || s[i - 1] == U' ')) ++n;
    return n;
}

// ---- groups ------------------------------------------------------------------

TEST(FormantGroups, HundredWordsMakeThreeGroups) {
    std::u32string text;
    for (int i = 0; i < 100; ++i) text += i ? U" ma" : U"ma";
    // 100 words are cut into groups of 48, 48 and 4, which begin at 0 and end at the text's end.
    const std::vector<ClauseGroup> groups = cut_clause_groups(text);
    ASSERT_EQ(groups.size(), 3u);
    const std::size_t expected[] = {48, 48, 4};
    for (std::size_t g = 0; g < 3; ++g)
        EXPECT_EQ(words_in(text.substr(groups[g].begin, groups[g].end - groups[g].begin)), expected[g]);
    EXPECT_EQ(groups[0].begin, 0u);
    EXPECT_EQ(groups[2].end, text.size());
}

// Runs of 600 or more characters are cut. With no space the cut falls at 600. With a space at 590
// the cut falls at 590 and the last group ends at 691. With a space at 599 the cut falls at 600,
// just past the space. Empty text gives no group.
TEST(FormantGroups, LongRunsAreCutAt600Characters) {
    const struct {
        const char* what;
        std::u32string text;
        std::vector<std::size_t> ends;
    } cases[] = {
        {"no space", std::u32string(700, U'a'), {600, 700}},
        {"backs up to a space", std::u32string(590, U'a') + U" " + std::u32string(100, U'b'), {590, 691}},
        {"ends on a space", std::u32string(599, U'a') + U" " + std::u32string(50, U'b'), {600, 650}},
        {"empty", U"", {}},
        {"one word", U"kuća", {4}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> ends;
        std::size_t begin = 0;
        for (const ClauseGroup& g : cut_clause_groups(c.text)) {
            // Each group must begin where the previous one ended, so the groups cover the text
            // without gaps.
            EXPECT_EQ(g.begin, begin) << c.what;
            ends.push_back(g.end);
            begin = g.end;
        }
        EXPECT_EQ(ends, c.ends) << c.what;
    }
}

TEST(FormantSynthesizer, EmptyClauseGivesNoSamples) {
    FormantSynthesizer fs(voice("gorjan"));
    // Even empty text sets the format fields, and the last two arguments are stored as the two
    // pause lengths.
    const AudioBuffer out = fs.synthesize_clause(U"", Punctuation::Period, {}, true, 50, 100);
    EXPECT_TRUE(out.samples.empty());
    EXPECT_EQ(out.sample_rate, 22050u);
    EXPECT_EQ(out.bits_per_sample, 16u);
    EXPECT_EQ(out.channels, 1u);
    EXPECT_EQ(fs.piece_pause_ms[0], 50u);
    EXPECT_EQ(fs.piece_pause_ms[1], 100u);
}

// ---- render_utterance -----------------------------------------------------------

TEST(FormantSynthesizer, SampleCountsOfShortUtterances) {
    FormantSynthesizer fs(voice("gorjan"));
    EXPECT_TRUE(render(fs, Utterance{}).samples.empty());
    const AudioBuffer silent = render(fs, utterance({phone(Ph::SIL)}));
    // 836 samples is 19 frames of 44 samples each, matching the 4 + 1 + 14 frames of a lone
    // silence; 6028 is 137 such frames.
    ASSERT_EQ(silent.samples.size(), 836u);
    EXPECT_TRUE(std::all_of(silent.samples.begin(), silent.samples.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(render(fs, test::long_a()).samples.size(), 6028u);
}

TEST(FormantSynthesizer, LevelLimits) {
    FormantSynthesizer fs(voice("gorjan"));
    const Utterance u = utterance({phone(Ph::M, 0), stressed(phone(Ph::A, 0), true), phone(Ph::S, 1),
                                   phone(Ph::I, 1), phone(Ph::K, 1), phone(Ph::A, 2)});
    const struct {
        bool boost;
        float volume;
        int brightness;
        int limit;
    } cases[] = {{false, 1.0f, 50, 25600}, {false, 1.0f, 100, 25600}, {true, 1.0f, 100, 32000},
                 {true, 0.0f, 50, 0},      {false, 0.0f, 50, 0}};
    for (const auto& c : cases) {
        VoiceParams params;
        params.volume_boost = c.boost;
        params.volume = c.volume;
        params.brightness = c.brightness;
        const AudioBuffer out = render(fs, u, params);
        ASSERT_FALSE(out.samples.empty());
        int peak = 0;
        for (std::int16_t s : out.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LE(peak, c.limit) << c.boost << " " << c.volume;
        if (c.volume > 0.0f) {
            EXPECT_GT(peak, 1000) << c.boost;
        }
    }
}

TEST(FormantSynthesizer, BrightnessTiltsTheSpectrum) {
    FormantSynthesizer fs(voice("gorjan"));
    // Energy of the sample-to-sample differences over total energy gives a rough measure of
    // high-frequency content.
    const auto edge_share = [&](int brightness) {
        VoiceParams params;
        params.brightness = brightness;
        const AudioBuffer out = render(fs, test::long_a(), params);
        double total = 0.0, edge = 0.0;
        for (std::size_t i = 1; i < out.samples.size(); ++i) {
            const double x = out.samples[i], d = x - out.samples[i - 1];
            total += x * x;
            edge += d * d;
        }
        return edge / total;
    };
    const double dark = edge_share(0), plain = edge_share(50), bright = edge_share(100);
    // Brightness 0 must cut this measure below 0.7 of its value at 50, and brightness 100 must
    // raise it above 1.3 times that value.
    EXPECT_LT(dark, 0.7 * plain);
    EXPECT_GT(bright, 1.3 * plain);
}

// A piece longer than the stretches it is rendered in: the samples are those
// of its frames rendered whole and passed through the same stages at once,
// with the brightness filter's one-pole split carried across the whole.
TEST(FormantSynthesizer, LongPieceSoundsAsRenderedWhole) {
    const Frontend frontend(VoiceLanguage::Croatian);
    const Utterance u = frontend.process(
        U"Dobar dan dragi prijatelji kako ste danas i što radite ovih dana", Punctuation::Period, false);

    for (const int brightness : {0, 30, 50, 85, 100}) {
        VoiceParams params;
        params.brightness = brightness;
        FormantSynthesizer fs(voice("gorjan"));
        const AudioBuffer got = render(fs, u, params);

        // The default speed: the voice's own rate.
        const FormantVoice& v = fs.voice;
        const std::vector<Frame> frames =
            FormantSynthesizer::build_frames(v, params, u, nullptr, nullptr, nullptr, 1.0f, v.rate);
        // This guards the premise that the piece spans several rendering stretches.
        ASSERT_GT(frames.size(), 3u * 256u) << "the piece fits in few stretches";
        KlattSynth synth;
        synth.set_quality(FormantSynthesizer::make_voice_quality(v, params));
        synth.reset();
        std::vector<float> x;
        synth.render(frames.data(), frames.size(), x);
        // Above 50 the part above the split is lifted, below it lowered, and
        // the split itself moves down.
        const double p = brightness < 50 ? (50 - brightness) / 50.0 : 0.0;
        const double a = std::exp(-2.0 * std::numbers::pi * 1500.0 * std::pow(0.53333336, p) / 22050.0);
        // The gain m above the split is 3 at brightness 100, 1 at 50, 0.6 at 30 and 0 at 0.
        const float m = brightness > 50 ? 1.0f + 2.0f * static_cast<float>(brightness - 50) / 50.0f
                                        : 1.0f - static_cast<float>(p);
        // low is kept across the whole piece, which is the state that must not reset between
        // stretches.
        double low = 0.0;
        for (float& s : x) {
            // At exactly 50 the filter is skipped altogether, and only the 0.28 gain applies.
            if (brightness != 50) {
                low = (1.0 - a) * s + a * low;
                s = static_cast<float>(low + (s - low) * m);
            }
            s *= 0.28f;
        }
        // The speaking voices' level stage at full volume, without the boost.
        level_chain(x, 22050, 1.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f);
        soft_limit(x.data(), x.size());
        std::vector<std::int16_t> want(x.size());
        output_samples(x.data(), x.size(), want.data());

        ASSERT_EQ(got.samples.size(), want.size()) << brightness;
        // Differences are counted, and the first one is reported with its frame,
        // KlattSynth::kFrameSamples samples to a frame.
        std::size_t differing = 0, first = want.size();
        for (std::size_t i = 0; i < want.size(); ++i)
            if (got.samples[i] != want[i]) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "brightness " << brightness << ", first at sample " << first
                                 << " (frame " << first / KlattSynth::kFrameSamples << ")";
    }
}

TEST(FormantSynthesizer, MonotoneVoiceSpeaksAtItsBasePitch) {
    FormantSynthesizer fs(voice("gorjan"));
    VoiceParams params;
    params.inflection_level = 0.0f;
    params.roughness = 0;  // no jitter, shimmer or flutter
    const AudioBuffer out = render(fs, test::long_a(), params);
    const std::size_t n = out.samples.size();
    // The base pitch of 112 Hz is measured from the first quarter of the buffer to its middle, and
    // pitch 1.25 must give 140 Hz.
    EXPECT_NEAR(test::measure_f0(out.samples, n / 4, n / 2), 112.0, 0.3);
    params.pitch = 1.25f;
    const AudioBuffer higher = render(fs, test::long_a(), params);
    EXPECT_NEAR(test::measure_f0(higher.samples, n / 4, n / 2), 140.0, 0.4);
}

TEST(FormantSynthesizer, LetterSoundsAreRenderedAlone) {
    FormantSynthesizer fs(voice("gorjan"));
    const AudioBuffer a = fs.synthesize_letter_sound(U"a", {});
    // 190 ms of vowel is 95 frames, with 4 lead and 14 tail frames.
    EXPECT_EQ(a.samples.size(), (4u + 95u + 14u) * 44u);
    EXPECT_EQ(a.sample_rate, 22050u);
    const AudioBuffer s = fs.synthesize_letter_sound(U"s", {});
    // S must give more than the 836 samples of a lone silence, and they must not all be zero.
    EXPECT_GT(s.samples.size(), 836u);
    EXPECT_TRUE(std::any_of(s.samples.begin(), s.samples.end(), [](std::int16_t v) { return v != 0; }));
}

TEST(FormantSynthesizer, ClauseOfTextIsSpoken) {
    FormantSynthesizer fs(voice("gorjan"));
    const AudioBuffer one = fs.synthesize_clause(U"Dobar dan", Punctuation::Period, {}, true, 50, 100);
    const AudioBuffer two = fs.synthesize_clause(U"Dobar dan, dobar dan", Punctuation::Period, {}, true, 50, 100);
    EXPECT_GT(one.samples.size(), 22050u / 4);
    // Repeating the phrase must give at least 1.5 times the samples of a single "Dobar dan".
    EXPECT_GT(two.samples.size(), one.samples.size() + one.samples.size() / 2);
}

// Clauses made in the memory of earlier ones handed back (longer, shorter,
// none) are those a fresh synthesizer makes, sample for sample.
TEST(FormantSynthesizer, RecycledClauseMemoryGivesTheSameClauses) {
    // The texts alternate between longer and shorter, so recycled buffers are both too big and too
    // small.
    const std::u32string texts[] = {U"Dobar dan, dobar dan, kako ste danas", U"Da", U"Dobar dan",
                                    U"Kako ste danas, prijatelji moji dragi"};
    FormantSynthesizer reused(voice("gorjan"));
    for (const std::u32string& text : texts) {
        AudioBuffer got = reused.synthesize_clause(text, Punctuation::Period, {}, true, 50, 100);
        FormantSynthesizer fresh(voice("gorjan"));
        const AudioBuffer want = fresh.synthesize_clause(text, Punctuation::Period, {}, true, 50, 100);
        EXPECT_EQ(got.samples, want.samples);
        EXPECT_EQ(got.sample_rate, want.sample_rate);
        // Handed back with junk in it, as a reader leaves it.
        std::fill(got.samples.begin(), got.samples.end(), std::int16_t{12345});
        // The buffer is returned filled with 12345, so any sample the synthesizer fails to
        // overwrite would show up against the fresh result.
        reused.recycle(std::move(got.samples));
    }
}

// ---- pieces -------------------------------------------------------------------

TEST(FormantSynthesizer, PiecesArePausedByTheirBreakKind) {
    const struct {
        std::uint8_t kind;
        std::uint32_t pause0, pause1;
        std::size_t gap;
    } cases[] = {{0, 50, 100, 1102}, {1, 50, 100, 2205}, {0, 0, 100, 0}};
    for (const auto& c : cases) {
        FormantSynthesizer fs(voice("gorjan"));
        fs.piece_pause_ms[0] = c.pause0;
        fs.piece_pause_ms[1] = c.pause1;
        Utterance u = utterance({stressed(phone(Ph::M, 0, 0)), stressed(phone(Ph::A, 0, 0)),
                                 phone(Ph::N, 1, 1), stressed(phone(Ph::O, 1, 1))});
        // The break on phone 2 splits the utterance into the M A piece and the N O piece.
        u.phones[2].break_before = 1;
        u.phones[2].break_kind = c.kind;
        const std::vector<Utterance> pieces = split_at_breaks(u);
        ASSERT_EQ(pieces.size(), 2u);
        const std::size_t first = render(fs, pieces[0]).samples.size();
        const std::size_t second = render(fs, pieces[1]).samples.size();

        AudioBuffer out;
        fs.append_utterance(u, {}, out);
        ASSERT_EQ(out.samples.size(), first + c.gap + second) << int(c.kind);
        for (std::size_t i = first; i < first + c.gap; ++i) ASSERT_EQ(out.samples[i], 0) << i;
    }
    // No pause after the last piece.
    FormantSynthesizer fs(voice("gorjan"));
    AudioBuffer out;
    fs.append_utterance(test::long_a(), {}, out);
    // A single piece gives the same 6028 samples as render, with no pause added after it.
    EXPECT_EQ(out.samples.size(), 6028u);
}

// A cancel stops the clause at its next group or phrase piece, not at its
// end: at a checkpoint before each group, and between the pieces.
TEST(FormantSynthesizer, CancelStopsAtTheNextGroupOrPiece) {
    std::u32string words;  // three groups, with no phrase break inside
    for (int i = 0; i < 100; ++i) words += i ? U" ma" : U"ma";
    Utterance pieces = utterance({stressed(phone(Ph::M, 0, 0)), stressed(phone(Ph::A, 0, 0)),
                                  phone(Ph::N, 1, 1), stressed(phone(Ph::O, 1, 1)),
                                  phone(Ph::L, 2, 2), stressed(phone(Ph::E, 2, 2))});
    pieces.phones[2].break_before = 1;
    pieces.phones[4].break_before = 1;
    // Two break markers give three pieces, so there are two checkpoints between them; the 100
    // words give three groups and so three checkpoints.
    ASSERT_EQ(split_at_breaks(pieces).size(), 3u);

    const struct {
        const char* what;
        std::function<void(FormantSynthesizer&)> speak;
        int checkpoints;
    } cases[] = {
        {"groups of a clause",
         [&](FormantSynthesizer& fs) { fs.synthesize_clause(words, Punctuation::Period, {}, true, 50, 100); },
         3},
        {"phrase pieces of a group",
         [&](FormantSynthesizer& fs) {
             AudioBuffer out;
             fs.append_utterance(pieces, {}, out);
         },
         2},
    };
    for (const auto& c : cases) {
        FormantSynthesizer fs(voice("gorjan"));
        CancelState state;
        fs.cancel = &state;
        int seen = 0;
        state.checkpoint_observer = [&] { ++seen; };
        {
            // The scope covers the whole call so the checkpoints it reaches can see a cancel.
            CancelScope run(&state);
            c.speak(fs);
        }
        EXPECT_EQ(seen, c.checkpoints) << c.what;

        // Cancelled at the second checkpoint: the call ends there.
        seen = 0;
        state.checkpoint_observer = [&] {
            // Cancelling at the second checkpoint must make the call throw SynthesisCancelled, and
            // no further checkpoint may be seen after it.
            if (++seen == 2) state.cancel();
        };
        {
            CancelScope run(&state);
            EXPECT_THROW(c.speak(fs), SynthesisCancelled) << c.what;
        }
        EXPECT_EQ(seen, 2) << c.what;
    }
}

// ---- singing ------------------------------------------------------------------

struct TestStyle {
    // style.song and voice.style point at this object's own members, so the object must stay in
    // place while a synthesizer uses its voice.
    Song song{"test", "A4/1 B4/1 C5/1", 60.0f};
    SingingStyle style;
    FormantVoice voice;

    TestStyle() {
        style.song = &song;
        style.gain = 0.9f;
        style.glide_ms = 40.0f;
        style.vibrato_hz = 5.5f;
        style.vibrato_cents = 40.0f;
        style.vibrato_onset_ms = 300.0f;
        style.open_quotient = 0.6f;
        voice = *find_formant_voice("gorjan");
        voice.style = &style;
    }
};

TEST(FormantSinging, SungA4AveragesConcertPitch) {
    TestStyle t;
    FormantSynthesizer fs(t.voice);
    // The three notes parsed from the song are held in fs.notes.
    ASSERT_EQ(fs.notes.size(), 3u);
    VoiceParams params;
    params.roughness = 0;
    const AudioBuffer out = render(fs, test::long_a(), params, true);
    // A whole note at 60 bpm: four seconds of A4 with vibrato.
    ASSERT_GT(out.samples.size(), 4u * 22050u);
    // The mean f0 from second 1 to second 3, in windows of 1024 samples searched between 300 and
    // 600 Hz, must average to 440 Hz within 1 Hz despite the vibrato.
    EXPECT_NEAR(test::mean_f0(out.samples, 22050, 3 * 22050, 1024, 300.0, 600.0), 440.0, 1.0);
    // One sung syllable uses one note, so the position moves from 0 to 1.
    EXPECT_EQ(fs.song_position, 1u);
}

TEST(FormantSinging, ClausesContinueTheMelodyUntilRewound) {
    TestStyle t;
    FormantSynthesizer fs(t.voice);
    VoiceParams params;
    params.roughness = 0;
    params.inflection_level = 0.0f;
    const auto sung_pitch = [&] {
        AudioBuffer out;
        fs.append_utterance(test::long_a(), params, out);
        return test::measure_f0(out.samples, 22050, 2 * 22050, 300.0, 600.0);
    };
    // Each call uses the next note, A4 (MIDI 69) and then B4 (MIDI 71), until rewind_song sets the
    // position back to 0.
    EXPECT_NEAR(sung_pitch(), midi_hz(69.0f), 0.5);
    EXPECT_NEAR(sung_pitch(), midi_hz(71.0f), 0.5);
    fs.rewind_song();
    EXPECT_EQ(fs.song_position, 0u);
    EXPECT_NEAR(sung_pitch(), midi_hz(69.0f), 0.5);
}

TEST(FormantSinging, SingingVoicesNeverSplitAtBreaks) {
    TestStyle t;
    FormantSynthesizer fs(t.voice);
    Utterance u = utterance({stressed(phone(Ph::A, 0, 0)), stressed(phone(Ph::O, 1, 1))});
    u.phones[1].break_before = 1;
    AudioBuffer out;
    fs.append_utterance(u, {}, out);
    // The break is ignored and the utterance stays whole; its two syllables take two notes.
    EXPECT_EQ(fs.song_position, 2u);  // one utterance, two syllables, two notes
    const std::size_t frames = out.samples.size() / 44;
    // The output is a whole number of 44-sample frames and lasts more than 2000 ms of frames.
    EXPECT_EQ(out.samples.size() % 44, 0u);
    EXPECT_GT(frames, std::size_t(2000.0f / kFrameMs));
}

TEST(FormantSinging, EveryBuiltInSingerSingsItsMelodyTransposed) {
    // First note of each melody plus the style's shift (and the register shift).
    const struct {
        const char* id;
        int midi;
    } cases[] = {
        {"orguljas", 62 - 12},         {"dalmacija_klapa", 62 - 12}, {"trubac", 64 - 5},
        {"harmonikas", 64 - 7},        {"sevdalija", 69 - 12},       {"sazlija", 69 - 5},
        {"lika_velebit", 62 - 18},     {"solunac", 64 - 22},         {"sarajevo_bembasa", 69 - 13},
        {"becarac", 65 - 11},
    };
    for (const auto& c : cases) {
        FormantSynthesizer fs(voice(c.id));
        VoiceParams params;
        params.inflection_level = 0.0f;
        params.roughness = 0;
        std::uint64_t position = 0;
        const std::vector<Frame> frames = FormantSynthesizer::build_frames(
            fs.voice, params, test::long_a(), fs.voice.style, &fs.notes, &position, 1.0f, 1.0f);
        const float expected = midi_hz(static_cast<float>(c.midi));
        // The later part of the first sung vowel, past the glide from the lead.
        const std::size_t tail = fs.voice.style->reverb_mix > 0.0f ? 125 : 14;
        const std::size_t body = frames.size() - 4 - tail;
        const std::size_t from = 4 + body * 7 / 10, to = 4 + body * 9 / 10;
        double sung = 0.0;
        for (std::size_t j = from; j < to; ++j) sung += frames[j].f0;
        sung /= double(to - from);
        // f0 averaged over 70% to 90% of the body must lie within 0.2% of the transposed first
        // note.
        EXPECT_NEAR(sung, expected, expected * 0.002) << c.id;

        // The rendered voice repeats at the note's period (a sub-octave copy,
        // where a style has one, is too weak to take over).
        const AudioBuffer out = render(fs, test::long_a(), params, true);
        // Sample positions are frame positions times 44; the search range reaches down to expected
        // / 2.6 so that a sub-octave would be found if it took over.
        const double f = test::measure_f0(out.samples, (4 + body * 3 / 10) * 44, (4 + body * 9 / 10) * 44,
                                          expected / 2.6, expected * 1.3);
        EXPECT_NEAR(f, expected, expected * 0.01) << c.id;
    }
}

// ---- voice quality ------------------------------------------------------------

TEST(FormantSynthesizer, VoiceQualityFromVoiceAndParameters) {
    VoiceParams params;
    const VoiceQuality speak = FormantSynthesizer::make_voice_quality(voice("gorjan"), params);
    // These values come from the gorjan speaking voice at default parameters.
    EXPECT_FLOAT_EQ(speak.high_bandwidth[0], 650.0f);
    EXPECT_FLOAT_EQ(speak.breath, voice("gorjan").breath);
    EXPECT_FLOAT_EQ(speak.shelf_db, 7.0f);
    EXPECT_FLOAT_EQ(speak.jitter, 0.004f);

    const VoiceQuality sing = FormantSynthesizer::make_voice_quality(voice("sevdalija"), params);
    // The singing voice's high formant scales with its formant_scale, while its shelf and low-pass
    // stay at 0.
    EXPECT_FLOAT_EQ(sing.high_formant[0], 3100.0f * voice("sevdalija").formant_scale);
    EXPECT_FLOAT_EQ(sing.high_bandwidth[0], 160.0f);
    EXPECT_FLOAT_EQ(sing.shelf_db, 0.0f);
    EXPECT_FLOAT_EQ(sing.lowpass_hz, 0.0f);
    EXPECT_FLOAT_EQ(sing.radiation, 0.72f);

    FormantVoice big = voice("gorjan");
    big.formant_scale = 1.4f;
    const VoiceQuality scaled = FormantSynthesizer::make_voice_quality(big, params);
    EXPECT_FLOAT_EQ(scaled.high_formant[3], 7200.0f * 1.4f);

    const struct {
        int roughness, breathiness, brightness;
        float jitter, alternation, flutter, breathy, tense, radiation;
    } cases[] = {
        {50, 50, 50, 0.004f, 0.0f, 0.2f, 0.0f, 0.0f, 0.55f},
        {100, 50, 50, 0.004f * 1.6f * 5.0f, 1.0f, 0.2f, 0.0f, 0.0f, 0.55f},
        {0, 50, 50, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.55f},
        {50, 100, 0, 0.004f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f},
        {50, 0, 100, 0.004f, 0.0f, 0.2f, 0.0f, 1.0f, 0.88f},
    };
    // params carries over between cases; each case sets all three fields, so none leaks from the
    // previous case.
    for (const auto& c : cases) {
        params.roughness = c.roughness;
        params.breathiness = c.breathiness;
        params.brightness = c.brightness;
        const VoiceQuality q = FormantSynthesizer::make_voice_quality(voice("gorjan"), params);
        EXPECT_NEAR(q.jitter, c.jitter, 1e-6f) << c.roughness;
        EXPECT_NEAR(q.alternation, c.alternation, 1e-6f);
        EXPECT_NEAR(q.flutter, c.flutter, 1e-6f);
        EXPECT_NEAR(q.breathy, c.breathy, 1e-6f);
        EXPECT_NEAR(q.tense, c.tense, 1e-6f);
        EXPECT_NEAR(q.radiation, c.radiation, 1e-6f) << c.brightness;
    }
}

TEST(FormantSynthesizer, LanguageChangeRebuildsTheFrontEnd) {
    FormantSynthesizer fs(voice("gorjan"));
    EXPECT_EQ(fs.frontend.language(), VoiceLanguage::Croatian);
    // set_language changes both the voice's language and the front end's language.
    fs.set_language(VoiceLanguage::Serbian);
    EXPECT_EQ(fs.voice.language, VoiceLanguage::Serbian);
    EXPECT_EQ(fs.frontend.language(), VoiceLanguage::Serbian);
}

}  // namespace
}  // namespace tralmek::formant
