// The built-in tables of the Croatian, Serbian and Bosnian front end, filled
// from the word lists when the program is built (cmake/pack_lexicons.cpp), so
// that a front end starts without reading the lists.
#pragma once

#include "core/types.h"
#include "frontend/lexicon_table.h"

namespace tralmek::formant {

struct PackedLexicon {
    LexiconTable::Packed words;
    LexiconTable::Packed stems;
    LexiconTable::Packed proper_names;
    LexiconTable::Packed common_word_names;
};

// Serbian and Bosnian have tables of their own; every other value gives the
// Croatian ones. Generated at build time.
const PackedLexicon& packed_lexicon(VoiceLanguage language);

}  // namespace tralmek::formant
