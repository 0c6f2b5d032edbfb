/*
 * Converts between the stored per-user settings and the engine's parameter record, finds the
 * per-user configuration directory, and reads and writes the settings file in it. UserConfig fixes
 * its directory once, at construction, and every path it hands out is that directory, a slash and
 * a file name; an empty directory makes every path empty. load_settings creates the directory and
 * writes the current settings when no file exists. It leaves a file it cannot read untouched, and
 * it backs up and replaces a file that does not start with a brace. save_settings writes a
 * temporary file and renames it over the settings file.
 */
#include "core/user_config.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "text/dictionary_io.h"

namespace fs = std::filesystem;

namespace tralmek {

// The stored pitch goes to user_pitch while pitch is reset to 1.0. validate then clamps only this
// copy, so a stored speed of 9.0 reaches the engine as 4.0 while the settings keep 9.0.
VoiceParams UserSettings::to_voice_params() const {
    VoiceParams p;
    p.speed = speed;
    p.user_pitch = pitch;
    p.pitch = 1.0f;
    p.volume = volume;
    p.volume_boost = volume_boost;
    p.inflection_level = inflection_level;
    p.acceleration = acceleration;
    p.head_size = head_size;
    p.breathiness = breathiness;
    p.roughness = roughness;
    p.brightness = brightness;
    p.emoji = emoji;
    p.number_mode = number_mode;
    p.pauses = pauses;
    p.spelling_mode = spelling_mode;
    p.spelling_speed = spelling_speed;
    p.validate();
    return p;
}

// This is the reverse mapping: the record's pitch field is not read, and default_voice, the force
// flags and user_dictionaries_enabled keep their current values.
void UserSettings::from_voice_params(const VoiceParams& p) {
    speed = p.speed;
    pitch = p.user_pitch;
    volume = p.volume;
    volume_boost = p.volume_boost;
    inflection_level = p.inflection_level;
    acceleration = p.acceleration;
    head_size = p.head_size;
    breathiness = p.breathiness;
    roughness = p.roughness;
    brightness = p.brightness;
    emoji = p.emoji;
    number_mode = p.number_mode;
    pauses = p.pauses;
    spelling_mode = p.spelling_mode;
    spelling_speed = p.spelling_speed;
}

struct UserConfig::Impl {
    std::string directory;
    UserSettings settings;
};

UserConfig::UserConfig() : impl_(std::make_unique<Impl>()) {
    impl_->directory = get_config_directory();
}
UserConfig::~UserConfig() = default;
UserConfig::UserConfig(UserConfig&&) noexcept = default;
UserConfig& UserConfig::operator=(UserConfig&&) noexcept = default;

// XDG_CONFIG_HOME wins when it is set and non-empty. Otherwise HOME is used, and the password
// entry of the real user ID is read only when HOME is unset. An empty result leaves every later
// path empty.
std::string UserConfig::get_config_directory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] != '\0') return std::string(xdg) + "/Tralmek";
    std::string home;
    if (const char* h = std::getenv("HOME")) {
        home = h;
    } else {
        struct passwd pw {};
        struct passwd* found = nullptr;
        // getpwuid_r fails when the entry does not fit this fixed buffer, and the directory is
        // then empty.
        char buf[4096];
        if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr)
            home = found->pw_dir;
        else
            return {};
    }
    return home + "/.config/Tralmek";
}

// Rejecting separators and the dot names keeps the joined path one level inside the configuration
// directory. The NUL check catches a std::string with an embedded zero byte.
bool UserConfig::is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool UserConfig::ensure_config_directory() const {
    if (impl_->directory.empty()) return false;
    std::error_code ec;
    if (fs::exists(impl_->directory, ec)) return true;
    // create_directories also makes missing parents. Existence is checked again afterwards rather
    // than trusting that the call succeeded.
    fs::create_directories(impl_->directory, ec);
    if (ec) return false;
    return fs::exists(impl_->directory, ec);
}

bool UserConfig::config_directory_exists() const {
    if (impl_->directory.empty()) return false;
    std::error_code ec;
    return fs::exists(impl_->directory, ec);
}

std::string UserConfig::get_config_file_path(const std::string& name) const {
    if (impl_->directory.empty()) return {};
    return impl_->directory + "/" + name;
}

std::string UserConfig::get_settings_path() const { return get_config_file_path("settings.json"); }
std::string UserConfig::get_user_dictionary_path() const { return get_config_file_path("user.json"); }
std::string UserConfig::get_user_spelling_dictionary_path() const {
    return get_config_file_path("spelling.json");
}
std::string UserConfig::get_user_emoji_dictionary_path() const {
    return get_config_file_path("emoji.json");
}
std::string UserConfig::get_user_accent_lexicon_path() const {
    return get_config_file_path("accents.json");
}

bool UserConfig::user_dictionary_exists(const std::string& name) const {
    if (!is_plain_file_name(name)) return false;
    const std::string path = get_config_file_path(name);
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(path, ec);
}

bool UserConfig::load_settings() {
    // An unusable directory is not an error for loading: the in-memory settings stay as they are
    // and true is returned.
    if (!ensure_config_directory()) return true;
    const std::string path = get_settings_path();
    std::error_code ec;
    // A missing file is created from the in-memory settings, which are the defaults on a first
    // run.
    if (!fs::exists(path, ec)) return save_settings();

    // The file is there but we may not read it (or it is a device that never
    // ends): never replace the user's file with defaults on that account.
    std::string text;
    if (!read_bounded_file(path, text, false)) return false;
    // Some editors write a byte-order mark; it is not part of the content.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

    const std::size_t first = text.find_first_not_of(" \t\n\r");
    // An empty or all-blank file has nothing worth keeping, so it is overwritten without a backup.
    if (first == std::string::npos || text[first] != '{') {
        // The defaults replace it, but the user's text is kept beside them
        // (a comment line in front is enough to land here); when no copy can
        // be made the file is left alone.
        if (first != std::string::npos) {
            // overwrite_existing lets a newer bad file replace an older backup. If the copy fails,
            // true is not returned and the original file stays.
            fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
            if (ec) return false;
        }
        impl_->settings = UserSettings{};
        return save_settings();
    }
    // The current settings are passed in as previous. The outcome of parsing is not checked: load
    // reports success once the text starts with a brace.
    impl_->settings = parse_settings_text(text, impl_->settings);
    return true;
}

bool UserConfig::save_settings() const {
    if (!ensure_config_directory()) return false;
    const std::string path = get_settings_path();
    // The temporary file sits beside the target, so the rename stays inside one directory.
    const std::string tmp = path + ".tmp";
    const std::string text = compose_settings_text(impl_->settings);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    // Replace atomically so that a crash never leaves half a file behind.
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // After a failed rename the temporary file is removed and the old settings file remains as
        // it was.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

const UserSettings& UserConfig::settings() const { return impl_->settings; }
// Edits through this reference reach the disk only through save_settings.
UserSettings& UserConfig::settings() { return impl_->settings; }
void UserConfig::set_settings(const UserSettings& s) { impl_->settings = s; }

}  // namespace tralmek
