// Cascade/parallel formant synthesiser: turns 44-sample parameter frames into
// float samples at 22050 Hz, with a glottal source for speech and four
// instrument-like sources for the singing voices.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "synth/klatt_filters.h"
#include "synth/klatt_lanes.h"
#include "synth/klatt_noise.h"
#include "synth/reverb.h"

namespace tralmek::formant {

// One frame of synthesis parameters (44 samples).
struct Frame {
    float f0 = 110.0f;             // Hz
    float av = 0.0f;               // voicing amplitude; also the drive of source 3
    float ah = 0.0f;               // aspiration amplitude
    float af = 0.0f;               // frication amplitude
    float formant[4] = {500.0f, 1500.0f, 2500.0f, 3500.0f};
    float bandwidth[4] = {60.0f, 90.0f, 150.0f, 250.0f};
    float nasal = 0.0f;            // 0..1, moves the nasal zero away from the pole
    float tilt_db = 0.0f;          // source attenuation at 3 kHz, dB
    float open_quotient = 0.6f;
    float parallel_amp[3] = {0.0f, 0.0f, 0.0f};  // F2-F4 gains on the frication
    float noise_freq[3] = {2500.0f, 4000.0f, 6000.0f};
    float noise_bw[3] = {500.0f, 800.0f, 1200.0f};
    float noise_amp[3] = {0.0f, 0.0f, 0.0f};
    float bypass = 0.0f;           // frication sent straight to the output
};
static_assert(sizeof(Frame) == 28 * sizeof(float), "Frame is 28 packed floats");

// Settings that stay fixed over an utterance piece.
struct VoiceQuality {
    float high_formant[4] = {3950.0f, 4900.0f, 6000.0f, 7200.0f};  // F5-F8
    float high_bandwidth[4] = {500.0f, 420.0f, 700.0f, 900.0f};
    float nasal_pole_hz = 270.0f;
    float nasal_zero_hz = 450.0f;
    float radiation = 0.55f;
    float shelf_db = 7.0f;
    float shelf_hz = 230.0f;
    float lowpass_hz = 5300.0f;  // 0 selects the fixed 6 kHz low-pass
    float breath = 0.02f;
    float flutter = 0.2f;
    float jitter = 0.004f;
    float shimmer = 0.03f;
    float alternation = 0.0f;
    float breathy = 0.0f;
    float tense = 0.0f;
    std::uint8_t source = 0;  // 0 voice, 1 additive, 2 saw, 3 driven saw, 4 saw pair
    float detune_level = 0.0f;
    float detune_cents = 8.0f;
    float sub_level = 0.0f;
    float reverb_mix = 0.0f;
};

class KlattSynth {
public:
    using Resonator = klatt::Resonator;
    using AntiResonator = klatt::AntiResonator;
    using NoisePeak = klatt::NoisePeak;
    using LowPass = klatt::LowPass;
    using Biquad = klatt::Biquad;
    using Reverb = klatt::Reverb;

    static constexpr std::uint32_t kFrameSamples = 44;
    static constexpr std::uint32_t kNoiseSeed = 0x2545F491u;

    KlattSynth();

    void set_quality(const VoiceQuality& quality);
    const VoiceQuality& quality() const { return quality_; }

    // Back to silence and the fixed noise seed; quality and coefficients stay.
    void reset();

    // Appends exactly 44 * count samples to out.
    void render(const Frame* frames, std::uint64_t count, std::vector<float>& out);
    // Writes exactly 44 * count samples to out, which needs room for them;
    // what was there before is never read, so the buffer need not be cleared.
    void render(const Frame* frames, std::uint64_t count, float* out);

    // How the cascade chain runs: by default in vectors where the processor
    // has them. Every kernel gives the same samples; false (and no change)
    // when this machine lacks the kernel's instructions.
    bool set_kernel(klatt::Kernel k);
    klatt::Kernel kernel() const { return kernel_; }

