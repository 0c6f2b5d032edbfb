// Helpers shared by the interface tests.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace tralmek_test

#define TRALMEK_REQUIRE_SPEECH(h, ...)                                             \
    do {                                                                           \
        ASSERT_TRUE(tralmek_test::select_speaking_voice(h __VA_OPT__(, ) __VA_ARGS__)) \
            << "the voice does not load: " << tralmek_get_error_message(h);        \
    } while (0)
