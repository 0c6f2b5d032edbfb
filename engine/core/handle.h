// The record behind the opaque interface handle.
#pragma once

#include <mutex>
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

void set_last_error(tralmek_handle* h, const char* text);
void set_last_error(tralmek_handle* h, const std::string& text);

// Runs an interface body so that no exception crosses the C boundary: a
// failure becomes the given status and its message becomes the last error.
template <typename F>
tralmek_status guarded(tralmek_handle* h, F&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        set_last_error(h, "Out of memory");
        return TRALMEK_ERR_OUT_OF_MEMORY;
    } catch (const std::exception& e) {
        set_last_error(h, e.what());
        return TRALMEK_ERR_SYNTHESIS_FAILED;
    } catch (...) {
        set_last_error(h, "Unknown error");
        return TRALMEK_ERR_SYNTHESIS_FAILED;
    }
}

}  // namespace tralmek::api
