// Frequent words and names of running Croatian, Serbian and Bosnian text
// (news, software messages, everyday talk) with the stressed syllable and the
// length of the stressed vowel that the standard language gives them, put
// through the whole front end. Source: our own knowledge of the standard
// accent (the normative dictionaries' accents as we know them); the words were
// picked from text, not from the built-in lists, so some are in the lists and
// some reach the stress rules. At least 95 % of the stressed syllables must
// come out right, and most of those with the right length.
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

// Verbs in the infinitive, present and participle; nouns in several cases;
// adjectives and adverbs; place and person names; loanwords; numbers.
const std::vector<Row> kCroatian = {
    {"govoriti", 1, 0},     {"govorim", 0, 0},     {"govorimo", 0, 0},     {"napraviti", 1, 1},
    {"napravim", 0, 0},     {"napravio", 0, 0},    {"zaboraviti", 2, 1},   {"zaboravio", 1, 0},
    {"ostaviti", 1, 1},     {"ostavim", 0, 0},     {"pročitati", 1, 0},    {"pročitam", 0, 0},
    {"razgovarati", 2, 1},  {"razgovaramo", 1, 0}, {"odgovoriti", 2, 0},   {"odgovorio", 2, 0},
    {"pitati", 0, 0},       {"pitam", 0, 0},       {"raditi", 0, 1},       {"radim", 0, 1},
    {"čitati", 0, 0},       {"čitam", 0, 0},       {"pisati", 0, 0},       {"pišem", 0, 0},
    {"vidjeti", 0, 0},      {"vidim", 0, 0},       {"imati", 0, 0},        {"imam", 0, 0},
    {"željeti", 0, 0},      {"mislim", 0, 0},      {"učiniti", 0, 0},      {"dobiti", 0, 0},
    {"dobivamo", 0, 0},     {"pokušati", 1, 0},    {"pokušavam", 1, 0},    {"otvoriti", 1, 0},
    {"otvorim", 0, 0},      {"zatvoriti", 1, 0},   {"promijenim", 0, 0},   {"podijelim", 0, 0},
    {"čovjek", 0, 0},       {"čovjeka", 1, 0},     {"žena", 0, 0},         {"ženu", 0, 0},
    {"grad", 0, 1},         {"grada", 0, 0},       {"godina", 0, 0},       {"godine", 0, 0},
    {"posao", 0, 0},        {"posla", 0, 0},       {"kuća", 0, 1},         {"škola", 0, 0},
    {"ljudi", 0, 1},        {"djeca", 0, 0},       {"voda", 0, 0},         {"država", 0, 0},
    {"vlada", 0, 1},        {"zakon", 0, 1},       {"predsjednik", 0, 0},  {"ministar", 0, 0},
    {"sveučilište", 2, 0},  {"računalo", 1, 0},    {"datoteka", 2, 1},     {"lozinka", 0, 0},
    {"korisnik", 0, 0},     {"poruka", 0, 0},      {"pogreška", 0, 0},     {"mapa", 0, 0},
    {"izbornik", 0, 0},     {"postavke", 0, 0},    {"prozor", 0, 0},       {"program", 0, 0},
    {"sustav", 0, 0},       {"pomoć", 0, 0},       {"naredba", 0, 0},      {"poslužitelj", 1, 0},
    {"veza", 0, 0},         {"mreža", 0, 1},       {"stranica", 0, 0},     {"knjiga", 0, 0},
    {"novine", 0, 0},       {"pitanje", 0, 0},     {"odgovor", 0, 0},      {"problem", 0, 0},
    {"prijatelj", 0, 0},    {"obitelj", 0, 0},     {"djevojka", 0, 0},     {"dobro", 0, 0},
    {"velik", 0, 0},        {"hrvatski", 0, 0},    {"danas", 0, 0},        {"sutra", 0, 0},
    {"jučer", 0, 0},        {"uvijek", 0, 0},      {"zajedno", 0, 0},      {"zapravo", 0, 0},
    {"također", 0, 0},      {"vjerojatno", 1, 0},  {"nažalost", 0, 0},     {"kako", 0, 0},
    {"zašto", 0, 0},        {"mogu", 0, 0},        {"Zagreb", 0, 0},       {"Split", 0, 0},
    {"Osijek", 0, 0},       {"Zadar", 0, 0},       {"Dubrovnik", 0, 0},    {"Hrvatska", 0, 0},
    {"Marija", 1, 0},       {"Ivan", 0, 0},        {"Marko", 0, 0},        {"Ana", 0, 0},
    {"Petar", 0, 0},        {"Tomislav", 0, 0},    {"Europa", 1, 0},       {"telefon", 1, 0},
    {"internet", 0, 0},     {"fakultet", 1, 0},    {"televizija", 2, 0},   {"informacija", 2, 0},
    {"ekonomija", 2, 0},    {"demokracija", 2, 0}, {"organizacija", 3, 0}, {"aplikacija", 2, 0},
    {"direktor", 1, 0},     {"profesor", 1, 0},    {"student", 0, 0},      {"restoran", 1, 0},
    {"hotel", 0, 0},        {"kilometar", 2, 0},   {"minuta", 1, 1},       {"sekunda", 1, 0},
    {"jedan", 0, 0},        {"deset", 0, 0},       {"tisuća", 0, 0},       {"tjedan", 0, 0},
    {"Sesvetama", 0, 0},    {"Kaštelima", 0, 0},   {"Jastrebarsko", 1, 0}, {"Seulu", 0, 0},
};

