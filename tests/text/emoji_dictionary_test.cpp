#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/emoji_dictionary.h"
#include "text/growth_limit.h"

namespace tralmek {
namespace {

namespace fs = std::filesystem;

const std::string kSmile = "\xF0\x9F\x99\x82";      // U+1F642
const std::string kHeart = "\xE2\x9D\xA4";          // U+2764
const std::string kEmojiSel = "\xEF\xB8\x8F";       // U+FE0F
const std::string kTextSel = "\xEF\xB8\x8E";        // U+FE0E
const std::string kThumb = "\xF0\x9F\x91\x8D";      // U+1F44D
const std::string kSkin = "\xF0\x9F\x8F\xBD";       // U+1F3FD
// Man, woman, girl and boy joined by U+200D: 25 bytes.
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";

TEST(EmojiDictionary, StripVariationSelectors) {
    EXPECT_EQ(strip_variation_selectors(kHeart + kEmojiSel), kHeart);
    EXPECT_EQ(strip_variation_selectors(kTextSel + "a" + kEmojiSel + kEmojiSel), "a");
    EXPECT_EQ(strip_variation_selectors("\xEF\xB8"), "\xEF\xB8");
    EXPECT_EQ(strip_variation_selectors("\xEF\xB8\x8D"), "\xEF\xB8\x8D");  // U+FE0D stays
}

TEST(EmojiDictionary, FindWithAndWithoutSelectors) {
    EmojiDictionary with_selector;
    with_selector.add_entry(kHeart + kEmojiSel, "srce");
    EmojiDictionary bare;
    bare.add_entry(kHeart, "srce");
    for (const EmojiDictionary* d : {&with_selector, &bare}) {
        for (const std::string& key : {kHeart, kHeart + kEmojiSel, kHeart + kTextSel}) {
            const std::string* found = d->find(key);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, "srce");
        }
        EXPECT_EQ(d->find(kEmojiSel), nullptr);
        EXPECT_EQ(d->find(""), nullptr);
        EXPECT_EQ(d->find(kSmile), nullptr);
    }
    EXPECT_EQ(with_selector.size(), 2u);
    EXPECT_EQ(bare.size(), 1u);
}

TEST(EmojiDictionary, ReplaceWithOneDictionary) {
    EmojiDictionary d;
    d.add_entry(kSmile, "smiješak");
    d.add_entry(kHeart + kEmojiSel, "crveno srce");
    d.add_entry("#", "ljestve");
    d.add_entry(kThumb + kSkin, "palac gore, srednje tamna koža");
    d.add_entry(kThumb, "palac gore");
    d.add_entry(kFamily, "obitelj");
    d.add_entry(std::string(33, 'x'), "predugo");
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a" + kSmile + "b", "a smiješak b"},
        {"a " + kSmile + " b", "a smiješak b"},
        {kSmile + kSmile, "smiješak smiješak"},
        {"Volim te" + kHeart, "Volim te crveno srce"},
        {"Volim te" + kHeart + kEmojiSel + "!", "Volim te crveno srce !"},
        {"#1 i #2", "ljestve 1 i ljestve 2"},
        {kThumb + kSkin + " ok", "palac gore, srednje tamna koža ok"},
        {kThumb + " ok", "palac gore ok"},
        {"a" + kFamily + "b", "a obitelj b"},
        {"dvije  riječi", "dvije riječi"},
        {"   ", ""},
        {"\ta\n  b\t", "\ta\n b\t"},
        {std::string(33, 'x'), std::string(33, 'x')},  // keys longer than 32 bytes never match
        {"a\xF0\x9F", "a\xF0\x9F"},
        {"", ""},
    };
    d.set_enabled(true);
    for (const auto& c : cases) {
        EXPECT_EQ(EmojiDictionary::replace_emojis(c.text, {&d}), c.expected) << c.text;
        EXPECT_EQ(d.replace_emojis(c.text), c.expected) << c.text;
    }
}

TEST(EmojiDictionary, PrecedenceAndEnabledFlag) {
    EmojiDictionary user, base, empty_dict;
    user.add_entry(kSmile, "osmijeh");
    base.add_entry(kSmile, "smiješak");
    base.add_entry(kHeart, "srce");
    const std::string text = kSmile + kHeart;
    EXPECT_EQ(EmojiDictionary::replace_emojis(text, {&user, nullptr, &empty_dict, &base}), "osmijeh srce");
    EXPECT_EQ(EmojiDictionary::replace_emojis(text, {&base, &user}), "smiješak srce");
    // No dictionary left: the text comes back as it is, spaces included.
    EXPECT_EQ(EmojiDictionary::replace_emojis("a  b", {nullptr, &empty_dict}), "a  b");
    // The static form ignores the flag; the member form honours it.
    EXPECT_FALSE(base.is_enabled());
    EXPECT_EQ(EmojiDictionary::replace_emojis(text, {&base}), "smiješak srce");
    EXPECT_EQ(base.replace_emojis(text), text);
    base.set_enabled(true);
    EXPECT_EQ(base.replace_emojis(text), "smiješak srce");
    base.clear();
    EXPECT_TRUE(base.is_enabled());
    EXPECT_EQ(base.replace_emojis("a  b"), "a  b");
}

