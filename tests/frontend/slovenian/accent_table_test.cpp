// Frequent words and names of running Slovenian text (news, software messages,
// everyday talk) with the stressed syllable and the length of the stressed
// vowel that the standard language gives them, each spoken alone through the
// Slovenian front end. Source: our own knowledge of the standard accent; the
// words were picked from text, not from the built-in tables, so some are in
// the lexicon and some reach the stress rules. At least 95 % of the stressed
// syllables must come out right, and most of those with the right length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/accent_table.h"
#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

using Row = AccentRow;

// Verbs in the infinitive, present and l-participle; nouns in several cases;
// adjectives, adverbs and function words; place and person names; loanwords;
// numbers.
const std::vector<Row> kSlovenian = {
    {"govoriti", 2, 1},    {"govorim", 2, 1},     {"govoril", 1, 1},     {"delati", 0, 1},
    {"delam", 0, 1},       {"delal", 0, 1},       {"imeti", 1, 1},       {"imam", 1, 1},
    {"imel", 1, 1},        {"videti", 0, 1},      {"vidim", 0, 1},       {"vedeti", 0, 1},
    {"rekel", 0, 1},       {"grem", 0, 1},        {"priti", 0, 1},       {"pridem", 0, 1},
    {"narediti", 2, 1},    {"naredim", 2, 1},     {"naredil", 1, 1},     {"misliti", 0, 1},
    {"mislim", 0, 1},      {"pisati", 0, 1},      {"pišem", 0, 1},       {"brati", 0, 1},
    {"berem", 0, 1},       {"hočem", 0, 1},       {"morati", 0, 1},      {"moram", 0, 1},
    {"živeti", 1, 1},      {"živim", 1, 1},       {"vprašati", 1, 1},    {"poslušati", 1, 1},
    {"gledati", 0, 1},     {"kupiti", 1, 1},      {"kupil", 0, 1},       {"plačati", 0, 1},
    {"čakati", 0, 1},      {"razumeti", 2, 1},    {"razumem", 1, 1},     {"ostati", 1, 1},
    {"začeti", 1, 1},      {"igrati", 1, 1},      {"potovati", 2, 1},    {"učiti", 1, 1},
    {"poznam", 1, 1},      {"iskati", 1, 1},      {"iščem", 0, 1},       {"pomagati", 1, 1},
    {"potrebujem", 2, 1},  {"človek", 0, 1},      {"ljudi", 1, 1},        {"ljudje", 1, 1},
    {"hiša", 0, 1},        {"hišo", 0, 1},        {"mesto", 0, 1},       {"mesta", 0, 1},
    {"leto", 0, 1},        {"dneva", 0, 1},       {"časa", 0, 1},        {"voda", 0, 1},
    {"otrok", 1, 0},       {"otroci", 1, 1},      {"žena", 0, 1},        {"prijatelj", 1, 1},
    {"šola", 0, 1},        {"delo", 0, 1},        {"denar", 1, 1},       {"vlada", 0, 1},
    {"zakon", 0, 1},       {"jezik", 1, 1},       {"knjiga", 0, 1},      {"beseda", 1, 1},
    {"cesta", 0, 1},       {"miza", 0, 1},        {"okno", 0, 1},        {"jutro", 0, 1},
    {"večer", 1, 1},       {"teden", 0, 1},       {"mesec", 0, 1},       {"ura", 0, 1},
    {"minuta", 1, 1},      {"računalnik", 2, 1},  {"datoteka", 2, 1},    {"mapa", 0, 1},
    {"geslo", 0, 1},       {"uporabnik", 2, 1},   {"sporočilo", 2, 1},   {"napaka", 1, 1},
    {"nastavitve", 2, 1},  {"program", 1, 1},     {"telefon", 2, 1},     {"hrana", 0, 1},
    {"mleko", 0, 1},       {"kava", 0, 1},        {"jabolko", 0, 1},     {"zdravje", 0, 1},
    {"bolnišnica", 1, 1},  {"učitelj", 1, 1},     {"mati", 0, 1},        {"brata", 0, 1},
    {"sestra", 0, 1},      {"družina", 1, 1},     {"vprašanje", 2, 1},   {"zdravo", 0, 1},
    {"problem", 1, 1},     {"prostor", 1, 0},     {"zemlja", 0, 1},      {"morje", 0, 1},
    {"gora", 0, 1},        {"reka", 0, 1},        {"jezero", 0, 1},      {"sonce", 0, 1},
    {"nebo", 1, 1},        {"glava", 0, 1},       {"noga", 0, 1},        {"dobro", 0, 1},
    {"hitro", 0, 1},       {"tisoč", 0, 1},       {"majhen", 0, 1},      {"danes", 0, 1},
    {"jutri", 0, 1},       {"potem", 1, 1},       {"vedno", 0, 1},       {"nikoli", 1, 1},
    {"skupaj", 0, 1},      {"hvala", 0, 1},       {"prosim", 0, 1},      {"kako", 1, 1},
    {"slovenski", 1, 1},   {"Slovenija", 1, 1},   {"Ljubljana", 1, 1},   {"Maribor", 0, 1},
    {"Celje", 0, 1},       {"Kranj", 0, 1},       {"Koper", 0, 1},       {"Bled", 0, 1},
    {"Triglav", 0, 1},     {"Evropa", 1, 1},      {"Janez", 0, 1},       {"Marija", 1, 1},
    {"Ana", 0, 1},         {"Marko", 0, 1},       {"Jože", 0, 1},        {"Prešeren", 1, 1},
    {"Cankar", 0, 1},      {"televizija", 2, 1},  {"informacija", 2, 1}, {"organizacija", 3, 1},
    {"aplikacija", 2, 1},  {"fakulteta", 2, 1},   {"direktor", 1, 1},    {"profesor", 1, 1},
    {"hotel", 1, 1},       {"kilometer", 2, 1},   {"radio", 0, 1},       {"glasba", 0, 1},
    {"štiri", 0, 1},       {"deset", 1, 1},
};

TEST(SlovenianAccentTable, StandardStressOfFrequentWords) {
    const Frontend fe(VoiceLanguage::Slovenian);
    expect_standard_accents("Slovenian", kSlovenian, [&](const char* word) {
        return stress_of(fe.process_slovenian(u32(word), Punctuation::Period, false), 0);
    });
}

}  // namespace
}  // namespace tralmek::formant
