// The built-in Slovenian lexicon: the packed tables of data/lexicon_words.txt
// with the corrections of data/lexicon_additions.txt on top.
#include <cstring>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

Lexicon make_builtin_lexicon() {
    Lexicon lexicon;
    lexicon.set_tables(builtin_exact_table(), builtin_stem_table());
    // The corrections live in the maps, which are consulted before the tables.
    const EntryList additions = builtin_additions_table();
    for (std::size_t i = 0; i < additions.count; ++i) {
        const char* entry = additions.entries[i];
        lexicon.add(PhonemeMapper::utf8_to_utf32(entry, std::strlen(entry)));
    }
    return lexicon;
}

}  // namespace

const Lexicon& builtin_lexicon() {
    static const Lexicon lexicon = make_builtin_lexicon();
    return lexicon;
}

}  // namespace tralmek::formant::slovenian
