// Placeholder driver until the stress rules and the driver are built: it
// yields no phones (the back ends then produce no audio for the clause).
#include "frontend/frontend.h"

namespace tralmek::formant {

Utterance Frontend::process(const std::u32string& text, Punctuation punctuation,
                            bool letter_sounds) const {
    if (language_ == VoiceLanguage::Slovenian)
        return process_slovenian(text, punctuation, letter_sounds);
    return Utterance{};
}

}  // namespace tralmek::formant
