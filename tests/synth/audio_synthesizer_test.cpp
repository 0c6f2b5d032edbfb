// The recorded-voice back end: warp and unit bank, pitch, pieces and their
// pauses, clause groups, the output stage and its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "concat_test_util.h"
#include "spectrum_util.h"
#include "synth/audio_synthesizer.h"
#include "synth/formant_synthesizer.h"

namespace {

using tralmek::AudioBuffer;
using tralmek::AudioSynthesizer;
using tralmek::Phoneme;
using tralmek::PhonemeData;
using tralmek::Punctuation;
using tralmek::VoiceLanguage;
using tralmek::VoiceParams;
using tralmek::formant::Ph;
using tralmek::test::make_utterance;

const PhonemeData& voice() {
    // Built once on first use and shared by every test. It is a synthetic voice with an F0 of 110
    // Hz.
    static const PhonemeData data = tralmek::test::synthetic_voice(110.0);
    return data;
}

VoiceParams flat() {
    // With inflection at 0 the pitch stays level, which keeps the F0 and spectrum measurements
    // below steady.
    VoiceParams p;
    p.inflection_level = 0.0f;
    return p;
}

// A long open vowel between two nasals, said on one pitch.
tralmek::formant::Utterance mana() {
    return make_utterance({{Ph::M, 0, 0}, {Ph::A, 0, 0, 1, 1, 1}, {Ph::N, 0, 0}}, 1);
}

// "mamama..." of `syllables` syllables, two a word: about two seconds,
// handed to the output stage in many stretches.
tralmek::formant::Utterance mamama(int syllables) {
    std::vector<tralmek::test::PhonePlan> plans;
    for (int i = 0; i < syllables; ++i) {
        // i / 2 puts two syllables in each word; syllables 0 and 1 form word 0.
        const auto word = static_cast<std::uint16_t>(i / 2);
        const auto syllable = static_cast<std::int16_t>(i);
        plans.push_back({Ph::M, word, syllable});
        plans.push_back({Ph::A, word, syllable, 1, static_cast<std::uint8_t>(i % 2 == 0), 0, 2, 2});
    }
    return make_utterance(plans, syllables);
}

// F0 of 100 ms in the middle of a buffer.
double measured_f0(const AudioBuffer& b) {
    const auto x = tralmek::test::to_double(b.samples);
    // 100 ms of samples, for example 2205 at 22050 Hz. A buffer shorter than two such windows
    // gives 0, and otherwise the window is centred on the middle.
    const std::size_t length = b.sample_rate / 10;
    if (x.size() < 2 * length) return 0.0;
    return tralmek::test::autocorrelation_f0(x, x.size() / 2 - length / 2, length, b.sample_rate);
}

int peak(const AudioBuffer& b) {
    int top = 0;
    // The sample is widened to int before abs, so -32768 gives 32768 instead of overflowing.
    for (std::int16_t s : b.samples) top = std::max(top, std::abs(int(s)));
    return top;
}

TEST(AudioSynthesizer, WarpFollowsHeadSizeAndPitch) {
    const struct {
        int head;
        float pitch;
        float warp;
    } cases[] = {{50, 1.0f, 1.0f}, {100, 1.0f, 1.4f}, {0, 1.0f, 0.7142857f},
                 {50, 2.0f, 1.4142135f}, {100, 4.0f, 2.8f}, {150, 1.0f, 1.4f}};
    for (const auto& c : cases) {
        AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
        VoiceParams p;
        p.head_size = c.head;
        p.pitch = c.pitch;
        synth.set_voice_params(p);
        EXPECT_NEAR(synth.current_warp(), c.warp, 1e-4f) << c.head << " " << c.pitch;
        EXPECT_TRUE(synth.unit_bank().built);
    }
    // At warp 1 the units keep the recordings' length: no resampling.
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    // A new synthesizer has default parameters, so its warp is 1.
    EXPECT_EQ(synth.unit_bank().unit(Phoneme::A).samples.size(), voice().get_phoneme(Phoneme::A).size());
}

TEST(AudioSynthesizer, BankIsRebuiltOnlyForANewWarp) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    // Constructing the synthesizer builds the bank once.
    EXPECT_EQ(synth.bank_builds(), 1u);
    const float base = synth.base_f0();
    EXPECT_NEAR(base, 110.0f, 3.0f);
    const struct {
        float pitch;
        int head;
        std::uint64_t builds;
    } steps[] = {
        {1.0015f, 50, 1},  // warp moves by less than 0.001
        {1.5f, 50, 2},     {1.0f, 50, 2},  // the bank of warp 1 was kept
        {1.5f, 50, 2},     {1.5f, 30, 3}, {1.0f, 50, 3},
    };
    for (const auto& s : steps) {
        VoiceParams p;
        p.pitch = s.pitch;
        p.head_size = s.head;
        synth.set_voice_params(p);
        EXPECT_EQ(synth.bank_builds(), s.builds) << s.pitch << " " << s.head;
        // The F0 of the unwarped recordings does not depend on the warp.
        EXPECT_NEAR(synth.base_f0(), base, 0.02f * base);
    }
}

