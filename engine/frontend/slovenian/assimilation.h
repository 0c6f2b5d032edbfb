// Sound changes of a Slovenian clause across letters and word boundaries:
// final devoicing, voicing assimilation in obstruent clusters, s/z before
// postalveolars, n before velars, and two equal obstruents merged into one.
#pragma once

#include <vector>

#include "frontend/utterance.h"

namespace tralmek::formant::slovenian {

// `clitic` holds one flag per word index: true for an unstressed proclitic or
// enclitic. A boundary with a clitic on either side is open to assimilation.
void assimilate(std::vector<Phone>& phones, const std::vector<bool>& clitic);

}  // namespace tralmek::formant::slovenian
