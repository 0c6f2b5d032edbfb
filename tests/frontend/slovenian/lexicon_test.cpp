// The Slovenian reading notation, the accent lexicon with its packed tables,
// and the built-in lexicon.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {
namespace {

// u32 takes its length from strlen, so it needs a NUL-terminated string; u8 turns results back
// into UTF-8, so comparisons and failure messages read as text.
std::u32string u32(const char* s) { return PhonemeMapper::utf8_to_utf32(s, std::strlen(s)); }
std::string u8(const std::u32string& s) { return PhonemeMapper::utf32_to_utf8(s); }

struct NotationCase {
    const char* reading;
    const char* letters;             // nullptr: the parse fails
    std::vector<std::uint8_t> flags;  // or the message when it fails
    const char* message;
};

TEST(SlovenianNotation, ParsesLettersAndFlags) {
    const NotationCase cases[] = {
        {"s'əm", "sem", {0, 65, 0}, nullptr},  // stressed schwa stays a schwa
        {"'e", "e", {33}, nullptr},             // open by the final rule
        {"é", "e", {19}, nullptr},
        {"e:", "e", {2}, nullptr},
        {"ê", "e", {35}, nullptr},
        {"ò", "o", {33}, nullptr},
        {"ŕ", "r", {3}, nullptr},
        {"báw", "bal", {0, 3, 128}, nullptr},
        {"báł", "bal", {0, 3, 4}, nullptr},
        {"à", "a", {1}, nullptr},
        {"e\u0300", "e", {33}, nullptr},
        {"o\u0301", "o", {19}, nullptr},
        {"o\u0302", "o", {35}, nullptr},
        {"a\u0304", "a", {2}, nullptr},
        {"a\u0301", "a", {3}, nullptr},
        {"čćđšž", "čćđšž", {0, 0, 0, 0, 0}, nullptr},
        {"'k", nullptr, {}, "stress mark before a consonant"},
        {"ab'", nullptr, {}, "stress mark at the end"},
        {":a", nullptr, {}, "length mark before any letter"},
        {"\u0301a", nullptr, {}, "accent before any letter"},
        {"Á", nullptr, {}, "not a letter of the notation"},
        {"a b", nullptr, {}, "not a letter of the notation"},
        {"a\u0303", nullptr, {}, "not a letter of the notation"},
        {"5", nullptr, {}, "not a letter of the notation"},
    };
    for (const NotationCase& c : cases) {
        std::u32string letters;
        std::vector<std::uint8_t> flags;
        // message starts as null, so the failing branch shows that parse_notation set it.
        const char* message = nullptr;
        const bool ok = parse_notation(u32(c.reading), letters, flags, &message);
        if (c.letters != nullptr) {
            ASSERT_TRUE(ok) << c.reading;
            EXPECT_EQ(u8(letters), c.letters) << c.reading;
            EXPECT_EQ(flags, c.flags) << c.reading;
        } else {
            EXPECT_FALSE(ok) << c.reading;
            ASSERT_NE(message, nullptr) << c.reading;
            EXPECT_STREQ(message, c.message) << c.reading;
        }
    }
}

// fold_letter accepts w and turns it into l with kSpokenW set; it refuses the stress and length
// marks, the asterisk, a capital, a bare combining accent, õ and a space.
TEST(SlovenianNotation, FoldLetterRefusesMarksAndCapitals) {
    char32_t letter = 0;
    std::uint8_t flags = 0;
    EXPECT_TRUE(fold_letter(U'w', letter, flags));
    EXPECT_EQ(letter, U'l');
    EXPECT_EQ(flags, kSpokenW);
    for (const char32_t c : {U'\'', U':', U'*', U'A', U'\u0301', U'õ', U' '})
        EXPECT_FALSE(fold_letter(c, letter, flags)) << static_cast<std::uint32_t>(c);
}

// compare_folded compares a plain word with a notation entry whose marks and asterisk are dropped,
// so bal equals báw, báł and b'a:l, and a prefix sorts below the longer word, as ba does below
// báw.
TEST(SlovenianNotation, CompareFoldedOrdersByPlainLetters) {
    struct Case {
        const char* word;
        const char* entry;
        int sign;
    };
    const Case cases[] = {
        {"bal", "báw", 0},     {"bal", "báł", 0},   {"bal", "b'a:l", 0},
        {"ba", "báw", -1},     {"bala", "báw", 1},  {"bak", "báw", -1},
        {"bam", "báw", 1},     {"", "a", -1},       {"a", "", 1},
        {"", "", 0},           {"sem", "s'əm", 0},  {"internet", "ínternet*", 0},
        {"čaj", "čàj", 0},     {"zaj", "čàj", -1},  // z sorts below č by code point
        {"e", "e\u0300", 0},
    };
    for (const Case& c : cases) {
        const int r = compare_folded(u32(c.word), c.entry);
        // Only the sign of the result is fixed, so (r > 0) - (r < 0) folds any int into -1, 0 or
        // 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.word << " / " << c.entry;
    }
}

struct EntryCase {
    const char* entry;
    bool ok;
    const char* spelling;  // or the message
    const char* reading;
    bool stem;
};

// An entry is either spelling=reading or a bare reading whose letters serve as its spelling, so
// =mení gives meni; a trailing asterisk marks a stem and is dropped. A stem needs no stress mark:
// pes* and vrt* pass, while pes and vrt fail.
TEST(SlovenianLexicon, ParseSplitsAndChecksOneEntry) {
    const EntryCase cases[] = {
        {"menu=mení", true, "menu", "mení", false},
        {"pes*", true, "pes", "pes", true},
        {"vrt*", true, "vrt", "vrt", true},
        {"sk", true, "sk", "sk", false},  // no vowel, no r: no stress needed
        {"=mení", true, "meni", "mení", false},
        {"me\u0301 nu=mení", true, "menu", "mení", false},
        {"hiša", false, "no stressed vowel", "", false},
        {"pes", false, "no stressed vowel", "", false},
        {"vrt", false, "no stressed vowel", "", false},
        {"", false, "empty entry", "", false},
        {"menu=", false, "empty pronunciation", "", false},
        {"*", false, "empty pronunciation", "", false},
        {"me5u=mení", false, "the spelling has a letter that is not one", "", false},
        {"Menu=mení", false, "the spelling has a letter that is not one", "", false},
        {"dober dan", false, "space in an entry", "", false},
        {"x=a 'b", false, "space in an entry", "", false},
        {"'k", false, "stress mark before a consonant", "", false},
        {"ab'", false, "stress mark at the end", "", false},
        {":a", false, "length mark before any letter", "", false},
        {"\u0301a", false, "accent before any letter", "", false},
        {"Hiša", false, "not a letter of the notation", "", false},
    };
    for (const EntryCase& c : cases) {
        // The outputs start as old, and stem starts as true, so the test sees parse overwrite
        // them; on failure both strings must come back empty.
        std::u32string spelling = U"old";
        std::u32string reading = U"old";
        bool stem = true;
        std::string error;
        const bool ok = Lexicon::parse(u32(c.entry), spelling, reading, stem, &error);
        EXPECT_EQ(ok, c.ok) << c.entry;
        if (c.ok) {
            EXPECT_EQ(u8(spelling), c.spelling) << c.entry;
            EXPECT_EQ(u8(reading), c.reading) << c.entry;
            EXPECT_EQ(stem, c.stem) << c.entry;
        } else {
            EXPECT_EQ(error, c.spelling) << c.entry;
            EXPECT_TRUE(spelling.empty() && reading.empty()) << c.entry;
        }
    }
}

TEST(SlovenianLexicon, AddStoresEntriesAndFormLists) {
    Lexicon lexicon;
    EXPECT_EQ(lexicon.exact_words().max_load_factor(), 1.0f);
    EXPECT_TRUE(lexicon.add(u32("menu=mení")));
    EXPECT_TRUE(lexicon.add(u32("ínternet*")));
    EXPECT_FALSE(lexicon.add(u32("hiša")));
    EXPECT_TRUE(lexicon.add(u32("trilijárd|a|i|e|o")));
    // The five words are menu and the four forms trilijarda, trilijardi, trilijarde and
    // trilijardo, because ínternet* went to the stems and hiša was refused.
    EXPECT_EQ(lexicon.exact_words().size(), 5u);
    EXPECT_EQ(lexicon.exact_words().count(U"trilijard"), 0u);  // the base is no form
    EXPECT_EQ(lexicon.exact_words().at(U"trilijardo"), u32("trilijárdo"));
    EXPECT_EQ(lexicon.stems().at(U"internet"), u32("ínternet"));

    // One bad form: the good ones stay, the result is false.
    EXPECT_FALSE(lexicon.add(u32("kníg|a|e'|i")));
    // The middle ending e' is the bad form; kniga and knigi, on either side of it, are still
    // stored.
    EXPECT_EQ(lexicon.exact_words().count(U"kniga"), 1u);
    EXPECT_EQ(lexicon.exact_words().count(U"knigi"), 1u);
    // An empty ending gives the base; each form picks its map by its own '*'.
    EXPECT_TRUE(lexicon.add(u32("pót||a|*")));
    EXPECT_EQ(lexicon.exact_words().count(U"pot"), 1u);
    EXPECT_EQ(lexicon.exact_words().count(U"pota"), 1u);
    EXPECT_EQ(lexicon.stems().count(U"pot"), 1u);

    // A later entry replaces the earlier reading.
    EXPECT_TRUE(lexicon.add(u32("menu=menú")));
    EXPECT_EQ(lexicon.exact_words().at(U"menu"), u32("menú"));

    lexicon.clear();
    EXPECT_EQ(lexicon.map_entries(), 0u);
}

// Packs sorted readings the way the build does, for tables made in a test.
std::vector<std::string> pack(const std::vector<const char*>& readings, std::size_t per_block) {
    std::vector<std::string> blocks;
    std::string previous;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::string text = readings[i];
        // Every per_block-th reading opens a new block, so with per_block 1 no reading is
        // front-coded.
        if (i % per_block == 0) {
            blocks.push_back(text);
        } else {
            std::size_t shared = 0;
            // shared stops at 63, which keeps the count byte at most 64, and stops one byte short
            // of the new text, so at least one byte follows the count; it counts bytes, so it may
            // end inside a UTF-8 letter.
            while (shared < previous.size() && shared + 1 < text.size() && shared < 63 &&
                   previous[shared] == text[shared])
                ++shared;
            blocks.back().push_back(static_cast<char>(shared + 1));
            blocks.back() += text.substr(shared);
        }
        // previous keeps the whole reading rather than the stored suffix, so the next prefix is
        // measured against full text.
        previous = text;
    }
    return blocks;
}

