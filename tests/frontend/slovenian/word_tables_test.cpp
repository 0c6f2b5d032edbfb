// The data path of the Slovenian word tables: the front coder shared with the
// build, the two list lookups, and the build step's checks of the data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/slovenian/front_coding.h"
#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_tables.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {
namespace {

// Shorthands for the UTF-8/UTF-32 conversions of PhonemeMapper, so cases can be written as narrow
// literals and results compared as UTF-8.
std::u32string u32(const std::string& s) { return PhonemeMapper::utf8_to_utf32(s); }
std::string u8(const std::u32string& s) { return PhonemeMapper::utf32_to_utf8(s); }

// Each entry is looked up by its folded letters and must come back in its stored, accented
// spelling, whatever the block size.
TEST(SlovenianFrontCoding, PackedBlocksAreFoundAgain) {
    // Sorted by folded spelling; the long pair shares more than the 63 bytes a
    // prefix byte can keep.
    const std::string long_a(70, 'a');
    const std::vector<std::string> entries = {
        long_a + "b", long_a + "c", "abdúl", "abdúla", "báw", "bédi", "bél", "žába"};
    // One entry per block, blocks split inside the list, and all eight in one block. With 3 per
    // block the eight entries fill blocks of 3, 3 and 2, so lookups must cross block starts.
    for (const std::size_t per_block : {std::size_t{1}, std::size_t{3}, std::size_t{16}}) {
        PackedBlocks packed(entries, per_block);
        const Lexicon::Table table{packed.blocks(), packed.count(), packed.per_block()};
        for (const std::string& entry : entries) {
            std::u32string letters = u32(entry);
            // Hand folding of the search key: the acute vowels lose their accent and w becomes l,
            // so "báw" is searched as "bal" and must return "báw".
            for (char32_t& c : letters) {
                if (c == U'ú') c = U'u';
                if (c == U'á') c = U'a';
                if (c == U'é') c = U'e';
                if (c == U'w') c = U'l';
            }
            std::u32string found;
            ASSERT_TRUE(find_in_table(table, letters, found)) << entry << " / " << per_block;
            EXPECT_EQ(u8(found), entry);
        }
        std::u32string found;
        // Misses: "abd" and "a" are prefixes of stored entries but not entries themselves, and
        // "zz" is in no block.
        EXPECT_FALSE(find_in_table(table, U"abd", found));
        EXPECT_FALSE(find_in_table(table, U"a", found));
        EXPECT_FALSE(find_in_table(table, U"zz", found));
    }
}

TEST(SlovenianFrontCoding, BlockBytes) {
    // The first entry of each block is stored in full. Each later one is stored as a prefix byte
    // and its own tail, and the prefix byte is the shared byte count plus one. So "abc" after
    // "abdúla" shares "ab", 2 bytes, and gets '\x03'. The ú counts as two UTF-8 bytes.
    const std::vector<std::string> blocks = front_code({"abdúl", "abdúla", "abc", "x"}, 3);
    ASSERT_EQ(blocks.size(), 2u);
    // abdúl from empty; abdúla keeps 6 bytes (prefix byte 7); abc keeps 2.
    EXPECT_EQ(blocks[0], std::string("abd\xC3\xBAl") + '\x07' + "a" + '\x03' + "c");
    // The fourth entry starts a new block, so "x" is stored whole with no prefix byte.
    EXPECT_EQ(blocks[1], "x");
    // No entries give no blocks, not one empty block.
    EXPECT_TRUE(front_code({}, 16).empty());
}

// This fixture is sorted both by folded letters and by UTF-8 bytes, because č (0xC4 …) and ž (0xC5
// …) sort after every ASCII word. So both lookups must agree index by index.
TEST(SlovenianWordLists, LookupsInBothOrders) {
    // A fixture in the generated layout: pool, offsets, values.
    const char pool[] = "aco\0ada\0adam\0čada\0žiga";
    // Each offset is the previous one plus the word's bytes plus its NUL. "čada" is 5 bytes, so 13
    // + 5 + 1 = 19.
    const std::uint32_t offsets[] = {0, 4, 8, 13, 19};
    const std::uint8_t values[] = {1, 2, 4, 3, 7};
    const WordList list{pool, offsets, values, 5};
    struct Case {
        const char* word;
        std::size_t index;
    };
    // Misses cover a prefix of an entry ("ad"), an extension of one ("adamo"), the empty word and
    // a word beyond the list.
    const Case cases[] = {{"aco", 0}, {"ada", 1}, {"adam", 2}, {"čada", 3}, {"žiga", 4},
                          {"ad", kNotFound}, {"adamo", kNotFound}, {"", kNotFound},
                          {"zz", kNotFound}};
    for (const Case& c : cases) {
        EXPECT_EQ(find_folded(list, u32(c.word)), c.index) << c.word;
        EXPECT_EQ(find_in_byte_order(list, c.word), c.index) << c.word;
    }
    // value(i) reads values at the same index as the word, so index 3 gives 3.
    EXPECT_EQ(list.value(3), 3);
    // An empty WordList must answer kNotFound from both lookups.
    EXPECT_EQ(find_folded(WordList{}, U"ada"), kNotFound);
    EXPECT_EQ(find_in_byte_order(WordList{}, "ada"), kNotFound);
}

TEST(SlovenianWordLists, GeneratedTablesAreInLookupOrder) {
    // Finding every name at its own index with find_folded shows the generated list is sorted and
    // free of duplicates in folded order.
    const WordList names = given_names_table();
    ASSERT_GT(names.count, 0u);
    for (std::size_t i = 0; i < names.count; ++i)
        EXPECT_EQ(find_folded(names, u32(std::string(names.word(i)))), i) << names.word(i);
    const HomographTable homographs = homographs_table();
    ASSERT_GT(homographs.count, 0u);
    // Each homograph row's first word, folded letter by letter, must compare strictly above the
    // previous row's first word. Rows are therefore strictly ascending, which also rules out
    // repeats.
    for (std::size_t i = 1; i < homographs.count; ++i) {
        std::u32string letters;
        for (char32_t c : u32(homographs.rows[i].first)) {
            char32_t letter = 0;
            std::uint8_t flags = 0;
            // Every character of a generated row must be one fold_letter accepts.
            ASSERT_TRUE(fold_letter(c, letter, flags));
            letters.push_back(letter);
        }
        EXPECT_GT(compare_folded(letters, homographs.rows[i - 1].first), 0)
            << homographs.rows[i].first;
    }
}

TEST(SlovenianWordLists, FinalLWordsEndInAVowelAndL) {
    // Only such words reach the list in the final-l rule.
    const WordList list = final_l_words_table();
    ASSERT_GT(list.count, 0u);
    for (std::size_t i = 0; i < list.count; ++i) {
        const std::string_view w = list.word(i);
        ASSERT_GE(w.size(), 2u);
        EXPECT_EQ(w.back(), 'l') << w;
        // The vowel test is on the byte before the final l, so an accented or non-ASCII vowel
        // there fails the check.
        EXPECT_NE(std::string_view("aeiou").find(w[w.size() - 2]), std::string_view::npos) << w;
    }
}

// Runs the build's packer on data files; returns its exit status and output.
int run_packer(const std::vector<std::string>& contents, std::string& output) {
    // Fixture files are named by their position, so a message can cite "sl_table_fixture_0.txt"
    // for the first file.
    const std::string dir = testing::TempDir();
    std::string files;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string data = dir + "sl_table_fixture_" + std::to_string(i) + ".txt";
        // Binary mode writes the newlines and any stray byte such as \xC3 unchanged. The temporary
        // stream closes at the end of the statement, before the packer reads the file.
        std::ofstream(data, std::ios::binary) << contents[i];
        files += " " + data;
    }
    // "2>&1" sends the packer's error text into the pipe, where the cases search it for their
    // message.
    const std::string command = std::string(TRALMEK_BIN_DIR) +
                                "/tralmek_pack_slovenian_lexicon " + dir + "sl_out.cpp" + files +
                                " 2>&1";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    // -1 is nonzero, so a case that expects a refusal still fails on its message check.
    if (pipe == nullptr) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose gives the wait status of the shell command. The tests compare it only with 0.
    return pclose(pipe);
}

