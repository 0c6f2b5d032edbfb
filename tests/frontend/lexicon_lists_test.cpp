// Every built-in list: the arrays hold exactly the data files' entries, and every
// entry is well formed (the loader would otherwise skip a bad one silently).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frontend/accent_entry.h"
#include "frontend/lexicon_data.h"
#include "frontend/verb_root.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {
namespace {

// Selects which well-formedness check applies to each list's entries.
enum class Kind { Words, Names, IjeVerbs, Verbs, English };

struct List {
    const char* name;
    // Returns the first entry and writes the entry count through the reference.
    const char* const* (*accessor)(std::size_t&);
    Kind kind;
};

// Each name is also the base name of the list's data file.
const List kLists[] = {
    {"common", lexicon_common, Kind::Words},
    {"croatian", lexicon_croatian, Kind::Words},
    {"serbian", lexicon_serbian, Kind::Words},
    {"bosnian", lexicon_bosnian, Kind::Words},
    {"places_common", lexicon_places_common, Kind::Names},
    {"places_croatian", lexicon_places_croatian, Kind::Names},
    {"places_serbian", lexicon_places_serbian, Kind::Names},
    {"places_bosnian", lexicon_places_bosnian, Kind::Names},
    {"persons_common", lexicon_persons_common, Kind::Names},
    {"persons_croatian", lexicon_persons_croatian, Kind::Names},
    {"persons_serbian", lexicon_persons_serbian, Kind::Names},
    {"persons_bosnian", lexicon_persons_bosnian, Kind::Names},
    {"ije_verbs", lexicon_ije_verbs, Kind::IjeVerbs},
    {"verbs", lexicon_verbs, Kind::Verbs},
    {"english", lexicon_english, Kind::English},
};

// The entries of a data file as the build turns them into an array.
std::vector<std::string> file_entries(const std::string& name) {
    // Trailing spaces, tabs and CR are trimmed, so CRLF files give the same entries. Lines left
    // empty and lines starting with '#' are skipped, and leading whitespace is kept.
    std::ifstream in(std::string(TRALMEK_SOURCE_DIR) + "/engine/frontend/data/" + name + ".txt");
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> array_entries(const List& list) {
    // The count starts as an arbitrary value so the test shows that the accessor overwrites it.
    std::size_t count = 12345;
    const char* const* first = list.accessor(count);
    EXPECT_NE(first, nullptr);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(first[i]);
    // The array must end with a null pointer just past the counted entries.
    EXPECT_EQ(first[count], nullptr) << list.name;
    return out;
}

TEST(LexiconLists, ArraysHoldTheDataFiles) {
    for (const List& list : kLists) {
        const std::vector<std::string> want = file_entries(list.name);
        EXPECT_EQ(array_entries(list), want) << list.name;
    }
}

// Expands the entry and checks each form, keeping only the first fault; later forms return at
// once. seen is shared by the whole list, so a clash is found across entries too.
std::string word_list_fault(const std::string& entry, bool names,
                            std::map<std::u32string, std::string>& seen) {
    std::string fault;
    expand_word_list_entry(PhonemeMapper::utf8_to_utf32(entry), [&](const std::u32string& f) {
        if (!fault.empty()) return;
        std::u32string form = f;
        // Only name lists may start a form with '='. In a word list it reaches the parser and
        // fails as "not a letter".
        if (names && !form.empty() && form[0] == U'=') form.erase(0, 1);
        std::u32string letters;
        Accent accent;
        bool stem = false;
        const char* message = nullptr;
        if (!parse_accent_entry(form, letters, accent, stem, &message)) {
            fault = message;
        } else if (names && stem) {
            fault = "stem in a name list";
        } else {
            // The same form twice in one list with different marks is a slip:
            // only the later one would count.
            const std::u32string key = (stem ? U"*" : U"") + letters;
            const std::string marks = std::to_string(accent.stressed_letter) + "/" +
                                      std::to_string(accent.kind) + "/" +
                                      std::to_string(accent.length_mask);
            const auto [it, fresh] = seen.emplace(key, marks);
            if (!fresh && it->second != marks) fault = "conflicting entry for the same form";
        }
    });
    return fault;
}

// Code-point order of the words with their apostrophes removed.
std::string without_marks(const std::string& word) {
    // For example, "ab'ack" becomes "aback".
    std::string out;
    for (const char c : word)
        if (c != '\'') out.push_back(c);
    return out;
}

// A line is words separated by single spaces. Each word has only a–z and at most one apostrophe,
// which must come before a letter. Words must rise strictly by their apostrophe-free form, and
// previous carries this order across lines.
std::string english_line_fault(const std::string& line, std::string& previous) {
    if (line.front() == ' ' || line.back() == ' ') return "space at an end";
    std::size_t start = 0;
    // Using <= reads the word after the last space. After the last word start becomes size + 1 and
    // the loop stops, and a double space yields an empty word.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);
        if (word.empty()) return "empty word";
        int marks = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            if (c == '\'') {
                ++marks;
                if (i + 1 >= word.size() || word[i + 1] < 'a' || word[i + 1] > 'z')
                    return "mark not before a letter: " + word;
            } else if (c < 'a' || c > 'z') {
                return "not a lower-case ASCII letter: " + word;
            }
        }
        if (marks > 1) return "two marks: " + word;
        const std::string plain = without_marks(word);
        // The strict comparison also rejects a word equal to the one before it once apostrophes
        // are removed.
        if (!previous.empty() && !(previous < plain)) return "out of order: " + word;
        previous = plain;
        start = end + 1;
    }
    return "";
}

