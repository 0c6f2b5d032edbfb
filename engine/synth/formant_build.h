// Working state shared by the stages that turn one utterance into Klatt
// frames: durations and melody fitting, segments, and the frame grid.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/voice_params.h"
#include "frontend/utterance.h"
#include "synth/formant_voices.h"
#include "synth/songs.h"

namespace tralmek::formant {

// Room for `count` elements in a buffer kept from piece to piece, grown by
// half again at least, so that a run of ever longer pieces does not move it
// to new pages each time.
template <class T>
void grow_for(std::vector<T>& v, std::size_t count) {
    if (v.capacity() < count) v.reserve(std::max(count, v.capacity() + v.capacity() / 2));
}

// One frame is 44 samples at 22050 Hz.
inline constexpr float kFrameMs = 44.0f * 1000.0f / 22050.0f;
inline constexpr int kLeadFrames = 4;

// The neutral vowel every unreduced target is moved toward.
inline constexpr float kNeutralVowel[3] = {500.0f, 1380.0f, 2600.0f};

// The notes sung on one syllable and the rest that follows it.
struct SyllableNotes {
    std::vector<Note> notes;
    float sung_ms = 0.0f;  // sum of the note lengths
    float rest_ms = 0.0f;  // rests after the notes
    float start_ms = 0.0f;
    float end_ms = 0.0f;
    std::uint8_t after_rest = 1;
};

struct FrameBuild {
    FrameBuild(const FormantVoice& v, const VoiceParams& p, const Utterance& u)
        : voice(v), params(p), utterance(u) {}

    const FormantVoice& voice;  // the working voice
    const VoiceParams& params;
    const Utterance& utterance;
    const SingingStyle* style = nullptr;         // null for speech
    const std::vector<Note>* melody = nullptr;   // handed over only for singing
    std::uint64_t* song_position = nullptr;      // advanced by the melody stage
    float tempo = 1.0f;
    float rate = 1.0f;

    bool singing = false;  // a melody with a pitched note was handed over
    float ms_per_beat = 500.0f;
    std::vector<float> durations;               // per phone, ms
    std::vector<SyllableNotes> syllable_notes;  // per syllable, singing only

    // sqrt(rate) above rate 1, else 1: consonant floors shrink more slowly than rate.
    float rate_root() const;
    // max(a / rate_root, b / rate): a length that shrinks with rate but keeps a floor.
    float ms(float a, float b) const;
};

}  // namespace tralmek::formant
