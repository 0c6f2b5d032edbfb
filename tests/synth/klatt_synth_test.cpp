/*
 * Tests KlattSynth through its public calls: how many samples each frame appends, exact silence,
 * repeatability after reset, continuity across render calls and into raw buffers, the limits on
 * frame parameters, the voice source formulas, the glottal open phase, and the choice of output
 * filter and shelf. The helpers build frames and a short phrase. render_with builds a fresh
 * synthesiser for one voice quality. render resets before every use, so two calls on one
 * synthesiser can be compared sample for sample. The formula helpers rebuild each source waveform
 * from phases that the test advances in step with source_sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "synth/klatt_synth.h"

namespace {

using tralmek::formant::Frame;
using tralmek::formant::KlattSynth;
using tralmek::formant::VoiceQuality;

// Only f0, av and the first three formants are set; every other field keeps the Frame default.
Frame vowel(float f0 = 120.0f, float av = 0.8f) {
    Frame f;
    f.f0 = f0;
    f.av = av;
    f.formant[0] = 700.0f;
    f.formant[1] = 1200.0f;
    f.formant[2] = 2600.0f;
    return f;
}

// Sets the noise and parallel-path amplitudes but not f0 or av, so the voice is left at whatever
// Frame defaults to.
Frame fricative() {
    Frame f;
    f.af = 0.6f;
    f.ah = 0.1f;
    f.parallel_amp[0] = 0.3f;
    f.parallel_amp[1] = 0.5f;
    f.parallel_amp[2] = 0.4f;
    f.noise_amp[0] = 0.5f;
    f.noise_amp[1] = 0.8f;
    f.noise_amp[2] = 0.3f;
    f.bypass = 0.1f;
    return f;
}

// 120 frames: 60 voiced frames with pitch rising from 110 to 169 Hz, 20 fricative frames, then 40
// nasal vowels with a 6 dB tilt and pitch falling from 140 to 101 Hz.
std::vector<Frame> phrase() {
    std::vector<Frame> frames;
    for (int i = 0; i < 60; ++i) frames.push_back(vowel(110.0f + i, 0.9f));
    for (int i = 0; i < 20; ++i) frames.push_back(fricative());
    for (int i = 0; i < 40; ++i) {
        Frame f = vowel(140.0f - i);
        f.nasal = 0.7f;
        f.tilt_db = 6.0f;
        frames.push_back(f);
    }
    return frames;
}

// Resetting first means the result depends only on the quality and the frames, not on anything
// rendered before.
std::vector<float> render(KlattSynth& synth, const std::vector<Frame>& frames) {
    std::vector<float> out;
    synth.reset();
    synth.render(frames.data(), frames.size(), out);
    return out;
}

// Takes the quality by value and uses a new synthesiser, so callers can change q between runs
// without affecting earlier results.
std::vector<float> render_with(VoiceQuality q, const std::vector<Frame>& frames) {
    KlattSynth synth;
    synth.set_quality(q);
    return render(synth, frames);
}

// Sum of squares, accumulated in double.
double energy(const std::vector<float>& x) {
    double e = 0.0;
    for (float v : x) e += static_cast<double>(v) * v;
    return e;
}

TEST(KlattSynth, AppendsFortyFourSamplesPerFrame) {
    KlattSynth synth;
    std::vector<float> out(5, 1.0f);
    // A null frame pointer appends nothing even with a count of 3, and a count of 0 appends
    // nothing.
    synth.render(nullptr, 3, out);
    EXPECT_EQ(out.size(), 5u);
    const Frame f = vowel();
    synth.render(&f, 0, out);
    EXPECT_EQ(out.size(), 5u);
    // Each call appends 44 samples per frame; for example, 120 frames add 5280.
    for (std::uint64_t n : {1u, 2u, 7u, 120u}) {
        const std::vector<Frame> frames(n, vowel());
        const std::size_t before = out.size();
        synth.render(frames.data(), n, out);
        EXPECT_EQ(out.size(), before + 44 * n) << n;
    }
    // The five values already in the vector stay as they were; render only appends.
    EXPECT_EQ(out[4], 1.0f);  // earlier content untouched
}

TEST(KlattSynth, SilentFramesRenderExactZerosInEverySourceMode) {
    std::vector<Frame> frames(200);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].f0 = 90.0f + static_cast<float>(i);
        // Nasality cycles through 0, 0.5 and 1 and the tilt through 0 to 19 dB, but no amplitude
        // is raised, so nothing should sound.
        frames[i].nasal = (i % 3) * 0.5f;
        frames[i].tilt_db = static_cast<float>(i % 20);
    }
    // Modes 0 to 5 are covered, one more than EverySourceModeSounds uses.
    for (std::uint8_t mode = 0; mode <= 5; ++mode) {
        VoiceQuality q;
        q.source = mode;
        q.detune_level = 0.5f;
        q.sub_level = 0.3f;
        q.reverb_mix = 0.3f;
        q.breathy = 0.4f;
        q.alternation = 0.2f;
        KlattSynth synth;
        synth.set_quality(q);
        std::vector<float> scratch;
        // The leftover filter and reverb tails from these 20 frames must be cleared by the reset
        // inside render, or the zeros below would fail.
        synth.render(phrase().data(), 20, scratch);  // dirty the state first
        const std::vector<float> out = render(synth, frames);
        ASSERT_EQ(out.size(), 44 * frames.size());
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "mode " << int(mode) << " sample " << i;
    }
}

// Alternation and reverb are switched on so that their state must also return to the start on
// reset.
TEST(KlattSynth, RendersAfterResetAreIdentical) {
    VoiceQuality q;
    q.alternation = 0.3f;
    q.reverb_mix = 0.2f;
    KlattSynth synth;
    synth.set_quality(q);
    const std::vector<Frame> frames = phrase();
    const std::vector<float> a = render(synth, frames);
    const std::vector<float> b = render(synth, frames);
    ASSERT_EQ(a, b);
    EXPECT_GT(energy(a), 1.0);
    for (float v : a) ASSERT_TRUE(std::isfinite(v));
}

// The split falls after 50 frames, at sample 2200, inside the voiced stretch, so filter and source
// state must carry over between the two calls.
TEST(KlattSynth, ConsecutiveRendersContinueOneSignal) {
    const std::vector<Frame> frames = phrase();
    KlattSynth whole;
    const std::vector<float> a = render(whole, frames);
    KlattSynth split;
    split.reset();
    std::vector<float> b;
    split.render(frames.data(), 50, b);
    split.render(frames.data() + 50, frames.size() - 50, b);
    EXPECT_EQ(a, b);
}

TEST(KlattSynth, RawBufferGetsEverySampleWhateverItHeld) {
    const std::vector<Frame> frames = phrase();
    for (float reverb : {0.0f, 0.3f}) {  // the output stage runs late without reverb
        VoiceQuality q;
        q.reverb_mix = reverb;
        const std::vector<float> want = render_with(q, frames);
        KlattSynth synth;
        synth.set_quality(q);
        synth.reset();
        // Filling with NaN makes any sample the synthesiser skips show up, since a NaN never
        // compares equal; the extra slot holding 7 catches a write past the end.
        std::vector<float> buffer(want.size() + 1, std::nanf(""));
        buffer.back() = 7.0f;
        synth.render(frames.data(), 50, buffer.data());
        // The second call writes from sample 50 * 44 = 2200, right after the first call's output.
        synth.render(frames.data() + 50, frames.size() - 50, buffer.data() + 50 * 44);
        EXPECT_EQ(buffer.back(), 7.0f) << reverb;  // nothing written past the frames
        buffer.pop_back();
        EXPECT_EQ(buffer, want) << reverb;
    }
}

// After a reset, the first frame must be interpolated against itself and not against the 60 Hz
// fricative frame left over from the earlier render.
TEST(KlattSynth, FirstFrameAfterResetIsInterpolatedAgainstItself) {
    const std::vector<Frame> target(30, vowel(200.0f));
    KlattSynth fresh;
    const std::vector<float> expected = render(fresh, target);
    KlattSynth used;
    std::vector<Frame> other(10, fricative());
    other.back().f0 = 60.0f;
    render(used, other);  // leaves a very different previous frame behind
    EXPECT_EQ(render(used, target), expected);
}

TEST(KlattSynth, NoiseIsTheSeededSumOfFourUniforms) {
    KlattSynth synth;
    synth.reset();
    // These three values come from the seed that reset sets, drawn in order.
    EXPECT_DOUBLE_EQ(synth.noise(), 0.14034301042556763);
    EXPECT_DOUBLE_EQ(synth.noise(), -0.09965980052947998);
    EXPECT_DOUBLE_EQ(synth.noise(), 0.2328784465789795);
    // A second reset restarts the sequence from its first value.
    synth.reset();
    EXPECT_DOUBLE_EQ(synth.noise(), 0.14034301042556763);
}

// Pairs of frame settings that must give bit-identical output because the
// first is limited to the second.
TEST(KlattSynth, OutOfRangeParametersAreLimited) {
    struct Case {
        const char* what;
        void (*low)(Frame&);
        void (*high)(Frame&);
    };
    const Case cases[] = {
        {"f0 below 40", [](Frame& f) { f.f0 = 10.0f; }, [](Frame& f) { f.f0 = 40.0f; }},
        {"f0 above 1000", [](Frame& f) { f.f0 = 5000.0f; }, [](Frame& f) { f.f0 = 1000.0f; }},
        {"formant above 10143", [](Frame& f) { f.formant[3] = 15000.0f; }, [](Frame& f) { f.formant[3] = 10143.0f; }},
        {"bandwidth below 20", [](Frame& f) { f.bandwidth[0] = 3.0f; }, [](Frame& f) { f.bandwidth[0] = 20.0f; }},
        {"tilt above 40", [](Frame& f) { f.tilt_db = 70.0f; }, [](Frame& f) { f.tilt_db = 40.0f; }},
        {"tilt below 0", [](Frame& f) { f.tilt_db = -9.0f; }, [](Frame& f) { f.tilt_db = 0.0f; }},
        {"tilt below 0.05", [](Frame& f) { f.tilt_db = 0.04f; }, [](Frame& f) { f.tilt_db = 0.0f; }},
        {"nasal above 1", [](Frame& f) { f.nasal = 3.0f; }, [](Frame& f) { f.nasal = 1.0f; }},
    };
    for (const Case& c : cases) {
        std::vector<Frame> a(40, vowel()), b(40, vowel());
        for (auto& f : a) c.low(f);
        for (auto& f : b) c.high(f);
        // Default quality, so the only difference between a and b is the frame field being tested.
        const VoiceQuality q;
        EXPECT_EQ(render_with(q, a), render_with(q, b)) << c.what;
    }
    // The breathy and tense terms are limited together with the frame's tilt.
    VoiceQuality tense;
    // tense = 1 lowers the tilt by 8 dB, so a frame tilt of 4 falls below 0 and is raised to 0,
    // giving the same output as vowel()'s default tilt.
    tense.tense = 1.0f;
    std::vector<Frame> a(40, vowel()), b(40, vowel());
    for (auto& f : a) f.tilt_db = 4.0f;
    EXPECT_EQ(render_with(tense, a), render_with(tense, b));
}

TEST(KlattSynth, EverySourceModeSounds) {
    const std::vector<Frame> frames(100, vowel(150.0f));
    std::vector<float> previous;
    // Each mode must give finite output with a peak between 0.01 and 20, and must differ from the
    // mode before it; on the first pass previous is empty, so that check always holds.
    for (std::uint8_t mode = 0; mode <= 4; ++mode) {
        VoiceQuality q;
        q.source = mode;
        q.detune_level = 0.5f;
        q.sub_level = 0.4f;
        q.reverb_mix = 0.25f;
        const std::vector<float> out = render_with(q, frames);
        double peak = 0.0;
        for (float v : out) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(static_cast<double>(v)));
        }
        EXPECT_GT(peak, 0.01) << int(mode);
        EXPECT_LT(peak, 20.0) << int(mode);
        EXPECT_NE(out, previous) << int(mode);
        previous = out;
    }
}

TEST(KlattSynth, UnknownSourceModeSilencesOnlyTheVoice) {
    VoiceQuality q;
    q.source = 9;
    // With breath at 0 there is no noise on vowel frames, so their energy must be exactly zero;
    // the fricative's noise path still sounds.
    q.breath = 0.0f;
    EXPECT_EQ(energy(render_with(q, std::vector<Frame>(50, vowel()))), 0.0);
    EXPECT_GT(energy(render_with(q, std::vector<Frame>(50, fricative()))), 0.0);

    KlattSynth synth;
    synth.set_quality(q);
    bool open = true;
    // open starts as true here, and only the return value is checked.
    EXPECT_EQ(synth.source_sample(100.0, 0.6, 1.0, open), 0.0);
}

TEST(KlattSynth, GlottisIsOpenForTheOpenQuotientOfEachPeriod) {
    // f0 = 220.5 Hz gives exactly 100 samples a period.
    VoiceQuality q;
    q.jitter = 0.0f;
    q.shimmer = 0.0f;
    KlattSynth synth;
    synth.set_quality(q);
    synth.reset();
    int open_count = 0;
    for (int n = 0; n < 1000; ++n) {
        bool open = false;
        synth.source_sample(220.5, 0.6, 1.0, open);
        // 22050 / 220.5 = 100 samples a period, so 1000 samples make 10 periods; at an open
        // quotient of 0.6 that is 60 open samples each, 600 in all.
        open_count += open;
    }
    EXPECT_NEAR(open_count, 600, 10);
}

// The voice sources written out from their formulas: the glottal pulse (a
// polynomial over the open phase with its closure step smoothed over one
// sample) and the band-limited saw, at phase p with increment d.
double pulse_formula(double p, double d, double q) {
    // Over the open phase w = 2t - 3t^2, falling from 0 to -1 at p = q. The step back to 0 at
    // closure is split across one increment d: at e = 0 the after-closure branch gives 0 - 0.5,
    // and as e approaches 0 from below the other branch gives -1 + 0.5, so both sides meet at
    // -0.5.
    const double t = p / q;
    double w = p < q ? 2.0 * t - 3.0 * t * t : 0.0;
    const double e = p - q;
    if (e >= 0.0 && e < d) w -= 0.5 * (1.0 - e / d) * (1.0 - e / d);
    if (e < 0.0 && e > -d) w += 0.5 * (e / d + 1.0) * (e / d + 1.0);
    return w;
}

// The naive ramp 2p - 1 minus a correction near the wrap: at p = 0, r = -1 and the value is 0; as
// p approaches 1, r approaches 1 and the value again approaches 0, so the jump is smoothed over
// one increment on each side.
double saw_formula(double p, double d) {
    double r = 0.0;
    if (p < d) {
        const double t = p / d;
        r = 2.0 * t - t * t - 1.0;
    } else if (p > 1.0 - d) {
        const double t = (p - 1.0) / d;
        r = t * t + 2.0 * t + 1.0;
    }
    return 2.0 * p - 1.0 - r;
}

// drive is passed to source_sample as its third argument, and it also sets the tanh gain in mode
// 3.
struct SourceCase {
    const char* name;
    std::uint8_t mode;
    float detune;
    float sub;
    double drive;
};

// One source sample of the case's mode at the main, detuned-up,
// detuned-down and sub-octave phases p.
double source_formula(const SourceCase& c, const double p[4], double inc, double ratio, double q) {
    // Mode 0 sums pulses; mode 1 is additive; every other mode uses saws, with mode 4 leaving out
    // the detuned-down saw and mode 3 adding saturation.
    double s = 0.0;
    if (c.mode == 0) {
        s = pulse_formula(p[0], inc, q);
        if (c.detune > 0.0f)
            s += c.detune * (pulse_formula(p[1], inc * ratio, q) + pulse_formula(p[2], inc / ratio, q));
        if (c.sub > 0.0f) s += c.sub * pulse_formula(p[3], inc / 2.0, q);
        return s;
    }
    if (c.mode == 1) {
        // The sines run on the sub-octave phase, so harmonic 2 sounds at f0 and harmonic 1,
        // weighted by sub, sounds an octave below.
        const int harmonic[8] = {1, 2, 4, 6, 8, 10, 12, 16};
        const double amp[8] = {c.sub, 0.45, 0.9, 0.7, 0.8, 0.4, 0.35, 0.22};
        for (int i = 0; i < 8; ++i)
            if (amp[i] > 0.0) s += amp[i] * std::sin(2.0 * 3.14159265358979323846 * harmonic[i] * p[3]);
        return 0.3 * s;
    }
    s = saw_formula(p[0], inc);
    if (c.detune > 0.0f) s += c.detune * saw_formula(p[1], inc * ratio);
    if (c.detune > 0.0f && c.mode != 4) s += c.detune * saw_formula(p[2], inc / ratio);
    if (c.sub > 0.0f) s += c.sub * saw_formula(p[3], inc / 2.0);
    if (c.mode == 3) {
        // Dividing by tanh(g) maps an input of 1 back to 1; a drive of 0.5 gives g = 3, and a
        // negative drive gives g = 1.
        const double g = c.drive < 0.0 ? 1.0 : 1.0 + 4.0 * std::min(1.0, c.drive);
        s = std::tanh(g * s) / std::tanh(g);
    }
    return 0.45 * s;
}

TEST(KlattSynth, SourceModesFollowTheirFormulas) {
    const SourceCase cases[] = {
        {"plain voice", 0, 0.0f, 0.0f, 1.0},
        {"voice with detuned and sub-octave pulses", 0, 0.5f, 0.4f, 1.0},
        {"additive", 1, 0.0f, 0.6f, 1.0},
        {"saw", 2, 0.5f, 0.4f, 1.0},
        {"driven saw", 3, 0.5f, 0.4f, 0.5},
        {"saw pair", 4, 0.5f, 0.4f, 1.0},
    };
    const double f0 = 233.0;  // no phase lands on a branch point in the samples checked
    const double inc = f0 / 22050.0;
    // 30 cents, about 1.0175.
    const double ratio = std::pow(2.0, 30.0 / 1200.0);
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceQuality vq;
        vq.source = c.mode;
        vq.detune_level = c.detune;
        vq.detune_cents = 30.0f;
        vq.sub_level = c.sub;
        KlattSynth synth;
        synth.set_quality(vq);
        synth.reset();
        // The first period keeps the open quotient the synthesiser starts
        // with; each later one takes the one passed in.
        double q = 0.6;
        double p[4] = {0.0, 0.0, 0.0, 0.0};
        const double step[4] = {inc, inc * ratio, inc / ratio, inc / 2.0};
        int sounding = 0;  // zeros throughout would agree with many a wrong formula
        for (int n = 0; n < 400; ++n) {
            const double want = source_formula(c, p, inc, ratio, q);
            const bool want_open = q > p[0];
            // open starts at the opposite of the expected value, so the check only passes if
            // source_sample writes it.
            bool open = !want_open;
            const double got = synth.source_sample(f0, 0.5, c.drive, open);
            ASSERT_NEAR(got, want, 1e-9) << "sample " << n;
            ASSERT_EQ(open, want_open) << "sample " << n;
            sounding += want != 0.0;
            // Phases advance after each sample and wrap by subtracting 1, as the formulas expect.
            for (int i = 0; i < 4; ++i) {
                p[i] += step[i];
                if (p[i] >= 1.0) {
                    p[i] -= 1.0;
                    if (i == 0) q = 0.5;
                }
            }
        }
        // Requires more than 150 of the 400 samples to be nonzero.
        EXPECT_GT(sounding, 150);
    }
}

// Energy of a partial at f Hz (Goertzel over the whole signal).
double partial_power(const std::vector<float>& x, double f) {
    // Starting at sample 4410 skips the first 0.2 s, so the onset does not count towards the
    // partial's power.
    const double w = 2.0 * 3.14159265358979323846 * f / 22050.0;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t n = 4410; n < x.size(); ++n) {
        const double s = x[n] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

TEST(KlattSynth, LowpassSettingSelectsTheOutputFilter) {
    // The additive source at f0 1000 Hz has partials at 3 and 6 kHz; the steep
    // 5.3 kHz low-pass takes several dB more off the upper one than the gentle
    // 6 kHz fallback does.
    VoiceQuality q;
    q.source = 1;
    q.flutter = 0.0f;
    q.jitter = 0.0f;
    q.shimmer = 0.0f;
    q.breath = 0.0f;
    q.shelf_db = 0.0f;
    const std::vector<Frame> frames(400, vowel(1000.0f, 1.0f));
    const std::vector<float> steep = render_with(q, frames);
    // The default lowpass_hz selects the steep filter; 0 selects the fallback. The fallback must
    // keep the 6 kHz to 3 kHz power ratio at least 5 dB higher.
    q.lowpass_hz = 0.0f;
    const std::vector<float> fallback = render_with(q, frames);
    const double steep_ratio = partial_power(steep, 6000.0) / partial_power(steep, 3000.0);
    const double fallback_ratio = partial_power(fallback, 6000.0) / partial_power(fallback, 3000.0);
    EXPECT_GT(10.0 * std::log10(fallback_ratio / steep_ratio), 5.0);
}

TEST(KlattSynth, ShelfIsOffAtOrBelowFiveHundredthsOfADecibel) {
    VoiceQuality q;
    const std::vector<Frame> frames(100, vowel());
    // The shelf needs a gain above 0.05 dB and a nonzero frequency; 0.05 dB, a negative gain and a
    // zero frequency all match the shelf-off output, while 6 dB at 230 Hz must differ from it.
    q.shelf_db = 0.05f;
    const std::vector<float> off = render_with(q, frames);
    q.shelf_db = -3.0f;
    EXPECT_EQ(render_with(q, frames), off);
    q.shelf_db = 6.0f;
    q.shelf_hz = 0.0f;
    EXPECT_EQ(render_with(q, frames), off);
    q.shelf_hz = 230.0f;
    EXPECT_NE(render_with(q, frames), off);
}

TEST(KlattSynth, ResetKeepsTheQuality) {
    VoiceQuality q;
    q.source = 3;
    q.reverb_mix = 0.4f;
    KlattSynth synth;
    synth.set_quality(q);
    synth.reset();
    // The source and reverb mix set before the reset are still in place after it.
    EXPECT_EQ(synth.quality().source, 3);
    EXPECT_EQ(synth.quality().reverb_mix, 0.4f);
}

}  // namespace

namespace {

// A pitch outside 40 ... 1000 Hz, or none at all (NaN), is taken as the
// nearest limit: the same samples as the limit itself, never a NaN.
TEST(KlattSynth, PitchOutsideItsRangeRendersAsTheNearestLimit) {
    struct Case {
        float f0;
        float limit;
    };
    // NaN and every pitch below 40 Hz are raised to 40; 1e9 is lowered to 1000.
    const Case cases[] = {{std::nanf(""), 40.0f}, {-5.0f, 40.0f}, {0.0f, 40.0f}, {1e9f, 1000.0f}};
    for (const Case& c : cases) {
        std::vector<Frame> odd(30, vowel(c.f0)), limit(30, vowel(c.limit));
        KlattSynth a, b;
        const std::vector<float> got = render(a, odd), want = render(b, limit);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Checking for finite values first gives a clearer message than the equality check,
            // which a NaN would also fail.
            ASSERT_TRUE(std::isfinite(got[i])) << "f0 " << c.f0 << ", sample " << i;
            ASSERT_EQ(got[i], want[i]) << "f0 " << c.f0 << ", sample " << i;
        }
    }
}

}  // namespace
