// The formant voices: three speaking voices and ten singing voices, each
// singing voice being a speaking voice with a singing style attached.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "synth/songs.h"

namespace tralmek::formant {

struct SingingStyle {
    const Song* song = nullptr;
    std::uint8_t source = 0;  // voice source mode of the synthesiser
    float detune_level = 0.0f;
    float detune_cents = 0.0f;
    float sub_level = 0.0f;
    float reverb_mix = 0.0f;
    float radiation = 0.0f;
    float breath = 0.0f;         // replaces the voice's unless voice_register
    float flutter = 0.0f;
    float jitter = 0.0f;
    float shimmer = 0.0f;
    float open_quotient = 0.0f;  // replaces the voice's unless voice_register
    float tilt_db = 0.0f;        // replaces the voice's unless voice_register
    float vibrato_hz = 0.0f;
    float vibrato_cents = 0.0f;     // depth at inflection 0.5
    float vibrato_onset_ms = 0.0f;  // from syllable start to full depth
    float attack_ms = 0.0f;         // rise after a rest
    float release_ms = 0.0f;        // fall before a rest
    float pluck_decay_ms = 0.0f;    // 0: not plucked
    float pluck_period_beats = 0.0f;  // 0: once per syllable
    float glide_ms = 0.0f;          // portamento time constant
    float transpose = 0.0f;         // semitones
    float gain = 0.0f;
    float singer_formant_hz = 0.0f;  // > 0 replaces the first fixed high formant
    float singer_formant_bw = 0.0f;
    std::uint8_t voice_register = 0;  // 1: keep the voice's own colour and range
};

struct FormantVoice {
    const char* id = nullptr;
    VoiceLanguage language = VoiceLanguage::Croatian;
    float f0 = 0.0f;               // base F0 of speech, Hz
    float formant_scale = 1.0f;
    float open_quotient = 0.0f;
    float tilt_db = 0.0f;
    float breath = 0.0f;
    float intonation_range = 1.0f;
    float rate = 1.0f;
    float accent_length = 1.0f;    // duration factor of unstressed long vowels
    float glottal_noise = 1.0f;    // H and GH noise scale
    float postalveolar_noise = 1.0f;
    float palatal_noise = 1.0f;
    float affricate_noise = 1.0f;
    const SingingStyle* style = nullptr;  // null for speaking voices
};

// The voice with this identifier, or null (also for a null identifier).
// Pointers stay valid for the program's lifetime.
const FormantVoice* find_formant_voice(const char* id);

}  // namespace tralmek::formant