// storage owns the packed bytes and pointers points into it, so table is valid only while this
// object lives; storage is complete before any pointer is taken, so no reallocation moves the
// strings.
struct PackedTable {
    std::vector<std::string> storage;
    std::vector<const char*> pointers;
    Lexicon::Table table;

    PackedTable(const std::vector<const char*>& readings, std::size_t per_block)
        : storage(pack(readings, per_block)) {
        for (const std::string& s : storage) pointers.push_back(s.c_str());
        // count is the number of readings, not the number of blocks.
        table = {pointers.data(), readings.size(), per_block};
    }
};

TEST(SlovenianLexicon, TableLookupDecodesFrontCoding) {
    // abdúl then 07 a: keep six bytes, append one.
    const char block[] = "abd\xC3\xBAl\x07" "a";
    const char* blocks[] = {block};
    // One block holding two readings: count 2, per_block 16.
    const Lexicon::Table table{blocks, 2, 16};
    std::u32string reading;
    ASSERT_TRUE(find_in_table(table, U"abdula", reading));
    EXPECT_EQ(u8(reading), "abdúla");
    ASSERT_TRUE(find_in_table(table, U"abdul", reading));
    EXPECT_EQ(u8(reading), "abdúl");
    // Lookup is exact: a prefix of abdul fails, and so does a word one letter past abdula, as do a
    // table with no blocks and one with count 0.
    EXPECT_FALSE(find_in_table(table, U"abdu", reading));
    EXPECT_FALSE(find_in_table(table, U"abdulaa", reading));
    EXPECT_FALSE(find_in_table(table, U"aaa", reading));  // below every first entry
    EXPECT_FALSE(find_in_table(Lexicon::Table{}, U"abdul", reading));
    EXPECT_FALSE(find_in_table(Lexicon::Table{blocks, 0, 16}, U"abdul", reading));
}

