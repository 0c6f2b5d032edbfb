// KlattSynth::render against a plain sample-by-sample model of the chain,
// written from the synthesiser's description with the public filter sections.
// The render loop works in blocks, skips a frication path that has died away,
// caches coefficients and rotates the flutter sines; none of that may move
// the output by more than rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "synth/klatt_filters.h"
#include "synth/klatt_synth.h"
#include "synth/reverb.h"

namespace {

using tralmek::formant::Frame;
using tralmek::formant::KlattSynth;
using tralmek::formant::VoiceQuality;
namespace klatt = tralmek::formant::klatt;

constexpr double kPi = klatt::kPi;
constexpr double kT = klatt::kT;

// The whole chain one sample at a time. The source and the noise come from a
// second KlattSynth through source_sample and noise, which draw on one
// generator as render does; jitter and shimmer are 0 in every case, so the
// period factors the model cannot see are exactly 1.
class Model {
public:
    explicit Model(const VoiceQuality& q) : q_(q) {
        source_.set_quality(q);
        source_.reset();
        for (int i = 0; i < 4; ++i) high_[i].set(q.high_formant[i], q.high_bandwidth[i]);
        nasal_pole_.set(q.nasal_pole_hz, 90.0);
        nasal_zero_.set(q.nasal_pole_hz, 90.0);
        fric_lp_[0].set(8000.0, 0.5411961);
        fric_lp_[1].set(8000.0, 1.3065630);
        fallback_lp_.set(6000.0, 0.65);
        shelf_on_ = q.shelf_db > 0.05f && q.shelf_hz > 0.0f;
        if (shelf_on_) shelf_.set_low_shelf(q.shelf_hz, q.shelf_db);
        lowpass_on_ = q.lowpass_hz > 0.0f;
        const double qs[3] = {0.51763809, 0.70710678, 1.93185165};
        for (int i = 0; i < 3; ++i) out_lp_[i].set(q.lowpass_hz, qs[i]);
    }

    std::vector<float> render(const std::vector<Frame>& frames) {
        std::vector<float> out;
        for (const Frame& F : frames) {
            if (!valid_) previous_ = F;
            const Frame P = previous_;
            for (int half = 0; half < 2; ++half) {
                set_coefficients(P, F, (22.0 * half + 11.0) / 44.0);
                for (int k = 22 * half; k < 22 * half + 22; ++k) out.push_back(sample(P, F, (k + 1) / 44.0));
            }
            previous_ = F;
            valid_ = true;
        }
        return out;
    }

private:
    static double lerp(float p, float f, double t) { return p + (static_cast<double>(f) - p) * t; }
    static float at(float p, float f, double t) { return static_cast<float>(lerp(p, f, t)); }

    void set_coefficients(const Frame& P, const Frame& F, double tc) {
        const double parallel_bw[3] = {190.0, 260.0, 360.0};
        for (int i = 0; i < 4; ++i) {
            double bw = at(P.bandwidth[i], F.bandwidth[i], tc);
            if (i == 0 && q_.breathy > 0.0f) bw += 150.0 * q_.breathy;
            cascade_[i].set(at(P.formant[i], F.formant[i], tc), bw);
        }
        const double nasal = std::clamp(static_cast<double>(at(P.nasal, F.nasal, tc)), 0.0, 1.0);
        const double pole = q_.nasal_pole_hz;
        nasal_zero_.set(pole + (static_cast<double>(q_.nasal_zero_hz) - pole) * nasal, 90.0);
        for (int i = 0; i < 3; ++i) {
            noise_peak_[i].set(at(P.noise_freq[i], F.noise_freq[i], tc), at(P.noise_bw[i], F.noise_bw[i], tc));
            parallel_[i].set_bandpass(at(P.formant[i + 1], F.formant[i + 1], tc), parallel_bw[i]);
        }
        double x = at(P.tilt_db, F.tilt_db, tc);
        if (q_.breathy > 0.0f) x += 10.0 * q_.breathy;
        if (q_.tense > 0.0f) x -= 8.0 * static_cast<double>(q_.tense);
        x = std::clamp(x, 0.0, 40.0);
        tilt_ = 0.0;
        if (x >= 0.05) {
            const double g = std::pow(10.0, -x / 10.0);
            const double beta = 1.0 - g * 0.6563278071035182;
            tilt_ = (beta - std::sqrt(std::max(0.0, beta * beta - (1.0 - g) * (1.0 - g)))) / (1.0 - g);
        }
    }

