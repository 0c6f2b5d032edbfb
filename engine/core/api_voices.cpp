// Interface calls for listing and choosing voices and languages.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/handle.h"
#include "core/language_table.h"
#include "core/language_tags.h"
#include "core/voice_registry.h"
#include "core/voice_selection.h"
#include "tralmek.h"

namespace {

using tralmek::VoiceDefinition;
using tralmek::VoiceLanguage;
using tralmek::VoiceRegistry;
using tralmek::api::guarded;
using tralmek::api::set_last_error;
using tralmek::api::value_or;
namespace lt = tralmek::language_tables;

// Copies one registry voice into the caller's info struct. The voice's language value is used
// directly as an index into kLanguages, so it must be a valid row there. A gender of 1 is reported
// as "Female" and every other value as "Male". An age of 0 is "Child", 2 is "Senior" and any other
// value is "Adult".
void fill_voice_info(const VoiceDefinition& v, tralmek_voice_info* info) {
    const auto& lang = lt::kLanguages[static_cast<std::size_t>(v.language)];
    info->id = v.id;
    info->name = v.name;
    info->language_tag = lang.tag;
    info->lcid = lang.lcid;
    info->gender = v.gender == 1 ? "Female" : "Male";
    info->age = v.age == 0 ? "Child" : v.age == 2 ? "Senior" : "Adult";
    info->pitch_factor = v.pitch_factor;
    info->base_voice = v.base_voice;
    info->data_file = VoiceRegistry::get_data_filename(&v);
}

// The engine pitch is the voice's own factor times the caller's factor.
tralmek::VoiceParams pitched_params(const tralmek_handle* h, float base_pitch) {
    // Starts from the engine's current parameters, so only the pitch differs in the returned copy.
    tralmek::VoiceParams p = h->engine.voice_params();
    // For example, a voice factor of 1.2 with a user factor of 4.0 gives 4.8, which is clamped to
    // 4.0; 0.1 times 1.0 is raised to 0.25.
    p.pitch = std::clamp(base_pitch * h->user_pitch, 0.25f, 4.0f);
    return p;
}

// Reads base_pitch from the handle, so callers store the voice's factor there first, as
// tralmek_set_voice does just before calling this.
void apply_pitch(tralmek_handle* h) { h->engine.set_voice_params(pitched_params(h, h->base_pitch)); }

// The language a voice speaks on this handle.
VoiceLanguage voice_language(const tralmek_handle* h, const VoiceDefinition& voice) {
    // An override set through tralmek_set_language wins over the voice's own language until it is
    // cleared.
    return h->language_override ? h->override_language : voice.language;
}

// Loads the recorded data a voice needs unless the engine already holds it.
tralmek_status select_recorded(tralmek_handle* h, const VoiceDefinition& voice,
                               const std::string& dir) {
    // A voice that resolves to no physical voice is refused before any file name is looked up or
    // data is loaded.
    const VoiceDefinition* physical = VoiceRegistry::get_physical_voice(&voice);
    if (physical == nullptr) {
        set_last_error(h, "Failed to resolve physical voice");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    const char* file = VoiceRegistry::get_data_filename(&voice);
    if (file == nullptr) {
        set_last_error(h, "Failed to get data filename for voice");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    // Snapshot of what the handle and engine hold now; recorded_load_needed compares it with the
    // requested voice and directory to decide whether to reload.
    const tralmek::LoadedVoiceState state{h->current_voice, h->data_dir,
                                          h->engine.is_initialized(), h->engine.is_formant()};
    const bool must_load = tralmek::recorded_load_needed(state, voice, dir);
    if (must_load) {
        const std::string path = tralmek::voice_data_path(dir, file);
        // Made at once for the language and pitch the voice is set to below.
        if (!h->engine.initialize(path, voice_language(h, voice),
                                  pitched_params(h, voice.pitch_factor))) {
            set_last_error(h, "Failed to load phoneme data: " + path);
            return TRALMEK_ERR_LOAD_FAILED;
        }
        // The directory is recorded only after a successful load, so a failed load leaves the
        // previous one in place.
        h->data_dir = dir;
    }
    return TRALMEK_OK;
}

tralmek_status select_formant(tralmek_handle* h, const VoiceDefinition& voice, const char* given_id,
                              const std::string& dir) {
    const tralmek::LoadedVoiceState state{h->current_voice, h->data_dir,
                                          h->engine.is_initialized(), h->engine.is_formant()};
    // Short-circuits: initialize_formant runs only when formant_load_needed says the engine does
    // not already hold this voice.
    if (tralmek::formant_load_needed(state, voice) && !h->engine.initialize_formant(voice.id)) {
        set_last_error(h, std::string("Failed to initialize formant voice: ") + given_id);
        return TRALMEK_ERR_LOAD_FAILED;
    }
    // Unlike the recorded path, the directory is stored even when nothing was loaded.
    h->data_dir = dir;
    return TRALMEK_OK;
}

}  // namespace

extern "C" {

uint32_t tralmek_get_voice_count(void) {
    return static_cast<uint32_t>(VoiceRegistry::voice_count());
}

tralmek_status tralmek_get_voice_info(uint32_t index, tralmek_voice_info* info) {
    const VoiceDefinition* v = VoiceRegistry::get_by_index(index);
    // Either a null info or an index with no voice gives INVALID_PARAM, and info is then left
    // untouched.
    if (info == nullptr || v == nullptr) return TRALMEK_ERR_INVALID_PARAM;
    fill_voice_info(*v, info);
    return TRALMEK_OK;
}

tralmek_status tralmek_get_voice_info_by_id(const char* voice_id, tralmek_voice_info* info) {
    if (voice_id == nullptr || info == nullptr) return TRALMEK_ERR_INVALID_PARAM;
    const VoiceDefinition* v = VoiceRegistry::find_by_id(voice_id);
    // An unknown id returns the same status as a null argument.
    if (v == nullptr) return TRALMEK_ERR_INVALID_PARAM;
    fill_voice_info(*v, info);
    return TRALMEK_OK;
}

tralmek_status tralmek_set_voice(tralmek_handle* handle, const char* voice_id,
                                 const char* data_dir) {
    // A null handle returns at once, with no error text, since there is no handle to store it on.
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!voice_id) {
        set_last_error(handle, "Voice ID is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    if (!data_dir) {
        set_last_error(handle, "Data directory is NULL");
        // A missing directory is reported as a path error, not a parameter error.
        return TRALMEK_ERR_INVALID_PATH;
    }
    // The selection runs inside guarded, with TRALMEK_ERR_LOAD_FAILED given as its failure status.
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        const VoiceDefinition* voice = VoiceRegistry::find_by_id(voice_id);
        if (voice == nullptr) {
            set_last_error(handle, std::string("Voice not found: ") + voice_id);
            return TRALMEK_ERR_INVALID_PARAM;
        }
        const std::string dir = data_dir;
        // Formant voices and recorded voices take separate load paths.
        const tralmek_status status = voice->formant
                                          ? select_formant(handle, *voice, voice_id, dir)
                                          : select_recorded(handle, *voice, dir);
        // On failure the handle keeps its previous current voice, base pitch and engine language.
        if (status != TRALMEK_OK) return status;

        // Set even when no reload happened, so switching voices also applies an active language
        // override.
        handle->engine.set_language(voice_language(handle, *voice));
        handle->current_voice = voice->id;
        // The voice's factor becomes the base, and apply_pitch multiplies it by the user's factor.
        handle->base_pitch = voice->pitch_factor;
        apply_pitch(handle);
        return TRALMEK_OK;
    });
}

const char* tralmek_get_current_voice(tralmek_handle* handle) {
    // The pointer refers to the handle's own string and stays valid only until the current voice
    // changes.
    if (!handle || handle->current_voice.empty()) return nullptr;
    return handle->current_voice.c_str();
}

const char* tralmek_get_default_voice(void) { return VoiceRegistry::default_voice_id(); }

float tralmek_get_nominal_wpm(const char* voice_id) {
    // The formant voice records are built on first use, which may allocate.
    return value_or(0.0f, [&] {
        // A null id falls back to the default voice; if the lookup fails, value_or yields 0.0f.
        return VoiceRegistry::nominal_wpm(voice_id ? voice_id : VoiceRegistry::default_voice_id());
    });
}

uint32_t tralmek_get_language_count(void) {
    return static_cast<uint32_t>(std::size(lt::kLanguages));
}

tralmek_status tralmek_get_language_info(uint32_t index, tralmek_language_info* info) {
    // Rows are indexed from 0, so index must be below the table size.
    if (info == nullptr || index >= std::size(lt::kLanguages)) return TRALMEK_ERR_INVALID_PARAM;
    const auto& row = lt::kLanguages[index];
    info->tag = row.tag;
    info->code = row.code;
    info->lcid = row.lcid;
    info->english_name = row.english_name;
    info->native_name = row.native_name;
    return TRALMEK_OK;
}

tralmek_status tralmek_set_language(tralmek_handle* handle, const char* language) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    return guarded(handle, TRALMEK_ERR_INVALID_PARAM, [&]() -> tralmek_status {
        // A null or empty tag clears the override.
        if (language == nullptr || *language == '\0') {
            // Back to the selected voice's own language.
            handle->language_override = false;
            // If no current voice is set or it is not found, the override is still cleared but the
            // engine language is left as it was.
            if (const VoiceDefinition* v = VoiceRegistry::find_by_id(handle->current_voice.c_str()))
                handle->engine.set_language(v->language);
            return TRALMEK_OK;
        }
        const auto parsed = tralmek::parse_language_tag(language);
        // A tag that does not parse leaves the override state unchanged.
        if (!parsed) {
            set_last_error(handle, std::string("Unknown language: ") + language);
            return TRALMEK_ERR_INVALID_PARAM;
        }
        handle->language_override = true;
        handle->override_language = *parsed;
        handle->engine.set_language(*parsed);
        return TRALMEK_OK;
    });
}

const char* tralmek_get_language(tralmek_handle* handle) {
    if (!handle) return nullptr;
    // If reading the engine's language fails, value_or returns the Croatian tag.
    return value_or<const char*>(tralmek::language_tag(VoiceLanguage::Croatian), [&] {
        return tralmek::language_tag(handle->engine.current_language());
    });
}

}  // extern "C"