TEST(SlovenianLexicon, TableLookupAcrossBlocks) {
    const std::vector<const char*> readings = {
        "ávto", "báw", "béw", "cêlje", "dán", "délo", "gláva", "híša",
        "jútro", "knjíga", "léto", "máma", "nóga", "ôkno", "pót", "réka", "čàj",  // č sorts after z
    };
    // The seventeen readings are sorted by folded letters, with čàj last; per_block 1 stores each
    // one whole, 3 makes six blocks so that lookups cross block edges, and 16 puts sixteen
    // readings in one block and čàj alone in a second.
    for (const std::size_t per_block : {std::size_t{1}, std::size_t{3}, std::size_t{16}}) {
        PackedTable packed(readings, per_block);
        for (const char* r : readings) {
            std::u32string letters;
            std::vector<std::uint8_t> flags;
            // The key is the plain letters from parse_notation, and the lookup must give back the
            // full reading with its marks.
            ASSERT_TRUE(parse_notation(u32(r), letters, flags));
            std::u32string found;
            ASSERT_TRUE(find_in_table(packed.table, letters, found)) << r << " " << per_block;
            EXPECT_EQ(u8(found), r);
        }
        std::u32string found;
        // ab sorts before ávto, zzz falls between réka and čàj, and hiš is a prefix of híša.
        EXPECT_FALSE(find_in_table(packed.table, U"ab", found));
        EXPECT_FALSE(find_in_table(packed.table, U"zzz", found));
        EXPECT_FALSE(find_in_table(packed.table, U"hiš", found));
    }
}

