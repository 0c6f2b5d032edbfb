// The engine's own settings file and user-dictionary files in the per-user
// configuration directory.
#pragma once

#include <memory>
#include <string>

#include "core/voice_params.h"

namespace tralmek {

struct UserSettings {
    float speed = 1.0f;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool volume_boost = false;
    float inflection_level = 0.5f;
    float acceleration = 1.0f;
    std::int32_t head_size = 50;
    std::int32_t breathiness = 50;
    std::int32_t roughness = 50;
    std::int32_t brightness = 50;
    bool emoji = false;
    NumberMode number_mode = NumberMode::Words;
    PauseSettings pauses;
    SpellingMode spelling_mode = SpellingMode::Sounds;
    std::int32_t spelling_speed = 50;
    std::string default_voice;
    bool force_speed = false;
    bool force_pitch = false;
    bool force_volume = false;
    bool user_dictionaries_enabled = true;

    VoiceParams to_voice_params() const;
    void from_voice_params(const VoiceParams& params);
    PauseSettings get_pause_settings() const { return pauses; }
    void apply_pause_settings(const PauseSettings& p) { pauses = p; }
};

class UserConfig {
public:
    UserConfig();
    ~UserConfig();
    UserConfig(UserConfig&&) noexcept;
    UserConfig& operator=(UserConfig&&) noexcept;
    UserConfig(const UserConfig&) = delete;
    UserConfig& operator=(const UserConfig&) = delete;

    static std::string get_config_directory();
    // A user dictionary name must be a plain file name inside the directory.
    static bool is_plain_file_name(const std::string& name);

    bool ensure_config_directory() const;
    bool config_directory_exists() const;
    std::string get_settings_path() const;
    std::string get_config_file_path(const std::string& name) const;
    std::string get_user_dictionary_path() const;
    std::string get_user_spelling_dictionary_path() const;
    std::string get_user_emoji_dictionary_path() const;
    std::string get_user_accent_lexicon_path() const;
    bool user_dictionary_exists(const std::string& name) const;

    bool load_settings();
    bool save_settings() const;

    const UserSettings& settings() const;
    UserSettings& settings();
    void set_settings(const UserSettings& s);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The settings file text as it is written.
std::string compose_settings_text(const UserSettings& s);
// Reads a settings text that starts with "{" (after white space).
UserSettings parse_settings_text(const std::string& text, const UserSettings& previous);

}  // namespace tralmek
