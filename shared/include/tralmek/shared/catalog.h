// The engine's voices and languages as plain values, read from the engine
// interface once per process, with lookups that accept old voice
// identifiers and language codes in any case, with "_" or "-", with a region
// or script behind them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tralmek/shared/engine_api.h"

namespace tralmek::shared {

struct Voice {
    std::string id;
    std::string displayName;
    std::string languageCode = "hr-HR";
    std::string gender = "Male";
    std::string age = "Adult";
    float basePitch = 1.0f;
    bool isPhysical = true;                   // no base voice
    std::optional<std::string> baseVoiceID;   // derived and singing voices
    std::optional<std::string> dataFilename;  // recorded and derived voices

    bool operator==(const Voice&) const = default;

    // Every engine voice in the engine's order (read once, thread-safe).
    static const std::vector<Voice>& all();
    // The voices an engine table lists; an index whose record fails is skipped.
    static std::vector<Voice> load(const EngineApi& api);
    // The seven old identifiers and their current ones.
    static const std::map<std::string, std::string>& legacyAliases();
    // The voice of an identifier (old ones mapped first; exact case).
    static std::optional<Voice> find(const std::string& id);
    static std::optional<Voice> find(const std::string& id, const std::vector<Voice>& voices);

    // "Female"/"Male", "Child"/"Senior"/"Adult" and the kind, each localised,
    // joined with ", ".
    std::string summary() const;
};

struct Language {
    std::string code = "hr-HR";
    std::string shortCode = "hr";
    std::string englishName = "Croatian";

    bool operator==(const Language&) const = default;

    // Every engine language in the engine's order (read once, thread-safe).
    static const std::vector<Language>& all();
    static std::vector<Language> load(const EngineApi& api);
    // The language of a code: its full code in any case with "_" or "-",
    // else its short code alone or followed by "-" and more.
    static std::optional<Language> find(const std::string& code);
    static std::optional<Language> find(const std::string& code,
                                        const std::vector<Language>& languages);
    // The first catalogue language, or hr-HR.
    static Language fallback();
    static Language fallback(const std::vector<Language>& languages);
    // The code of the first catalogue language among the user's preferred
    // languages, else of the fallback.
    static std::string preferred();
    static std::string preferred(const std::vector<std::string>& userLanguages,
                                 const std::vector<Language>& languages);
    // "Serbian", "Bosnian", "Slovenian" for sr, bs, sl, else "Croatian",
    // localised.
    static std::string localizedName(const std::string& shortCode);
};

// The rate range of a voice: 0.25...4.0 for a catalogue voice without a data
// file (formant), else 0.5...2.0 (recorded, derived, or unknown).
struct RateRange {
    float lower;
    float upper;
    bool operator==(const RateRange&) const = default;
};
RateRange rateRange(const std::optional<Voice>& voice);

// A rate or pitch to speak at: the user's value times the factor a request
// asks for, or the user's value alone when forced; a value that is not finite
// gives 1; then held to the range, a value at or below its lower bound taking
// that bound. The speech service speaks requests at it, and the settings show
// how fast the voice can get with it.
float prosodyValue(bool forced, float user, float requested, RateRange range);

}  // namespace tralmek::shared

template <>
struct std::hash<tralmek::shared::Voice> {
    std::size_t operator()(const tralmek::shared::Voice& v) const noexcept;
};
template <>
struct std::hash<tralmek::shared::Language> {
    std::size_t operator()(const tralmek::shared::Language& l) const noexcept;
};
