// The fixed catalogue of the engine's voices: identifiers, aliases, the
// recorded data each voice needs and its nominal speaking rate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"

namespace tralmek {

struct VoiceDefinition {
    const char* id;
    const char* name;
    VoiceLanguage language;
    std::uint8_t gender;  // 0 male, 1 female
    std::uint8_t age;     // 0 child, 1 adult, 2 senior
    const char* base_voice;
    float pitch_factor;
    const char* data_file;
    bool formant;
};

class VoiceRegistry {
public:
    struct Voices {
        const VoiceDefinition* first;
        std::size_t count;
    };

    static Voices all_voices();
    static std::size_t voice_count();
    static const VoiceDefinition* get_by_index(std::size_t index);
    // Exact, case-sensitive match of an identifier, then of an alias.
    static const VoiceDefinition* find_by_id(const char* id);
    static const char* default_voice_id();
    static const VoiceDefinition* default_voice();
    // The voice whose recordings a derived voice plays (the voice itself
    // when it is not derived).
    static const VoiceDefinition* get_physical_voice(const VoiceDefinition* voice);
    static const char* get_data_filename(const VoiceDefinition* voice);
    static bool is_formant_voice(const VoiceDefinition* voice);
    static float nominal_wpm(const char* id);
};

}  // namespace tralmek
