// Reading a language from a locale tag ("hr-HR", "sr_RS.UTF-8"), a language
// code ("hrv") or a language name ("Slovenian", "srpski").
#pragma once

#include <optional>
#include <string_view>

#include "core/types.h"

namespace tralmek {

std::optional<VoiceLanguage> parse_language_tag(std::string_view text);

// The tag of a language ("hr-HR" for anything outside the four).
const char* language_tag(VoiceLanguage language);

}  // namespace tralmek
