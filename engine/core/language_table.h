// The four languages as the interface reports them, indexed by VoiceLanguage,
// and the language names a caller may use instead of a tag.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace tralmek::language_tables {

struct LanguageRow {
    const char* tag;
    const char* code;  // ISO 639-1
    std::uint16_t lcid;
    const char* english_name;
    const char* native_name;
};

inline constexpr LanguageRow kLanguages[] = {
    {"hr-HR", "hr", 1050, "Croatian", "Hrvatski"},
    {"sr-RS", "sr", 2074, "Serbian", "Srpski"},
    {"bs-BA", "bs", 5146, "Bosnian", "Bosanski"},
    {"sl-SI", "sl", 1060, "Slovenian", "Slovenščina"},
};

struct CodeRow {
    const char* code;
    VoiceLanguage language;
};

// Two- and three-letter codes (ISO 639-1 and 639-2).
inline constexpr CodeRow kCodes[] = {
    {"hr", VoiceLanguage::Croatian}, {"hrv", VoiceLanguage::Croatian},
    {"sr", VoiceLanguage::Serbian},  {"srp", VoiceLanguage::Serbian},
    {"bs", VoiceLanguage::Bosnian},  {"bos", VoiceLanguage::Bosnian},
    {"sl", VoiceLanguage::Slovenian}, {"slv", VoiceLanguage::Slovenian},
};

// Whole names, already in lower case (only A-Z is folded when comparing).
inline constexpr CodeRow kNames[] = {
    {"croatian", VoiceLanguage::Croatian},    {"hrvatski", VoiceLanguage::Croatian},
    {"serbian", VoiceLanguage::Serbian},      {"srpski", VoiceLanguage::Serbian},
    {"bosnian", VoiceLanguage::Bosnian},      {"bosanski", VoiceLanguage::Bosnian},
    {"slovenian", VoiceLanguage::Slovenian},  {"slovene", VoiceLanguage::Slovenian},
    {"slovenski", VoiceLanguage::Slovenian},  {"slovensko", VoiceLanguage::Slovenian},
    {"slovenscina", VoiceLanguage::Slovenian}, {"slovenščina", VoiceLanguage::Slovenian},
};

}  // namespace tralmek::language_tables
