// The two speakers of the recorded voices. There are no original recordings
// to ship, so each voice is rendered by the engine's formant synthesiser from
// a speaker description of our own design: its pitch, its head size (a scale
// on every formant and noise frequency) and its voice quality.
#pragma once

#include <string>

#include "synth/klatt_synth.h"

namespace tralmek::voicegen {

struct Speaker {
    std::string id;         // voice identifier in the registry
    std::string file_name;  // data file the registry names for it
    float f0 = 110.0f;      // speaking pitch of the recordings, Hz
    float f0_fall = 0.03f;  // relative fall of F0 over one recording
    float formant_scale = 1.0f;  // head size: 1 average, below 1 larger
    float open_quotient = 0.6f;
    float tilt_db = 0.0f;        // extra source tilt
    float noise_gain = 1.0f;     // scale on frication and aspiration
    float level = 0.6f;          // peak of the open vowel A, full scale 1
    formant::VoiceQuality quality;
};

// Rovek: a Croatian man of middle pitch with a clear, slightly tense voice.
inline Speaker rovek_speaker() {
    Speaker s;
    s.id = "rovek";
    s.file_name = "Rovek.bin";
    s.f0 = 118.0f;
    s.f0_fall = 0.025f;
    s.formant_scale = 1.0f;
    s.open_quotient = 0.56f;
    s.tilt_db = 0.0f;
    s.noise_gain = 1.0f;
    s.level = 0.6f;
    s.quality.breath = 0.015f;
    s.quality.flutter = 0.15f;
    s.quality.jitter = 0.003f;
    s.quality.shimmer = 0.02f;
    s.quality.tense = 0.15f;
    s.quality.lowpass_hz = 5600.0f;
    return s;
}

// Tebor: a Serbian man with a lower, darker, slightly breathy voice and a larger
// head (formants about 7 % lower).
inline Speaker tebor_speaker() {
    Speaker s;
    s.id = "tebor";
    s.file_name = "Tebor.bin";
    s.f0 = 96.0f;
    s.f0_fall = 0.035f;
    s.formant_scale = 0.93f;
    s.open_quotient = 0.66f;
    s.tilt_db = 3.0f;
    s.noise_gain = 0.9f;
    s.level = 0.6f;
    s.quality.breath = 0.03f;
    s.quality.breathy = 0.06f;
    s.quality.flutter = 0.25f;
    s.quality.jitter = 0.005f;
    s.quality.shimmer = 0.035f;
    s.quality.nasal_pole_hz = 250.0f;
    s.quality.nasal_zero_hz = 420.0f;
    s.quality.lowpass_hz = 4900.0f;
    for (int i = 0; i < 4; ++i) s.quality.high_formant[i] *= s.formant_scale;
    return s;
}

}  // namespace tralmek::voicegen
