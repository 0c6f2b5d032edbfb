// Voice and language catalogues read from the engine interface.
#include "tralmek/shared/catalog.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>

#include "tralmek/platform/localization.h"

namespace tralmek::shared {
namespace {

// Maps a null C string from the engine to the given fallback.
std::string text(const char* s, const char* fallback)
{
    return s ? std::string(s) : std::string(fallback);
}

// Lower-cases byte by byte. The unsigned char cast keeps negative values away from std::tolower,
// and only the current C locale's letters change.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Mixes one hash into the seed with a fixed constant and shifts of the seed, so the order in which
// values are combined changes the result.
void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::vector<Voice> Voice::load(const EngineApi& api)
{
    std::vector<Voice> voices;
    const std::uint32_t count = api.get_voice_count();
    for (std::uint32_t i = 0; i < count; ++i) {
        tralmek_voice_info info;
        // Zeroed so that fields the engine leaves unset read as null pointers and take the
        // fallbacks below.
        std::memset(&info, 0, sizeof info);
        // A failing index is skipped, so positions in the result need not match the engine's
        // indexes.
        if (api.get_voice_info(i, &info) != 0)
            continue;
        Voice v;
        v.id = text(info.id, "");
        v.displayName = text(info.name, "");
        v.languageCode = text(info.language_tag, "hr-HR");
        v.gender = text(info.gender, "Male");
        v.age = text(info.age, "Adult");
        v.basePitch = info.pitch_factor;
        // A voice with no base voice counts as physical; otherwise its base is kept as
        // baseVoiceID.
        v.isPhysical = info.base_voice == nullptr;
        if (info.base_voice)
            v.baseVoiceID = info.base_voice;
        if (info.data_file)
            v.dataFilename = info.data_file;
        voices.push_back(std::move(v));
    }
    return voices;
}

const std::vector<Voice>& Voice::all()
{
    // Read from the real engine once, on first use, and kept for the life of the process.
    static const std::vector<Voice> voices = load(realEngineApi());
    return voices;
}

const std::map<std::string, std::string>& Voice::legacyAliases()
{
    static const std::map<std::string, std::string> aliases = {
        {"djed", "djedo"},           {"dijete", "detence"},     {"baka", "baba"},
        {"klapa", "dalmacija_klapa"}, {"pjevac", "lika_velebit"}, {"pevac", "solunac"},
        {"solist", "sarajevo_bembasa"},
    };
    return aliases;
}

std::optional<Voice> Voice::find(const std::string& id)
{
    return find(id, all());
}

std::optional<Voice> Voice::find(const std::string& id, const std::vector<Voice>& voices)
{
    // An old ID is translated through legacyAliases first, one step only. For example, "djed"
    // looks for "djedo", and an ID matching no voice gives nothing.
    const auto alias = legacyAliases().find(id);
    const std::string& wanted = alias != legacyAliases().end() ? alias->second : id;
    for (const auto& v : voices)
        if (v.id == wanted)
            return v;
    return std::nullopt;
}

std::string Voice::summary() const
{
    using platform::localized;
    // Unknown gender reads as Male and unknown age as Adult; a data file marks a recorded voice
    // even when a base voice is also set.
    const std::string g = gender == "Female" ? "Female" : "Male";
    const std::string a = age == "Child" ? "Child" : age == "Senior" ? "Senior" : "Adult";
    const std::string kind = dataFilename ? "Recorded voice"
                             : baseVoiceID ? "Singing voice"
                                           : "Formant voice";
    return localized(g) + ", " + localized(a) + ", " + localized(kind);
}

std::vector<Language> Language::load(const EngineApi& api)
{
    std::vector<Language> languages;
    const std::uint32_t count = api.get_language_count();
    for (std::uint32_t i = 0; i < count; ++i) {
        tralmek_language_info info;
        std::memset(&info, 0, sizeof info);
        if (api.get_language_info(i, &info) != 0)
            continue;
        // Missing texts fall back to the Croatian tag, code and name.
        languages.push_back({text(info.tag, "hr-HR"), text(info.code, "hr"),
                             text(info.english_name, "Croatian")});
    }
    return languages;
}

const std::vector<Language>& Language::all()
{
    static const std::vector<Language> languages = load(realEngineApi());
    return languages;
}

std::optional<Language> Language::find(const std::string& code)
{
    return find(code, all());
}

std::optional<Language> Language::find(const std::string& code,
                                       const std::vector<Language>& languages)
{
    // Matching ignores case and reads underscores as hyphens. A full-code match anywhere wins over
    // any short-code match; only then is the first language taken whose short code equals the
    // request or prefixes it before a hyphen. For example, "HR_hr" matches a code "hr-HR", while
    // "hr-BA", with no such code, falls to the short code "hr".
    std::string needle = lower(code);
    std::replace(needle.begin(), needle.end(), '_', '-');
    for (const auto& l : languages)
        if (lower(l.code) == needle)
            return l;
    for (const auto& l : languages) {
        const std::string s = lower(l.shortCode);
        if (s == needle || needle.rfind(s + "-", 0) == 0)
            return l;
    }
    return std::nullopt;
}

Language Language::fallback()
{
    return fallback(all());
}

Language Language::fallback(const std::vector<Language>& languages)
{
    // An empty catalogue gives a default-constructed Language.
    return languages.empty() ? Language{} : languages.front();
}

std::string Language::preferred()
{
    return preferred(platform::preferredLanguages(), all());
}

std::string Language::preferred(const std::vector<std::string>& userLanguages,
                                const std::vector<Language>& languages)
{
    // The user's languages are tried in their own order and the first with any match wins; if none
    // matches, the fallback's code is used.
    for (const auto& tag : userLanguages)
        if (const auto hit = find(tag, languages))
            return hit->code;
    return fallback(languages).code;
}

std::string Language::localizedName(const std::string& shortCode)
{
    // Any short code other than sr, bs or sl, including an empty one, is named Croatian.
    const char* name = shortCode == "sr"   ? "Serbian"
                       : shortCode == "bs" ? "Bosnian"
                       : shortCode == "sl" ? "Slovenian"
                                           : "Croatian";
    return platform::localized(name);
}

RateRange rateRange(const std::optional<Voice>& voice)
{
    // A voice without a data file gets 0.25 to 4; a recorded voice, or no voice at all, gets 0.5
    // to 2.
    if (voice && !voice->dataFilename)
        return {0.25f, 4.0f};
    return {0.5f, 2.0f};
}

float prosodyValue(bool forced, float user, float requested, RateRange range)
{
    // A forced setting takes the user value alone; otherwise the user value scales the request.
    // NaN or infinity becomes 1.0 before clamping to the range. For example, user 1.5 and request
    // 2 with range 0.5 to 2 gives 3, which clamps to 2.
    float value = forced ? user : user * requested;
    if (!std::isfinite(value))
        value = 1.0f;
    if (value <= range.lower)
        return range.lower;
    if (value > range.upper)
        return range.upper;
    return value;
}

}  // namespace tralmek::shared

std::size_t std::hash<tralmek::shared::Voice>::operator()(const tralmek::shared::Voice& v) const noexcept
{
    // Combines every field in a fixed order; an absent optional contributes the hash of a fixed
    // one-character text.
    std::size_t seed = 0;
    std::hash<std::string> h;
    tralmek::shared::combine(seed, h(v.id));
    tralmek::shared::combine(seed, h(v.displayName));
    tralmek::shared::combine(seed, h(v.languageCode));
    tralmek::shared::combine(seed, h(v.gender));
    tralmek::shared::combine(seed, h(v.age));
    tralmek::shared::combine(seed, std::hash<float>{}(v.basePitch));
    // The bool contributes 0 or 1.
    tralmek::shared::combine(seed, v.isPhysical);
    tralmek::shared::combine(seed, h(v.baseVoiceID.value_or("\x01")));
    tralmek::shared::combine(seed, h(v.dataFilename.value_or("\x01")));
    return seed;
}

std::size_t std::hash<tralmek::shared::Language>::operator()(const tralmek::shared::Language& l) const noexcept
{
    // Combines the code, short code and English name in that order.
    std::size_t seed = 0;
    std::hash<std::string> h;
    tralmek::shared::combine(seed, h(l.code));
    tralmek::shared::combine(seed, h(l.shortCode));
    tralmek::shared::combine(seed, h(l.englishName));
    return seed;
}