TEST(SlovenianTableBuild, RefusesFaultyRows) {
    struct Case {
        const char* content;
        const char* message;  // nullptr: accepted
    };
    // Per the cases: "báw" and "báł" count as the same word; a trailing * is allowed only with
    // stems=yes; mask:7 takes 1 to 7, refusing 0 and 8; range:1-2 refuses 3. A value column must
    // be present exactly when a value= option is given.
    const Case cases[] = {
        {"#table t readings\nhíša\nbáw\n", nullptr},
        {"#table t readings\nhiša\n", "no stressed vowel"},
        {"#table t readings\nh'iša\n", "below 64"},
        {"#table t readings\nhíša\nhíša\n", "the same word as line 2"},
        {"#table t readings\nbáw\nbáł\n", "the same word as line 2"},
        {"#table t readings\nhí\xC3\n", "not UTF-8"},
        {"#table t readings\nhíš*\n", "whole words only"},
        {"#table t readings stems=yes\nhíš*\nhíša\n", nullptr},
        {"#table t readings\nhíšaÁ\n", "not a letter of the notation"},
        {"#table t words order=folded\nada\nwalter\n", "w folds to l"},
        {"#table t words order=bytes\nwalter\nada\n", nullptr},
        {"#table t words order=bytes\nada\nada\n", "the same word"},
        {"#table t words order=bytes\nAda\n", "lower-case letters"},
        {"#table t words order=bytes\nada 1\n", "expected one word"},
        {"#table t words order=folded value=mask:7\nkruh 3\njuho 2\n", nullptr},
        {"#table t words order=folded value=mask:7\nkruh 8\n", "value out of range"},
        {"#table t words order=folded value=mask:7\nkruh 0\n", "value out of range"},
        {"#table t words order=bytes value=range:1-2\nata 3\n", "value out of range"},
        {"#table t words order=bytes value=range:1-2\nata\n", "expected a word and its value"},
        {"#table t words\nata\n", "order=bytes or order=folded"},
        {"#table t homographs\nbáw báł 1 8\nbedí bédi 0 -1\n", nullptr},
        {"#table t homographs\nbáw báł 2 8\n", "participle must be 0 or 1"},
        {"#table t homographs\nbedí bédi 0 5\n", "has weight -1"},
        {"#table t homographs\nbáw báł 1 99\n", "weight must be -1 or 1..98"},
        {"#table t homographs\nbáw báł 1 0\n", "weight must be -1 or 1..98"},
        {"#table t homographs\nbáw bíł 1 8\n", "different words"},
        {"#table t homographs\nbaw báł 1 8\n", "no stressed vowel"},
        {"#table t homographs\nbáw báł 1 8\nbáł báw 1 3\n", "the same word"},
        {"#table t homographs\nbáw báł 1\n", "expected"},
        {"#table t entries\ns'əm\ntrilijárd|a|i\nmenu=mení\n", nullptr},
        {"#table t entries\ntrilijard|a|i\n", "no stressed vowel"},
        {"#table t entries\nmenu=me'\n", "stress mark at the end"},
        {"#table t unknown\nx\n", "unknown format"},
        {"híša\n#table t readings\n", "before the '#table' line"},
        {"# no table line\n", "no '#table"},
    };
    // Each case runs the packer on a single file. The output is appended to the messages so a
    // failure shows what the packer said.
    for (const Case& c : cases) {
        std::string output;
        const int status = run_packer({c.content}, output);
        if (c.message == nullptr) {
            EXPECT_EQ(status, 0) << c.content << output;
        } else {
            EXPECT_NE(status, 0) << c.content;
            EXPECT_NE(output.find(c.message), std::string::npos) << c.content << output;
        }
    }
}

