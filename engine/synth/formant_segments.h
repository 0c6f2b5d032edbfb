// Third stage of the formant frame builder: phones become timed segments with
// amplitudes, noise spectra and formant targets, joined by locus rules.
#pragma once

#include <cstdint>
#include <vector>

#include "synth/formant_build.h"

namespace tralmek::formant {

enum SegmentKind : std::uint8_t { kSegmentPlain = 0, kSegmentClosure = 1, kSegmentRelease = 2 };

struct PhoneSegment {
    Ph phone = Ph::SIL;
    std::uint8_t kind = kSegmentPlain;
    std::int32_t index = -1;  // the phone it belongs to, -1 none
    float duration_ms = kFrameMs;
    float start_ms = 0.0f;
    std::uint8_t formant_segment = 0;  // formants follow `steady` with eased transitions
    std::uint8_t nasal = 0;
    std::uint8_t voiced = 0;
    std::int32_t dominance = 0;
    float transition_ms = 0.0f;
    float steady[3] = {0.0f, 0.0f, 0.0f};
    float locus[3] = {0.0f, 0.0f, 0.0f};
    float locus_weight[3] = {1.0f, 1.0f, 1.0f};
    float hold[3] = {0.0f, 0.0f, 0.0f};
    float start_value[3] = {0.0f, 0.0f, 0.0f};
    float end_value[3] = {0.0f, 0.0f, 0.0f};
    float in_ms[3] = {0.0f, 0.0f, 0.0f};
    float out_ms[3] = {0.0f, 0.0f, 0.0f};
    float f4 = 0.0f;
    float bandwidth[3] = {0.0f, 0.0f, 0.0f};
    float av = 0.0f;
    float ah = 0.0f;
    float af = 0.0f;
    float burst = 0.0f;
    float burst_ms = 0.0f;
    float aspiration_tail = 0.0f;  // share of the aspiration envelope that keeps the burst alive
    float aspiration_ms = 0.0f;
    float tilt_db = 0.0f;
    float nasal_amount = 0.0f;
    float pitch_offset = 0.0f;  // semitones
    float parallel_amp[3] = {0.0f, 0.0f, 0.0f};
    float noise_freq[3] = {2500.0f, 4000.0f, 6000.0f};
    float noise_bw[3] = {500.0f, 800.0f, 1200.0f};
    float noise_amp[3] = {0.0f, 0.0f, 0.0f};
    float noise_bypass = 0.0f;
    std::uint8_t has_noise = 0;
    std::uint8_t after_nj = 0;

    float end_ms() const { return start_ms + duration_ms; }
};

// Builds the segments of the utterance from `durations`; when singing also
// fills the start, end and after-rest fields of `syllable_notes`.
std::vector<PhoneSegment> build_segments(FrameBuild& build);

}  // namespace tralmek::formant
