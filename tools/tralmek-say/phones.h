// A readable account of the utterances the front end makes of a text.
#pragma once

#include <string>

#include "frontend/utterance.h"

namespace tralmek_say {

// One line: sentence type, focus word, then the words separated by spaces,
// syllables by ".", phrase breaks as "||"; a stressed nucleus carries its
// accent before it (' plain, ` falling, / rising) and its level when reduced
// (₁ weakened, ₀ clitic), a long one ":" after it.
std::string describe_utterance(const tralmek::formant::Utterance& u);

}  // namespace tralmek_say
