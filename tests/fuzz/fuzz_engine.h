// Helpers shared by the fuzz targets that drive the engine's C interface:
// engine handles kept across inputs (loading a recorded voice for every input
// would drown the search in start-up work) and the voice list.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tralmek.h"

namespace fuzz {

inline const char* const kLanguages[] = {"hr", "sr", "bs", "sl"};

// One handle per voice and language, created on first use and kept for the
// process (never destroyed, so the leak check at exit still sees them held);
// changing the language rebuilds the front end, which would dominate the run.
inline tralmek_handle* handle_for(const std::string& voice, const char* language = "hr") {
    static auto* handles = new std::map<std::string, tralmek_handle*>;
    const std::string key = voice + "/" + language;
    auto it = handles->find(key);
    if (it != handles->end()) return it->second;
    tralmek_handle* h = tralmek_create();
    if (h && (tralmek_set_voice(h, voice.c_str(), TRALMEK_RESOURCES_DIR) != TRALMEK_OK ||
              tralmek_set_language(h, language) != TRALMEK_OK)) {
        tralmek_destroy(h);
        h = nullptr;
    }
    handles->emplace(key, h);
    return h;
}

// Creates the handles of the given voices in every language before the first
// input, so that start-up work (unit banks, lexicons) is not charged to one.
inline void warm_up(const std::vector<std::string>& voices) {
    for (const std::string& v : voices)
        for (const char* language : kLanguages) handle_for(v, language);
}

// A fresh formant handle with no state left by an earlier input.
struct FreshHandle {
    tralmek_handle* h = tralmek_create();
    FreshHandle() { tralmek_set_voice(h, tralmek_get_default_voice(), TRALMEK_RESOURCES_DIR); }
    ~FreshHandle() { tralmek_destroy(h); }
    FreshHandle(const FreshHandle&) = delete;
    FreshHandle& operator=(const FreshHandle&) = delete;
};

// Synthesises text and releases the audio; the result only has to be sane.
inline void speak(tralmek_handle* h, const std::string& text, bool spelled = false) {
    int16_t* samples = nullptr;
    tralmek_audio_format format{};
    const int32_t n = spelled ? tralmek_synthesize_spelled(h, text.c_str(), &samples, &format)
                              : tralmek_synthesize(h, text.c_str(), &samples, &format);
    if (n > 0 && samples == nullptr) __builtin_trap();
    if (n > 0) {
        // Touch the whole buffer so a short allocation shows up under ASan.
        volatile int16_t sink = samples[0];
        sink = samples[n - 1];
        (void)sink;
    }
    tralmek_free_buffer(samples);
}

}  // namespace fuzz