// Serbian rows write e where the Croatian ones write je or ije (videti, čovek, uvek) and use their
// own words (računar, sistem, fudbal); spellings shared with kCroatian expect what it does, while
// čoveka, unlike Croatian čovjeka, expects a long stressed vowel. With 135 rows at least 129
// syllables must be right (12900 ≥ 135 × 95), and at least 110 of those with the right length
// (11000 ≥ 129 × 85).
const std::vector<Row> kSerbian = {
    {"govoriti", 1, 0},     {"govorim", 0, 0},     {"govorimo", 0, 0},     {"napraviti", 1, 1},
    {"napravim", 0, 0},     {"napravio", 0, 0},    {"zaboraviti", 2, 1},   {"ostaviti", 1, 1},
    {"ostavim", 0, 0},      {"pročitati", 1, 0},   {"pročitam", 0, 0},     {"razgovarati", 2, 1},
    {"odgovoriti", 2, 0},   {"pitati", 0, 0},      {"pitam", 0, 0},        {"raditi", 0, 1},
    {"radim", 0, 1},        {"čitati", 0, 0},      {"pisati", 0, 0},       {"pišem", 0, 0},
    {"videti", 0, 0},       {"vidim", 0, 0},       {"imati", 0, 0},        {"imam", 0, 0},
    {"želeti", 0, 0},       {"učiniti", 0, 0},     {"dobiti", 0, 0},       {"pokušati", 1, 0},
    {"otvoriti", 1, 0},     {"otvorim", 0, 0},     {"zatvoriti", 1, 0},    {"promeniti", 1, 1},
    {"promenim", 0, 0},     {"čovek", 0, 0},       {"čoveka", 1, 1},       {"žena", 0, 0},         {"grad", 0, 1},
    {"godina", 0, 0},       {"vreme", 0, 1},       {"posao", 0, 0},        {"kuća", 0, 1},
    {"škola", 0, 0},        {"ljudi", 0, 1},       {"voda", 0, 0},         {"država", 0, 0},
    {"vlada", 0, 1},        {"zakon", 0, 1},       {"predsednik", 0, 0},   {"ministar", 0, 0},
    {"univerzitet", 3, 0},  {"računar", 1, 0},     {"datoteka", 2, 1},     {"lozinka", 0, 0},
    {"korisnik", 0, 0},     {"poruka", 0, 0},      {"greška", 0, 0},       {"prozor", 0, 0},
    {"program", 0, 0},      {"sistem", 0, 0},      {"pomoć", 0, 0},        {"naredba", 0, 0},
    {"veza", 0, 0},         {"mreža", 0, 1},       {"strana", 0, 1},       {"knjiga", 0, 0},
    {"novine", 0, 0},       {"pitanje", 0, 0},     {"odgovor", 0, 0},      {"problem", 0, 0},
    {"prijatelj", 0, 0},    {"porodica", 0, 0},    {"devojka", 0, 0},      {"hleb", 0, 0},
    {"voz", 0, 1},          {"hiljada", 0, 0},     {"nedelja", 0, 0},      {"mesec", 0, 0},
    {"mleko", 0, 0},        {"mesto", 0, 0},       {"reč", 0, 1},          {"reka", 0, 0},
    {"pesma", 0, 0},        {"dobro", 0, 0},       {"srpski", 0, 0},       {"danas", 0, 0},
    {"sutra", 0, 0},        {"juče", 0, 0},        {"uvek", 0, 0},         {"zajedno", 0, 0},
    {"zapravo", 0, 0},      {"takođe", 0, 0},      {"verovatno", 1, 0},    {"nažalost", 0, 0},
    {"kako", 0, 0},         {"zašto", 0, 0},       {"mogu", 0, 0},         {"ovde", 0, 0},
    {"Beograd", 0, 0},      {"Niš", 0, 1},         {"Kragujevac", 0, 0},   {"Subotica", 0, 0},
    {"Čačak", 0, 0},        {"Kraljevo", 0, 0},    {"Valjevo", 0, 0},      {"Srbija", 0, 0},
    {"Marija", 1, 0},       {"Jovan", 0, 0},       {"Marko", 0, 0},        {"Milan", 0, 0},
    {"Petar", 0, 0},        {"Nikola", 0, 0},      {"Evropa", 1, 0},       {"telefon", 1, 0},
    {"internet", 0, 0},     {"fakultet", 1, 0},    {"televizija", 2, 0},   {"informacija", 2, 0},
    {"ekonomija", 2, 0},    {"organizacija", 3, 0}, {"aplikacija", 2, 0},  {"direktor", 1, 0},
    {"profesor", 1, 0},     {"student", 0, 0},     {"restoran", 1, 0},     {"hotel", 0, 0},
    {"kilometar", 2, 0},    {"sekunda", 1, 0},     {"fudbal", 0, 0},       {"jedan", 0, 0},
    {"deset", 0, 0},        {"Mirijevu", 0, 0},    {"Bežaniji", 1, 0},     {"Lučanima", 0, 0},
    {"Kostolcu", 0, 0},     {"Dejtonu", 0, 0},
};

