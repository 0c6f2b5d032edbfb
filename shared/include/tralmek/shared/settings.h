// The user's 23 settings: one value with defaults, loading and normalisation
// (SettingsSnapshot), and the desktop application's observable copy that
// writes each change to the shared suite at once (SettingsStore).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tralmek/platform/defaults.h"
#include "tralmek/platform/observable.h"
#include "tralmek/shared/catalog.h"

namespace tralmek::shared {

// The suite keys.
namespace settings_key {
inline constexpr const char* defaultVoice = "default_voice";
inline constexpr const char* language = "language";
inline constexpr const char* speed = "speed";
inline constexpr const char* pitch = "pitch";
inline constexpr const char* volume = "volume";
inline constexpr const char* forceSpeed = "force_speed";
inline constexpr const char* forcePitch = "force_pitch";
inline constexpr const char* forceVolume = "force_volume";
inline constexpr const char* volumeBoost = "volume_boost";
inline constexpr const char* emojiEnabled = "emoji_enabled";
inline constexpr const char* inflectionLevel = "inflection_level";
inline constexpr const char* acceleration = "acceleration";
inline constexpr const char* headSize = "head_size";
inline constexpr const char* breathiness = "breathiness";
inline constexpr const char* roughness = "roughness";
inline constexpr const char* brightness = "brightness";
inline constexpr const char* sentencePause = "sentence_pause";
inline constexpr const char* commaPause = "comma_pause";
inline constexpr const char* newlinePause = "newline_pause";
inline constexpr const char* numberMode = "number_mode";
inline constexpr const char* spellingSpeed = "spelling_speed";
inline constexpr const char* spellingMode = "spelling_mode";
inline constexpr const char* userDictionariesEnabled = "user_dictionaries_enabled";
}  // namespace settings_key

// What normalisation consults: the voice and language catalogues, the
// engine's default voice and the user's preferred languages. The default is
// the real engine and environment; tests give their own.
struct SettingsCatalog {
    std::vector<Voice> voices;
    std::vector<Language> languages;
    std::string engineDefaultVoice;   // "gorjan" when the engine gives none
    std::string preferredLanguage;    // Language::preferred() code

    static const SettingsCatalog& system();
};

struct SettingsSnapshot {
    std::string defaultVoice;
    std::string language;
    float speed = 1.0f;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool forceSpeed = false;
    bool forcePitch = false;
    bool forceVolume = false;
    bool volumeBoost = false;
    bool emojiEnabled = false;
    float inflectionLevel = 0.5f;
    float acceleration = 1.0f;
    std::int64_t headSize = 50;
    std::int64_t breathiness = 50;
    std::int64_t roughness = 50;
    std::int64_t brightness = 50;
    std::int64_t sentencePause = 100;
    std::int64_t commaPause = 100;
    std::int64_t newlinePause = 100;
    std::int64_t numberMode = 0;
    std::int64_t spellingSpeed = 50;
    std::string spellingMode = "sounds";
    bool userDictionariesEnabled = true;

    bool operator==(const SettingsSnapshot&) const = default;

    // Every default; the voice is the engine's default voice and the
    // language the preferred language.
    static SettingsSnapshot defaults();
    static SettingsSnapshot defaults(const SettingsCatalog& catalog);
    // Whatever keys the suite holds over the defaults, normalised.
    static SettingsSnapshot load(const platform::DefaultsSuite& suite);
    static SettingsSnapshot load(const platform::DefaultsSuite& suite, const SettingsCatalog& catalog);
    // What a speech request reads: the application group's suite, afresh.
    static SettingsSnapshot loadShared();

    void normalize();
    void normalize(const SettingsCatalog& catalog);
};

// One observable property per setting. Setting one notifies its subscribers
// and then writes exactly its own key with the write of its type; nothing is
// clamped or normalised on the way. Belongs to one thread (the UI's).
class SettingsStore {
public:
    explicit SettingsStore(std::shared_ptr<platform::DefaultsSuite> defaults);
    SettingsStore(std::shared_ptr<platform::DefaultsSuite> defaults, const SettingsCatalog& catalog);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::shared_ptr<platform::DefaultsSuite>& defaults() const { return defaults_; }

    // The current values as they stand, without normalisation.
    SettingsSnapshot snapshot() const;

    // Calls `onChange` after any setting is set; it is called no more once
    // the subscriptions are gone.
    [[nodiscard]] std::vector<platform::Subscription> subscribeToAll(const std::function<void()>& onChange);

private:
    std::shared_ptr<platform::DefaultsSuite> defaults_;

public:
    platform::Observable<std::string> defaultVoice;
    platform::Observable<std::string> language;
    platform::Observable<float> speed;
    platform::Observable<float> pitch;
    platform::Observable<float> volume;
    platform::Observable<bool> forceSpeed;
    platform::Observable<bool> forcePitch;
    platform::Observable<bool> forceVolume;
    platform::Observable<bool> volumeBoost;
    platform::Observable<bool> emojiEnabled;
    platform::Observable<float> inflectionLevel;
    platform::Observable<float> acceleration;
    platform::Observable<std::int64_t> headSize;
    platform::Observable<std::int64_t> breathiness;
    platform::Observable<std::int64_t> roughness;
    platform::Observable<std::int64_t> brightness;
    platform::Observable<std::int64_t> sentencePause;
    platform::Observable<std::int64_t> commaPause;
    platform::Observable<std::int64_t> newlinePause;
    platform::Observable<std::int64_t> numberMode;
    platform::Observable<std::int64_t> spellingSpeed;
    platform::Observable<std::string> spellingMode;
    platform::Observable<bool> userDictionariesEnabled;

private:
    void init(const SettingsSnapshot& s);
    // Calls `visit(property, snapshot field, suite key)` for every setting,
    // in declaration order: the one list of them the store keeps.
    template <typename Store, typename Visit>
    static void eachSetting(Store& store, Visit&& visit);
};

}  // namespace tralmek::shared
