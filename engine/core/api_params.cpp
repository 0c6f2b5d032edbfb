// Interface calls for the voice parameters and pauses.
#include <algorithm>
#include <cmath>

#include "core/handle.h"
#include "core/voice_params.h"
#include "tralmek.h"

namespace {

using tralmek::VoiceParams;
using tralmek::api::guarded;
using tralmek::api::set_last_error;
using tralmek::api::value_or;

// Parameter setters cannot fail on their own; anything thrown underneath is
// reported as an invalid parameter.
constexpr tralmek_status kParamFailure = TRALMEK_ERR_INVALID_PARAM;

// Reads the engine's whole record, changes one field and writes it back, so
// that the one validation routine clamps every change.
template <typename Change>
tralmek_status change_params(tralmek_handle* h, Change&& change) {
    // The change lambda edits a local copy, and only set_voice_params writes to the engine. A
    // throw anywhere returns kParamFailure through guarded.
    if (!h) return TRALMEK_ERR_INVALID_HANDLE;
    return guarded(h, kParamFailure, [&]() -> tralmek_status {
        VoiceParams p = h->engine.voice_params();
        change(p);
        h->engine.set_voice_params(p);
        return TRALMEK_OK;
    });
}

// Runs one engine setter under the interface frame.
template <typename Body>
tralmek_status engine_call(tralmek_handle* h, Body&& body) {
    // Used for settings the engine keeps outside VoiceParams, such as emoji and pauses, each set
    // through its own engine member.
    if (!h) return TRALMEK_ERR_INVALID_HANDLE;
    return guarded(h, kParamFailure, [&]() -> tralmek_status {
        body(h->engine);
        return TRALMEK_OK;
    });
}

// Reads one value from the engine, or the fixed default for a null handle.
template <typename T, typename Read>
T read_param(tralmek_handle* h, T fallback, Read&& read) {
    // value_or is handed the same fallback that a null handle returns.
    if (!h) return fallback;
    return value_or<T>(fallback, [&] { return static_cast<T>(read(h->engine)); });
}

// Clamps to 0..100, so 150 becomes 100 and -5 becomes 0.
int percent(int value) { return std::clamp(value, 0, 100); }

}  // namespace

extern "C" {

tralmek_status tralmek_set_voice_params(tralmek_handle* handle, const tralmek_voice_params* params) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!params) {
        set_last_error(handle, "Voice params is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    // Everything not in the caller's record returns to its default.
    return guarded(handle, kParamFailure, [&]() -> tralmek_status {
        // Starts from a default record. For example, a head size set earlier to 80 is lost, since
        // only speed, pitch and volume come from the caller.
        VoiceParams p;
        p.speed = params->speed;
        p.pitch = params->pitch;
        p.volume = params->volume;
        handle->engine.set_voice_params(p);
        return TRALMEK_OK;
    });
}

tralmek_status tralmek_get_voice_params(tralmek_handle* handle, tralmek_voice_params* params) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!params) {
        set_last_error(handle, "Output params is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return guarded(handle, kParamFailure, [&]() -> tralmek_status {
        // Only the three shared fields are copied out; the other settings have their own getters
        // below.
        const VoiceParams p = handle->engine.voice_params();
        params->speed = p.speed;
        params->pitch = p.pitch;
        params->volume = p.volume;
        return TRALMEK_OK;
    });
}

tralmek_status tralmek_set_speed(tralmek_handle* handle, float speed) {
    // Speed, volume, inflection level and acceleration are not clamped here; they reach
    // set_voice_params as given.
    return change_params(handle, [&](VoiceParams& p) { p.speed = speed; });
}

float tralmek_get_speed(tralmek_handle* handle) {
    return read_param(handle, 1.0f, [](auto& e) { return e.voice_params().speed; });
}