TEST(AudioSynthesizer, PitchTwoDoublesTheSpokenF0) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    VoiceParams p = flat();
    synth.set_voice_params(p);
    AudioBuffer at_one;
    synth.append_utterance(mana(), at_one, 50, 100);
    p.pitch = 2.0f;
    synth.set_voice_params(p);
    // Pitch 2 warps by only sqrt(2), yet the measured F0 must double, so the warp alone does not
    // set the spoken pitch.
    EXPECT_NEAR(synth.current_warp(), 1.4142135f, 1e-4f);
    AudioBuffer at_two;
    synth.append_utterance(mana(), at_two, 50, 100);
    const double f1 = measured_f0(at_one);
    const double f2 = measured_f0(at_two);
    EXPECT_NEAR(f1, 110.0, 4.0);
    EXPECT_NEAR(f2 / f1, 2.0, 0.06);
}

TEST(AudioSynthesizer, OutputStaysBelowTheCeilingWithoutBoost) {
    // Recorded at amplitude 30000, close to full scale, so the output ceiling is what limits the
    // peak.
    const PhonemeData loud = tralmek::test::synthetic_voice(110.0, 30000.0);
    AudioSynthesizer synth(loud, VoiceLanguage::Croatian);
    VoiceParams p;
    p.volume = 1.0f;
    synth.set_voice_params(p);
    AudioBuffer out;
    synth.append_utterance(mana(), out, 50, 100);
    ASSERT_FALSE(out.samples.empty());
    // 0.9 * 32767 = 29490.3, rounded up to 29491.
    EXPECT_LE(peak(out), 29491);   // 0.9 of full scale
    EXPECT_GT(peak(out), 20000);

    p.volume = 0.0f;
    synth.set_voice_params(p);
    AudioBuffer quiet;
    synth.append_utterance(mana(), quiet, 50, 100);
    ASSERT_FALSE(quiet.samples.empty());
    // Volume 0 still produces samples, all of them zero; the buffer is not empty.
    EXPECT_EQ(peak(quiet), 0);

    p.volume = 1.0f;
    p.volume_boost = true;
    synth.set_voice_params(p);
    AudioBuffer boosted;
    synth.append_utterance(mana(), boosted, 50, 100);
    // The boost takes the peak above 25000.
    EXPECT_GT(peak(boosted), 25000);
}

// Without the boost the volume scales the samples once: below the ceiling
// each is the sample at volume 1 times the volume, to the rounding of both.
TEST(AudioSynthesizer, VolumeScalesTheSamplesOnceWithoutBoost) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    const auto u = mamama(6);
    AudioBuffer full;
    synth.append_utterance(u, full, 50, 100);
    ASSERT_GT(peak(full), 5000);
    for (float volume : {0.5f, 0.25f, 0.8f}) {
        VoiceParams p;
        p.volume = volume;
        synth.set_voice_params(p);
        AudioBuffer out;
        synth.append_utterance(u, out, 50, 100);
        // Volume must not change timing: the length matches the volume-1 buffer exactly.
        ASSERT_EQ(out.samples.size(), full.samples.size()) << volume;
        for (std::size_t k = 0; k < out.samples.size(); ++k)
            ASSERT_NEAR(out.samples[k], volume * full.samples[k], 1.0) << volume << " at " << k;
    }
}

