// The sorted adjective list behind is_listed_adjective.
#pragma once

#include <cstddef>

namespace tralmek::formant::slovenian::tables {

// Plain UTF-8 words sorted by code point.
extern const char* const kAdjectiveList[];
extern const std::size_t kAdjectiveListCount;

}  // namespace tralmek::formant::slovenian::tables
