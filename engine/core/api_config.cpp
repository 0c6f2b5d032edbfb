// Configuration-directory calls of the C interface.
#include <cstring>
#include <string>

#include "core/handle.h"
#include "core/user_config.h"
#include "tralmek.h"

namespace {

// Copies as much of `text` as fits (size - 1 bytes and a NUL) and returns
// the full length.
int copy_out(const std::string& text, char* buffer, size_t size) {
    // Writes nothing for empty text, a null buffer or a zero size, yet still returns the full
    // length, so a caller can spot truncation by comparing it with size. Example: text "abcdef"
    // with size 4 copies "abc" plus NUL and returns 6.
    if (!text.empty() && buffer != nullptr && size > 0) {
        const size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" {

// Any exception yields 0, the same as an empty directory name, and the buffer is then left
// untouched.
int tralmek_get_config_directory(char* buffer, size_t size) {
    try {
        return copy_out(tralmek::UserConfig::get_config_directory(), buffer, size);
    } catch (...) {
        return 0;
    }
}

tralmek_status tralmek_load_user_config(tralmek_handle* handle) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    return tralmek::api::guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        tralmek::UserConfig config;
        if (!config.load_settings()) {
            tralmek::api::set_last_error(handle, "Failed to load user configuration");
            return TRALMEK_ERR_LOAD_FAILED;
        }
        const tralmek::UserSettings& s = config.settings();
        tralmek::TTSEngine& engine = handle->engine;

        // The voice's own pitch stays; everything the file holds replaces the rest.
        tralmek::VoiceParams p = engine.voice_params();
        const tralmek::VoiceParams from_file = s.to_voice_params();
        // Example: an engine pitch of 1.2 and a file pitch of 0.8 leave 1.2, while speed, volume
        // and the rest come from the file.
        const float voice_pitch = p.pitch;
        p = from_file;
        p.pitch = voice_pitch;
        // Validation runs on the merged record, after the kept pitch is restored and before the
        // engine sees it.
        p.validate();
        engine.set_voice_params(p);

        // Unless an accents.json was loaded, the engine's accent lexicon is cleared below. This
        // stops a lexicon from an earlier call from outliving its file, or from staying when user
        // dictionaries are disabled.
        bool accents_loaded = false;
        if (s.user_dictionaries_enabled) {
            // A missing file leaves that dictionary as it was. The spelling file is appended to
            // the current entries rather than replacing them.
            if (config.user_dictionary_exists("user.json"))
                engine.load_dictionary(config.get_user_dictionary_path());
            if (config.user_dictionary_exists("spelling.json"))
                engine.append_spelling_dictionary(config.get_user_spelling_dictionary_path());
            if (config.user_dictionary_exists("emoji.json"))
                engine.load_emoji_dictionary(config.get_user_emoji_dictionary_path());
            if (config.user_dictionary_exists("accents.json")) {
                engine.load_accent_lexicon(config.get_user_accent_lexicon_path());
                accents_loaded = true;
            }
        }
        if (!accents_loaded) engine.clear_accent_lexicon();
        return TRALMEK_OK;
    });
}

int tralmek_user_dictionary_exists(const char* name) {
    if (name == nullptr) return 0;
    try {
        // A name that is not a plain file name answers 0 before the directory is looked at.
        if (!tralmek::UserConfig::is_plain_file_name(name)) return 0;
        return tralmek::UserConfig().user_dictionary_exists(name) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int tralmek_get_user_dictionary_path(const char* name, char* buffer, size_t size) {
    if (name == nullptr) return 0;
    try {
        // Only a plain file name may be joined to the directory.
        if (!tralmek::UserConfig::is_plain_file_name(name)) return 0;
        const std::string path = tralmek::UserConfig().get_config_file_path(name);
        // An empty path and a thrown exception both give 0 here, as do a null name and a name that
        // is not plain.
        if (path.empty()) return 0;
        return copy_out(path, buffer, size);
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
