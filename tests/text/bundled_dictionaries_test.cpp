// Checks of the dictionaries the bundle ships in data/.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "text/emoji_dictionary.h"
#include "text/json_fields.h"
#include "text/pronunciation_dictionary.h"
#include "text/regex_program.h"
#include "text/spelling_dictionary.h"

namespace tralmek {
namespace {

// Relies on the TRALMEK_RESOURCES_DIR macro being defined at compile time.
std::string resource(const std::string& name) { return std::string(TRALMEK_RESOURCES_DIR) + "/" + name; }

std::string read_file(const std::string& path) {
    // Binary mode keeps the bytes unchanged, so UTF-8 keys compare exactly.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The objects of an emoji file, cut the way the emoji dictionary cuts them.
std::vector<std::string> emoji_keys(const std::string& text) {
    std::vector<std::string> keys;
    // Keys keep the file's order, so two emoji files can be compared entry by entry.
    for (const std::string& object : collect_entry_objects(text))
        keys.push_back(read_json_plain_string(object, "emoji"));
    return keys;
}

TEST(BundledDictionaries, PronunciationEntriesAllLoadAndCompile) {
    const std::string text = read_file(resource("internal.json"));
    const auto objects = collect_entry_objects(text);
    ASSERT_GT(objects.size(), 50u);
    PronunciationDictionary d;
    ASSERT_TRUE(d.load_from_file(resource("internal.json")));
    // Equal counts mean the loader drops no entry that the object cutter finds.
    EXPECT_EQ(d.size(), objects.size());
    // Signs the number reader reads with agreement, and the symbols the
    // tokeniser names, are not ours to replace.
    const std::set<std::string> named = {".", ":", "!", "%", "&", "+", "=", "@", "€", "$", "°", "www", "http"};
    for (const std::string& object : objects) {
        const std::string g = read_json_string(object, "grapheme");
        EXPECT_EQ(named.count(g), 0u) << g;
        // A missing wholeWord counts as true, making the entry a pattern.
        const bool pattern = read_json_bool(object, "wholeWord", true);
        for (const char* sign : {"%", "€", "°"}) EXPECT_EQ(g.find(sign), std::string::npos) << g;
        // In a pattern a bare $ is the end of the text; the sign is written \$.
        EXPECT_EQ(g.find(pattern ? "\\$" : "$"), std::string::npos) << g;
        if (pattern) {
            const bool icase = !read_json_bool(object, "caseSensitive", false);
            // A pattern is compiled the way a whole-word match would wrap it, case-insensitive
            // unless caseSensitive is true.
            EXPECT_TRUE(compile_regex("\\b" + g + "\\b", icase).has_value()) << g;
        }
    }
}

TEST(BundledDictionaries, PronunciationReadings) {
    PronunciationDictionary d;
    ASSERT_TRUE(d.load_from_file(resource("internal.json")));
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Dr. Horvat i prof. dr. Kovač", "Doktor Horvat i profesor doktor Kovač"},
        {"kod dr.Šimića", "kod doktor Šimića"},
        {"Dr. Novak in doc. Zupan", "Doktor Novak in docent Zupan"},
        {"Ivan, Ana i dr.", "Ivan, Ana i dr."},
        {"Tel.: +385 1 234 567", "telefon +385 1 234 567"},
        {"tel. 01 234", "telefon 01 234"},
        {"Tel Aviv", "Tel Aviv"},
        {"OK, pošalji mi e-mail ili emailom.", "okej, pošalji mi imejl ili imejlom."},
        {"cca. 5 km", "cirka 5 km"},
        {"A vs. B", "A versus B"},
        {"P.S. Hvala", "post skriptum Hvala"},
        {"kruh, mlijeko etc.", "kruh, mlijeko et cetera."},
        {"temperatura ±5", "temperatura  plus minus 5"},
        {"USA i DNA", "u es a i de en a"},
        {"Weekend uz pizzu i jazz", "vikend uz picu i džez"},
        {"show i showbiz u showroomu", "šou i šoubiz u showroomu"},
        {"Brandenburg i branding", "Brandenburg i brending"},
        {"Wi-Fi i bluetooth", "vajfaj i blutut"},
    };
    // Output is compared exactly, spacing included; for example, ±5 yields two spaces before
    // "plus".
    for (const auto& c : cases) EXPECT_EQ(d.apply(c.text), c.expected) << c.text;
}

TEST(BundledDictionaries, SpellingNames) {
    const std::string text = read_file(resource("spelling.json"));
    SpellingDictionary d;
    ASSERT_TRUE(d.load_from_file(resource("spelling.json")));
    // Equal counts mean no spelling entry is lost when loading.
    EXPECT_EQ(d.size(), collect_entry_objects(text).size());
    const struct {
        std::string character;
        std::string expected;
    } cases[] = {
        {".", "točka"}, {"{", "otvorena vitičasta zagrada"}, {"]", "zatvorena uglata zagrada"},
        {"\"", "navodnik"}, {"\\", "obrnuta kosa crta"}, {" ", "razmak"}, {"\t", "tabulator"},
        {"€", "euro"}, {"a", "a"},
    };
    // The last case shows that a plain letter is spelled as itself.
    for (const auto& c : cases) EXPECT_EQ(d.get_pronunciation(c.character), c.expected) << c.character;
}

TEST(BundledDictionaries, EmojiFilesHoldTheSameKeys) {
    const auto hr = emoji_keys(read_file(resource("emoji.json")));
    const auto sl = emoji_keys(read_file(resource("emoji_sl.json")));
    // Both files must hold the same keys in the same order, so a Slovenian lookup never reaches a
    // Croatian word.
    ASSERT_GT(hr.size(), 200u);
    EXPECT_EQ(hr, sl);  // Slovenian never falls through to Croatian words
    // Building a set and comparing its size shows there are no duplicate keys.
    EXPECT_EQ(std::set<std::string>(hr.begin(), hr.end()).size(), hr.size());
    // Stored keys carry no variation selectors, so input is matched after its selectors are
    // stripped, as with the heart below.
    for (const auto& key : hr) EXPECT_EQ(strip_variation_selectors(key), key);

    EmojiDictionary base, slovenian;
    ASSERT_TRUE(base.load_from_file(resource("emoji.json")));
    ASSERT_TRUE(slovenian.load_from_file(resource("emoji_sl.json")));
    const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";  // with the emoji selector
    EXPECT_EQ(EmojiDictionary::replace_emojis("Volim te" + heart, {&base}), "Volim te crveno srce");
    // Dictionaries are consulted in the order given, so the Slovenian reading wins over the base
    // one.
    EXPECT_EQ(EmojiDictionary::replace_emojis("Rad te imam" + heart, {&slovenian, &base}),
              "Rad te imam rdeče srce");
    EXPECT_EQ(EmojiDictionary::replace_emojis("Bravo :-) \xF0\x9F\x91\x8D", {&base}), "Bravo smiješak palac gore");

    // Sequences joined by U+200D are read whole, with or without selectors,
    // not as their parts (a rainbow is not the rainbow flag).
    const struct {
        const char* text;
        const char* hr;
        const char* sl;
    } joined[] = {
        {"Naša 👨‍👩‍👧‍👦!", "Naša obitelj !", "Naša družina !"},
        {"👩‍👩‍👧", "obitelj", "družina"},
        {"🏳️‍🌈 i 🌈", "zastava duginih boja i duga", "mavrična zastava i mavrica"},
        {"🏳‍🌈", "zastava duginih boja", "mavrična zastava"},
        {"❤️‍🔥", "goruće srce", "goreče srce"},
        {"👩‍💻 radi", "programerka radi", "programerka radi"},
        {"🧑‍🤝‍🧑", "osobe se drže za ruke", "osebi se držita za roke"},
    };
    for (const auto& c : joined) {
        EXPECT_EQ(EmojiDictionary::replace_emojis(c.text, {&base}), c.hr) << c.text;
        EXPECT_EQ(EmojiDictionary::replace_emojis(c.text, {&slovenian, &base}), c.sl) << c.text;
    }
    // Every key is at most 32 bytes.
    for (const auto& key : hr) EXPECT_LE(key.size(), 32u) << key;
}

}  // namespace
}  // namespace tralmek