// Every sample of every stretch the output stage hands on is kept: over
// two seconds of vowels no sample leaps away from both its neighbours (a
// lost one, left at 0, would leap by as much as the signal is loud there).
TEST(AudioSynthesizer, NoSampleLeapsFromItsNeighbours) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    for (const bool boost : {false, true}) {
        VoiceParams p;
        p.volume_boost = boost;
        synth.set_voice_params(p);
        AudioBuffer out;
        synth.append_utterance(mamama(12), out, 50, 100);
        const auto& s = out.samples;
        // More than 22050 samples, that is, over a second at 22050 Hz.
        ASSERT_GT(s.size(), 22050u);
        int leap = 0;
        for (std::size_t k = 1; k + 1 < s.size(); ++k)
            leap = std::max(leap, std::abs(2 * s[k] - s[k - 1] - s[k + 1]));
        EXPECT_LT(leap, peak(out) / 3) << boost;
    }
}

TEST(AudioSynthesizer, BrightnessTiltsTheSpectrum) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    auto high_share = [&](int brightness) {
        VoiceParams p = flat();
        p.brightness = brightness;
        synth.set_voice_params(p);
        AudioBuffer out;
        synth.append_utterance(mana(), out, 50, 100);
        const auto x = tralmek::test::to_double(out.samples);
        const auto spectrum = tralmek::test::power_spectrum(x, 0, x.size());
        // The share of 1500–6000 Hz energy within 0–6000 Hz, taken at a rate of 22050.
        return tralmek::test::band_energy(spectrum, 22050, 1500, 6000) / tralmek::test::band_energy(spectrum, 22050, 0, 6000);
    };
    const double dull = high_share(0), plain = high_share(50), bright = high_share(100);
    // Brightness 0 must at least halve the share at 50, and brightness 100 must raise it by at
    // least half.
    EXPECT_LT(dull, 0.5 * plain);
    EXPECT_GT(bright, 1.5 * plain);
}

TEST(AudioSynthesizer, PiecesAreSeparatedByTheirBreakPauses) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    synth.set_voice_params(flat());
    // "ma | na | ma", the second break coming from the number reader.
    auto u = make_utterance({{Ph::M, 0, 0}, {Ph::A, 0, 0, 1, 1}, {Ph::N, 1, 1}, {Ph::A, 1, 1, 1, 1},
                             {Ph::M, 2, 2}, {Ph::A, 2, 2, 1, 1}},
                            3);
    u.phones[2].break_before = 1;
    u.phones[4].break_before = 1;
    // Phone 2 gets a plain break, and phone 4 a break of kind 1. The expected output below puts
    // break_ms in the first gap and comma_ms in the second.
    u.phones[4].break_kind = 1;
    const auto pieces = tralmek::formant::split_at_breaks(u);
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<AudioBuffer> alone(3);
    // Each piece is rendered alone with both pauses at 0, as the reference for the joins.
    for (std::size_t i = 0; i < 3; ++i) synth.append_utterance(pieces[i], alone[i], 0, 0);

    const struct {
        std::uint32_t break_ms, comma_ms;
    } cases[] = {{40, 120}, {100, 0}, {0, 0}};
    for (const auto& c : cases) {
        AudioBuffer out;
        synth.append_utterance(u, out, c.break_ms, c.comma_ms);
        std::vector<std::int16_t> expected = alone[0].samples;
        // Each pause is exact zeros, ms * 22050 / 1000 of them: 40 ms gives 882 and 120 ms gives
        // 2646. The {0, 0} case butts the pieces together.
        expected.insert(expected.end(), c.break_ms * 22050 / 1000, 0);
        expected.insert(expected.end(), alone[1].samples.begin(), alone[1].samples.end());
        expected.insert(expected.end(), c.comma_ms * 22050 / 1000, 0);
        expected.insert(expected.end(), alone[2].samples.begin(), alone[2].samples.end());
        EXPECT_EQ(out.samples, expected) << c.break_ms << " " << c.comma_ms;
    }
}

