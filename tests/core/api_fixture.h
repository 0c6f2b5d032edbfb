// Helpers shared by the interface tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tralmek.h"

namespace tralmek_test {

struct HandleGuard {
    tralmek_handle* h = tralmek_create();
    HandleGuard() = default;
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    ~HandleGuard() { tralmek_destroy(h); }
};

// Selects the default formant voice; a voice that does not load fails the
// test rather than letting it pass unchecked.
inline bool select_speaking_voice(tralmek_handle* h, const char* voice = "gorjan") {
    return tralmek_set_voice(h, voice, TRALMEK_RESOURCES_DIR) == TRALMEK_OK;
}

// The samples whole-text synthesis makes of `text`; fewer than `least` fail
// the test.
inline std::vector<int16_t> whole_samples(tralmek_handle* h, const std::string& text, int32_t least = 1) {
    int16_t* samples = nullptr;
    const int32_t n = tralmek_synthesize(h, text.c_str(), &samples, nullptr);
    EXPECT_GE(n, least) << tralmek_get_error_message(h);
    std::vector<int16_t> out(samples, samples + std::max(n, int32_t{0}));
    tralmek_free_buffer(samples);
    return out;
}

}  // namespace tralmek_test

#define TRALMEK_REQUIRE_SPEECH(h, ...)                                             \
    do {                                                                           \
        ASSERT_TRUE(tralmek_test::select_speaking_voice(h __VA_OPT__(, ) __VA_ARGS__)) \
            << "the voice does not load: " << tralmek_get_error_message(h);        \
    } while (0)
