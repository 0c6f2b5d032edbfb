// Readings that hold in one position or context: clause-head imperatives,
// proper names, surnames in -e, verb/noun homographs; and the given names.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/lexical_readings.h"
#include "frontend/slovenian/word_classes.h"

namespace tralmek::formant::slovenian {
namespace {

// head_reading returns a reading or null and writes a flag through its pointer; only govori and
// prosi set that flag to true here, and the null rows show that an empty word and the infinitive
// govoriti are not found.
TEST(SlovenianHeadReading, RowsThenHeadLexicon) {
    struct Case {
        std::u32string word;
        const char32_t* reading;  // nullptr: none
        bool flag;
    };
    const Case cases[] = {
        {U"govori", U"govôri", true},    {U"prosi", U"prôsi", true},
        {U"živijo", U"žívijo", false},   {U"osveži", U"osvéži", false},
        {U"deli", U"dêli", false},        // a row and a lexicon entry: the row wins
        {U"dodeli", U"dodêli", false},    // only in the head lexicon
        {U"izvrši", U"izvŕši", false},   {U"hiša", nullptr, false},
        {U"", nullptr, false},           {U"govoriti", nullptr, false},
    };
    for (const Case& c : cases) {
        // The start value is the opposite of the expected one, so the flag check also proves that
        // head_reading writes false when it finds no reading.
        bool flag = !c.flag;  // must be overwritten
        const char32_t* r = head_reading(c.word, &flag);
        if (c.reading == nullptr) {
            EXPECT_EQ(r, nullptr);
        } else {
            // ASSERT ends the case before a null pointer can reach the std::u32string constructor.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(std::u32string(r), c.reading);
        }
        EXPECT_EQ(flag, c.flag);
    }
    EXPECT_NE(head_reading(U"dovoli"), nullptr);  // the flag pointer may be absent
}

// aleksander is found both at the clause start and inside the clause, afrika only inside it, žagah
// inside it, and miza nowhere.
TEST(SlovenianNameReading, AmbiguousNamesOnlyInsideTheClause) {
    struct Case {
        std::u32string word;
        bool clause_start;
        const char32_t* reading;
    };
    const Case cases[] = {
        {U"aleksander", true, U"aleksándər"}, {U"aleksander", false, U"aleksándər"},
        {U"afrika", false, U"áfrika"},        {U"afrika", true, nullptr},
        {U"žagah", false, U"žágah"},           {U"miza", false, nullptr},
    };
    for (const Case& c : cases) {
        std::u32string reading;
        const bool found = name_reading(c.word, c.clause_start, reading);
        EXPECT_EQ(found, c.reading != nullptr);
        if (c.reading != nullptr) {
            EXPECT_EQ(reading, c.reading);
        }
    }
}

// Each null row breaks one rule, named in its comment; a capitalised given name before a word in
// -e gives that word with a grave on the final e, so janez kajze gives kajzè.
TEST(SlovenianSurnameReading, FiveConditions) {
    struct Case {
        std::u32string word;
        std::u32string previous;
        bool capitalised;
        const char32_t* reading;
    };
    const Case cases[] = {
        {U"kajze", U"janez", true, U"kajzè"},
        {U"prešerne", U"marko", true, U"prešernè"},
        {U"kajze", U"janez", false, nullptr},  // previous word not capitalised
        {U"kajze", U"miza", true, nullptr},    // previous word not a given name
        {U"kette", U"janez", true, nullptr},   // an exception
        {U"jože", U"janez", true, nullptr},    // an exception
        {U"kajee", U"janez", true, nullptr},   // vowel before the final e
        {U"kae", U"janez", true, nullptr},
        {U"me", U"janez", true, nullptr},      // too short
        {U"kajza", U"janez", true, nullptr},   // not in -e
        {U"baare", U"janez", true, nullptr},   // vowels together
        {U"baure", U"janez", true, U"baurè"},  // but "au" may stand
        {U"bache", U"janez", true, nullptr},   // ch
        {U"backe", U"janez", true, nullptr},   // ck
        {U"bašte", U"ana", true, U"baštè"},
        {U"bakke", U"janez", true, nullptr},   // doubled letter
        {U"waxe", U"janez", true, nullptr},    // foreign letters
        {U"brnde", U"janez", true, nullptr},   // no vowel
    };
    for (const Case& c : cases) {
        std::u32string reading;
        const bool found = surname_reading(c.word, c.previous, c.capitalised, reading);
        EXPECT_EQ(found, c.reading != nullptr);
        if (c.reading != nullptr) {
            EXPECT_EQ(reading, c.reading);
        }
    }
}

// Words are looked up by their plain lower-case spelling; the participle rows bal and besedil
// carry weights 8 and 98, and the present-tense rows have participle 0 and weight -1.
TEST(SlovenianVerbNounReadings, FoundByFoldedSpelling) {
    struct Case {
        std::u32string word;
        const char32_t* first;
        const char32_t* second;
        int participle;
        int weight;
    };
    const Case cases[] = {
        {U"bal", U"báw", U"báł", 1, 8},          {U"govori", U"govorí", U"govôri", 0, -1},
        {U"leti", U"letí", U"léti", 0, -1},      {U"gori", U"gorí", U"gôri", 0, -1},
        {U"veseli", U"veselí", U"veséli", 0, -1}, {U"besedil", U"besédiw", U"besedíł", 1, 98},
        {U"živi", U"živí", U"žívi", 0, -1},
    };
    for (const Case& c : cases) {
        VerbNounReadings r;
        ASSERT_TRUE(verb_noun_readings(c.word, r));
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.second, c.second);
        EXPECT_EQ(r.participle, c.participle);
        EXPECT_EQ(r.weight, c.weight);
    }
    VerbNounReadings r;
    // ba and bali, one letter short of bal and one letter past it, show that the lookup matches
    // whole words, not prefixes.
    for (const std::u32string word : {U"miza", U"", U"ba", U"bali", U"žživi"})
        EXPECT_FALSE(verb_noun_readings(word, r));
}

// The misses fall on each side of the names: adamo and ad around ada, an empty word, and zzz past
// the end; Janez fails only for its capital, so callers must pass lower case.
TEST(SlovenianGivenNames, FoldedBinarySearch) {
    for (const std::u32string name : {U"ada", U"ana", U"janez", U"marko", U"samo"})
        EXPECT_TRUE(is_given_name(name));
    for (const std::u32string word : {U"adamo", U"ad", U"", U"Janez", U"miza", U"zzz"})
        EXPECT_FALSE(is_given_name(word));
}

}  // namespace
}  // namespace tralmek::formant::slovenian
