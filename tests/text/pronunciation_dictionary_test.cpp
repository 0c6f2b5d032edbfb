#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "text/growth_limit.h"
#include "text/pronunciation_dictionary.h"

namespace tralmek {
namespace {

namespace fs = std::filesystem;

fs::path temp_file(const std::string& name, const std::string& contents) {
    const fs::path path = fs::temp_directory_path() /
                          ("tralmek_pron_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

DictionaryEntry entry(std::string g, std::string p, bool case_sensitive = false, bool whole = true) {
    return DictionaryEntry{std::move(g), std::move(p), case_sensitive, whole};
}

TEST(PronunciationDictionary, Apply) {
    const struct {
        std::vector<DictionaryEntry> entries;
        std::string text;
        std::string expected;
    } cases[] = {
        {{entry("km", "kilometara")}, "5 km", "5 kilometara"},
        {{entry("km", "kilometara")}, "kmh", "kmh"},
        {{entry("km", "kilometara")}, "KM i Km", "kilometara i kilometara"},
        {{entry("km", "kilometara", true)}, "KM km", "KM kilometara"},
        // No word boundary after a period that a space follows.
        {{entry("dr.", "doktor")}, "dr. Horvat", "dr. Horvat"},
        {{entry("dr.", "doktor")}, "dr.Horvat", "doktorHorvat"},
        {{entry("dr\\. ", "doktor ")}, "Dr. Horvat i dr. Kos", "doktor Horvat i doktor Kos"},
        // č ć đ š ž are not word characters.
        {{entry("kuć", "X")}, "kuća", "Xa"},
        {{entry("a", "aa", false, false)}, "banana", "baanaanaa"},
        {{entry("a", "aa", false, false)}, "BANANA", "BaaNaaNaa"},
        {{entry("a", "aa", true, false)}, "BANANA", "BANANA"},
        {{entry("A", "aa", false, false)}, "bAnana", "baanaanaa"},
        {{entry("km", "[$&]")}, "5 km", "5 [km]"},
        {{entry("km", "[$&]", false, false)}, "5 km", "5 [$&]"},
        {{entry("(\\d+)h", "$1 sati")}, "u 5h i 12h", "u 5 sati i 12 sati"},
        {{entry("a.b", "X")}, "axb a-b ab", "X X ab"},
        {{entry("(a", "X"), entry("b", "Y")}, "(a b", "(a Y"},
        {{entry("a", "aX", false, false), entry("a", "b", false, false)}, "a", "bX"},
        {{entry("x", "y"), entry("y", "z")}, "x", "z"},
        // A final backslash escapes the one of the closing \b: the pattern is
        // a boundary, a backslash and the letter b.
        {{entry("\\", "bs")}, "a\\b \\b", "abs \\b"},
        {{entry("km", "kilometara")}, "", ""},
        {{}, "5 km", "5 km"},
    };
    for (const auto& c : cases) {
        PronunciationDictionary d;
        for (const auto& e : c.entries) d.add_entry(e);
        EXPECT_EQ(d.apply(c.text), c.expected) << c.text;
    }
}

TEST(PronunciationDictionary, AddEntryIgnoresEmptyFields) {
    PronunciationDictionary d;
    d.add_entry(entry("", "x"));
    d.add_entry(entry("x", ""));
    EXPECT_TRUE(d.empty());
    d.add_entry(entry("x", "y"));
    d.add_entry(entry("x", "y"));
    EXPECT_EQ(d.size(), 2u);
    d.clear();
    EXPECT_TRUE(d.empty());
}

TEST(PronunciationDictionary, LoadsFieldsWithDefaults) {
    const std::string json = R"({"version": 1, "entries": [
        {"grapheme": "km", "phoneme": "kilometara"},
        {"grapheme": "A", "phoneme": "aa", "caseSensitive": true, "wholeWord": false},
        {"grapheme": "", "phoneme": "skipped"},
        {"grapheme": "skipped"},
        {"comment": "phoneme", "grapheme": "x", "phoneme": "iks"},
        {"phoneme": "grapheme", "grapheme": "g"}
    ]})";
    PronunciationDictionary d;
    EXPECT_TRUE(d.load_from_memory(json.c_str(), 0));
    EXPECT_EQ(d.size(), 4u);
    EXPECT_EQ(d.apply("5 KM, BANANA, x, g"), "5 kilometara, BaaNaaNaa, iks, grapheme");
}

// An entry may be limited to some languages; without one it serves all, and
// an entry for none of the four is not kept.
TEST(PronunciationDictionary, EntriesOfOneLanguage) {
    const std::string json = R"({"entries": [
        {"grapheme": "npr\\.", "phoneme": "na primjer", "wholeWord": false, "language": "hr bs"},
        {"grapheme": "npr\\.", "phoneme": "na primer", "wholeWord": false, "language": "sr-RS,sl"},
        {"grapheme": "z\\.B\\.", "phoneme": "zum Beispiel", "wholeWord": false, "language": "de"},
        {"grapheme": "ok", "phoneme": "okej", "language": ""}
    ]})";
    PronunciationDictionary d;
    ASSERT_TRUE(d.load_from_memory(json.c_str(), 0));
    EXPECT_EQ(d.size(), 3u);
    const struct {
        std::optional<std::uint32_t> dialect;
        const char* expected;
    } cases[] = {
        {0, "na primjer okej z\\.B\\."}, {1, "na primer okej z\\.B\\."}, {2, "na primjer okej z\\.B\\."},
        {3, "na primer okej z\\.B\\."},  {4, "npr\\. okej z\\.B\\."},     {std::nullopt, "npr\\. okej z\\.B\\."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.apply("npr\\. ok z\\.B\\.", nullptr, c.dialect), c.expected) << c.dialect.value_or(99);

    const struct {
        const char* code;
        std::uint8_t bit;
    } codes[] = {{"hr", 1}, {"SR", 2}, {"bs_BA", 4}, {"sl-SI", 8}, {"de", 0}, {"", 0}, {"hrv", 0}, {"s", 0}};
    for (const auto& c : codes) EXPECT_EQ(dictionary_language_bit(c.code), c.bit) << c.code;
}

