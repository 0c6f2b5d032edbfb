/*
 * Checks the pronunciation, spelling and emoji dictionary families of the C interface through one
 * table of function pointers and expected messages, so every test runs the same steps for each
 * family. The tests cover null handles, the status and message of each failure, loading from
 * memory and from a file, refusing paths that are not regular files, and how loaded entries change
 * text preprocessing. Most loops build a fresh handle per family through HandleGuard, so state
 * left by one family does not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "api_fixture.h"
#include "core/handle.h"
#include "frontend/user_lexicon.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// A path that cannot be opened, used wherever a load must fail at the open step.
constexpr const char* kMissing = "/nonexistent/dictionary.json";

// One dictionary family of the interface with its messages.
struct Family {
    const char* name;
    // Every slot takes the handle first. In the memory loader the size_t is a length: the tests
    // pass 0 to load a whole text and a smaller count to cut it.
    tralmek_status (*load)(tralmek_handle*, const char*);
    tralmek_status (*load_from_memory)(tralmek_handle*, const char*, size_t);
    tralmek_status (*append)(tralmek_handle*, const char*);
    void (*clear)(tralmek_handle*);
    // The expected error texts, one per failure kind, are compared exactly with what
    // tralmek_get_error_message returns after the failing call.
    const char* path_is_null;
    const char* load_failed;
    const char* content_is_null;
    const char* parse_failed;
    const char* valid;  // a text with one entry
};

// Row order matters, because later tests pick kFamilies[0] for pronunciation and kFamilies[2] for
// emoji by index.
const Family kFamilies[] = {
    {"pronunciation", tralmek_load_dictionary, tralmek_load_dictionary_from_memory,
     tralmek_append_dictionary, tralmek_clear_dictionary, "Dictionary path is NULL",
     "Failed to load dictionary", "Dictionary content is NULL", "Failed to parse dictionary content",
     R"({"version":1,"entries":[{"grapheme":"TV","phoneme":"televizija"}]})"},
    {"spelling", tralmek_load_spelling_dictionary, tralmek_load_spelling_dictionary_from_memory,
     tralmek_append_spelling_dictionary, tralmek_clear_spelling_dictionary,
     "Spelling dictionary path is NULL", "Failed to load spelling dictionary",
     "Spelling dictionary content is NULL", "Failed to parse spelling dictionary content",
     R"({"entries":[{"character":"x","pronunciation":"iks"}]})"},
    {"emoji", tralmek_load_emoji_dictionary, tralmek_load_emoji_dictionary_from_memory,
     tralmek_append_emoji_dictionary, tralmek_clear_emoji_dictionary,
     "Emoji dictionary path is NULL", "Failed to load emoji dictionary",
     "Emoji dictionary content is NULL", "Failed to parse emoji dictionary content",
     R"({"entries":[{"emoji":"🙂","text":"smiješak"}]})"},
};

// With a null handle, every entry point returns TRALMEK_ERR_INVALID_HANDLE whatever the other
// arguments are, whether a valid text, a missing path or a zero length.
TEST(ApiDictionaries, NullHandle) {
    for (const Family& f : kFamilies) {
        EXPECT_EQ(f.load(nullptr, kMissing), TRALMEK_ERR_INVALID_HANDLE) << f.name;
        EXPECT_EQ(f.load_from_memory(nullptr, f.valid, 0), TRALMEK_ERR_INVALID_HANDLE) << f.name;
        EXPECT_EQ(f.append(nullptr, kMissing), TRALMEK_ERR_INVALID_HANDLE) << f.name;
        // clear returns nothing, so the only check is that a null handle is accepted without
        // crashing.
        f.clear(nullptr);
    }
    // Adding a single spelling entry follows the same null-handle rule as the loaders.
    EXPECT_EQ(tralmek_add_spelling_entry(nullptr, "x", "iks"), TRALMEK_ERR_INVALID_HANDLE);
}

// Every failure runs in turn on one handle and is checked by both status and stored message, so
// each failure must overwrite the message left by the one before.
TEST(ApiDictionaries, FailuresAndTheirMessages) {
    for (const Family& f : kFamilies) {
        HandleGuard g;
        EXPECT_EQ(f.load(g.h, nullptr), TRALMEK_ERR_INVALID_PATH) << f.name;
        EXPECT_STREQ(tralmek_get_error_message(g.h), f.path_is_null);
        EXPECT_EQ(f.load(g.h, kMissing), TRALMEK_ERR_LOAD_FAILED) << f.name;
        EXPECT_STREQ(tralmek_get_error_message(g.h), f.load_failed);
        EXPECT_EQ(f.load_from_memory(g.h, nullptr, 0), TRALMEK_ERR_INVALID_PARAM) << f.name;
        EXPECT_STREQ(tralmek_get_error_message(g.h), f.content_is_null);
        // This text parses as JSON but has no entries for any family, so it is reported as a parse
        // failure of the content with LOAD_FAILED.
        EXPECT_EQ(f.load_from_memory(g.h, R"({"version":1})", 0), TRALMEK_ERR_LOAD_FAILED) << f.name;
        EXPECT_STREQ(tralmek_get_error_message(g.h), f.parse_failed);

        // Appending reports through its result only.
        EXPECT_EQ(f.append(g.h, nullptr), TRALMEK_ERR_INVALID_PARAM) << f.name;
        // A missing file given to append returns INVALID_PARAM, unlike load, which returns
        // LOAD_FAILED for the same path.
        EXPECT_EQ(f.append(g.h, kMissing), TRALMEK_ERR_INVALID_PARAM) << f.name;
        // The message is still the parse-failure text left above, which shows that the failing
        // appends wrote none.
        EXPECT_STREQ(tralmek_get_error_message(g.h), f.parse_failed);
    }
}

TEST(ApiDictionaries, LoadFromMemoryAndFile) {
    // TempDir is joined straight to the file name, relying on gtest returning it with a trailing
    // separator.
    const std::string path = ::testing::TempDir() + "tralmek_api_dictionary.json";
    for (const Family& f : kFamilies) {
        HandleGuard g;
        // Length 0 loads the whole text. The first 12 bytes are {"version":1 for pronunciation and
        // {"entries":[ for the other two families, both unclosed, so the shortened load fails.
        EXPECT_EQ(f.load_from_memory(g.h, f.valid, 0), TRALMEK_OK) << f.name;
        // An explicit length reads only that much: here the text is cut short.
        EXPECT_EQ(f.load_from_memory(g.h, f.valid, 12), TRALMEK_ERR_LOAD_FAILED) << f.name;
        {
            // The inner scope closes the stream, so the text is flushed to disk before load opens
            // the file.
            std::ofstream out(path, std::ios::binary);
            out << f.valid;
        }
        EXPECT_EQ(f.load(g.h, path.c_str()), TRALMEK_OK) << f.name;
        // Appending the same file on top of the loaded one succeeds, so repeated entries are not
        // an error.
        EXPECT_EQ(f.append(g.h, path.c_str()), TRALMEK_OK) << f.name;
        f.clear(g.h);
    }
    // The same temp path is rewritten for each family and removed once at the end.
    std::remove(path.c_str());
}

// What is not a regular file is never read: a device that never ends (also
// behind a symlink), a FIFO with no writer (which would block the reader for
// good) and a folder. Each load fails at once and what was loaded stays. The
// test carries a time-out, so a reader that blocks fails it.
TEST(ApiDictionaries, PathsThatAreNoRegularFileAreRefused) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/tralmek-api-dictionaries-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // All three names end in .json, so only the file type, not the name, can cause the refusal.
    const std::string fifo = dir + "/user.json", link = dir + "/zero.json", folder = dir + "/folder.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // If /dev/zero cannot be opened here, the two paths leading to it are skipped, while the FIFO
    // and the folder still run.
    const bool zero = std::ifstream("/dev/zero").is_open();

    for (const std::string& path : {std::string("/dev/zero"), link, fifo, folder}) {
        if (!zero && path != fifo && path != folder) continue;
        for (const Family& f : kFamilies) {
            HandleGuard g;
            // A valid load first gives the handle something to keep when the following load is
            // refused.
            ASSERT_EQ(f.load_from_memory(g.h, f.valid, 0), TRALMEK_OK) << f.name;
            EXPECT_EQ(f.load(g.h, path.c_str()), TRALMEK_ERR_LOAD_FAILED) << f.name << " " << path;
            EXPECT_STREQ(tralmek_get_error_message(g.h), f.load_failed);
            // Append refuses these paths with INVALID_PARAM, its status for any file it cannot
            // read.
            EXPECT_EQ(f.append(g.h, path.c_str()), TRALMEK_ERR_INVALID_PARAM) << f.name << " " << path;
        }
        HandleGuard g;
        // The accent lexicon has its own loader and gets the same refusal; this one-word text
        // makes the size check below equal 1.
        const char* lexicon = R"({"entries": [{"word": "k/uća"}]})";
        ASSERT_EQ(tralmek_load_accent_lexicon_from_memory(g.h, lexicon, 0), TRALMEK_OK);
        EXPECT_EQ(tralmek_load_accent_lexicon(g.h, path.c_str()), TRALMEK_ERR_LOAD_FAILED) << path;
        // The lexicon reports its failure in a separate report string that names the path, not in
        // the error message.
        EXPECT_EQ(std::string(tralmek_get_accent_lexicon_report(g.h)), "cannot open " + path);
        EXPECT_EQ(g.h->engine.user_lexicon()->words.size(), 1u);  // the one before stays
    }
    // The same file as a regular file is read.
    ::unlink(fifo.c_str());
    {
        std::ofstream out(fifo, std::ios::binary);
        out << kFamilies[0].valid;
    }
    HandleGuard g;
    // The pronunciation text written above is readable here, so append succeeds on the same path.
    EXPECT_EQ(tralmek_append_dictionary(g.h, fifo.c_str()), TRALMEK_OK);
    ::unlink(fifo.c_str());
    ::unlink(link.c_str());
    ::rmdir(folder.c_str());
    ::rmdir(dir.c_str());
}

// Loaded pronunciation entries rewrite matching words in preprocess_text: "TV" becomes
// "televizija" only while the dictionary is loaded, and clearing restores the plain text.
TEST(ApiDictionaries, PronunciationAppliesBeforeSpeech) {
    HandleGuard g;
    ASSERT_EQ(tralmek_load_dictionary_from_memory(g.h, kFamilies[0].valid, 0), TRALMEK_OK);
    EXPECT_EQ(g.h->engine.preprocess_text("Gledam TV."), "Gledam televizija.");
    tralmek_clear_dictionary(g.h);
    EXPECT_EQ(g.h->engine.preprocess_text("Gledam TV."), "Gledam TV.");
}

TEST(ApiDictionaries, EmojiReplacedWhenEnabled) {
    HandleGuard g;
    ASSERT_EQ(tralmek_load_emoji_dictionary_from_memory(g.h, kFamilies[2].valid, 0), TRALMEK_OK);
    // Loading alone changes nothing: emoji replacement is off on a fresh handle (the emoji default
    // is 0), so the text passes through.
    EXPECT_EQ(g.h->engine.preprocess_text("a🙂b"), "a🙂b");
    ASSERT_EQ(tralmek_set_emoji_enabled(g.h, 1), TRALMEK_OK);
    // The replacement is set off by spaces: a🙂b becomes "a smiješak b".
    EXPECT_EQ(g.h->engine.preprocess_text("a🙂b"), "a smiješak b");
    tralmek_clear_emoji_dictionary(g.h);
    EXPECT_EQ(g.h->engine.preprocess_text("a🙂b"), "a🙂b");
}

TEST(ApiDictionaries, SpellingEntries) {
    HandleGuard g;
    const struct {
        const char* character;
        const char* spoken;
    } bad[] = {{nullptr, "iks"}, {"x", nullptr}, {"", "iks"}, {"x", ""}};
    for (const auto& b : bad)
        EXPECT_EQ(tralmek_add_spelling_entry(g.h, b.character, b.spoken), TRALMEK_ERR_INVALID_PARAM);
    // These rejections leave the message of a fresh handle empty.
    EXPECT_STREQ(tralmek_get_error_message(g.h), "");
    EXPECT_EQ(tralmek_add_spelling_entry(g.h, "x", "iks"), TRALMEK_OK);
    tralmek_clear_spelling_dictionary(g.h);
}

}  // namespace