TEST(EmojiDictionary, Parsing) {
    const struct {
        std::string json;
        bool result;
        std::size_t size;
    } cases[] = {
        {R"({"entries": [{"emoji": "A", "text": "a"}, {"grapheme": "B", "phoneme": "b"}]})", true, 2},
        {R"({"entries": [{"emoji": "A"}, {"text": "a"}, {"emoji": "", "text": "x"}]})", false, 0},
        {R"({"version": 1})", false, 0},
        {R"({"entries": 5})", false, 0},
        {R"({"entries": [{"emoji": "A", "text": "a"}, {"emoji": "B", "text": "b")", true, 1},
        {R"({"entries": [x, 1, {"emoji": "A", "text": "a"}] , {"emoji": "B", "text": "b"}})", true, 1},
        {"{\"entries\": [{\"emoji\": \"" + kHeart + kEmojiSel + "\", \"text\": \"srce\"}]}", true, 2},
        // A brace inside a string ends the object there; the entry is lost.
        {R"({"entries": [{"emoji": "}", "text": "zagrada"}, {"emoji": "A", "text": "a"}]})", true, 1},
        {"{\"entries\": [{\"emoji\": \"\xFF\", \"text\": \"\xC5\"}]}", true, 1},
    };
    for (const auto& c : cases) {
        EmojiDictionary d;
        EXPECT_EQ(d.load_from_memory(c.json.data(), c.json.size()), c.result) << c.json;
        EXPECT_EQ(d.size(), c.size) << c.json;
    }
}

TEST(EmojiDictionary, ParsingDetails) {
    EmojiDictionary d;
    // An explicit bare entry is not overwritten by the stripped form of a later key.
    const std::string json = "{\"entries\": [{\"emoji\": \"" + kHeart + "\", \"text\": \"bare\"}, " +
                             "{\"emoji\": \"" + kHeart + kEmojiSel + "\", \"text\": \"selected\"}, " +
                             R"({"emoji": "Q", "text": "say \"hi\""}]})";
    EXPECT_TRUE(d.load_from_memory(json.c_str(), 0));
    EXPECT_EQ(*d.find(kHeart), "bare");
    EXPECT_EQ(*d.find(kHeart + kEmojiSel), "selected");
    EXPECT_EQ(*d.find("Q"), "say \\");  // no escapes: the text ends at the escaped quote
    // add_entry does overwrite the bare form.
    d.add_entry(kHeart + kEmojiSel, "new");
    EXPECT_EQ(*d.find(kHeart), "new");

    // An append without an entries array reports false but keeps the entries.
    EXPECT_FALSE(d.append_from_memory("{}", 0));
    EXPECT_FALSE(d.empty());
    EXPECT_FALSE(d.load_from_memory(nullptr, 0));
    EXPECT_FALSE(d.append_from_file("/nonexistent/tralmek/emoji.json"));
    EXPECT_FALSE(d.load_from_file("/nonexistent/tralmek/emoji.json"));
    EXPECT_FALSE(d.empty());

    const fs::path file = fs::temp_directory_path() / ("tralmek_emoji_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary)
        << std::string(R"({"entries": [{"emoji": "A", "text": "a"}, )") << '\0'
        << R"({"emoji": "B", "text": "b"}]})";
    EXPECT_TRUE(d.load_from_file(file.string()));
    EXPECT_EQ(d.size(), 1u);  // the NUL ends the file's text
    EXPECT_TRUE(d.append_from_memory(R"({"entries": [{"emoji": "C", "text": "c"}]})", 0));
    EXPECT_EQ(d.size(), 2u);
    fs::remove(file);
}

TEST(EmojiDictionary, LongText) {
    EmojiDictionary d;
    d.add_entry(kSmile, "smiješak");
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "ab " + kSmile;
    const std::string out = EmojiDictionary::replace_emojis(text, {&d});
    EXPECT_EQ(out.size(), 40000u * std::string("ab smiješak ").size() - 1);
}

// A key of one common byte with a long spoken text would multiply a long text
// by that text; replacing stops at the growth limit and keeps the rest.
TEST(EmojiDictionary, ReplacementsStopAtTheGrowthLimit) {
    EmojiDictionary d;
    d.add_entry("a", std::string(1 << 20, 'x'));
    d.add_entry(kSmile, "smiješak");
    const std::string text = kSmile + std::string(100000, 'a');
    const std::string out = EmojiDictionary::replace_emojis(text, {&d});
    EXPECT_LE(out.size(), text_growth_limit(text.size()));
    // Whole replacements only: the smile, then one megabyte per "a" that fits,
    // then the rest of the letters as they stand.
    ASSERT_EQ(out.rfind("smiješak ", 0), 0u);
    const std::size_t replaced = (out.size() - std::string("smiješak ").size()) / ((1 << 20) + 1);
    EXPECT_GE(replaced, 1u);
    EXPECT_EQ(out.substr(out.size() - (100000 - replaced)), std::string(100000 - replaced, 'a'));
    // An ordinary text is untouched by the limit.
    EXPECT_EQ(EmojiDictionary::replace_emojis("x " + kSmile, {&d}), "x smiješak");
}

}  // namespace
}  // namespace tralmek