    double sample(const Frame& P, const Frame& F, double t) {
        const double tau = static_cast<double>(clock_++) / 22050.0;
        double f0 = std::clamp(lerp(P.f0, F.f0, t), 40.0, 1000.0);
        f0 *= 1.0 + 0.012 * q_.flutter *
                        (std::sin(2 * kPi * 12.7 * tau) + std::sin(2 * kPi * 7.1 * tau) + std::sin(2 * kPi * 4.7 * tau));
        const double av = lerp(P.av, F.av, t);
        bool open = false;
        const double g = source_.source_sample(f0, lerp(P.open_quotient, F.open_quotient, t), av, open);

        const double s = (1.0 - tilt_) * g + tilt_ * tilt_state_;
        double v = (s - q_.radiation * tilt_state_) / (1.0 - q_.radiation);
        tilt_state_ = s;
        if (shelf_on_) v = shelf_.process(v);

        const double n = source_.noise();
        const bool closed = !(av <= 0.01 || open);
        double m = closed ? 0.35 : 1.0;
        double voice = v * av;  // shimmer factor 1
        double breath = q_.breath * av;
        if (q_.breathy > 0.0f) {
            if (closed) m = 0.35 + 0.65 * q_.breathy;
            voice *= 1.0 - static_cast<double>(q_.breathy) * q_.breathy;
            breath += 0.6 * q_.breathy * av;
        }
        double c = voice + n * (lerp(P.ah, F.ah, t) + breath) * m;
        c = nasal_pole_.process(nasal_zero_.process(c));
        for (int i = 3; i >= 0; --i) c = high_[i].process(c);
        for (int i = 3; i >= 0; --i) c = cascade_[i].process(c);
        if (lowpass_on_) {
            for (auto& lp : out_lp_) c = lp.process(c);
        } else {
            c = fallback_lp_.process(c);
        }

        const double af = lerp(P.af, F.af, t);
        double fr = 0.0;
        if (af > 1e-5 || P.af > 1e-5 || F.af > 1e-5) fr = af * source_.noise() * (av <= 0.05 || open ? 1.0 : 0.45) * 3.0;
        fr = fric_lp_[1].process(fric_lp_[0].process(fr));
        double par = lerp(P.parallel_amp[0], F.parallel_amp[0], t) * parallel_[0].process(fr);
        par -= lerp(P.parallel_amp[1], F.parallel_amp[1], t) * parallel_[1].process(fr);
        par += lerp(P.parallel_amp[2], F.parallel_amp[2], t) * parallel_[2].process(fr);
        par -= lerp(P.noise_amp[0], F.noise_amp[0], t) * noise_peak_[0].process(fr);
        par += lerp(P.noise_amp[1], F.noise_amp[1], t) * noise_peak_[1].process(fr);
        par -= lerp(P.noise_amp[2], F.noise_amp[2], t) * noise_peak_[2].process(fr);
        par += lerp(P.bypass, F.bypass, t) * fr;
        c += par;
        if (q_.reverb_mix > 0.0f) c += q_.reverb_mix * reverb_.tick(c);

        const double y = c - dc_in_ + 0.99 * dc_out_;
        dc_in_ = c;
        dc_out_ = y;
        return y;
    }

