// Slovenian noun lists used for the agreement of numerals.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/neuter_nouns_o.h"
#include "frontend/slovenian/neuter_nouns_o_tables.h"
#include "frontend/slovenian/noun_a_kind.h"
#include "frontend/slovenian/noun_a_kind_tables.h"

namespace tralmek::formant::slovenian {
namespace {

TEST(SlovenianNounLists, TablesAreSortedWithoutRepeats) {
    for (std::size_t i = 1; i < tables::kNeuterNounsOCount; ++i)
        EXPECT_LT(tables::kNeuterNounsO[i - 1], tables::kNeuterNounsO[i]) << i;
    for (std::size_t i = 1; i < tables::kNounAKindsCount; ++i)
        EXPECT_LT(tables::kNounAKinds[i - 1].word, tables::kNounAKinds[i].word) << i;
}

TEST(SlovenianNounLists, EveryRowFitsItsCriterion) {
    for (std::size_t i = 0; i < tables::kNeuterNounsOCount; ++i) {
        const std::string_view w = tables::kNeuterNounsO[i];
        EXPECT_EQ(w.back(), 'o') << w;
        EXPECT_TRUE(is_neuter_noun_o(w)) << w;
    }
    for (std::size_t i = 0; i < tables::kNounAKindsCount; ++i) {
        const auto& row = tables::kNounAKinds[i];
        EXPECT_EQ(row.word.back(), 'a') << row.word;
        EXPECT_TRUE(row.kind == 1 || row.kind == 2) << row.word;
        EXPECT_EQ(noun_a_kind(row.word), row.kind) << row.word;
    }
}

TEST(SlovenianNounLists, NeuterNounsInO) {
    for (const char* w : {"mesto", "leto", "okno", "društvo", "ministrstvo", "vozilo", "žito"})
        EXPECT_TRUE(is_neuter_noun_o(w)) << w;
    for (const char* w : {"", "avto", "radio", "Mesto", "mest", "mestoo", "miza"})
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
    EXPECT_EQ(noun_a_kind("miza"), kNounANone);
    EXPECT_EQ(noun_a_kind("Brata"), kNounANone);
    EXPECT_EQ(noun_a_kind(""), kNounANone);
    // Forms that are more often something else are not listed.
    EXPECT_EQ(noun_a_kind("leta"), kNounANone);
    EXPECT_EQ(noun_a_kind("kosa"), kNounANone);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