// A list ender's period ends the sentence only where one ends: before a
// capital letter (Latin or Cyrillic) and at the end of the text. The same
// entries without the flag, as a user writes them, leave the period alone.
TEST(PronunciationDictionary, AbbreviationThatMayEndASentence) {
    auto ender = [](std::string g, std::string p, bool whole = true) {
        DictionaryEntry e = entry(std::move(g), std::move(p), false, whole);
        e.mayEndSentence = true;
        return e;
    };
    const DictionaryEntry pattern = ender("itd(?=\\.)", "i tako dalje");
    const DictionaryEntry literal = ender("etc", "et cetera");
    const DictionaryEntry substring = ender("итд.", "и тако даље", false);
    const struct {
        DictionaryEntry e;
        std::string text;
        std::string expected;
    } cases[] = {
        {pattern, "mlijeko itd. Sutra", "mlijeko i tako dalje. Sutra"},
        {pattern, "mlijeko itd. sutra", "mlijeko i tako dalje sutra"},
        {pattern, "mlijeko itd.", "mlijeko i tako dalje."},
        {pattern, "mlijeko itd. \n", "mlijeko i tako dalje. \n"},
        {pattern, "itd., a itd.) b", "i tako dalje, a i tako dalje) b"},
        {pattern, "itd.\n\nČakovec itd. Ђурђевац", "i tako dalje.\n\nČakovec i tako dalje. Ђурђевац"},
        {pattern, "itd.Sutra itd.sutra itd. 5", "i tako dalje. Sutra i tako dalje sutra i tako dalje 5"},
        {pattern, "itd sutra, itd", "itd sutra, itd"},
        // Brackets and quotes may stand between the period and the capital.
        {pattern, "(boja itd.) Sutra (boja itd.) sutra", "(boja i tako dalje.) Sutra (boja i tako dalje) sutra"},
        {pattern, "itd. „Sutra“ i (itd.)", "i tako dalje. „Sutra“ i (i tako dalje.)"},
        {pattern, "itd.« »Sutra itd.\" x", "i tako dalje.« »Sutra i tako dalje\" x"},
        {literal, "etc. Dalje etc. dalje etc dalje", "et cetera. Dalje et cetera dalje et cetera dalje"},
        {substring, "млеко итд. Сутра итд. сутра", "млеко и тако даље. Сутра и тако даље сутра"},
        {substring, "итд.Ђуро итд.нешто итд.", "и тако даље. Ђуро и тако даље нешто и тако даље."},
        {entry("itd(?=\\.)", "i tako dalje"), "itd. sutra itd. Sutra", "i tako dalje. sutra i tako dalje. Sutra"},
        {entry("итд.", "и тако даље", false, false), "итд. сутра", "и тако даље сутра"},
    };
    for (const auto& c : cases) {
        PronunciationDictionary d;
        d.add_entry(c.e);
        EXPECT_EQ(d.apply(c.text), c.expected) << c.text;
    }
    const std::string json = R"j({"entries": [
        {"grapheme": "itd(?=\\.)", "phoneme": "i tako dalje", "mayEndSentence": true}]})j";
    PronunciationDictionary from_file;
    ASSERT_TRUE(from_file.load_from_memory(json.c_str(), 0));
    EXPECT_EQ(from_file.apply("itd. sutra itd. Sutra"), "i tako dalje sutra i tako dalje. Sutra");
}

