// The sorted list behind is_neuter_noun_o (neuter_nouns_o_data.cpp).
#pragma once

#include <cstddef>
#include <string_view>

namespace tralmek::formant::slovenian::tables {

extern const std::string_view kNeuterNounsO[];
extern const std::size_t kNeuterNounsOCount;

}  // namespace tralmek::formant::slovenian::tables