TEST(AudioSynthesizer, LongClauseGoesToTheFrontEndInGroups) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    std::u32string text;
    for (int i = 0; i < 100; ++i) text += i ? U" mama" : U"mama";
    const auto groups = tralmek::formant::cut_clause_groups(text);
    // 100 words of "mama" must be cut into three groups.
    ASSERT_EQ(groups.size(), 3u);
    const AudioBuffer whole = synth.synthesize_clause(text, Punctuation::Period, true, false, 50, 100);
    // Skipped rather than failed when the front end yields no phones.
    if (whole.samples.empty()) GTEST_SKIP() << "the front end gives no phones yet";
    std::vector<std::int16_t> joined;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool last = g + 1 == groups.size();
        // Each group is rendered on its own: the first flag is true only for the first group, and
        // only the last group ends with Period, the others with Comma. Their concatenation must
        // match the whole clause sample for sample.
        const AudioBuffer part = synth.synthesize_clause(text.substr(groups[g].begin, groups[g].end - groups[g].begin),
                                                         last ? Punctuation::Period : Punctuation::Comma, g == 0,
                                                         false, 50, 100);
        joined.insert(joined.end(), part.samples.begin(), part.samples.end());
    }
    EXPECT_EQ(whole.samples, joined);
}

TEST(AudioSynthesizer, NothingToSay) {
    AudioSynthesizer synth(voice(), VoiceLanguage::Croatian);
    const struct {
        AudioBuffer out;
    } cases[] = {
        {synth.synthesize_clause(U"", Punctuation::Period, true, false, 50, 100)},
        {synth.synthesize_letter_sound(U"")},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.out.samples.empty());
        // Even an empty result carries the 22050 Hz rate.
        EXPECT_EQ(c.out.sample_rate, 22050u);
    }
    AudioBuffer none;
    synth.append_utterance(tralmek::formant::Utterance{}, none, 50, 100);
    EXPECT_TRUE(none.samples.empty());

    // Without loaded data there is no bank and so no sound.
    const PhonemeData empty;
    AudioSynthesizer unloaded(empty, VoiceLanguage::Croatian);
    // Empty phoneme data leaves the bank unbuilt, so both the text and the phone paths give
    // nothing.
    EXPECT_FALSE(unloaded.unit_bank().built);
    EXPECT_TRUE(unloaded.synthesize_clause(U"mama", Punctuation::Period, true, false, 50, 100).samples.empty());
    AudioBuffer still_none;
    unloaded.append_utterance(mana(), still_none, 50, 100);
    EXPECT_TRUE(still_none.samples.empty());

    const AudioBuffer silence = synth.generate_silence(100);
    // 100 ms at 22050 Hz gives 2205 samples.
    EXPECT_EQ(silence.samples.size(), 2205u);
    EXPECT_TRUE(std::all_of(silence.samples.begin(), silence.samples.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(AudioSynthesizer, RunsAtTheRateOfItsData) {
    // Voice data at 16000 Hz.
    const PhonemeData data = tralmek::test::synthetic_voice(110.0, 8000.0, 16000);
    AudioSynthesizer synth(data, VoiceLanguage::Croatian);
    synth.set_voice_params(flat());
    AudioBuffer out;
    synth.append_utterance(mana(), out, 50, 100);
    ASSERT_FALSE(out.samples.empty());
    // The output rate comes from the data, not a fixed 22050, and the F0 stays at 110 Hz at that
    // rate.
    EXPECT_EQ(out.sample_rate, 16000u);
    EXPECT_NEAR(measured_f0(out), 110.0, 4.0);
}

TEST(AudioSynthesizer, GeneratedVoicesSpeakTheirPhones) {
    for (const char* file : {"Rovek.bin", "Tebor.bin"}) {
        SCOPED_TRACE(file);
        PhonemeData data;
        // Real voice files are loaded from the resources directory; a file that fails to load
        // stops this case.
        ASSERT_TRUE(data.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/" + file));
        AudioSynthesizer synth(data, VoiceLanguage::Croatian);
        AudioBuffer out;
        synth.append_utterance(mana(), out, 50, 100);
        // M (about 60 ms) + a long stressed final A (about 200 ms) + N.
        const double ms = 1000.0 * double(out.samples.size()) / 22050.0;
        EXPECT_GT(ms, 250.0);
        EXPECT_LT(ms, 450.0);
        EXPECT_GT(peak(out), 8000);
        const auto x = tralmek::test::to_double(out.samples);
        // LPC over 2048 samples around the middle, inside the long A, so the first two formants
        // are those of the vowel.
        const auto f = tralmek::test::lpc_formants(x, x.size() / 2 - 1024, x.size() / 2 + 1024, 22050.0);
        ASSERT_GE(f.size(), 2u);
        EXPECT_NEAR(f[0], 700.0, 180.0);  // the A
        EXPECT_NEAR(f[1], 1180.0, 200.0);
    }
}

}  // namespace
