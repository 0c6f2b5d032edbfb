/*
 * Exercises the C interface's handles and error reporting without loading a voice. Status codes
 * map to fixed texts, and every entry point accepts a null handle. Argument and load failures set
 * a per-handle message that later successful calls leave in place, and the message pointer one
 * thread holds is not overwritten by another thread's failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "tralmek.h"

namespace {

// The handle is created by the member initializer and destroyed on scope exit, so it is freed even
// when an assertion returns early.
struct HandleGuard {
    tralmek_handle* h = tralmek_create();
    ~HandleGuard() { tralmek_destroy(h); }
};

// Codes 0 to -11 each have their own text; anything else, including positive codes and the most
// negative int, gives "Unknown error".
TEST(InterfaceFrame, StatusTexts) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "OK"},
        {-1, "Invalid handle"},
        {-2, "Engine not initialized"},
        {-3, "Invalid path"},
        {-4, "Failed to load data"},
        {-5, "Synthesis failed"},
        {-6, "Out of memory"},
        {-7, "Operation cancelled"},
        {-8, "Invalid parameter"},
        {-9, "Decryption failed"},
        {-10, "File not found"},
        {-11, "Invalid file format"},
        {1, "Unknown error"},
        {-12, "Unknown error"},
        {-2147483647 - 1, "Unknown error"},
    };
    for (const auto& c : cases) EXPECT_STREQ(tralmek_error_to_string(c.code), c.text) << c.code;
}

TEST(InterfaceFrame, FreshHandle) {
    HandleGuard g;
    ASSERT_NE(g.h, nullptr);
    // A new handle reports an empty message rather than null.
    EXPECT_STREQ(tralmek_get_error_message(g.h), "");
    EXPECT_EQ(tralmek_is_initialized(g.h), 0);
}

TEST(InterfaceFrame, NullHandleDefaults) {
    // Queries on null return defaults and loaders return the invalid-handle status; destroy,
    // free_buffer and cancel are only required not to crash.
    EXPECT_EQ(tralmek_is_initialized(nullptr), 0);
    EXPECT_STREQ(tralmek_get_error_message(nullptr), "Invalid handle");
    EXPECT_EQ(tralmek_init_from_file(nullptr, "x", nullptr, 0), TRALMEK_ERR_INVALID_HANDLE);
    const uint8_t byte = 0;
    EXPECT_EQ(tralmek_init_from_memory(nullptr, &byte, 1, nullptr, 0), TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_init_from_directory(nullptr, "x"), TRALMEK_ERR_INVALID_HANDLE);
    tralmek_destroy(nullptr);
    tralmek_free_buffer(nullptr);
    tralmek_cancel(nullptr);
}

TEST(InterfaceFrame, LoaderArgumentChecks) {
    HandleGuard g;
    // The three loaders run inside the braced initializer, which evaluates left to right, so each
    // overwrites the handle's message and only the statuses are compared.
    const struct {
        tralmek_status status;
        const char* message;
    } cases[] = {
        {tralmek_init_from_file(g.h, nullptr, nullptr, 0), "Phoneme data path is NULL"},
        {tralmek_init_from_memory(g.h, nullptr, 10, nullptr, 0), "Invalid data pointer or size"},
        {tralmek_init_from_directory(g.h, nullptr), "Phoneme directory is NULL"},
    };
    EXPECT_EQ(cases[0].status, TRALMEK_ERR_INVALID_PATH);
    EXPECT_EQ(cases[1].status, TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(cases[2].status, TRALMEK_ERR_INVALID_PATH);
    const uint8_t byte = 0;
    // A valid pointer with zero size is refused like a null one.
    EXPECT_EQ(tralmek_init_from_memory(g.h, &byte, 0, nullptr, 0), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Invalid data pointer or size");
}

TEST(InterfaceFrame, FailedLoadSetsMessageAndLaterSuccessKeepsIt) {
    HandleGuard g;
    EXPECT_EQ(tralmek_init_from_file(g.h, "/nonexistent/voice.bin", nullptr, 0),
              TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Failed to load phoneme data from file");
    EXPECT_EQ(tralmek_is_initialized(g.h), 0);
    // A call that succeeds must not clear the text of the last failure.
    tralmek_audio_format fmt{};
    tralmek_get_default_format(&fmt);
    tralmek_cancel(g.h);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Failed to load phoneme data from file");
    EXPECT_EQ(tralmek_init_from_directory(g.h, "/nonexistent/dir"), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Failed to load phoneme data from directory");
}

TEST(InterfaceFrame, KeyPointerWithZeroLengthIsNoKey) {
    HandleGuard g;
    const uint8_t key[] = {1, 2, 3};
    // A key pointer with zero length counts as no key, so the missing file gives the plain load
    // failure.
    EXPECT_EQ(tralmek_init_from_file(g.h, "/nonexistent", key, 0), TRALMEK_ERR_LOAD_FAILED);
}

TEST(InterfaceFrame, VersionAndDefaultFormat) {
    EXPECT_STREQ(tralmek_get_version(), "2.0.0");
    // Nonzero starting fields show that each one is written; the null call must simply return.
    tralmek_audio_format fmt{1, 2, 3};
    tralmek_get_default_format(&fmt);
    EXPECT_EQ(fmt.sample_rate, 22050u);
    EXPECT_EQ(fmt.bits_per_sample, 16);
    EXPECT_EQ(fmt.channels, 1);
    tralmek_get_default_format(nullptr);
}

TEST(InterfaceFrame, ErrorCopyIsPerThread) {
    HandleGuard g;
    tralmek_init_from_file(g.h, nullptr, nullptr, 0);
    const char* mine = tralmek_get_error_message(g.h);
    std::string other;
    std::thread t([&] {
        tralmek_init_from_directory(g.h, nullptr);
        other = tralmek_get_error_message(g.h);
    });
    t.join();
    EXPECT_EQ(other, "Phoneme directory is NULL");
    // The copy this thread took earlier is still intact.
    EXPECT_STREQ(mine, "Phoneme data path is NULL");
}

}  // namespace