TEST(LexiconLists, EveryEntryIsWellFormed) {
    for (const List& list : kLists) {
        // Each list starts with its own seen map and English order, so duplicates and ordering are
        // judged within one list only.
        std::map<std::u32string, std::string> seen;
        std::string previous_english;
        for (const std::string& entry : array_entries(list)) {
            std::string fault;
            VerbRoot root;
            switch (list.kind) {
                case Kind::Words:
                case Kind::Names:
                    fault = word_list_fault(entry, list.kind == Kind::Names, seen);
                    break;
                case Kind::IjeVerbs:
                case Kind::Verbs:
                    // The flag is true only for the general verbs list, not the ije verbs.
                    if (!parse_verb_entry(PhonemeMapper::utf8_to_utf32(entry),
                                          list.kind == Kind::Verbs, root))
                        fault = "not a verb entry";
                    break;
                case Kind::English:
                    fault = english_line_fault(entry, previous_english);
                    break;
            }
            EXPECT_TRUE(fault.empty()) << list.name << ": \"" << entry << "\": " << fault;
        }
    }
}

// The verb table holds the ije verbs first and then the stem verbs, each in list order. Each row
// matches a fresh parse_verb_entry with its stem flag and has languages 0. A second call returns
// the same table object.
TEST(LexiconLists, VerbTableHoldsEveryListedVerb) {
    std::size_t ije_count = 0, stem_count = 0;
    const char* const* ije = lexicon_ije_verbs(ije_count);
    const char* const* stems = lexicon_verbs(stem_count);
    const std::vector<VerbRoot>& table = build_verb_tables();
    ASSERT_EQ(table.size(), ije_count + stem_count);
    EXPECT_EQ(&table, &build_verb_tables());  // built once
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool is_stem = i >= ije_count;
        const char* text = is_stem ? stems[i - ije_count] : ije[i];
        VerbRoot want;
        ASSERT_TRUE(parse_verb_entry(PhonemeMapper::utf8_to_utf32(text), is_stem, want)) << text;
        EXPECT_EQ(table[i].stem, want.stem) << text;
        EXPECT_EQ(table[i].stem_entry, is_stem ? 1 : 0) << text;
        EXPECT_EQ(table[i].stress_index, want.stress_index) << text;
        EXPECT_EQ(table[i].iotated, want.iotated) << text;
        EXPECT_EQ(table[i].prefixes, want.prefixes) << text;
        EXPECT_EQ(table[i].languages, 0) << text;
    }
}

TEST(LexiconLists, EnglishTellingRows) {
    std::size_t count = 0;
    const char* const* lines = lexicon_english(count);
    ASSERT_GE(count, 1u);
    // rfind from position 0 only tests whether the first line starts with these words.
    EXPECT_EQ(std::string(lines[0]).rfind("'aaron ab'ack ab'andon", 0), 0u);
    const std::string last = lines[count - 1];
    const std::string tail = "z'ionist zmiavci zool'ogical";
    ASSERT_GE(last.size(), tail.size());
    // The last line must end with the given words, which the size check above keeps in range.
    EXPECT_EQ(last.substr(last.size() - tail.size()), tail);
}

}  // namespace
}  // namespace tralmek::formant
