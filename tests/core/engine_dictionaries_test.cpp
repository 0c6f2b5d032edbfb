/*
 * Tests how TTSEngine loads its pronunciation, spelling and emoji dictionaries, layers them, and
 * applies them in preprocess_text. The fixture gives each test a fresh engine and a per-process
 * temporary directory. write() places dictionary files there, and TearDown removes them. The emoji
 * tests check precedence: a user entry beats the current language's dictionary, which beats the
 * base one. They also check that emoji replacement runs before pronunciation. Other tests check
 * that base loads empty the user layer, that a base emoji file pulls in a language sibling file,
 * and that a moved-from engine refuses every load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/tts_engine.h"

namespace tralmek {
namespace {

namespace fs = std::filesystem;

const std::string kSmile = "\xF0\x9F\x99\x82";  // U+1F642
const std::string kHeart = "\xE2\x9D\xA4";      // U+2764

// Builds a one-entry emoji dictionary in the JSON shape the loaders accept; emoji and text are
// pasted in unescaped, so neither may hold a quote or backslash.
std::string emoji_json(const std::string& emoji, const std::string& text) {
    return R"({"entries": [{"emoji": ")" + emoji + R"(", "text": ")" + text + R"("}]})";
}

class EngineDictionaries : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart; tests within one process reuse the
        // same name, which is why TearDown removes the whole tree.
        dir_ = fs::temp_directory_path() / ("tralmek_engine_dict_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes contents byte for byte under dir_, creating any subdirectories named in name (such as
    // "res/emoji.json"), and returns the full path for the loaders.
    std::string write(const std::string& name, const std::string& contents) {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the path is handed out.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    fs::path dir_;
    TTSEngine engine_;
};

TEST_F(EngineDictionaries, EmojiPrecedenceUserLanguageBase) {
    const std::string base = R"({"entries": [{"emoji": ")" + kSmile + R"(", "text": "smiješak"}, )" +
                             R"({"emoji": ")" + kHeart + R"(", "text": "srce"}]})";
    // As in every in-memory load here, the text is NUL-terminated and the size given is 0.
    ASSERT_TRUE(engine_.load_emoji_dictionary_from_memory(base.c_str(), 0));
    const std::string text = "a" + kSmile + "b" + kHeart;

    EXPECT_EQ(engine_.preprocess_text(text), text);  // replacement is off by default
    engine_.set_emoji_enabled(true);
    // Each replaced emoji is set off by a space from its neighbours, but none is added at the end:
    // "a", smile, "b", heart becomes "a smiješak b srce".
    EXPECT_EQ(engine_.preprocess_text(text), "a smiješak b srce");

    const std::string sl = emoji_json(kSmile, "nasmeh");
    ASSERT_TRUE(engine_.load_language_emoji_dictionary_from_memory(VoiceLanguage::Slovenian, sl.c_str(), 0));
    EXPECT_EQ(engine_.preprocess_text(text), "a smiješak b srce");  // Croatian has no own dictionary
    engine_.set_language(VoiceLanguage::Slovenian);
    // Only the smile has a Slovenian entry, so the heart still falls through to the base "srce".
    EXPECT_EQ(engine_.preprocess_text(text), "a nasmeh b srce");

    // A user entry wins over both the language and base layers, and it stays in force when the
    // language changes back.
    engine_.add_emoji_entry(kSmile, "moj");
    EXPECT_EQ(engine_.preprocess_text(text), "a moj b srce");
    engine_.set_language(VoiceLanguage::Croatian);
    EXPECT_EQ(engine_.preprocess_text(text), "a moj b srce");

    engine_.set_emoji_enabled(false);
    EXPECT_EQ(engine_.preprocess_text(text), text);
    VoiceParams params;
    params.emoji = true;
    // The emoji flag in VoiceParams turns replacement back on, the same switch as
    // set_emoji_enabled.
    engine_.set_voice_params(params);
    EXPECT_EQ(engine_.preprocess_text(text), "a moj b srce");

    // A failed language load keeps the one there is.
    engine_.set_language(VoiceLanguage::Slovenian);
    EXPECT_FALSE(engine_.load_language_emoji_dictionary_from_memory(VoiceLanguage::Slovenian, "{}", 0));
    EXPECT_FALSE(engine_.load_language_emoji_dictionary(VoiceLanguage::Slovenian, (dir_ / "none").string()));
    // Clearing drops the user, language and base layers together, so nothing is replaced even with
    // replacement on.
    engine_.clear_emoji_dictionary();
    EXPECT_EQ(engine_.preprocess_text(text), text);

    // A base load empties the user and language dictionaries.
    engine_.add_emoji_entry(kSmile, "moj");
    ASSERT_TRUE(engine_.load_language_emoji_dictionary_from_memory(VoiceLanguage::Slovenian, sl.c_str(), 0));
    // The user and language entries are added first so that this base load's emptying of them
    // shows in the result.
    ASSERT_TRUE(engine_.load_emoji_dictionary_from_memory(base.c_str(), 0));
    EXPECT_EQ(engine_.preprocess_text(text), "a smiješak b srce");
}

TEST_F(EngineDictionaries, EmojiBeforePronunciation) {
    engine_.set_emoji_enabled(true);
    engine_.add_emoji_entry(kSmile, "smajli");
    engine_.add_pronunciation("smajli", "osmijeh", false, true);
    // The emoji first becomes "smajli", and the pronunciation pass then rewrites that word, which
    // shows the order of the two passes.
    EXPECT_EQ(engine_.preprocess_text("a" + kSmile + "b"), "a osmijeh b");
    // An emoji written by the pronunciation dictionary is not replaced again.
    engine_.add_pronunciation("srce", kHeart, false, true);
    engine_.add_emoji_entry(kHeart, "ljubav");
    // The heart comes out bare, with no spaces around it.
    EXPECT_EQ(engine_.preprocess_text("srce"), kHeart);
}

TEST_F(EngineDictionaries, PronunciationOperations) {
    const std::string base = write("internal.json", R"({"entries": [{"grapheme": "OK", "phoneme": "okej"}]})");
    const std::string user = write("user.json", R"({"entries": [{"grapheme": "tv", "phoneme": "televizija"}]})");
    EXPECT_TRUE(engine_.load_dictionary(base));
    EXPECT_TRUE(engine_.append_dictionary(user));
    // Loading then appending keeps both dictionaries, and punctuation next to a match is left in
    // place.
    EXPECT_EQ(engine_.preprocess_text("OK, tv."), "okej, televizija.");
    EXPECT_FALSE(engine_.load_dictionary((dir_ / "missing.json").string()));
    // The failed load kept both dictionaries, and the "OK" entry also matches lowercase "ok".
    EXPECT_EQ(engine_.preprocess_text("ok tv"), "okej televizija");

    engine_.add_pronunciation("", "x", false, true);
    engine_.add_pronunciation("a", "aa", true, false);
    // The empty grapheme inserts nothing; with these flags "a" matches inside words but not the
    // capital "A".
    EXPECT_EQ(engine_.preprocess_text("banana A"), "baanaanaa A");
    EXPECT_TRUE(engine_.load_dictionary_from_memory(R"({"entries": [{"grapheme": "b", "phoneme": "be"}]})", 0));
    // A base load from memory replaces the file dictionaries and the added "a" entry alike.
    EXPECT_EQ(engine_.preprocess_text("a b ok"), "a be ok");
    engine_.clear_dictionary();
    EXPECT_EQ(engine_.preprocess_text("a b ok"), "a b ok");
    // Null text is refused.
    EXPECT_FALSE(engine_.load_dictionary_from_memory(nullptr, 0));
}

TEST_F(EngineDictionaries, SpellingLoadEmptiesUserDictionary) {
    const std::string base = write("spelling.json", R"({"entries": [{"character": "#", "pronunciation": "ljestve"}]})");
    const std::string user = write("user_spelling.json", R"({"entries": [{"character": "a", "pronunciation": "a"}]})");
    // An empty entry list: appending it succeeds only while the user layer holds an entry, so the
    // test uses it as a probe of that layer.
    const std::string none = write("none.json", R"({"entries": []})");
    EXPECT_TRUE(engine_.load_spelling_dictionary(base));
    EXPECT_FALSE(engine_.append_spelling_dictionary(none));  // the user dictionary is empty
    EXPECT_TRUE(engine_.append_spelling_dictionary(user));
    EXPECT_TRUE(engine_.append_spelling_dictionary(none));   // and now holds an entry
    EXPECT_TRUE(engine_.load_spelling_dictionary(base));
    EXPECT_FALSE(engine_.append_spelling_dictionary(none));  // dropped by the new base load
    // Added entries go into the user layer, which the probe then finds non-empty.
    engine_.add_spelling_entry("b", "be");
    EXPECT_TRUE(engine_.append_spelling_dictionary(none));
    EXPECT_TRUE(engine_.load_spelling_dictionary_from_memory(R"({"entries": [{"character": "x", "pronunciation": "iks"}]})", 0));
    EXPECT_FALSE(engine_.append_spelling_dictionary(none));
    EXPECT_FALSE(engine_.load_spelling_dictionary((dir_ / "missing.json").string()));
    engine_.add_spelling_entry("b", "be");
    engine_.clear_spelling_dictionary();
    // Clearing empties the user layer as well.
    EXPECT_FALSE(engine_.append_spelling_dictionary(none));
}

TEST_F(EngineDictionaries, EmojiSiblingFiles) {
    engine_.set_emoji_enabled(true);
    engine_.set_language(VoiceLanguage::Slovenian);
    const std::string text = kSmile;
    // The sibling name puts the language suffix before the last extension of the file name, or at
    // its end if there is none. A dot in a directory name ("res.d") does not count. A backslash
    // ends the search like a slash, and only the last dot in "emoji.v2.json" counts.
    const struct {
        std::string base;
        std::string sibling;
    } cases[] = {
        {"res/emoji.json", "res/emoji_sl.json"},
        {"res.d/emoji", "res.d/emoji_sl"},
        {"C:\\res.x\\emoji", "C:\\res.x\\emoji_sl"},  // one file name on this system
        {"res/emoji.v2.json", "res/emoji.v2_sl.json"},
    };
    for (const auto& c : cases) {
        const std::string base = write(c.base, emoji_json(kSmile, "smiješak"));
        write(c.sibling, emoji_json(kSmile, "nasmeh"));
        EXPECT_TRUE(engine_.load_emoji_dictionary(base)) << c.base;
        // Base and sibling give different texts, so "nasmeh" proves the sibling was read and, with
        // Slovenian current, took precedence.
        EXPECT_EQ(engine_.preprocess_text(text), "nasmeh") << c.base;
    }
    // A second load without a sibling drops the Slovenian dictionary of the first.
    const std::string lone = write("other/emoji.json", emoji_json(kSmile, "smiješak"));
    EXPECT_TRUE(engine_.load_emoji_dictionary(lone));
    EXPECT_EQ(engine_.preprocess_text(text), "smiješak");

    // A missing base file still empties the others and still tries the sibling.
    write("only_sl/emoji_sl.json", emoji_json(kSmile, "nasmeh"));
    engine_.add_emoji_entry(kHeart, "srce");
    EXPECT_FALSE(engine_.load_emoji_dictionary((dir_ / "only_sl/emoji.json").string()));
    // The user heart entry is gone, so the heart stays. The sibling's smile entry still applies,
    // with a space after it.
    EXPECT_EQ(engine_.preprocess_text(text + kHeart), "nasmeh " + kHeart);

    const std::string user = write("user_emoji.json", emoji_json(kSmile, "moj"));
    // Appending loads into the user layer, above the sibling's language entry.
    EXPECT_TRUE(engine_.append_emoji_dictionary(user));
    EXPECT_EQ(engine_.preprocess_text(text), "moj");
}

TEST_F(EngineDictionaries, WithoutStateNothingLoads) {
    // After the move engine_ holds no state: loads return false, adds and clears do nothing, and
    // preprocess_text returns its input.
    TTSEngine moved = std::move(engine_);
    const std::string file = write("d.json", R"({"entries": [{"grapheme": "a", "phoneme": "b"}]})");
    EXPECT_FALSE(engine_.load_dictionary(file));
    EXPECT_FALSE(engine_.load_dictionary_from_memory("{}", 0));
    EXPECT_FALSE(engine_.append_dictionary(file));
    EXPECT_FALSE(engine_.load_spelling_dictionary(file));
    EXPECT_FALSE(engine_.load_spelling_dictionary_from_memory("{}", 0));
    EXPECT_FALSE(engine_.append_spelling_dictionary(file));
    EXPECT_FALSE(engine_.load_emoji_dictionary(file));
    EXPECT_FALSE(engine_.load_emoji_dictionary_from_memory("{}", 0));
    EXPECT_FALSE(engine_.load_language_emoji_dictionary(VoiceLanguage::Croatian, file));
    EXPECT_FALSE(engine_.append_emoji_dictionary(file));
    engine_.add_pronunciation("a", "b", false, true);
    engine_.add_spelling_entry("a", "b");
    engine_.add_emoji_entry("a", "b");
    engine_.clear_dictionary();
    engine_.clear_spelling_dictionary();
    engine_.clear_emoji_dictionary();
    EXPECT_EQ(engine_.preprocess_text("a"), "a");
    // The moved-to engine loads normally, so the state went with the move.
    EXPECT_TRUE(moved.load_dictionary(file));
    EXPECT_EQ(moved.preprocess_text("a"), "b");
}

// The bundle's dictionaries load the way the bridge loads them.
TEST_F(EngineDictionaries, BundledDictionaries) {
    // TRALMEK_RESOURCES_DIR is a string macro naming the bundled resource directory.
    const std::string res = TRALMEK_RESOURCES_DIR;
    EXPECT_TRUE(engine_.load_dictionary(res + "/internal.json"));
    EXPECT_TRUE(engine_.load_spelling_dictionary(res + "/spelling.json"));
    EXPECT_TRUE(engine_.load_emoji_dictionary(res + "/emoji.json"));
    engine_.set_emoji_enabled(true);
    EXPECT_EQ(engine_.preprocess_text("Bok " + kSmile), "Bok smiješak");
    engine_.set_language(VoiceLanguage::Slovenian);
    // The bundled emoji.json has a Slovenian sibling, which supplies this text once Slovenian is
    // current.
    EXPECT_EQ(engine_.preprocess_text("Živjo " + kSmile), "Živjo nasmešek");
    // Pronunciation still applies after the language change.
    EXPECT_EQ(engine_.preprocess_text("OK"), "okej");
}

}  // namespace
}  // namespace tralmek
