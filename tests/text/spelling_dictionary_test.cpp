/*
 * Tests the spelling dictionary: how a key is normalised before it is stored or looked up, how
 * lookups fall back to the key itself, how spell_text breaks text into characters and joins their
 * pronunciations, and how loading and appending from JSON text or files replace or extend the
 * entries. Every lookup goes through the same key normalisation, so case pairs share one entry and
 * a later entry for the same key replaces the earlier one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "text/spelling_dictionary.h"

namespace tralmek {
namespace {

namespace fs = std::filesystem;

// Only ASCII letters and the paired Latin letters listed here are raised to capitals; other
// letters, digits, punctuation and stray or cut-off bytes pass unchanged, while ASCII letters next
// to such bytes are still raised. A two-letter key such as "lj" is raised letter by letter.
TEST(SpellingDictionary, NormalizeKey) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"a", "A"},       {"Z", "Z"},         {"č", "Č"},   {"ć", "Ć"}, {"đ", "Đ"},
        {"š", "Š"},       {"ž", "Ž"},         {"Š", "Š"},   {"ü", "ü"}, {"ä", "ä"},
        {"ж", "ж"},       {"1.,", "1.,"},     {"lj", "LJ"}, {"€", "€"}, {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        {"\xC4", "\xC4"}, {"a\x8D", "A\x8D"}, {"\xE2\x82", "\xE2\x82"}, {"\xFF" "a", "\xFF" "A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_spelling_key(c.in), c.out) << c.in;
}

TEST(SpellingDictionary, Lookup) {
    SpellingDictionary d;
    // Each key is normalised before it is stored. "z" and "Z" meet on one key, so the later "zet"
    // wins. The entry with an empty key and the one with an empty pronunciation are dropped, which
    // leaves 4 entries: c, č, Ü and z.
    d.add_entry("c", "ce");
    d.add_entry("č", "če");
    d.add_entry("Ü", "ipsilon");
    d.add_entry("z", "ze");
    d.add_entry("Z", "zet");
    d.add_entry("", "x");
    d.add_entry("x", "");
    EXPECT_EQ(d.size(), 4u);
    const struct {
        std::string key;
        const char* expected;  // null: not found
    } cases[] = {
        {"c", "ce"}, {"C", "ce"}, {"Č", "če"}, {"č", "če"}, {"Ü", "ipsilon"},
        {"ü", nullptr}, {"z", "zet"}, {"x", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::string* found = d.find(c.key);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << c.key;
            // A miss returns the key itself as its pronunciation.
            EXPECT_EQ(d.get_pronunciation(c.key), c.key);
        } else {
            ASSERT_NE(found, nullptr) << c.key;
            EXPECT_EQ(*found, c.expected);
            EXPECT_EQ(d.get_pronunciation(c.key), c.expected);
        }
    }
    EXPECT_EQ(d.get_pronunciation("X"), "X");  // unchanged, in the case given
}

TEST(SpellingDictionary, SpellText) {
    SpellingDictionary d;
    EXPECT_EQ(d.spell_text("a b"), "a b");  // an empty dictionary changes nothing
    d.add_entry("a", "a");
    d.add_entry("b", "be");
    d.add_entry("š", "ša");
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a b", "a   be"},  // separator, the space itself, separator
        {"AB", "a be"},
        {"Šx", "ša x"},
        {"a\xC5", "a \xC5"},
        {"b\xE2\x82", "be \xE2 \x82"},  // a truncated sequence goes byte by byte
        {"\xE2\x82" "b", "\xE2\x82" "b"},  // continuation bytes are not checked
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(d.spell_text(c.text), c.expected) << c.text;
}

TEST(SpellingDictionary, Loading) {
    // Both JSON shapes give the same 3 entries. "z" and "Z" merge into one, the empty character is
    // skipped, and the entry without a pronunciation is skipped.
    const std::string with_names = R"({"entries": [
        {"character": "z", "pronunciation": "ze"}, {"character": "Z", "pronunciation": "zet"},
        {"character": "{", "pronunciation": "otvorena vitičasta zagrada"},
        {"character": "\"", "pronunciation": "navodnik"},
        {"character": "", "pronunciation": "skipped"}, {"character": "q"}]})";
    const std::string with_graphemes = R"({"entries": [
        {"grapheme": "z", "phoneme": "ze"}, {"grapheme": "Z", "phoneme": "zet"},
        {"grapheme": "{", "phoneme": "otvorena vitičasta zagrada"},
        {"grapheme": "\"", "phoneme": "navodnik"}]})";
    for (const auto& text : {with_names, with_graphemes}) {
        SpellingDictionary d;
        EXPECT_TRUE(d.load_from_memory(text.c_str(), 0));
        EXPECT_EQ(d.size(), 3u);
        EXPECT_EQ(d.get_pronunciation("z"), "zet");
        EXPECT_EQ(d.get_pronunciation("{"), "otvorena vitičasta zagrada");
        EXPECT_EQ(d.get_pronunciation("\""), "navodnik");
    }

    // The process id in the name keeps test runs that happen at the same time from sharing one
    // file.
    const fs::path file = fs::temp_directory_path() / ("tralmek_spell_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"entries": [{"character": "a", "pronunciation": "a"}]})";
    const fs::path missing = fs::temp_directory_path() / "tralmek_spell_missing.json";
    SpellingDictionary d;
    EXPECT_TRUE(d.load_from_memory(with_names.c_str(), 0));
    // Failed loads and appends leave the entries already loaded in place: the size stays 3.
    EXPECT_FALSE(d.load_from_file(missing.string()));
    EXPECT_FALSE(d.append_from_file(missing.string()));
    EXPECT_FALSE(d.load_from_memory(nullptr, 0));
    EXPECT_EQ(d.size(), 3u);
    EXPECT_TRUE(d.append_from_file(file.string()));
    EXPECT_EQ(d.size(), 4u);
    EXPECT_TRUE(d.append_from_memory("{}", 0));
    // A load replaces the entries, where an append adds to them: 4 entries become the file's 1.
    EXPECT_TRUE(d.load_from_file(file.string()));
    EXPECT_EQ(d.size(), 1u);
    // A load that fails on text it has already started to parse still leaves the dictionary empty,
    // so a load clears the old entries before it parses.
    EXPECT_FALSE(d.load_from_memory("{\"entries\": [{\"character\": \"a\"", 0));  // truncated
    EXPECT_TRUE(d.empty());
    fs::remove(file);
}

TEST(SpellingDictionary, MovedFrom) {
    SpellingDictionary a;
    a.add_entry("a", "a");
    SpellingDictionary b = std::move(a);
    EXPECT_EQ(b.size(), 1u);
    // A moved-from dictionary accepts a new value and works as an empty one.
    a = SpellingDictionary();
    EXPECT_TRUE(a.empty());
}

}  // namespace
}  // namespace tralmek
