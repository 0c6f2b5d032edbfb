// Provider voices: engine voice by language pairs and their identifiers.
#include "extension/provider_voice.h"

#include "tralmek/platform/identity.h"

namespace tralmek::voices {

const std::string& providerIdentifierPrefix()
{
    // Built once, on first use, in a thread-safe way. A later change to productIdentifier() is not
    // seen.
    static const std::string prefix = platform::productIdentifier() + ".";
    return prefix;
}

std::vector<ProviderVoice> ProviderVoice::build(const std::vector<shared::Voice>& voices,
                                                const std::vector<shared::Language>& languages)
{
    std::vector<ProviderVoice> list;
    // The list holds exactly one entry per voice and language pair.
    list.reserve(voices.size() * languages.size());
    for (const auto& language : languages)
        for (const auto& voice : voices)
            list.push_back({voice, language});
    return list;
}

const std::vector<ProviderVoice>& ProviderVoice::all()
{
    // Uses the catalogs as they are at the first call and never rebuilds.
    static const std::vector<ProviderVoice> list = build(shared::Voice::all(), shared::Language::all());
    return list;
}

std::string ProviderVoice::identifier() const
{
    // The voice id is the second-to-last dot segment, which is the part namesVoice in the module
    // compares.
    return providerIdentifierPrefix() + voice.id + "." + language.shortCode;
}

platform::SpeechSynthesisProviderVoice ProviderVoice::makeSynthesisVoice() const
{
    platform::SpeechSynthesisProviderVoice v;
    v.name = voice.displayName;
    v.identifier = identifier();
    v.primaryLanguages = {language.code};
    v.supportedLanguages = {language.code};
    v.gender = voice.gender == "Female" ? platform::SpeechSynthesisProviderVoice::female
                                        : platform::SpeechSynthesisProviderVoice::male;
    v.age = voice.age == "Child" ? 8 : voice.age == "Senior" ? 70 : 35;
    return v;
}

std::optional<ProviderVoice> ProviderVoice::find(const std::string& identifier)
{
    return find(identifier, shared::Voice::all(), shared::Language::all());
}

std::optional<ProviderVoice> ProviderVoice::find(const std::string& identifier,
                                                 const std::vector<shared::Voice>& voices,
                                                 const std::vector<shared::Language>& languages)
{
    const std::string& prefix = providerIdentifierPrefix();
    // An identifier shorter than the prefix compares unequal here and gives nothing.
    if (identifier.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string rest = identifier.substr(prefix.size());
    // Tries each dot from the right. For "a.b.hr" it first tries language "hr" with voice "a.b",
    // then language "b.hr" with voice "a". This lets voice ids contain dots. The loop stops after
    // the dot at position 0.
    for (auto dot = rest.rfind('.'); dot != std::string::npos;
         dot = dot == 0 ? std::string::npos : rest.rfind('.', dot - 1)) {
        const auto language = shared::Language::find(rest.substr(dot + 1), languages);
        // A known language with an unknown voice does not end the search; the next dot to the left
        // is tried.
        if (!language)
            continue;
        if (const auto voice = shared::Voice::find(rest.substr(0, dot), voices))
            return ProviderVoice{*voice, *language};
    }
    // No split matched, so the whole remainder is taken as a voice id, spoken in that voice's own
    // language code.
    if (const auto voice = shared::Voice::find(rest, voices))
        if (const auto language = shared::Language::find(voice->languageCode, languages))
            return ProviderVoice{*voice, *language};
    return std::nullopt;
}

std::vector<platform::SpeechSynthesisProviderVoice> makeSpeechVoices()
{
    std::vector<platform::SpeechSynthesisProviderVoice> list;
    // One voice per entry, in the same language-major order.
    for (const auto& entry : ProviderVoice::all())
        list.push_back(entry.makeSynthesisVoice());
    return list;
}

}  // namespace tralmek::voices