// Bosnian rows keep the je and ije spellings of the Croatian ones (vidjeti, uvijek, čovjeka)
// alongside words of the Serbian table (računar, sistem, hiljada, voz), and add their own such as
// kahva and sedmica. With 125 rows the floor is 119 right syllables (11900 ≥ 125 × 95), so six may
// miss, and then at least 102 right lengths (10200 ≥ 119 × 85).
const std::vector<Row> kBosnian = {
    {"govoriti", 1, 0},     {"govorim", 0, 0},     {"napraviti", 1, 1},    {"napravim", 0, 0},
    {"napravio", 0, 0},     {"zaboraviti", 2, 1},  {"ostaviti", 1, 1},     {"ostavim", 0, 0},
    {"pročitati", 1, 0},    {"pročitam", 0, 0},    {"razgovarati", 2, 1},  {"odgovoriti", 2, 0},
    {"pitati", 0, 0},       {"pitam", 0, 0},       {"raditi", 0, 1},       {"radim", 0, 1},
    {"čitati", 0, 0},       {"pisati", 0, 0},      {"pišem", 0, 0},        {"vidjeti", 0, 0},
    {"vidim", 0, 0},        {"imati", 0, 0},       {"imam", 0, 0},         {"željeti", 0, 0},
    {"učiniti", 0, 0},      {"dobiti", 0, 0},      {"pokušati", 1, 0},     {"otvoriti", 1, 0},
    {"otvorim", 0, 0},      {"zatvoriti", 1, 0},   {"promijenim", 0, 0},   {"čovjek", 0, 0},
    {"čovjeka", 1, 0},
    {"žena", 0, 0},         {"grad", 0, 1},        {"godina", 0, 0},       {"posao", 0, 0},
    {"kuća", 0, 1},         {"škola", 0, 0},       {"ljudi", 0, 1},        {"djeca", 0, 0},
    {"voda", 0, 0},         {"država", 0, 0},      {"vlada", 0, 1},        {"zakon", 0, 1},
    {"predsjednik", 0, 0},  {"ministar", 0, 0},    {"univerzitet", 3, 0},  {"računar", 1, 0},
    {"lozinka", 0, 0},      {"korisnik", 0, 0},    {"poruka", 0, 0},       {"greška", 0, 0},
    {"prozor", 0, 0},       {"program", 0, 0},     {"sistem", 0, 0},       {"pomoć", 0, 0},
    {"veza", 0, 0},         {"mreža", 0, 1},       {"knjiga", 0, 0},       {"novine", 0, 0},
    {"pitanje", 0, 0},      {"odgovor", 0, 0},     {"problem", 0, 0},      {"prijatelj", 0, 0},
    {"porodica", 0, 0},     {"djevojka", 0, 0},    {"hljeb", 0, 0},        {"voz", 0, 1},
    {"hiljada", 0, 0},      {"sedmica", 0, 0},     {"kahva", 0, 0},        {"mjesec", 0, 0},
    {"mjesto", 0, 0},       {"pjesma", 0, 0},      {"dobro", 0, 0},        {"bosanski", 0, 0},
    {"danas", 0, 0},        {"sutra", 0, 0},       {"jučer", 0, 0},        {"uvijek", 0, 0},
    {"zajedno", 0, 0},      {"zapravo", 0, 0},     {"također", 0, 0},      {"vjerovatno", 1, 0},
    {"nažalost", 0, 0},     {"kako", 0, 0},        {"zašto", 0, 0},        {"mogu", 0, 0},
    {"Sarajevo", 0, 0},     {"Mostar", 0, 0},      {"Tuzla", 0, 0},        {"Zenica", 0, 0},
    {"Bihać", 0, 0},        {"Bosna", 0, 0},       {"Hercegovina", 2, 0},  {"Emir", 0, 0},
    {"Lejla", 0, 0},        {"Edin", 0, 0},        {"Alija", 0, 0},        {"Marija", 1, 0},
    {"Evropa", 1, 0},       {"telefon", 1, 0},     {"internet", 0, 0},     {"fakultet", 1, 0},
    {"televizija", 2, 0},   {"informacija", 2, 0}, {"ekonomija", 2, 0},    {"organizacija", 3, 0},
    {"aplikacija", 2, 0},   {"direktor", 1, 0},    {"profesor", 1, 0},     {"student", 0, 0},
    {"restoran", 1, 0},     {"hotel", 0, 0},       {"kilometar", 2, 0},    {"sekunda", 1, 0},
    {"fudbal", 0, 0},       {"jedan", 0, 0},       {"deset", 0, 0},        {"Potočarima", 0, 0},
    {"Butmiru", 0, 0},      {"Hrasnici", 0, 0},    {"Kladuši", 0, 0},      {"Dejtonu", 0, 0},
};

