// Sentence ends as a reader hears them, from the text through the engine's
// preparation and cutting to the front end: initials before a name, dots in
// file names, abbreviations, Roman numerals after a name, questions in
// brackets and "li" questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "frontend/frontend.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

class SentenceEnds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    }
    // Clauses the engine speaks (ignoring those of only spaces and marks).
    std::vector<TextSegment> clauses(VoiceLanguage language, const std::string& text) {
        engine_.set_language(language);
        std::vector<TextSegment> out;
        for (TextSegment& s : engine_.segment_text(engine_.preprocess_text(text))) {
            bool letters = false;
            for (char32_t c : s.text) letters = letters || c > U'@';
            if (letters) out.push_back(std::move(s));
        }
        return out;
    }
    // Sentence type of each clause, as the front end builds it.
    std::vector<int> types(VoiceLanguage language, const std::string& text) {
        formant::Frontend frontend(language);
        std::vector<int> out;
        for (const TextSegment& s : clauses(language, text))
            out.push_back(frontend.process(s.text, s.punctuation, false).sentence_type);
        return out;
    }
    TTSEngine engine_;
};

TEST_F(SentenceEnds, InitialsAndNameDotsKeepTheSentence) {
    const struct {
        VoiceLanguage language;
        const char* text;
        std::size_t clauses;
    } cases[] = {
        {VoiceLanguage::Croatian, "J. R. R. Tolkien napisao je Hobita.", 1},
        {VoiceLanguage::Croatian, "Pjesnik A. G. Matoš rođen je u Tovarniku.", 1},
        {VoiceLanguage::Serbian, "Ј. Р. Р. Толкин је писац.", 1},
        {VoiceLanguage::Croatian, "I. Horvat", 1},
        {VoiceLanguage::Croatian, "I tako je bilo. I onda ništa.", 2},
        {VoiceLanguage::Slovenian, "Pesnik F. Prešeren je rojen v Vrbi.", 1},
        {VoiceLanguage::Croatian, "Uzmi vitamin C. Zatim spavaj.", 2},
        {VoiceLanguage::Croatian, "Dobio je ocjenu A. Sutra ide.", 2},
        {VoiceLanguage::Croatian, "Sheme su u gschemas.compiled datoteci.", 1},
        {VoiceLanguage::Croatian, "Datoteke .desktop čitaju se iz org.freedesktop.DBus.Properties sučelja.", 1},
        {VoiceLanguage::Croatian, "-T maks. broj dretvi", 1},
        {VoiceLanguage::Croatian, "Postavi na maks. Zatim izađi.", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(clauses(c.language, c.text).size(), c.clauses) << c.text;

    // The initial is read by its letter's name, in the one clause.
    formant::Frontend frontend(VoiceLanguage::Croatian);
    const auto one = clauses(VoiceLanguage::Croatian, "I. Horvat");
    ASSERT_EQ(one.size(), 1u);
    const formant::Utterance u = frontend.process(one[0].text, one[0].punctuation, true);
    EXPECT_EQ(u.syllable_count, 3);  // i hor-vat, not a letter sound
    EXPECT_EQ(u.letter_sound, 0);
}

TEST_F(SentenceEnds, QuestionsInBracketsAndWithLi) {
    // 1 continuation, 2 yes/no question, 3 question with a question word, 0 statement.
    EXPECT_EQ(types(VoiceLanguage::Croatian,
                    "GIF datoteci nedostaje nešto podataka (možda je nekako odsječena?)"),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(types(VoiceLanguage::Croatian, "Ima li koga?"), (std::vector<int>{2}));
    EXPECT_EQ(types(VoiceLanguage::Croatian, "Koga li traži?"), (std::vector<int>{3}));
    EXPECT_EQ(types(VoiceLanguage::Serbian, "Има ли кога?"), (std::vector<int>{2}));
    EXPECT_EQ(types(VoiceLanguage::Croatian, "Tko je došao?"), (std::vector<int>{3}));
}

// A period after a short lower-case abbreviation goes on when a lower-case
// word, a number, "=" or a bracket follows; the base dictionary reads some of
// them in words. Rows of ordinary sentence ends stay as they were.
TEST_F(SentenceEnds, AbbreviationPeriodsInsideASentence) {
    const struct {
        VoiceLanguage language;
        const char* text;
        const char* words;  // nullptr: not pinned here
        std::size_t clauses;
    } cases[] = {
        {VoiceLanguage::Bosnian, "Vidi komp. os. za detalje.", "Vidi komp. os. za detalje.", 1},
        {VoiceLanguage::Croatian, "Podržan je Rec. 709 i Rec. 2020.", nullptr, 1},
        {VoiceLanguage::Croatian, "Postavite maks. 8 dretvi.", "Postavite maksimum osam dretvi.", 1},
        {VoiceLanguage::Croatian, "Vrijednost je min. 5 i maks.=10.", nullptr, 1},
        {VoiceLanguage::Serbian, "Подешавање мин.=5", "Podešavanje minimum=pet", 1},
        {VoiceLanguage::Slovenian, "Nastavite min. 2 in maks. 9 niti.",
         "Nastavite minimum dve in maksimum devet niti.", 1},
        {VoiceLanguage::Slovenian, "Slovenska c. 27", "Slovenska cesta sedemindvajset", 1},
        {VoiceLanguage::Slovenian, "Stanujem na Tržaški c. 5 v Ljubljani.",
         "Stanujem na Tržaški cesti pet v Ljubljani.", 1},
        {VoiceLanguage::Croatian, "Tvrtka Primjer d.o.o. je osnovana.",
         "Tvrtka Primjer de o o je osnovana.", 1},
        {VoiceLanguage::Slovenian, "Podjetje Zgled d.o.o. je novo.", "Podjetje Zgled de o o je novo.", 1},
        {VoiceLanguage::Croatian, "Vidi pogl. 5 i u pogl. 6 tablicu.",
         "Vidi poglavlje pet i u poglavlju šest tablicu.", 1},
        {VoiceLanguage::Slovenian, "Glej pogl. 3 in v pogl. 4 tabelo.",
         "Glej poglavje tri in v poglavju štiri tabelo.", 1},
        {VoiceLanguage::Croatian, "Postavi vrijednost (npr. ovo) i spremi.",
         "Postavi vrijednost (na primjer ovo) i spremi.", 1},
        {VoiceLanguage::Croatian, "Kupili smo kruh, mlijeko itd. Sutra idemo.",
         "Kupili smo kruh, mlijeko i tako dalje. Sutra idemo.", 3},
        {VoiceLanguage::Croatian, "Kupili smo kruh, mlijeko itd.", nullptr, 2},
        {VoiceLanguage::Croatian, "Trajalo je 5 min. Zatim je stalo.", "Trajalo je pet minuta. Zatim je stalo.", 2},
        {VoiceLanguage::Croatian, "Poglavlje je gotovo. (Vidi dolje.)", nullptr, 2},
        {VoiceLanguage::Croatian, "Vitamin C. zatim", nullptr, 2},
        {VoiceLanguage::Croatian, "Sastanak je u 10:30 u Sarajevu.", nullptr, 1},
        {VoiceLanguage::Croatian, "Datoteka ima 1.5 GB.", nullptr, 1},
        {VoiceLanguage::Croatian, "NATO je u Sarajevu.", "NATO je u Sarajevu.", 1},
    };
    for (const auto& c : cases) {
        engine_.set_language(c.language);
        if (c.words != nullptr) {
            EXPECT_EQ(engine_.preprocess_text(c.text), c.words) << c.text;
        }
        EXPECT_EQ(clauses(c.language, c.text).size(), c.clauses) << c.text;
    }
}

// A ruler's numeral after a name that opens the sentence, read when it carries
// its period and the sentence goes on in lower case; text in capitals and a
// numeral before a capital stay as they were.
TEST_F(SentenceEnds, RomanNumeralAfterANameAtTheStart) {
    const struct {
        VoiceLanguage language;
        const char* text;
        const char* words;
        std::size_t clauses;
    } cases[] = {
        {VoiceLanguage::Croatian, "Luj XIV. bio je kralj.", "Luj četrnaesti bio je kralj.", 1},
        {VoiceLanguage::Croatian, "Elizabeta II. je vladala dugo.", "Elizabeta druga je vladala dugo.", 1},
        {VoiceLanguage::Bosnian, "Karlo V. je bio car.", "Karlo peti je bio car.", 1},
        {VoiceLanguage::Serbian, "Петар II. је био краљ.", "Petar drugi je bio kralj.", 1},
        {VoiceLanguage::Croatian, "Luj XIV. Bio je kralj.", "Luj XIV. Bio je kralj.", 2},
        {VoiceLanguage::Croatian, "Luj XIV bio je kralj.", "Luj XIV bio je kralj.", 1},
        {VoiceLanguage::Croatian, "LUJ XIV. BIO JE KRALJ.", "LUJ XIV. BIO JE KRALJ.", 2},
        {VoiceLanguage::Croatian, "UPOZORENJE: SAD JE VRIJEME", "UPOZORENJE: SAD JE VRIJEME", 2},
        {VoiceLanguage::Croatian, "Dio II. i III.", "Dio II. i III.", 2},
        {VoiceLanguage::Slovenian, "Ludvik XIV. je bil kralj.", "Ludvik XIV. je bil kralj.", 2},
    };
    for (const auto& c : cases) {
        engine_.set_language(c.language);
        EXPECT_EQ(engine_.preprocess_text(c.text), c.words) << c.text;
        EXPECT_EQ(clauses(c.language, c.text).size(), c.clauses) << c.text;
    }
}

}  // namespace
}  // namespace tralmek
