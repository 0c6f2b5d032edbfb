/*
 * Looks formant voices up by identifier, checking the speaking voices first. Singing voices are
 * copies of their base speaking voice, each with its own id and style. They are built once, when a
 * lookup first gets past the speaking voices, into a static array whose pointers stay valid.
 */
#include "synth/formant_voices.h"

#include <array>
#include <cstring>

#include "synth/formant_voice_tables.h"

namespace tralmek::formant {

namespace {

using voice_tables::kSingingVoices;
using voice_tables::kSpeakingVoices;
using voice_tables::kStyles;

constexpr std::size_t kSingingCount = std::size(kSingingVoices);

std::array<FormantVoice, kSingingCount> build_singing_voices() {
    std::array<FormantVoice, kSingingCount> voices{};
    for (std::size_t i = 0; i < kSingingCount; ++i) {
        // Falls back to the first speaking voice when the base id matches none of them.
        const FormantVoice* base = &kSpeakingVoices[0];
        for (const FormantVoice& v : kSpeakingVoices) {
            if (std::strcmp(v.id, kSingingVoices[i].base) == 0) {
                base = &v;
                break;
            }
        }
        FormantVoice voice = *base;
        voice.id = kSingingVoices[i].id;
        voice.style = &kStyles[i];
        // Only styles with voice_register 0 replace the voice's colour; with 1, the base's open
        // quotient, tilt and breath stay.
        if (kStyles[i].voice_register == 0) {
            voice.open_quotient = kStyles[i].open_quotient;
            voice.tilt_db = kStyles[i].tilt_db;
            voice.breath = kStyles[i].breath;
        }
        voices[i] = voice;
    }
    return voices;
}

const std::array<FormantVoice, kSingingCount>& singing_voices() {
    static const std::array<FormantVoice, kSingingCount> voices = build_singing_voices();
    return voices;
}

}  // namespace

const FormantVoice* find_formant_voice(const char* id) {
    if (id == nullptr) return nullptr;
    for (const FormantVoice& v : kSpeakingVoices)
        if (std::strcmp(v.id, id) == 0) return &v;
    for (const FormantVoice& v : singing_voices())
        if (std::strcmp(v.id, id) == 0) return &v;
    return nullptr;
}

}  // namespace tralmek::formant