TEST(PronunciationDictionary, LoaderResults) {
    const std::string one = R"({"entries": [{"grapheme": "a", "phoneme": "b"}]})";
    const std::string none = R"({"version": 1})";
    const std::string empty_array = R"({"entries": []})";
    const fs::path file = temp_file("one.json", one);
    const fs::path empty_file = temp_file("empty.json", "");
    const fs::path missing = fs::temp_directory_path() / "tralmek_pron_missing.json";

    PronunciationDictionary d;
    EXPECT_TRUE(d.load_from_file(file.string()));
    EXPECT_FALSE(d.load_from_file(missing.string()));
    EXPECT_FALSE(d.load_from_file(fs::temp_directory_path().string()));
    EXPECT_FALSE(d.load_from_memory(nullptr, 0));
    EXPECT_FALSE(d.append_from_memory(nullptr, 5));
    EXPECT_FALSE(d.append_from_file(missing.string()));
    EXPECT_EQ(d.size(), 1u);  // failures leave the contents

    EXPECT_TRUE(d.append_from_file(empty_file.string()));
    EXPECT_TRUE(d.append_from_memory(empty_array.c_str(), 0));
    EXPECT_TRUE(d.append_from_memory(one.c_str(), one.size()));
    EXPECT_EQ(d.size(), 2u);
    EXPECT_TRUE(d.load_from_memory(one.c_str(), 0));
    EXPECT_EQ(d.size(), 1u);
    EXPECT_FALSE(d.load_from_memory(none.c_str(), 0));  // a text without entries empties it
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.load_from_file(empty_file.string()));
    fs::remove(file);
    fs::remove(empty_file);
}

TEST(PronunciationDictionary, MalformedInput) {
    // A NUL ends a file's text; from memory with a length it is just a byte.
    const std::string with_nul = std::string(R"({"entries": [{"grapheme": "a", "phoneme": "b"},)") +
                                 '\0' + R"({"grapheme": "c", "phoneme": "d"}]})";
    const fs::path nul_file = temp_file("nul.json", with_nul);
    const struct {
        std::string text;
        std::size_t entries;
    } cases[] = {
        {R"({"entries": [{"grapheme": "a", "phoneme": "b"}, {"grapheme": "c", "phon)", 1},
        {R"({"entries": [{"grapheme": "{", "phoneme": "zagrada"}, {"grapheme": "]", "phoneme": "z"}]})", 2},
        {"{\"entries\": [{\"grapheme\": \"\xFF\xC5\", \"phoneme\": \"\xE2\x82\"}]}", 1},
        {"\xFF\xFE{\"entries\": [{", 0},
        {with_nul, 2},
    };
    for (const auto& c : cases) {
        PronunciationDictionary d;
        d.load_from_memory(c.text.data(), c.text.size());
        EXPECT_EQ(d.size(), c.entries) << c.text;
        EXPECT_NO_FATAL_FAILURE(d.apply("a { ] \xFF text"));
    }
    PronunciationDictionary d;
    EXPECT_TRUE(d.load_from_file(nul_file.string()));
    EXPECT_EQ(d.size(), 1u);
    fs::remove(nul_file);

    // A 10 MB file of entries loads and applies.
    std::string big = R"({"entries": [)";
    while (big.size() < 10u * 1000 * 1000) big += R"({"grapheme": "abc", "phoneme": "x", "wholeWord": false},)";
    big += R"({"grapheme": "km", "phoneme": "kilometara"}]})";
    const fs::path big_file = temp_file("big.json", big);
    EXPECT_TRUE(d.load_from_file(big_file.string()));
    EXPECT_GT(d.size(), 150000u);
    EXPECT_EQ(d.apply("5 km"), "5 kilometara");
    fs::remove(big_file);
}

