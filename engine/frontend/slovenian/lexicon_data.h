// The built-in Slovenian readings. The two packed tables and the list of
// corrections are generated at build time from data/lexicon_words.txt and
// data/lexicon_additions.txt.
#pragma once

#include <cstddef>

#include "frontend/slovenian/lexicon.h"

namespace tralmek::formant::slovenian {

// Whole-word readings and stem readings, 16 entries a block.
Lexicon::Table builtin_exact_table();
Lexicon::Table builtin_stem_table();

// Entries added on top of the tables, in their stored order (UTF-8, in the
// entry notation of Lexicon::add).
const char* const* builtin_lexicon_additions(std::size_t& count);

}  // namespace tralmek::formant::slovenian
