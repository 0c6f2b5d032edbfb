// Slovenian noun lists used for the agreement of numerals.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/neuter_nouns_o.h"
#include "frontend/slovenian/noun_a_kind.h"
#include "frontend/slovenian/word_table_data.h"

namespace tralmek::formant::slovenian {
namespace {

// Each table must be non-empty and strictly increasing, which also rules out repeats; the index is
// streamed so a failing pair can be found.
TEST(SlovenianNounLists, TablesAreSortedWithoutRepeats) {
    for (const WordList& list : {neuter_nouns_o_table(), noun_a_kind_table()}) {
        ASSERT_GT(list.count, 0u);
        for (std::size_t i = 1; i < list.count; ++i)
            EXPECT_LT(list.word(i - 1), list.word(i)) << i;
    }
}

TEST(SlovenianNounLists, EveryRowFitsItsCriterion) {
    const WordList neuter = neuter_nouns_o_table();
    for (std::size_t i = 0; i < neuter.count; ++i) {
        const std::string_view w = neuter.word(i);
        // Every neuter row must end in o and be accepted by is_neuter_noun_o, so the table and its
        // lookup agree row by row.
        EXPECT_EQ(w.back(), 'o') << w;
        EXPECT_TRUE(is_neuter_noun_o(w)) << w;
    }
    const WordList kinds = noun_a_kind_table();
    for (std::size_t i = 0; i < kinds.count; ++i) {
        const std::string_view w = kinds.word(i);
        EXPECT_EQ(w.back(), 'a') << w;
        // The stored value may only be 1 or 2, and noun_a_kind must return exactly the row's own
        // value for its word.
        EXPECT_TRUE(kinds.value(i) == 1 || kinds.value(i) == 2) << w;
        EXPECT_EQ(noun_a_kind(w), kinds.value(i)) << w;
    }
}

// Matching is exact and case-sensitive: a capitalised form, a doubled final o, a truncated stem
// and the empty word are all rejected.
TEST(SlovenianNounLists, NeuterNounsInO) {
    for (const char* w : {"mesto", "leto", "okno", "društvo", "ministrstvo", "vozilo", "žito",
                          "polkno", "protitelo"})
        EXPECT_TRUE(is_neuter_noun_o(w)) << w;
    // Masculine nouns in -o, a feminine accusative and a participle look the part but are not.
    for (const char* w : {"", "avto", "radio", "biro", "fiasko", "analitiko", "bilo", "Mesto",
                          "mest", "mestoo", "miza"})
        EXPECT_FALSE(is_neuter_noun_o(w)) << w;
}

TEST(SlovenianNounLists, NounsInA) {
    EXPECT_EQ(noun_a_kind("abonma"), kNounAMasculineNominative);
    EXPECT_EQ(noun_a_kind("ata"), kNounAMasculineNominative);
    EXPECT_EQ(noun_a_kind("gazda"), kNounAMasculineNominative);
    EXPECT_EQ(noun_a_kind("delovodja"), kNounAMasculineNominative);
    EXPECT_EQ(noun_a_kind("abonmaja"), kNounAMasculineGenitive);
    EXPECT_EQ(noun_a_kind("absolventa"), kNounAMasculineGenitive);
    EXPECT_EQ(noun_a_kind("advokata"), kNounAMasculineGenitive);
    EXPECT_EQ(noun_a_kind("odstotka"), kNounAMasculineGenitive);
    // An unlisted noun, a capitalised listed form and the empty word all fall through to
    // kNounANone.
    EXPECT_EQ(noun_a_kind("miza"), kNounANone);
    EXPECT_EQ(noun_a_kind("Brata"), kNounANone);
    EXPECT_EQ(noun_a_kind(""), kNounANone);
    // Forms that are more often something else are not listed.
    EXPECT_EQ(noun_a_kind("leta"), kNounANone);
    EXPECT_EQ(noun_a_kind("kosa"), kNounANone);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
