// Sentence ends as a reader hears them, from the text through the engine's
// preparation and cutting to the front end: initials before a name, dots in
// file names, "maks.", questions in brackets and "li" questions.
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

}  // namespace
}  // namespace tralmek
