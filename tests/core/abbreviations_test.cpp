// The abbreviations of the bundled pronunciation dictionary in real message
// text: read as words, their period neither ending the sentence nor spelled,
// and a number after them still read as a number.
#include <gtest/gtest.h>

#include <string>

#include "core/tts_engine.h"
#include "text/pronunciation_dictionary.h"

namespace tralmek {
namespace {

class Abbreviations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    }
    TTSEngine engine_;
};

// Messages from Debian's Croatian, Bosnian and Serbian catalogues (coreutils,
// bash, PackageKit, binutils) and a few sentences of the same kind.
TEST_F(Abbreviations, ReadAsWordsInMessages) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Potrebna je vrsta pretrage, npr. naziv",
         "Potrebna je vrsta pretrage, na primjer naziv"},
        {"Provjeri, je li npr. dostupan „pkcon” (dio PackageKit-a).",
         "Provjeri, je li na primjer dostupan „pkcon” (dio PackageKit-a)."},
        {" 1  manji problem (npr., poddirektorij nije dostupan),",
         " 1  manji problem (na primjer, poddirektorij nije dostupan),"},
        {"getopts tiho prijavi grešku, tj. ne ispisuje poruke",
         "getopts tiho prijavi grešku, to jest ne ispisuje poruke"},
        {"(kao „dd“, „cat“, itd.) uopće ne koristi potoke",
         "(kao „dd“, „cat“, i tako dalje) uopće ne koristi potoke"},
        // At the end of a sentence the period stays and ends it.
        {"binarni prefiksi: KiB=K, MiB=M, itd. Mogu se rabiti",
         "binarni prefiksi: KiB=K, MiB=M, i tako dalje. Mogu se rabiti"},
        {"kao npr. Čakovec, tzv. međimurska", "kao na primjer Čakovec, takozvani međimurska"},
        {"prof. dr. sc. Ivan Horvat i mr. sc. Ana Kovač, dipl. ing.",
         "profesor doktor znanosti Ivan Horvat i magistar znanosti Ana Kovač, diplomirani inženjer."},
        {"crkva sv. Marka i sv. Šimuna", "crkva sveti Marka i sveti Šimuna"},
        {"Radnja npr. 'update-packages' je potrebna",
         "Radnja na primjer 'apdejt-packages' je potrebna"},
        {"Морате навести врсту претраге, нпр. по називу",
         "Морате навести врсту претраге, на пример по називу"},
        {"(нпр., 1K 234M 2G)", "(на пример, 1K 234M 2G)"},
        {" број У/И слике, бр. канала", " број У/И слике, број канала"},
        {"Нпр. „pkcon“ или бр.реда:", "На пример „pkcon“ или број реда:"},
        {"што се тиче (боја итд.) и сл., тј.", "што се тиче (боја и тако даље) и слично, то јест "},
        {"шта ће изгледати (боја итд.)", "шта ће изгледати (боја и тако даље)"},
        // At the end of the text too: a Latin list ender keeps its period
        // there, a Cyrillic one loses it like everywhere (the text ends anyway).
        {"користити за панел, Наутилус, итд.", "користити за панел, Наутилус, и тако даље "},
        {"иконе, слике и сл.", "иконе, слике и слично "},
        {"jabuke, kruške itd.", "jabuke, kruške i tako dalje."},
        {"Rođen je 1990. god.", "Rođen je 1990. godine."},
        {"u 19. st.", "u 19. stoljeću."},
        {"sredinom 19. st.\n", "sredinom 19. stoljeća.\n"},
        {"binarni prefiksi itd. Što se tiče", "binarni prefiksi i tako dalje. Što se tiče"},
        // Ordinary words that merely end like an abbreviation stay as they are.
        {"ministr. i brod. Sv", "ministr. i brod. Sv"},
    };
    PronunciationDictionary d;
    ASSERT_TRUE(d.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    for (const auto& c : cases) EXPECT_EQ(d.apply(c.text), c.expected) << c.text;
}

// The expansion happens before the numbers are read, so a number after the
// abbreviation is read as one, and no sentence ends inside the message.
TEST_F(Abbreviations, NumbersAfterThemAndNoSentenceBreak) {
    engine_.set_language(VoiceLanguage::Croatian);
    const std::string words = engine_.preprocess_text("Ulica br. 5, str. 12, od 2020. god. do 1. st. pr. Kr. i u 19. st. i dalje");
    EXPECT_EQ(words.find("br."), std::string::npos) << words;
    EXPECT_NE(words.find("broj pet"), std::string::npos) << words;
    EXPECT_NE(words.find("od dvije tisuće dvadesete godine"), std::string::npos) << words;
    EXPECT_NE(words.find("prvog stoljeća"), std::string::npos) << words;
    EXPECT_NE(words.find("u devetnaestom stoljeću"), std::string::npos) << words;
    EXPECT_EQ(words.find('5'), std::string::npos) << words;
    for (const char* text : {"Vidi npr. datoteku i sl. stvari, tj. sve.",
                             "Погледајте нпр. датотеку бр. 5 и сл. ствари.",
                             "бр.5 је у реду, тј. све је у реду.",
                             "Rođen je 1990. god. u Zagrebu, npr. u Dubravi itd."}) {
        const auto segments = engine_.segment_text(engine_.preprocess_text(text));
        int ends = 0;
        for (const TextSegment& s : segments) ends += s.sentence_end ? 1 : 0;
        EXPECT_LE(ends, 1) << text;
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments.back().punctuation, Punctuation::Period) << text;
    }
    // A Cyrillic abbreviation glued to its number, or at the start of the text.
    engine_.set_language(VoiceLanguage::Serbian);
    const std::string cyrillic = engine_.preprocess_text("бр. 3 и датотека бр.5, стр. 12");
    EXPECT_EQ(cyrillic.find("бр."), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.find("стр."), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.find_first_of("0123456789"), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.rfind("број ", 0), 0u) << cyrillic;
}

}  // namespace
}  // namespace tralmek
