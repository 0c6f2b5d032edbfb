// Serbian abbreviations read alike in both of its scripts: a Cyrillic text
// comes out in the same words as its Latin twin once transliterated, the same
// context decides whether an abbreviation is read (a name after a title, a
// year or century number before г., год. and ст.), and a period that belongs
// to an abbreviation ends no sentence.
#include <gtest/gtest.h>

#include <string>

#include "core/tts_engine.h"
#include "text/cyrillic.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

std::string transliterated(const std::string& text) {
    return PhonemeMapper::utf32_to_utf8(cyrillic::to_latin(PhonemeMapper::utf8_to_utf32(text)));
}

class SerbianScripts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
        engine_.set_language(VoiceLanguage::Serbian);
    }
    int sentences(const std::string& words) {
        int n = 0;
        for (const TextSegment& s : engine_.segment_text(words)) n += s.sentence_end ? 1 : 0;
        return n;
    }
    TTSEngine engine_;
};

// Where an abbreviation is not read, its period is left to the sentence
// reader, which must treat both scripts alike; the count is not fixed here.
constexpr int kAsInLatin = -1;

TEST_F(SerbianScripts, CyrillicAbbreviationsReadLikeLatinOnes) {
    const struct {
        const char* latin;
        const char* cyrillic;
        const char* words;  // in Latin letters
        int sentences;
    } cases[] = {
        // Titles before a name, with the capital they are written with.
        {"Poštovani g. Petroviću, gđa Jovanović i gđica. Ilić", "Поштовани г. Петровићу, гђа Јовановић и гђица. Илић",
         "Poštovani gospodin Petroviću, gospođa Jovanović i gospođica Ilić", 0},
        {"Dr. Petrović i doc. dr. Ilić su tu", "Др. Петровић и доц. др. Илић су ту",
         "Doktor Petrović i docent doktor Ilić su tu", 0},
        {"prof. Petrović i doc. Ilić", "проф. Петровић и доц. Илић", "profesor Petrović i docent Ilić", 0},
        {"Dipl. ing. Petrović i ing. Ilić", "Дипл. инж. Петровић и инж. Илић",
         "Diplomirani inženjer Petrović i inženjer Ilić", 0},
        {"crkva sv. Marka i sv. Đorđa, Sv. Sava", "црква св. Марка и св. Ђорђа, Св. Сава",
         "crkva sveti Marka i sveti Đorđa, Sveti Sava", 0},
        // A degree after a name at the end of the text keeps the period that ends it.
        {"Petar Petrović, dipl. ing.", "Петар Петровић, дипл. инж.", "Petar Petrović, diplomirani inženjer.", 1},
        // Years and centuries: locative after u, genitive elsewhere, the period
        // kept only where a sentence ends.
        {"Rođen 1990. g. u Beogradu, u 2020. g. Kraj.", "Рођен 1990. г. у Београду, у 2020. г. Крај.",
         "Rođen hiljadu devetsto devedesete godine u Beogradu, u dve hiljade dvadesetoj godini. Kraj.", 2},
        {"Rođen 1990. god. u Beogradu, u 2020. god. Kraj.", "Рођен 1990. год. у Београду, у 2020. год. Крај.",
         "Rođen hiljadu devetsto devedesete godine u Beogradu, u dve hiljade dvadesetoj godini. Kraj.", 2},
        {"Rođen 1990.god. i 1991.g. ovde", "Рођен 1990.год. и 1991.г. овде",
         "Rođen hiljadu devetsto devedesete godine i hiljadu devetsto devedeset prve godine ovde", 0},
        {"Grad iz 14. st. Danas je veliki.", "Град из 14. ст. Данас је велики.",
         "Grad iz četrnaestog stoleća. Danas je veliki.", 2},
        {"u 19. st. i sredinom 20. st.", "у 19. ст. и средином 20. ст.",
         "u devetnaestom stoleću i sredinom dvadesetog stoleća.", 1},
        // The number after an abbreviation is still read as a number.
        {"Ulica br. 5 i Br. 6, str. 12, tel. 011/123", "Улица бр. 5 и Бр. 6, стр. 12, тел. 011/123",
         "Ulica broj pet i Broj šest, strana dvanaest, telefon nula jedanaest/sto dvadeset tri", 0},
        {"u 19. st., str. 5, tj. dalje", "у 19. ст., стр. 5, тј. даље",
         "u devetnaestom stoleću, strana pet, to jest dalje", 0},
        {"Npr. danas, itd. Sutra idemo.", "Нпр. данас, итд. Сутра идемо.", "Na primer danas, i tako dalje. Sutra idemo.", 2},
        {"Boje i sl. Đorđe je došao, tzv. pravilo, odn. ne", "Боје и сл. Ђорђе је дошао, тзв. правило, одн. не",
         "Boje i slično. Đorđe je došao, takozvani pravilo, odnosno ne", 1},
        // Where the rule must not fire: g. after a number that is no year (a
        // gram, which the number reader reads) or before no name, an initial at the start, ст. past the 21st
        // century or before a paragraph number, sv. before no name, i dr.
        {"Dodaj 200 g. Zatim 5 g. soli.", "Додај 200 г. Затим 5 г. соли.", "Dodaj dvesta grama. Zatim pet grama soli.", kAsInLatin},
        {"Vidim g. i gđa tu", "Видим г. и гђа ту", "Vidim g. i gđa tu", kAsInLatin},
        {"G. Petrović je pisao", "Г. Петровић је писао", "G. Petrović je pisao", kAsInLatin},
        {"u 22. st. i 119. st. i čl. 5. st. 2. zakona", "у 22. ст. и 119. ст. и чл. 5. ст. 2. закона",
         "u dvadeset dva st. i sto devetnaest st. i čl. pet st. druga zakona", kAsInLatin},
        {"Zbornik, sv. 3", "Зборник, св. 3", "Zbornik, sv. tri", kAsInLatin},
        {"Marko, Janko i dr. stvari", "Марко, Јанко и др. ствари", "Marko, Janko i dr. stvari", kAsInLatin},
    };
    for (const auto& c : cases) {
        const std::string from_latin = engine_.preprocess_text(c.latin);
        const std::string from_cyrillic = engine_.preprocess_text(c.cyrillic);
        EXPECT_EQ(from_latin, c.words) << c.latin;
        EXPECT_EQ(transliterated(from_cyrillic), c.words) << c.cyrillic;
        // Where the count is left to the sentence reader, the Latin text's
        // count is the yardstick and is not compared with itself.
        const int in_latin = sentences(from_latin);
        if (c.sentences != kAsInLatin) {
            EXPECT_EQ(in_latin, c.sentences) << c.latin;
        }
        EXPECT_EQ(sentences(from_cyrillic), c.sentences == kAsInLatin ? in_latin : c.sentences) << c.cyrillic;
    }
}

