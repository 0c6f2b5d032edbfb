// The unit's view of the provider voices.
#include "extension/provider_voice_source.h"

#include "extension/provider_voice.h"

namespace tralmek::voices {

std::vector<platform::SpeechSynthesisProviderVoice> providerSpeechVoices() { return makeSpeechVoices(); }

std::optional<ChosenVoice> findProviderVoice(const std::string& identifier) {
    // Gives nothing for an identifier with another prefix or an unknown voice.
    auto found = ProviderVoice::find(identifier);
    if (!found) return std::nullopt;
    // Hands on the language's full code, not the short code found in the identifier.
    return ChosenVoice{found->voice.id, found->language.code};
}

}  // namespace tralmek::voices
