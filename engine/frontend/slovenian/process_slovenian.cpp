// The Slovenian clause pipeline is not built yet: a Slovenian clause gives an
// utterance without phones, so the back ends speak nothing for it.
#include "frontend/frontend.h"

namespace tralmek::formant {

Utterance Frontend::process_slovenian(const std::u32string& text, Punctuation punctuation,
                                      bool letter_sounds) const {
    (void)text;
    (void)punctuation;
    (void)letter_sounds;
    Utterance u;
    u.slovenian = 1;
    return u;
}

}  // namespace tralmek::formant