// Entries a recursive matcher would crash or hang on finish on a long text.
TEST(PronunciationDictionary, HostileEntriesOnLongText) {
    const std::size_t n = 200000;
    std::string ab;
    for (std::size_t i = 0; i < n; ++i) ab.push_back(i % 2 ? 'b' : 'a');
    const struct {
        std::string grapheme;
        std::string text;
        std::string expected;  // empty: only require that it returns
    } cases[] = {
        {"(a|b)+", ab, "Z"},
        {"(a|b)*", ab + " c", ""},
        {"(x+x+)+y", std::string(n, 'x'), std::string(n, 'x')},
        {"(x+x+)+y", std::string(n, 'x') + "y", "Z"},
        {"(a*)*\\1b", std::string(n, 'a'), std::string(n, 'a')},
        {"(?=(a+))a*b\\1", std::string(n, 'a'), std::string(n, 'a')},
    };
    for (const auto& c : cases) {
        PronunciationDictionary d;
        d.add_entry(entry(c.grapheme, "Z"));
        const std::string out = d.apply(c.text);
        if (!c.expected.empty()) {
            EXPECT_EQ(out, c.expected) << c.grapheme;
        }
    }
}

// Entries apply to each other's output: without a bound, forty entries that
// each double a letter would ask for a text of a terabyte, and one letter
// replaced by a long text would multiply a long text by it.
TEST(PronunciationDictionary, ReplacementsNeverGrowTheTextBeyondItsLimit) {
    // A one-letter text may become a few hundred bytes (seconds of speech),
    // never the tens of kilobytes that are an hour of it.
    const std::size_t limit = text_growth_limit(1);
    ASSERT_LT(std::size_t{1} << 8, limit);
    ASSERT_GT(std::size_t{1} << 9, limit);
    PronunciationDictionary doubling;
    for (int i = 0; i < 40; ++i) doubling.add_entry(entry("a", "aa", false, false));
    // Eight doublings fit; every later one would pass the limit and is left out.
    EXPECT_EQ(doubling.apply("a"), std::string(std::size_t{1} << 8, 'a'));
    // The allowance grows with the text.
    EXPECT_EQ(doubling.apply(std::string(1000, 'a')).size(), 16000u);

    const std::string long_text = "b " + std::string(100000, 'a') + " b";
    const std::string megabyte(1 << 20, 'x');
    std::string rest_twenty_times;  // $' is the text after the match
    for (int i = 0; i < 20; ++i) rest_twenty_times += "$'";
    const struct {
        DictionaryEntry e;
        std::string text;
        std::string expected;
    } cases[] = {
        {entry("a", megabyte, false, false), long_text, long_text},  // substring
        {entry("b", megabyte), long_text, long_text},                // whole-word literal
        {entry("b", rest_twenty_times), long_text, long_text},
        {entry("(b)", rest_twenty_times), long_text, long_text},     // pattern
        {entry("b", "[$&]"), long_text, "[b] " + std::string(100000, 'a') + " [b]"},
    };
    for (const auto& c : cases) {
        PronunciationDictionary d;
        d.add_entry(c.e);
        const std::string out = d.apply(c.text);
        EXPECT_LE(out.size(), text_growth_limit(c.text.size())) << c.e.grapheme;
        EXPECT_EQ(out, c.expected) << c.e.grapheme;
    }
}

// Every pattern of a dictionary draws on one work allowance per text: a
// dictionary of many catastrophic patterns costs one allowance, not one each,
// and says that it skipped the rest.
TEST(PronunciationDictionary, HostilePatternsShareOneWorkAllowance) {
    PronunciationDictionary d;
    d.add_entry(entry("b", "B"));  // a literal before the patterns still applies
    for (int i = 0; i < 300; ++i) d.add_entry(entry("(?=(a*)*c)a+", "x"));
    d.add_entry(entry("z", "Z"));  // literals after the spent allowance still apply
    const std::string text = "b " + std::string(40, 'a') + " z";
    std::string note;
    const std::string out = d.apply(text, &note);
    EXPECT_EQ(out, "B " + std::string(40, 'a') + " Z");
    EXPECT_NE(note.find("work limit reached"), std::string::npos) << note;
    EXPECT_NE(note.find("299 later pattern entries skipped"), std::string::npos) << note;

    // An ordinary pattern dictionary leaves no note.
    PronunciationDictionary ordinary;
    ordinary.add_entry(entry("(dr|prof)", "titula"));
    ordinary.add_entry(entry("Kos(a|u)?", "Ptica"));
    EXPECT_EQ(ordinary.apply("dr Horvat i prof Kosa", &note), "titula Horvat i titula Ptica");
    EXPECT_TRUE(note.empty()) << note;
}

TEST(PronunciationDictionary, MovedFromIsEmpty) {
    PronunciationDictionary a;
    a.add_entry(entry("x", "y"));
    PronunciationDictionary b(std::move(a));
    EXPECT_EQ(b.apply("x"), "y");
    PronunciationDictionary c;
    c = std::move(b);
    EXPECT_EQ(c.size(), 1u);
}

}  // namespace
}  // namespace tralmek
