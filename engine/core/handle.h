// The record behind the opaque interface handle.
#pragma once

#include <exception>
#include <mutex>
#include <new>
#include <string>

#include "core/tts_engine.h"
#include "tralmek.h"

struct tralmek_handle {
    tralmek::TTSEngine engine;
    std::string last_error;
    std::string current_voice;
    bool language_override = false;
    tralmek::VoiceLanguage override_language = tralmek::VoiceLanguage::Croatian;
    std::string data_dir;
    float base_pitch = 1.0f;
    float user_pitch = 1.0f;
    std::mutex mutex;  // guards last_error only
};

namespace tralmek::api {

// Records a failure; never throws, so it is safe on every error path.
void set_last_error(tralmek_handle* h, const char* text) noexcept;
void set_last_error(tralmek_handle* h, const std::string& text) noexcept;

// Runs an interface body so that no exception crosses the C boundary: an
// allocation failure gives "Out of memory", any other exception gives the
// call family's failure status with the exception's message.
template <typename F>
tralmek_status guarded(tralmek_handle* h, tralmek_status failure, F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        set_last_error(h, "Out of memory");
        return TRALMEK_ERR_OUT_OF_MEMORY;
    } catch (const std::exception& e) {
        set_last_error(h, e.what());
        return failure;
    } catch (...) {
        set_last_error(h, "Unknown error");
        return failure;
    }
}

template <typename F>
tralmek_status guarded(tralmek_handle* h, F&& body) noexcept {
    return guarded(h, TRALMEK_ERR_SYNTHESIS_FAILED, static_cast<F&&>(body));
}

// For calls that return a value instead of a status: any exception gives the
// call's fixed fallback value.
template <typename T, typename F>
T value_or(T fallback, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace tralmek::api