// Readings added to the maps win over the packed tables: báł replaces the table's báw, and hi:š*
// replaces the stem híš; find_exact does not look in the stem table, so hiš is not found.
TEST(SlovenianLexicon, MapsComeBeforeTables) {
    PackedTable exact({"báw"}, 16);
    PackedTable stems({"híš", "knjíg"}, 16);
    Lexicon lexicon;
    lexicon.set_tables(exact.table, stems.table);
    std::u32string reading;
    ASSERT_TRUE(lexicon.find_exact(U"bal", reading));
    EXPECT_EQ(u8(reading), "báw");
    lexicon.add(u32("báł"));
    ASSERT_TRUE(lexicon.find_exact(U"bal", reading));
    EXPECT_EQ(u8(reading), "báł");
    EXPECT_FALSE(lexicon.find_exact(U"hiš", reading));

    std::size_t length = 0;
    ASSERT_TRUE(lexicon.find_stem(U"hišami", length, reading));
    // length is the number of letters the stem takes from the word: three, for hiš in hišami.
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(u8(reading), "híš");
    lexicon.add(u32("hi:š*"));
    ASSERT_TRUE(lexicon.find_stem(U"hišami", length, reading));
    EXPECT_EQ(u8(reading), "hi:š");
}

// The EndingTest gets what is left of the word after each stem length, longest stem first; the
// cases show that a stem keeps at least two letters and leaves at most five, so abc tries lengths
// 3 and 2, and abcdefghi tries 9 down to 4.
TEST(SlovenianLexicon, FindStemTriesAtMostFiveEndingLetters) {
    Lexicon lexicon;
    std::vector<std::u32string> tried;
    const Lexicon::EndingTest record = [&](const std::u32string& ending) {
        tried.push_back(ending);
        return false;
    };
    std::size_t length = 0;
    std::u32string reading;
    EXPECT_FALSE(lexicon.find_stem(U"abc", length, reading, record));
    EXPECT_TRUE(tried.empty());  // nothing to find: no test is run

    lexicon.add(u32("zz*"));
    EXPECT_FALSE(lexicon.find_stem(U"abc", length, reading, record));
    EXPECT_EQ(tried, (std::vector<std::u32string>{U"", U"c"}));  // lengths 3 and 2
    tried.clear();
    EXPECT_FALSE(lexicon.find_stem(U"abcdefghi", length, reading, record));
    EXPECT_EQ(tried.size(), 6u);  // lengths 9 down to 4
    EXPECT_EQ(tried.back(), U"efghi");

    lexicon.add(u32("slovénsk*"));
    ASSERT_TRUE(lexicon.find_stem(U"slovenskega", length, reading));
    EXPECT_EQ(length, 8u);
    // slovensk would leave emuxxx, six letters, one more than find_stem tries.
    EXPECT_FALSE(lexicon.find_stem(U"slovenskemuxxx", length, reading));  // six left
    const Lexicon::EndingTest only_a = [](const std::u32string& e) { return e == U"a"; };
    // With only_a, slovensko is refused because its ending o fails the test, while slovenska
    // passes; with no test at all, slovenskega is accepted.
    EXPECT_FALSE(lexicon.find_stem(U"slovensko", length, reading, only_a));
    EXPECT_TRUE(lexicon.find_stem(U"slovenska", length, reading, only_a));
}

