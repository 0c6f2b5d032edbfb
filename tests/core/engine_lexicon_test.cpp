// The engine's accent lexicon: loads, reports, clearing, and the interface
// calls around it, including the check that needs no handle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/api_fixture.h"
#include "core/tts_engine.h"
#include "tralmek.h"

namespace tralmek {
namespace {

// Two "word" entries and one "verb" entry; the report for this text is expected to read "3 words,
// 1 verbs".
const char kGood[] = R"({"version": 1, "entries": [
    {"word": "d/etaljn|a|i", "language": "hr"},
    {"verb": "p/ogled=a"},
    {"word": "menu=mení", "language": "sl"}]})";
// Its only entry is rejected, so a load of it keeps nothing.
const char kRejected[] = R"({"entries": [{"word": "jedan"}]})";

TEST(EngineAccentLexicon, ReportsOfLoads) {
    TTSEngine engine;
    EXPECT_EQ(engine.accent_lexicon_report(), "");
    EXPECT_TRUE(engine.load_accent_lexicon_from_memory(kGood, 0));
    EXPECT_EQ(engine.accent_lexicon_report(), "3 words, 1 verbs");

    // Both a missing path and a directory fail to open, and the report becomes "cannot open " plus
    // the path.
    EXPECT_FALSE(engine.load_accent_lexicon("/missing"));
    EXPECT_EQ(engine.accent_lexicon_report(), "cannot open /missing");
    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(engine.load_accent_lexicon(folder));
    EXPECT_EQ(engine.accent_lexicon_report(), "cannot open " + folder);

    // The failed opens kept the lexicon; one whose every entry is rejected clears it.
    EXPECT_NE(engine.user_lexicon(), nullptr);
    // An explicit size of sizeof minus 1 leaves out the terminator.
    EXPECT_FALSE(engine.load_accent_lexicon_from_memory(kRejected, sizeof kRejected - 1));
    EXPECT_EQ(engine.accent_lexicon_report(),
              "0 words, 0 verbs; 1 rejected (first: jedan: no stress or length mark)");
    // A load that parses but keeps no entry removes the active lexicon instead of keeping the old
    // one.
    EXPECT_EQ(engine.user_lexicon(), nullptr);
    EXPECT_FALSE(engine.load_accent_lexicon_from_memory(nullptr, 0));

    engine.clear_accent_lexicon();
    EXPECT_EQ(engine.accent_lexicon_report(), "");

    // A length counts bytes: the text after it is not read.
    const std::string cut = std::string(kGood) + "garbage";
    // Only the bytes of kGood are read, so the trailing "garbage" never reaches the parser and the
    // load succeeds.
    EXPECT_TRUE(engine.load_accent_lexicon_from_memory(cut.data(), sizeof kGood - 1));
}

TEST(EngineAccentLexicon, LoadsFromAFile) {
    const std::string path = ::testing::TempDir() + "tralmek_accents.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << kGood;
    }
    TTSEngine engine;
    EXPECT_TRUE(engine.load_accent_lexicon(path));
    EXPECT_EQ(engine.accent_lexicon_report(), "3 words, 1 verbs");
    std::remove(path.c_str());
}

TEST(EngineAccentLexicon, MovedFromEngineRefusesQuietly) {
    TTSEngine engine;
    TTSEngine other(std::move(engine));
    EXPECT_FALSE(engine.load_accent_lexicon_from_memory(kGood, 0));  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(engine.load_accent_lexicon("/missing"));
    engine.clear_accent_lexicon();
    EXPECT_EQ(engine.accent_lexicon_report(), "");
    EXPECT_TRUE(other.load_accent_lexicon_from_memory(kGood, 0));
}

TEST(EngineAccentLexicon, ReachesTheSpeakingBackEnd) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    ASSERT_FALSE(engine.synthesize("televizor").audio.samples.empty());
    // The comparisons rely on synthesis giving the same samples for the same text and settings.
    const std::vector<std::int16_t> plain = engine.synthesize("televizor").audio.samples;
    // Whichever syllable the rules stress, one of these two entries moves it.
    for (const char* entry : {"t'elevizor", "televiz'or"}) {
        const std::string text =
            std::string(R"({"entries": [{"word": ")") + entry + R"(", "language": "hr"}]})";
        ASSERT_TRUE(engine.load_accent_lexicon_from_memory(text.c_str(), 0));
        const std::vector<std::int16_t> moved = engine.synthesize("televizor").audio.samples;
        // An entry that agrees with the rules' own stress leaves the audio unchanged, so the next
        // entry is tried.
        if (moved == plain) continue;
        // A file that cannot be opened keeps the active lexicon; clearing drops it.
        EXPECT_FALSE(engine.load_accent_lexicon("/missing"));
        EXPECT_EQ(engine.synthesize("televizor").audio.samples, moved);
        // A voice chosen later gets the lexicon as well.
        ASSERT_TRUE(engine.initialize_formant("gorjan"));
        EXPECT_EQ(engine.synthesize("televizor").audio.samples, moved);
        engine.clear_accent_lexicon();
        EXPECT_EQ(engine.synthesize("televizor").audio.samples, plain);
        // Returning here means the failure below is reached only when neither entry changed the
        // audio.
        return;
    }
    ADD_FAILURE() << "no entry changed the audio";
}