// Words of different sources keep their own files; files that name one table
// fill it together, and a word in two of them is refused as in one.
TEST(SlovenianTableBuild, FilesOfOneTable) {
    struct Case {
        std::vector<std::string> files;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {{"#table t readings stems=yes\nhíša\n", "#table t readings stems=yes\nmíza\nhíš*\n"}, nullptr},
        {{"#table t readings\nhíša\n", "#table t readings\nmíza\nhíša\n"},
         "sl_table_fixture_0.txt line 2"},
        {{"#table t readings\nhíša\n", "#table t readings stems=yes\nmíza\n"}, "defined otherwise"},
        {{"#table t homographs\nbáw báł 1 8\n", "#table t homographs\nbedí bédi 0 -1\n"}, nullptr},
        {{"#table t homographs\nbáw báł 1 8\n", "#table t readings\nmíza\n"}, "defined otherwise"},
    };
    for (const Case& c : cases) {
        std::string output;
        const int status = run_packer(c.files, output);
        if (c.message == nullptr) {
            // Every case has two files, and the second is printed as the telling one.
            EXPECT_EQ(status, 0) << c.files[1] << output;
        } else {
            EXPECT_NE(status, 0) << c.files[1];
            EXPECT_NE(output.find(c.message), std::string::npos) << c.files[1] << output;
        }
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