TEST(SlovenianBuiltinLexicon, TablesAreSortedAndEveryReadingIsFound) {
    // Every packed table of the data files, as the build produced it.
    for (const Lexicon::Table& table :
         {builtin_exact_table(), builtin_stem_table(), head_lexicon_exact_table(),
          names_unambiguous_exact_table(), names_ambiguous_exact_table()}) {
        ASSERT_GT(table.count, 0u);
        EXPECT_EQ(table.per_block, 16u);
        // blocks rounds up, so 17 readings at 16 per block make two blocks.
        const std::size_t blocks = (table.count + table.per_block - 1) / table.per_block;
        std::vector<std::string> entries;
        for (std::size_t b = 0; b < blocks; ++b) {
            const char* p = table.blocks[b];
            ASSERT_NE(p, nullptr);
            // A block must open with a whole reading, so its first byte lies above the count range
            // of 1 to 64.
            EXPECT_GT(static_cast<unsigned char>(*p), 64u) << "block " << b;
            std::string entry;
            std::size_t in_block = 0;
            while (*p != 0) {
                const auto byte = static_cast<unsigned char>(*p);
                // A byte of 64 or less is shared + 1, as written by pack: the entry is cut back to
                // the shared prefix, which may not be longer than the previous entry, and the
                // suffix is then appended; any other byte starts a whole reading.
                if (byte <= 64) {
                    ASSERT_LE(byte - 1u, entry.size());
                    entry.resize(byte - 1u);
                    ++p;
                } else {
                    entry.clear();
                }
                while (static_cast<unsigned char>(*p) > 64) entry.push_back(*p++);
                entries.push_back(entry);
                ++in_block;
            }
            EXPECT_LE(in_block, table.per_block);
        }
        ASSERT_EQ(entries.size(), table.count);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::u32string letters;
            std::vector<std::uint8_t> flags;
            ASSERT_TRUE(parse_notation(u32(entries[i].c_str()), letters, flags)) << entries[i];
            if (i > 0) {
                // Each entry must sort strictly after the one before it, so no two entries in a
                // table share the same letters.
                EXPECT_GT(compare_folded(letters, entries[i - 1]), 0) << entries[i];
            }
            std::u32string found;
            ASSERT_TRUE(find_in_table(table, letters, found)) << entries[i];
            EXPECT_EQ(u8(found), entries[i]);
        }
    }
}

TEST(SlovenianBuiltinLexicon, EveryAdditionIsAccepted) {
    for (const EntryList list : {builtin_additions_table(), builtin_number_words_table(),
                                 builtin_rl_participles_table()}) {
        ASSERT_GT(list.count, 0u);
        // Each entry gets a fresh Lexicon, so no entry's result depends on another.
        for (std::size_t i = 0; i < list.count; ++i) {
            Lexicon lexicon;
            EXPECT_TRUE(lexicon.add(u32(list.entries[i]))) << list.entries[i];
        }
    }
}

TEST(SlovenianBuiltinLexicon, KnownWords) {
    const Lexicon& lexicon = builtin_lexicon();
    // builtin_lexicon returns the same object on every call.
    EXPECT_EQ(&lexicon, &builtin_lexicon());
    struct Case {
        const char* word;
        const char* reading;
    };
    const Case exact[] = {
        {"sem", "s'əm"},         {"menu", "mení"},     {"hiša", "híša"},
        {"otrok", "otròk"},      {"trilijardo", "trilijárdo"}, {"bil", "bìw"},
        {"kvadrilijonov", "kvadrilijónov"}, {"ljubljana", "ljubljána"},
        {"dvanajstega", "dvanájstega"}, {"milijard", "milijárd"},  {"stopinj", "stopínj"},
        {"odprl", "odpŕw"},
    };
    for (const Case& c : exact) {
        std::u32string reading;
        ASSERT_TRUE(lexicon.find_exact(u32(c.word), reading)) << c.word;
        EXPECT_EQ(u8(reading), c.reading) << c.word;
    }
    std::size_t length = 0;
    std::u32string reading;
    // internetu matches the stem internet with length 8, which leaves the ending u.
    ASSERT_TRUE(lexicon.find_stem(U"internetu", length, reading));
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(u8(reading), "ínternet");
    ASSERT_TRUE(lexicon.find_stem(u32("hišami"), length, reading));
    EXPECT_EQ(u8(reading), "híš");
    EXPECT_FALSE(lexicon.find_exact(U"qqq", reading));
}

}  // namespace
}  // namespace tralmek::formant::slovenian