    VoiceQuality q_;
    KlattSynth source_;
    Frame previous_;
    bool valid_ = false;
    klatt::Resonator cascade_[4], high_[4], nasal_pole_, parallel_[3];
    klatt::AntiResonator nasal_zero_;
    klatt::NoisePeak noise_peak_[3];
    klatt::LowPass fric_lp_[2], fallback_lp_, out_lp_[3];
    klatt::Biquad shelf_;
    klatt::Reverb reverb_;
    bool shelf_on_ = false, lowpass_on_ = false;
    double tilt_ = 0.0, tilt_state_ = 0.0, dc_in_ = 0.0, dc_out_ = 0.0;
    std::uint64_t clock_ = 0;
};

// Speech-like frames after a stretch of silence: gliding vowels, a fricative,
// a vowel long enough for the frication path to die away (with the path's
// gains kept up, so that its tail is heard), a nasal, a second fricative with
// other noise peaks (the path starts again from silence with new
// coefficients), a voiced fricative, silence, a second nasal and a vowel. The
// leading silence lets the first glottal period pass unheard: render starts
// it from the first frame's float open quotient, which the model's source
// cannot be given.
std::vector<Frame> phrase() {
    std::vector<Frame> frames;
    const auto vowel = [](int i, float av) {
        Frame f;
        f.f0 = static_cast<float>(105.0 + 25.0 * std::sin(i * 0.03));
        f.av = av;
        f.formant[0] = static_cast<float>(450.0 + 250.0 * std::sin(i * 0.05));
        f.formant[1] = static_cast<float>(1300.0 + 500.0 * std::cos(i * 0.04));
        f.formant[2] = 2550.0f;
        f.bandwidth[0] = static_cast<float>(60 + i % 7);
        f.tilt_db = static_cast<float>(2 + i % 5);
        return f;
    };
    const auto fricative = [](Frame f, float af, float freq) {
        f.af = af;
        f.ah = 0.04f;
        f.parallel_amp[0] = 0.2f;
        f.parallel_amp[1] = 0.5f;
        f.parallel_amp[2] = 0.3f;
        f.noise_amp[0] = 0.4f;
        f.noise_amp[1] = 0.8f;
        f.noise_amp[2] = 0.3f;
        f.noise_freq[0] = freq;
        f.noise_freq[1] = freq * 1.6f;
        f.bypass = 0.05f;
        return f;
    };
    int i = 0;
    for (int k = 0; k < 20; ++k) frames.push_back(Frame{});
    for (int k = 0; k < 30; ++k, ++i) frames.push_back(vowel(i, 0.8f));
    for (int k = 0; k < 25; ++k, ++i) frames.push_back(fricative(vowel(i, 0.0f), 0.6f, 2500.0f));
    // The frication gains stay up after the noise stops, so the path's tail is heard.
    for (int k = 0; k < 150; ++k, ++i) frames.push_back(fricative(vowel(i, 0.8f), 0.0f, 2500.0f));
    for (int k = 0; k < 20; ++k, ++i) {
        Frame f = vowel(i, 0.6f);
        f.nasal = 0.05f * static_cast<float>(k);
        frames.push_back(f);
    }
    for (int k = 0; k < 25; ++k, ++i) frames.push_back(fricative(vowel(i, 0.0f), 0.5f, 800.0f + 40.0f * k));
    for (int k = 0; k < 25; ++k, ++i) frames.push_back(fricative(vowel(i, 0.5f), 0.4f, 4000.0f));
    for (int k = 0; k < 30; ++k, ++i) frames.push_back(Frame{});
    // Nasality again after a long stretch without it (the nasal pair is back
    // in the cascade with the history it would have had), then a plain vowel.
    for (int k = 0; k < 15; ++k, ++i) {
        Frame f = vowel(i, 0.7f);
        f.nasal = 0.6f;
        frames.push_back(f);
    }
    for (int k = 0; k < 60; ++k, ++i) frames.push_back(vowel(i, 0.7f));
    return frames;
}

TEST(KlattRenderModel, RenderFollowsTheSampleBySampleChain) {
    struct Case {
        const char* what;
        void (*adjust)(VoiceQuality&);
    };
    const Case cases[] = {
        {"speaking voice", [](VoiceQuality&) {}},
        {"breathy, fallback low-pass", [](VoiceQuality& q) {
             q.breathy = 0.5f;
             q.lowpass_hz = 0.0f;
         }},
        {"tense, no shelf, no flutter", [](VoiceQuality& q) {
             q.tense = 0.6f;
             q.shelf_db = 0.0f;
             q.flutter = 0.0f;
         }},
        {"detuned saws with reverb", [](VoiceQuality& q) {
             q.source = 2;
             q.detune_level = 0.5f;
             q.sub_level = 0.3f;
             q.reverb_mix = 0.25f;
         }},
        {"additive source", [](VoiceQuality& q) {
             q.source = 1;
             q.sub_level = 0.4f;
         }},
    };
    const std::vector<Frame> frames = phrase();
    for (const Case& c : cases) {
        VoiceQuality q;
        q.jitter = 0.0f;
        q.shimmer = 0.0f;
        c.adjust(q);
        KlattSynth synth;
        synth.set_quality(q);
        synth.reset();
        std::vector<float> got;
        synth.render(frames.data(), 60, got);  // two calls: the second continues the first
        synth.render(frames.data() + 60, frames.size() - 60, got);
        const std::vector<float> want = Model(q).render(frames);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        double peak = 0.0, worst = 0.0;
        for (std::size_t n = 0; n < got.size(); ++n) {
            peak = std::max(peak, std::fabs(static_cast<double>(want[n])));
            worst = std::max(worst, std::fabs(static_cast<double>(got[n]) - want[n]));
        }
        EXPECT_GT(peak, 0.05) << c.what;
        EXPECT_LE(worst, 1e-6 * peak) << c.what;
    }
}

}  // namespace