// Titles as Serbian writes them in Cyrillic: др and мр, contractions, also
// without a period (мр. has no Latin twin, where Mr. is as often English), and
// професор at the start of a text or before a word that is no name.
TEST_F(SerbianScripts, CyrillicTitlesWithoutAPeriod) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"др Петровић и мр Марковић, мр. Ђорђевић и проф. др Илић",
         "доктор Петровић и магистар Марковић, магистар Ђорђевић и професор доктор Илић"},
        {"Проф. др Петровић и доц. Илић", "Професор доктор Петровић и доцент Илић"},
        {"проф. на факултету, (проф. Илић)", "професор на факултету, (професор Илић)"},
        {"Петар Петровић, дипл. инж., рођен 1990. год. у Нишу",
         "Петар Петровић, дипломирани инжењер, рођен hiljadu devetsto devedesete године у Нишу"},
        // A title needs a capital after it.
        {"Марко и др ствари, гђа и мр", "Марко и др ствари, гђа и мр"},
    };
    for (const auto& c : cases) {
        const std::string words = engine_.preprocess_text(c.text);
        EXPECT_EQ(words, transliterated(c.words)) << c.text;
        EXPECT_EQ(sentences(words), 0) << c.text;
    }
}

// Units, acronyms and names: what the number reader and the dictionary make
// of a Cyrillic text is what they make of its Latin letters.
TEST_F(SerbianScripts, CyrillicUnitsAndAcronymsReadLikeLatin) {
    const struct {
        const char* cyrillic;
        const char* latin;
        const char* words;  // nullptr: only the two must agree
    } cases[] = {
        {"4 ГБ", "4 GB", "četiri gigabajta"},
        {"1 КБ", "1 KB", "jedan kilobajt"},
        {"Потребно је 512 МБ меморије.", "Potrebno je 512 MB memorije.",
         "Potrebno je petsto dvanaest megabajta memorije."},
        {"ДНА", "DNA", "de en a"},
        {"ДНК", "DNK", "DNK"},
        {"НАТО", "NATO", "NATO"},
        {"Сарајево", "Sarajevo", "Sarajevo"},
        {"5 кг", "5 kg", "pet kilograma"},
        {"1 л и 2 мин", "1 l i 2 min", nullptr},
        {"Позовите плус 381 11 123 4567", "Pozovite plus 381 11 123 4567", nullptr},
        {"краљ Петар II", "kralj Petar II", "kralj Petar drugi"},
        {"у XX веку", "u XX veku", "u dvadesetom veku"},
        {"види Дора 1 књига", "vidi Dora 1 knjiga", nullptr},
        {"1.5 ГБ", "1.5 GB", nullptr},
        {"у 10:30", "u 10:30", nullptr},
        {"Љубљана, Џеп, ЊИВА", "Ljubljana, Džep, NjIVA", "Ljubljana, Džep, NjIVA"},
    };
    for (const auto& c : cases) {
        const std::string from_cyrillic = engine_.preprocess_text(c.cyrillic);
        EXPECT_EQ(from_cyrillic, engine_.preprocess_text(c.latin)) << c.cyrillic;
        if (c.words != nullptr) {
            EXPECT_EQ(from_cyrillic, c.words) << c.cyrillic;
        }
    }
}

// A user's entry written in Cyrillic is read in both scripts, since the
// dictionary sees the text in Latin letters.
TEST_F(SerbianScripts, CyrillicUserEntriesStillMatch) {
    engine_.add_pronunciation("ЈСОН", "џејсон", true, true);
    EXPECT_EQ(engine_.preprocess_text("ЈСОН формат"), "džejson format");
    EXPECT_EQ(engine_.preprocess_text("JSON format"), "džejson format");
}

}  // namespace
}  // namespace tralmek
