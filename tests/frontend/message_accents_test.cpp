// Words of software messages whose accent once contradicted the standard one,
// read in clauses through Frontend::process in Croatian, Serbian and Bosnian,
// beside neighbours of the same words that were right and must stay so: the
// verb "koristi" and the noun's genitive, "kod" as the noun and as the
// preposition, àdresa, prepòruka, prepòrūčen, the present zàvršī, navèdite,
// the imperatives of pisati, proizvèsti, račùnalima, preporúčiti. Source: the standard
// accent as the normative dictionaries give it, to our own knowledge.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

constexpr int kFalling = 2;
constexpr int kRising = 3;

struct Row {
    const char* text;
    int word;      // counted from 0 within the clause
    int syllable;  // the stressed syllable; -1: the word leans on the next one
    int accent;
    int is_long;
};

// Rows read alike in the three languages (ekavian and ijekavian spell them
// the same).
const Row kRows[] = {
    // The present and imperative of koristiti; the noun after a word that
    // governs its genitive, and in the nominative.
    {"Program koristi memoriju", 1, 0, kRising, 0},
    {"Koristi ovu opciju", 0, 0, kRising, 0},
    {"Ovaj paket koristi nešto", 2, 0, kRising, 0},
    {"Koristite lozinku", 0, 0, kRising, 0},
    {"Koristim ga", 0, 0, kRising, 0},
    {"Nema koristi od toga", 1, 0, kFalling, 0},
    {"To je od velike koristi", 4, 0, kFalling, 0},
    {"Bez ikakve koristi", 2, 0, kFalling, 0},
    // Two adjectives between the governing word and the noun.
    {"Nema nikakve veće materijalne koristi", 4, 0, kFalling, 0},
    {"To je od velike društvene koristi", 5, 0, kFalling, 0},
    {"Korist je velika", 0, 0, kFalling, 0},
    // "kod": the noun before an enclitic, before a genitive of error, after
    // an adjective of code; the preposition before anything else.
    {"Kod greške je pet", 0, 0, kFalling, 1},
    {"Izvorni kod je dostupan", 1, 0, kFalling, 1},
    {"Kod je pogrešan", 0, 0, kFalling, 1},
    {"Izvorni kod programa", 1, 0, kFalling, 1},
    {"kod kuće", 0, -1, 0, 0},
    {"kod te kuće", 0, -1, 0, 0},
    {"Bio je kod Marka", 2, -1, 0, 0},
    // àdresa and prepòruka in every case; prepòrūčen.
    {"Unesite adresu", 1, 0, kRising, 0},
    {"Adresa nije ispravna", 0, 0, kRising, 0},
    {"na adresi", 1, 0, kRising, 0},
    {"Preporuka je jasna", 0, 1, kRising, 0},
    {"prema preporuci", 1, 1, kRising, 0},
    {"preporučeni paketi", 0, 1, kRising, 0},
    {"preporučena verzija", 0, 1, kRising, 0},
    {"preporučiti", 0, 2, kRising, 1},
    // The present of završiti; its other forms as they were.
    {"Kada se instalacija završi", 3, 0, kRising, 0},
    {"Kada završim", 1, 0, kRising, 0},
    {"završiti", 0, 1, kRising, 1},
    {"završava", 0, 1, kRising, 0},
    // navesti, proizvesti, pisati and its prefixed verbs.
    {"Navedite ime", 0, 1, kRising, 0},
    {"Navedi ime", 0, 1, kRising, 0},
    {"navede", 0, 0, kRising, 0},
    {"Morate da navedete naziv", 2, 0, kRising, 0},
    {"navedeno", 0, 0, 0, 0},
    {"navesti", 0, 1, kRising, 0},
    {"proizvesti", 0, 2, kRising, 0},
    {"proizvede", 0, 2, kRising, 0},
    {"Prepišite datoteku", 0, 1, kRising, 0},
    {"Upišite lozinku", 0, 1, kRising, 0},
    {"Ispiši poruku", 0, 1, kRising, 0},
    {"Pišite nam", 0, 0, kRising, 0},
    {"pišem", 0, 0, kFalling, 1},
    // iskoristiti in the present.
    {"Iskoristite priliku", 0, 1, kRising, 0},
    // račùnalo in every case.
    {"na računalima", 1, 1, kRising, 0},
    {"Sarajevo", 0, 0, 0, 0},
};

Stress stress_in(const Frontend& fe, const char* text, int word) {
    return stress_of(run(fe, text), word);
}

TEST(MessageAccents, StandardAccentInContext) {
    for (const VoiceLanguage language : {hr, sr, bs}) {
        const Frontend fe(language);
        for (const Row& r : kRows) {
            const Stress s = stress_in(fe, r.text, r.word);
            const std::string where =
                std::string(r.text) + " (language " + std::to_string(static_cast<int>(language)) + ")";
            if (r.syllable < 0) {
                EXPECT_EQ(s.level, 0) << where;
                continue;
            }
            EXPECT_GT(s.level, 0) << where;
            EXPECT_EQ(s.syllable, r.syllable) << where;
            if (r.accent != 0) {
                EXPECT_EQ(s.accent, r.accent) << where;
            }
            EXPECT_EQ(s.is_long, r.is_long) << where;
        }
    }
}

// Serbian Cyrillic reads as its Latin transliteration.
TEST(MessageAccents, CyrillicKodIsTheNoun) {
    const Frontend fe(sr);
    const Stress noun = stress_in(fe, "Код грешке", 0);
    EXPECT_GT(noun.level, 0);
    EXPECT_EQ(noun.accent, kFalling);
    EXPECT_EQ(stress_in(fe, "код мене", 0).level, 0);
}

}  // namespace
}  // namespace tralmek::formant
