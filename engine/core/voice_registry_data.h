// The voice catalogue and its aliases. Row order is the order the voices are
// listed in; alias order is the search order.
#pragma once

#include "core/voice_registry.h"

namespace tralmek::voice_tables {

using L = VoiceLanguage;

inline constexpr std::uint8_t kMale = 0;
inline constexpr std::uint8_t kFemale = 1;
inline constexpr std::uint8_t kChild = 0;
inline constexpr std::uint8_t kAdult = 1;
inline constexpr std::uint8_t kSenior = 2;

inline constexpr VoiceDefinition kVoices[] = {
    // Recorded voices and the voices derived from them by pitch.
    {"rovek", "Rovek", L::Croatian, kMale, kAdult, nullptr, 1.0f, "Rovek.bin", false},
    {"tebor", "Tebor", L::Serbian, kMale, kAdult, nullptr, 1.0f, "Tebor.bin", false},
    {"detence", "Detence", L::Croatian, kMale, kChild, "rovek", 1.5f, nullptr, false},
    {"baba", "Baba", L::Croatian, kFemale, kSenior, "rovek", 1.2f, nullptr, false},
    {"djedo", "Đedo", L::Serbian, kMale, kSenior, "tebor", 0.75f, nullptr, false},
    // Formant speaking voices.
    {"gorjan", "Gorjan", L::Croatian, kMale, kAdult, nullptr, 1.0f, nullptr, true},
    {"prevan", "Prevan", L::Serbian, kMale, kAdult, nullptr, 1.0f, nullptr, true},
    {"kemlin", "Kemlin", L::Bosnian, kMale, kAdult, nullptr, 1.0f, nullptr, true},
    // Singing voices on the formant speaking voices.
    {"orguljas", "Orguljaš - Vila Velebita", L::Croatian, kMale, kAdult, "gorjan", 1.0f, nullptr, true},
    {"dalmacija_klapa", "Dalmacija Klapa", L::Croatian, kMale, kAdult, "gorjan", 1.0f, nullptr, true},
    {"trubac", "Trubač - Kreće se lađa francuska", L::Serbian, kMale, kAdult, "prevan", 1.0f, nullptr, true},
    {"harmonikas", "Harmonikaš - Kreće se lađa francuska", L::Serbian, kMale, kAdult, "prevan", 1.0f, nullptr, true},
    {"sevdalija", "Sevdalija - Kad ja pođoh na Bembašu", L::Bosnian, kMale, kAdult, "kemlin", 1.0f, nullptr, true},
    {"sazlija", "Sazlija - Kad ja pođoh na Bembašu", L::Bosnian, kMale, kAdult, "kemlin", 1.0f, nullptr, true},
    {"lika_velebit", "Lika Velebit", L::Croatian, kMale, kAdult, "gorjan", 1.0f, nullptr, true},
    {"solunac", "Solunac", L::Serbian, kMale, kAdult, "prevan", 1.0f, nullptr, true},
    {"sarajevo_bembasa", "Sarajevo Bembaša", L::Bosnian, kMale, kAdult, "kemlin", 1.0f, nullptr, true},
    {"becarac", "Bećarac", L::Croatian, kMale, kAdult, "gorjan", 1.0f, nullptr, true},
};

struct Alias {
    const char* alias;
    const char* id;
};

inline constexpr Alias kAliases[] = {
    {"djed", "djedo"},
    {"dijete", "detence"},
    {"baka", "baba"},
    {"klapa", "dalmacija_klapa"},
    {"pjevac", "lika_velebit"},
    {"pevac", "solunac"},
    {"solist", "sarajevo_bembasa"},
};

inline constexpr const char* kDefaultVoice = "gorjan";

// Nominal words per minute: formant voices scale the base figure by their
// rate factor; the recorded voices were measured per physical voice.
inline constexpr float kFormantBaseWpm = 175.0f;
inline constexpr float kSlowRecordedWpm = 97.0f;  // the physical voice below
inline constexpr const char* kSlowRecordedVoice = "tebor";
inline constexpr float kRecordedWpm = 186.0f;

}  // namespace tralmek::voice_tables
