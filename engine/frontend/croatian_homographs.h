// Croatian word forms spelled alike but stressed by their neighbours: a locative
// after a preposition, a genitive plural after a number, a verb next to a clitic.
#pragma once

#include <vector>

#include "frontend/token.h"

namespace tralmek::formant {

struct VerbRoot;

// Runs the homograph rules over a Croatian clause whose tokens already carry
// their own stress and clitic marks. `user_verb_roots` may be null.
void apply_croatian_homographs(std::vector<Token>& tokens,
                               const std::vector<VerbRoot>* user_verb_roots);

}  // namespace tralmek::formant