tralmek_status tralmek_set_pitch(tralmek_handle* handle, float pitch) {
    // The handle is checked here because it is dereferenced before change_params would check it.
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    // handle->user_pitch is a field of the handle, separate from the VoiceParams::user_pitch that
    // tralmek_set_user_pitch writes. A NaN or infinite factor is stored as 1.0.
    handle->user_pitch = std::isfinite(pitch) ? pitch : 1.0f;
    return change_params(handle, [&](VoiceParams& p) {
        // The pitch is base_pitch times the user factor, clamped to 0.25..4.0. For example, a base
        // of 1.5 and a factor of 3 give 4.5, which is stored as 4.0.
        p.pitch = std::clamp(handle->base_pitch * handle->user_pitch, 0.25f, 4.0f);
    });
}

tralmek_status tralmek_set_user_pitch(tralmek_handle* handle, float pitch) {
    // Unlike tralmek_set_pitch, this call applies no clamp or finiteness check; the value goes
    // into the record as given.
    return change_params(handle, [&](VoiceParams& p) { p.user_pitch = pitch; });
}

float tralmek_get_user_pitch(tralmek_handle* handle) {
    // Reads the record's user_pitch, so the factor that tralmek_set_pitch stores on the handle is
    // not what this returns.
    return read_param(handle, 1.0f, [](auto& e) { return e.voice_params().user_pitch; });
}

tralmek_status tralmek_set_volume(tralmek_handle* handle, float volume) {
    return change_params(handle, [&](VoiceParams& p) { p.volume = volume; });
}

tralmek_status tralmek_set_volume_boost(tralmek_handle* handle, int enabled) {
    // Any nonzero value enables the boost.
    return change_params(handle, [&](VoiceParams& p) { p.volume_boost = enabled != 0; });
}

int tralmek_get_volume_boost(tralmek_handle* handle) {
    return read_param(handle, 0, [](auto& e) { return e.voice_params().volume_boost ? 1 : 0; });
}

tralmek_status tralmek_set_inflection_level(tralmek_handle* handle, float level) {
    return change_params(handle, [&](VoiceParams& p) { p.inflection_level = level; });
}

float tralmek_get_inflection_level(tralmek_handle* handle) {
    // The null-handle fallback is 0.5 here, and 1.0 for speed, user pitch and acceleration.
    return read_param(handle, 0.5f, [](auto& e) { return e.voice_params().inflection_level; });
}

tralmek_status tralmek_set_acceleration(tralmek_handle* handle, float acceleration) {
    return change_params(handle, [&](VoiceParams& p) { p.acceleration = acceleration; });
}

float tralmek_get_acceleration(tralmek_handle* handle) {
    return read_param(handle, 1.0f, [](auto& e) { return e.voice_params().acceleration; });
}

tralmek_status tralmek_set_head_size(tralmek_handle* handle, int value) {
    // Head size, breathiness, roughness and brightness all go through percent, and their getters
    // fall back to 50.
    return change_params(handle, [&](VoiceParams& p) { p.head_size = percent(value); });
}

int tralmek_get_head_size(tralmek_handle* handle) {
    return read_param(handle, 50, [](auto& e) { return e.voice_params().head_size; });
}

tralmek_status tralmek_set_breathiness(tralmek_handle* handle, int value) {
    return change_params(handle, [&](VoiceParams& p) { p.breathiness = percent(value); });
}

int tralmek_get_breathiness(tralmek_handle* handle) {
    return read_param(handle, 50, [](auto& e) { return e.voice_params().breathiness; });
}

tralmek_status tralmek_set_roughness(tralmek_handle* handle, int value) {
    return change_params(handle, [&](VoiceParams& p) { p.roughness = percent(value); });
}

int tralmek_get_roughness(tralmek_handle* handle) {
    return read_param(handle, 50, [](auto& e) { return e.voice_params().roughness; });
}

tralmek_status tralmek_set_brightness(tralmek_handle* handle, int value) {
    return change_params(handle, [&](VoiceParams& p) { p.brightness = percent(value); });
}

int tralmek_get_brightness(tralmek_handle* handle) {
    return read_param(handle, 50, [](auto& e) { return e.voice_params().brightness; });
}

