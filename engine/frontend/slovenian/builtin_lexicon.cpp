#include <cstring>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/lexicon_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

Lexicon make_builtin_lexicon() {
    Lexicon lexicon;
    lexicon.set_tables(builtin_exact_table(), builtin_stem_table());
    // The corrections live in the maps, which are consulted before the tables.
    std::size_t count = 0;
    const char* const* additions = builtin_lexicon_additions(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (additions[i] == nullptr) continue;
        lexicon.add(PhonemeMapper::utf8_to_utf32(additions[i], std::strlen(additions[i])));
    }
    return lexicon;
}

}  // namespace

const Lexicon& builtin_lexicon() {
    static const Lexicon lexicon = make_builtin_lexicon();
    return lexicon;
}

}  // namespace tralmek::formant::slovenian
