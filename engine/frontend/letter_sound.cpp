/*
 * Gives a letter's short sound, with Slovenian vowels only for the Slovenian front end.
 */
#include "frontend/frontend.h"
#include "frontend/letters.h"

namespace tralmek::formant {

Utterance Frontend::letter_sound(const std::u32string& letter) const {
    return letter_sound_utterance(letter, language_ == VoiceLanguage::Slovenian);
}

}  // namespace tralmek::formant
