// Whole-word rules of the native stress cascade. Each answers in `out` and
// returns true, or returns false when it does not fit.
#pragma once

#include "frontend/word_info.h"

namespace tralmek::formant {

// naj + a one-syllable soft base (najbolji, najljepši): first syllable, long, falling.
bool superlative_rule(const WordInfo& info, StressChoice& out);
// ...godišnji, ...godišnjak: the o of "godišnj" (or the a of "-akinja"), rising.
bool godisnji_rule(const WordInfo& info, StressChoice& out);
// ...godište: the o of "godišt", rising.
bool godiste_rule(const WordInfo& info, StressChoice& out);
// dvomjesečni, petodnevni, dvotjedni: the last syllable of the number prefix.
bool number_compound_rule(const WordInfo& info, StressChoice& out);
// Names in -mir, -dar, -zar (Dragomir): the first syllable.
bool name_rule(const WordInfo& info, StressChoice& out);
// Prefixed verbs in -laziti and -lažah: the last syllable before "laz".
bool laz_rule(const WordInfo& info, StressChoice& out);

}  // namespace tralmek::formant