tralmek_status tralmek_set_emoji_enabled(tralmek_handle* handle, int enabled) {
    // Emoji reading is an engine setting, not a VoiceParams field, so it bypasses the record.
    return engine_call(handle, [&](auto& e) { e.set_emoji_enabled(enabled != 0); });
}

int tralmek_is_emoji_enabled(tralmek_handle* handle) {
    return read_param(handle, 0, [](auto& e) { return e.is_emoji_enabled() ? 1 : 0; });
}

tralmek_status tralmek_set_sentence_pause(tralmek_handle* handle, uint32_t ms) {
    // Pause lengths in milliseconds are passed to the engine without any clamp here.
    return engine_call(handle, [&](auto& e) { e.set_sentence_pause(ms); });
}

uint32_t tralmek_get_sentence_pause(tralmek_handle* handle) {
    // The sentence, comma and newline pauses are read from pause_settings and fall back to 100 ms.
    // The spelling pause has its own accessor and falls back to 200 ms.
    return read_param(handle, 100u, [](auto& e) { return e.pause_settings().sentence; });
}

tralmek_status tralmek_set_comma_pause(tralmek_handle* handle, uint32_t ms) {
    return engine_call(handle, [&](auto& e) { e.set_comma_pause(ms); });
}

uint32_t tralmek_get_comma_pause(tralmek_handle* handle) {
    return read_param(handle, 100u, [](auto& e) { return e.pause_settings().comma; });
}

tralmek_status tralmek_set_newline_pause(tralmek_handle* handle, uint32_t ms) {
    return engine_call(handle, [&](auto& e) { e.set_newline_pause(ms); });
}

uint32_t tralmek_get_newline_pause(tralmek_handle* handle) {
    return read_param(handle, 100u, [](auto& e) { return e.pause_settings().newline; });
}

tralmek_status tralmek_set_spelling_pause(tralmek_handle* handle, uint32_t ms) {
    return engine_call(handle, [&](auto& e) { e.set_spelling_pause(ms); });
}

uint32_t tralmek_get_spelling_pause(tralmek_handle* handle) {
    return read_param(handle, 200u, [](auto& e) { return e.spelling_pause(); });
}

tralmek_status tralmek_set_spelling_mode(tralmek_handle* handle, int mode) {
    return change_params(handle, [&](VoiceParams& p) {
        // Only 1 selects Sounds; every other value, such as 2 or -1, selects Names.
        p.spelling_mode = mode == 1 ? tralmek::SpellingMode::Sounds : tralmek::SpellingMode::Names;
    });
}

int tralmek_get_spelling_mode(tralmek_handle* handle) {
    return read_param(handle, 0, [](auto& e) {
        // Read through the engine's spelling_mode accessor rather than voice_params, so the result
        // is whatever that accessor reports.
        return e.spelling_mode() == tralmek::SpellingMode::Sounds ? 1 : 0;
    });
}

tralmek_status tralmek_set_spelling_speed(tralmek_handle* handle, int speed) {
    // Spelling speed is clamped like the percent settings, with 50 as the null-handle fallback.
    return change_params(handle, [&](VoiceParams& p) { p.spelling_speed = percent(speed); });
}

int tralmek_get_spelling_speed(tralmek_handle* handle) {
    return read_param(handle, 50, [](auto& e) { return e.spelling_speed(); });
}

tralmek_status tralmek_set_number_mode(tralmek_handle* handle, int mode) {
    return change_params(handle, [&](VoiceParams& p) {
        // Only 1 selects Digits and any other value gives Words; the getter maps them back to 1
        // and 0.
        p.number_mode = mode == 1 ? tralmek::NumberMode::Digits : tralmek::NumberMode::Words;
    });
}

int tralmek_get_number_mode(tralmek_handle* handle) {
    return read_param(handle, 0, [](auto& e) {
        return e.number_mode() == tralmek::NumberMode::Digits ? 1 : 0;
    });
}

}  // extern "C"
