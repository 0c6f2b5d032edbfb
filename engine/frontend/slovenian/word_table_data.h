// Accessors of the Slovenian word tables that the build generates from the
// files in data/ (one file, one table; see data/README.md). A table named t in
// its '#table' line is reached through t_table(), or for a readings file
// through t_exact_table() and t_stem_table().
#pragma once

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/word_tables.h"

namespace tralmek::formant::slovenian {

// lexicon_words.txt and lexicon_additions.txt: the built-in lexicon.
Lexicon::Table builtin_exact_table();
Lexicon::Table builtin_stem_table();
EntryList builtin_additions_table();
EntryList builtin_number_words_table();    // number_words.txt
EntryList builtin_rl_participles_table();  // rl_participles.txt

// head_lexicon.txt, names_unambiguous.txt, names_ambiguous.txt.
Lexicon::Table head_lexicon_exact_table();
Lexicon::Table head_lexicon_stem_table();
Lexicon::Table names_unambiguous_exact_table();
Lexicon::Table names_unambiguous_stem_table();
Lexicon::Table names_ambiguous_exact_table();
Lexicon::Table names_ambiguous_stem_table();

HomographTable homographs_table();     // homographs.txt
WordList given_names_table();          // given_names.txt, folded order
WordList final_l_words_table();        // final_l_words.txt, byte order
WordList neuter_nouns_o_table();       // neuter_nouns_o.txt, byte order
WordList noun_a_kind_table();          // noun_a_kind.txt, byte order, kinds 1-2
WordList adjective_list_table();       // adjective_list.txt, folded order
WordList food_nouns_table();           // food_nouns.txt, folded order, roles 1-7
WordList lahko_nouns_table();          // lahko_nouns.txt, folded order

}  // namespace tralmek::formant::slovenian