    // Steps of render, public so they can be exercised on their own.
    void update_coefficients(const Frame& frame);
    double source_sample(double f0, double open_quotient, double drive, bool& open);
    double noise();

private:
    // cascade: the cascade chain's too (while the lanes hold them, not).
    void flush_states(bool cascade = true);
    void flush_cascade_states();
    // When the frication path has no input and has died away: zeroes its
    // states and tells that it may be left out.
    bool settle_frication_path();
    struct SourceState;
    SourceState load_source() const;
    void store_source(const SourceState& st);
    template <bool Plain>
    double source_step(SourceState& st, const VoiceQuality& vq, double ratio, bool extra_phases, double f0,
                       double open_quotient, double drive, bool& open);

    // Last inputs of each coefficient setter: a setter whose inputs did not
    // change since the previous half frame is skipped (its result would be
    // identical), which saves most of the trigonometry in steady stretches.
    struct CoefficientKeys {
        double cascade[4][2];
        double nasal_zero;
        double noise_peak[3][2];
        double parallel[3];
        double tilt;
    };
    void forget_coefficient_keys();
    void set_coefficients(const Frame& frame, bool frication_path);
    void set_frication_coefficients(const Frame& frame);

    // The cascade chain, for the vector kernels: the section order of the
    // scalar runs, loaded from the sections per half frame (states only at
    // the start of a render, else only coefficients) and stored back at its end.
    template <typename F>
    void each_lane(F&& f);
    void load_lanes(int half, bool states);
    void store_lanes();
    // The nasal pair: whether it passes its input through (its states agree),
    // and its return to the chain with the history it would have had.
    bool nasal_pair_settled() const;
    void revive_nasal_pair();

    VoiceQuality quality_;
    klatt::Kernel kernel_ = klatt::best_kernel();
    klatt::LaneChain lanes_;
    bool lanes_nasal_ = true;  // whether the lanes hold the nasal pair
    // Whether the nasal pair is in the cascade; while it is out, chain_in_
    // keeps the last two samples into the cascade (the older first), its
    // history on its way back.
    bool nasal_live_ = true;
    double chain_in_[2] = {0.0, 0.0};
    Frame previous_;
    bool previous_valid_ = false;
    Resonator cascade_[4];
    Resonator high_[4];
    Resonator nasal_pole_;
    AntiResonator nasal_zero_;
    NoisePeak noise_peak_[3];
    Resonator parallel_[3];
    LowPass frication_lowpass_[2];
    LowPass fallback_lowpass_;
    Biquad shelf_;
    bool shelf_on_ = false;
    LowPass output_lowpass_[3];
    bool lowpass_on_ = false;
    double phase_[4] = {0.0, 0.0, 0.0, 0.0};  // main, detuned up, detuned down, sub-octave
    // Whether the quality reads phases 1 to 3; they stand still while it
    // does not (a quality that starts reading them takes them as they are).
    bool extra_phases_ = false;
    Reverb reverb_;
    double jitter_factor_ = 1.0;
    double shimmer_factor_ = 1.0;
    double open_quotient_ = 0.6;
    bool alternate_ = false;
    double tilt_state_ = 0.0;
    double tilt_coef_ = 0.0;
    double radiation_state_ = 0.0;
    std::uint64_t flutter_clock_ = 0;
    // sin and cos of the three flutter angles at the clock, carried from
    // frame to frame by rotation; anchored afresh after reset or a new quality.
    double flutter_sin_[3] = {0.0, 0.0, 0.0};
    double flutter_cos_[3] = {1.0, 1.0, 1.0};
    bool flutter_anchored_ = false;
    double dc_in_ = 0.0;
    double dc_out_ = 0.0;
    klatt::NoiseSource noise_{0};  // seeded by reset()
    // Derived from the quality in set_quality so the source needs no pow per sample.
    double detune_ratio_ = 1.0;
    double drive_gain_ = 1.0;             // last saturation gain of source 3
    double drive_norm_ = std::tanh(1.0);  // and tanh of it
    CoefficientKeys keys_{};
    double cascade_radius_[4] = {0.0, 0.0, 0.0, 0.0};  // pole radius and cos of
    double cascade_cos_[4] = {1.0, 1.0, 1.0, 1.0};     // each cascade formant, per its key
    double parallel_radius_[3] = {0.0, 0.0, 0.0};      // of the fixed parallel bandwidths
};

}  // namespace tralmek::formant
