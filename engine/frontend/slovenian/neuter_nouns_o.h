// Slovenian neuter nouns in -o, for the agreement of numerals.
#pragma once

#include <string_view>

namespace tralmek::formant::slovenian {

// Whether the UTF-8 word (exact bytes, no case folding) is a listed neuter
// noun ending in -o.
bool is_neuter_noun_o(std::string_view word);

}  // namespace tralmek::formant::slovenian