// Each language is scored as a whole rather than word by word: the helper fails a table outright
// below 100 rows, otherwise tallies every row and checks only the two ratios, so a few misses pass
// while the printed summary still lists each as the word with the syllable it got, or with
// (length).
TEST(AccentTable, StandardStressOfFrequentWords) {
    // A local unnamed struct pairs each front-end language with the name used in the printout and
    // failure messages and with a pointer to its table, so the vectors are not copied into the
    // array.
    const struct {
        VoiceLanguage language;
        const char* name;
        const std::vector<Row>* rows;
    } tables[] = {{hr, "Croatian", &kCroatian}, {sr, "Serbian", &kSerbian}, {bs, "Bosnian", &kBosnian}};
    // The three languages run in turn, and a shortfall in one does not stop the next; even the
    // row-count ASSERT inside the helper returns only from that call.
    for (const auto& t : tables) {
        // One Frontend per language, built once and reused for every word of its table; the lambda
        // below captures it by reference, which holds because the helper runs and returns within
        // this iteration.
        const Frontend fe(t.language);
        // The lambda gives the Stress the helper compares: its syllable against the row's, and
        // only when that matches its is_long against the row's is_long, so a wrong syllable never
        // also counts as a length miss.
        expect_standard_accents(t.name, *t.rows, [&](const char* word) { return stress_of(run(fe, word), 0); });
    }
}

// The present of verbs whose Croatian present takes the stress back: in
// Croatian now as in Serbian and Bosnian, onto the syllable before, rising.
TEST(AccentTable, CroatianPresentTakesTheStressBack) {
    // Only the stressed syllable is checked here, not its length, so the cases carry no length
    // field.
    const struct {
        const char* word;
        int syllable;
    } cases[] = {{"govorim", 0}, {"govoriš", 0}, {"ostavim", 0}, {"napravim", 0},
                 {"odgovorim", 1}, {"razgovaramo", 1}, {"podijelim", 0}, {"promijenimo", 0},
                 {"zapovijedamo", 1}, {"razumijevam", 1}, {"pobijedim", 0}, {"pobijesnim", 0},
                 {"sazrijevaju", 1}, {"odijevamo", 0},
                 // The passive participle likewise, also of the verbs whose
                 // present is built on another stem.
                 {"napisan", 0}, {"izabran", 0}, {"pokazano", 0}, {"podijeljen", 0},
                 // The infinitive keeps its own stress.
                 {"govoriti", 1}, {"ostaviti", 1}, {"promijeniti", 1}, {"izabrati", 1},
                 {"napisati", 1}, {"pobijediti", 1}};
    // Every case expects the same syllable in all three languages, so ije spellings such as
    // pobijedim and sazrijevaju go through the Serbian front end as well; per the table the
    // present and the passive participle sit one syllable before the infinitive, as govoriti 1 and
    // govorim 0, or izabrati 1 and izabran 0.
    for (const VoiceLanguage language : {hr, sr, bs}) {
        // A fresh Frontend for each language, as in the frequent-word test, so no state from one
        // language's words reaches the next.
        const Frontend fe(language);
        for (const auto& c : cases) {
            // Read the same way as in the frequent-word test, so both tests judge the front end's
            // output alike.
            const Stress got = stress_of(run(fe, c.word), 0);
            // The cast prints the language value as a number in the failure message; EXPECT rather
            // than ASSERT lets every case in every language report.
            EXPECT_EQ(got.syllable, c.syllable) << c.word << " in language " << static_cast<int>(language);
        }
    }
}

}  // namespace
}  // namespace tralmek::formant
