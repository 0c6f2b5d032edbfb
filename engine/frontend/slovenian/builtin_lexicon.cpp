// The built-in Slovenian lexicon: the packed tables of data/lexicon_words.txt
// with the corrections of data/lexicon_additions.txt, the number words of
// data/number_words.txt and data/rl_participles.txt on top.
#include <cstring>
#include <initializer_list>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

Lexicon make_builtin_lexicon() {
    Lexicon lexicon;
    lexicon.set_tables(builtin_exact_table(), builtin_stem_table());
    // The corrections, the words of the number reader and the -rl participles
    // live in the maps, which are consulted before the tables.
    for (const EntryList list : {builtin_additions_table(), builtin_number_words_table(),
                                 builtin_rl_participles_table()}) {
        for (std::size_t i = 0; i < list.count; ++i) {
            const char* entry = list.entries[i];
            lexicon.add(PhonemeMapper::utf8_to_utf32(entry, std::strlen(entry)));
        }
    }
    return lexicon;
}

}  // namespace

const Lexicon& builtin_lexicon() {
    static const Lexicon lexicon = make_builtin_lexicon();
    return lexicon;
}

}  // namespace tralmek::formant::slovenian