TEST(EngineAccentLexicon, ReachesTheRecordedBackEnd) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize(std::string(TRALMEK_RESOURCES_DIR) + "/Rovek.bin"));
    ASSERT_FALSE(engine.synthesize("televizor").audio.samples.empty());
    const std::vector<std::int16_t> plain = engine.synthesize("televizor").audio.samples;
    bool moved = false;
    for (const char* entry : {"t'elevizor", "televiz'or"}) {
        const std::string text =
            std::string(R"({"entries": [{"word": ")") + entry + R"(", "language": "hr"}]})";
        ASSERT_TRUE(engine.load_accent_lexicon_from_memory(text.c_str(), 0));
        // Short-circuit: once a change is seen, later entries are loaded but not synthesized.
        moved = moved || engine.synthesize("televizor").audio.samples != plain;
    }
    EXPECT_TRUE(moved) << "no entry changed the audio";
    engine.clear_accent_lexicon();
    EXPECT_EQ(engine.synthesize("televizor").audio.samples, plain);
}

TEST(AccentLexiconInterface, CallsAndMessages) {
    tralmek_test::HandleGuard g;
    // With a null handle, loads return TRALMEK_ERR_INVALID_HANDLE, the report is "" and clear does
    // nothing.
    EXPECT_EQ(tralmek_load_accent_lexicon(nullptr, "/missing"), TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_load_accent_lexicon_from_memory(nullptr, kGood, 0),
              TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_STREQ(tralmek_get_accent_lexicon_report(nullptr), "");
    tralmek_clear_accent_lexicon(nullptr);

    // A null path or text is an invalid parameter and leaves the error message empty.
    EXPECT_EQ(tralmek_load_accent_lexicon(g.h, nullptr), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_load_accent_lexicon_from_memory(g.h, nullptr, 0), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "");

    // A failed load sets the error message to "Accent lexicon: " followed by the report.
    EXPECT_EQ(tralmek_load_accent_lexicon(g.h, "/missing"), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Accent lexicon: cannot open /missing");
    EXPECT_STREQ(tralmek_get_accent_lexicon_report(g.h), "cannot open /missing");

    EXPECT_EQ(tralmek_load_accent_lexicon_from_memory(g.h, kRejected, 0), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h),
                 "Accent lexicon: 0 words, 0 verbs; 1 rejected (first: jedan: no stress or "
                 "length mark)");

    EXPECT_EQ(tralmek_load_accent_lexicon_from_memory(g.h, kGood, 0), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_accent_lexicon_report(g.h), "3 words, 1 verbs");
    // Success keeps the last error.
    EXPECT_STRNE(tralmek_get_error_message(g.h), "");
    tralmek_clear_accent_lexicon(g.h);
    EXPECT_STREQ(tralmek_get_accent_lexicon_report(g.h), "");
}

TEST(AccentLexiconInterface, CheckCutsAtACharacter) {
    // Both entries are rejected, and the message names the first one. The return stays 2 for every
    // buffer size, so only the copied message depends on the size.
    const char* text = "{\"entries\": [{\"word\": \"x\xC3\xA9\"}, {\"word\": \"a\"}]}";
    struct Case {
        size_t size;
        const char* copied;
    };
    // The size includes the terminator. At size 3, "x" plus both bytes of é would not fit beside
    // the NUL, so the copy stops after "x" rather than split the character.
    const Case cases[] = {
        {1, ""},
        {2, "x"},
        {3, "x"},  // two bytes would split the é
        {4, "x\xC3\xA9"},
        {5, "x\xC3\xA9:"},
        {200, "x\xC3\xA9: not a letter"},
    };
    for (const Case& c : cases) {
        char buffer[200];
        // Filling with '#' makes STREQ fail unless the check writes a terminator.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(tralmek_check_accent_lexicon(text, 0, buffer, c.size), 2) << c.size;
        EXPECT_STREQ(buffer, c.copied) << c.size;
    }
    char buffer[8] = "stale";
    // Null text returns -1.
    EXPECT_EQ(tralmek_check_accent_lexicon(nullptr, 0, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");  // emptied before the text is looked at
    // A null buffer with size 0 still runs the check and returns the same count.
    EXPECT_EQ(tralmek_check_accent_lexicon(text, 0, nullptr, 0), 2);
    std::strcpy(buffer, "stale");
    // A valid lexicon returns 0 and leaves an empty message.
    EXPECT_EQ(tralmek_check_accent_lexicon(kGood, 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'k';
    EXPECT_EQ(tralmek_check_accent_lexicon(kGood, 0, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'k');  // a size of 0 leaves the buffer alone
}

}  // namespace
}  // namespace tralmek
