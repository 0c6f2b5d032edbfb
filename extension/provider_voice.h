// The system voices the speech service offers: every engine voice in every
// engine language, named "<prefix>.tralmek.<voice>.<short code>", and the way
// back from such a name to the engine voice and language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tralmek/platform/audio_unit.h"
#include "tralmek/shared/catalog.h"

namespace tralmek::voices {

// "<prefix>.tralmek.": the start of every identifier we publish.
const std::string& providerIdentifierPrefix();

struct ProviderVoice {
    shared::Voice voice;
    shared::Language language;

    bool operator==(const ProviderVoice&) const = default;

    // Language-major: every voice in the first language, then the next.
    // Built once.
    static const std::vector<ProviderVoice>& all();
    static std::vector<ProviderVoice> build(const std::vector<shared::Voice>& voices,
                                            const std::vector<shared::Language>& languages);

    // providerIdentifierPrefix() + voice id + "." + short code.
    std::string identifier() const;
    // Name, identifier, the language as primary and supported language,
    // gender 2 for "Female" else 1, age 8 for "Child", 70 for "Senior",
    // else 35.
    platform::SpeechSynthesisProviderVoice makeSynthesisVoice() const;

    // The voice and language an identifier names: the language part is
    // searched from the right (a short code or a full code), old voice
    // identifiers are mapped, and an identifier without a language part gives
    // the voice in its own language. Nothing for another prefix or an
    // unknown voice.
    static std::optional<ProviderVoice> find(const std::string& identifier);
    static std::optional<ProviderVoice> find(const std::string& identifier,
                                             const std::vector<shared::Voice>& voices,
                                             const std::vector<shared::Language>& languages);
};

// A new list of system voices, one per entry of ProviderVoice::all().
std::vector<platform::SpeechSynthesisProviderVoice> makeSpeechVoices();

}  // namespace tralmek::voices
