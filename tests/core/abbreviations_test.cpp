// The abbreviations of the bundled pronunciation dictionary in real message
// text: read as words, their period neither ending the sentence nor spelled,
// and a number after them still read as a number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/tts_engine.h"
#include "text/cyrillic.h"
#include "text/pronunciation_dictionary.h"

namespace tralmek {
namespace {

class Abbreviations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    }
    // Sentences the engine finds in a text it has already prepared.
    int sentences(const std::string& words) {
        int n = 0;
        for (const TextSegment& s : engine_.segment_text(words)) n += s.sentence_end ? 1 : 0;
        return n;
    }
    TTSEngine engine_;
};

// The engine reads Cyrillic in Latin letters; rows written in Cyrillic give
// their expected words in Cyrillic too.
std::string latin(const std::string& words) { return cyrillic::to_latin_utf8(words); }

// Messages from Debian's Croatian, Bosnian, Serbian and Slovenian catalogues
// (coreutils, bash, PackageKit, binutils, gtk, gsettings) and a few sentences
// of the same kind, each read in its own language's words.
TEST_F(Abbreviations, ReadAsWordsInMessages) {
    constexpr std::uint32_t hr = 0, sr = 1, bs = 2, sl = 3;
    const struct {
        std::uint32_t dialect;
        const char* text;
        const char* expected;
    } cases[] = {
        {hr, "Potrebna je vrsta pretrage, npr. naziv", "Potrebna je vrsta pretrage, na primjer naziv"},
        {hr, "Provjeri, je li npr. dostupan „pkcon” (dio PackageKit-a).",
         "Provjeri, je li na primjer dostupan „pkcon” (dio pekidžkit-a)."},
        {hr, " 1  manji problem (npr., poddirektorij nije dostupan),",
         " 1  manji problem (na primjer, poddirektorij nije dostupan),"},
        {hr, "getopts tiho prijavi grešku, tj. ne ispisuje poruke",
         "getopts tiho prijavi grešku, to jest ne ispisuje poruke"},
        {hr, "(kao „dd“, „cat“, itd.) uopće ne koristi potoke",
         "(kao „dd“, „cat“, i tako dalje) uopće ne koristi potoke"},
        // At the end of a sentence the period stays and ends it.
        {hr, "binarni prefiksi: KiB=K, MiB=M, itd. Mogu se rabiti",
         "binarni prefiksi: KiB=K, MiB=M, i tako dalje. Mogu se rabiti"},
        {hr, "kao npr. Čakovec, tzv. međimurska", "kao na primjer Čakovec, takozvani međimurska"},
        {hr, "prof. dr. sc. Ivan Horvat i mr. sc. Ana Kovač, dipl. ing.",
         "profesor doktor znanosti Ivan Horvat i magistar znanosti Ana Kovač, diplomirani inženjer."},
        {hr, "crkva sv. Marka i sv. Šimuna", "crkva sveti Marka i sveti Šimuna"},
        {hr, "Radnja npr. 'update-packages' je potrebna", "Radnja na primjer 'apdejt-pekidžis' je potrebna"},
        {hr, "jabuke, kruške itd.", "jabuke, kruške i tako dalje."},
        {hr, "Rođen je 1990. god.", "Rođen je 1990. godine."},
        {hr, "u 19. st.", "u 19. stoljeću."},
        {hr, "sredinom 19. st.\n", "sredinom 19. stoljeća.\n"},
        {hr, "binarni prefiksi itd. Što se tiče", "binarni prefiksi i tako dalje. Što se tiče"},
        {hr, "boje i sl. Ostalo i sl. stvari", "boje i slično. Ostalo i slično stvari"},
        {hr, "korisno na udaljenim sustavima -- v. niže za MODE; Karlo V. i v. Horvat",
         "korisno na udaljenim sustavima -- vidi niže za MODE; Karlo V. i v. Horvat"},
        {hr, "v. čl. 5", "vidi čl. 5"},
        // Ordinary words that merely end like an abbreviation stay as they are.
        {hr, "ministr. i brod. Sv", "ministr. i brod. Sv"},
        {bs, "Kontrolni znakovi, npr. ^C, itd. Ostalo", "Kontrolni znakovi, na primjer ^C, i tako dalje. Ostalo"},
        {bs, "u 19. st. i str. 5", "u 19. stoljeću i stranica 5"},
        {sr, "Navedi jedan ili više opsega stranica,\n npr. 1-3,7,11",
         "Navedi jedan ili više opsega stranica,\n na primer 1-3,7,11"},
        {sr, "u 19. st., str. 5, tj. dalje, dr. sc. Petar", "u 19. stoleću, strana 5, to jest dalje, doktor nauka Petar"},
        {sr, "Морате навести врсту претраге, нпр. по називу", "Морате навести врсту претраге, на пример по називу"},
        {sr, "(нпр., 1K 234M 2G)", "(на пример, 1K 234M 2G)"},
        {sr, " број У/И слике, бр. канала", " број У/И слике, број канала"},
        {sr, "Нпр. „pkcon“ или бр.реда:", "На пример „pkcon“ или број реда:"},
        {sr, "што се тиче (боја итд.) и сл., тј.", "што се тиче (боја и тако даље) и слично, то јест."},
        {sr, "шта ће изгледати (боја итд.)", "шта ће изгледати (боја и тако даље.)"},
        {sr, "боје итд. Сутра и сл. Ђурђевац", "боје и тако даље. Сутра и слично. Ђурђевац"},
        // At the end of the text a list ender keeps its period in both scripts,
        // also inside the brackets that close it.
        {sr, "користити за панел, Наутилус, итд.", "користити за панел, Наутилус, и тако даље."},
        {sr, "иконе, слике и сл.", "иконе, слике и слично."},
        {sl, "Potrebno je dejanje, npr. 'update-packages'", "Potrebno je dejanje, na primer 'apdejt-pekidžis'"},
        {sl, "Priklopi nosilec z datoteko naprave oz. drugim določilnikom",
         "Priklopi nosilec z datoteko naprave oziroma drugim določilnikom"},
        {sl, "Tema ikon, ki naj se uporabi za pult, nautilus, itd.",
         "Tema ikon, ki naj se uporabi za pult, nautilus, in tako dalje."},
        {sl, "b 1, k 1024 (privzeto), itn. za M, G, T", "b 1, k 1024 (privzeto), in tako naprej za M, G, T"},
        {sl, "ne upošteva argumenta št. 3 (št. 4), tj. t. i. prvega",
         "ne upošteva argumenta številka 3 (številka 4), to je tako imenovani prvega"},
        {sl, "mize, stoli ipd. Nato mdr. mag. Novak in prof. Zupan, ing. Kos",
         "mize, stoli in podobno. Nato med drugim magister Novak in profesor Zupan, inženir Kos"},
        {sl, "v 19. st. in sredi 20. st.", "v 19. stoletju in sredi 20. stoletja."},
        {sl, "sadje itd. Jutri gremo.", "sadje in tako dalje. Jutri gremo."},
        // ul. (ulica) before a house number ends no sentence; at a sentence end
        // its period stays.
        {sl, "Živim na Celovški ul. 5 v Ljubljani.", "Živim na Celovški ulica 5 v Ljubljani."},
        {sl, "Ul. 5 je zaprta", "Ulica 5 je zaprta"},
        {sl, "Stanujem na Dunajski ul. Jutri grem.", "Stanujem na Dunajski ulica. Jutri grem."},
        {sl, "Ful. je", "Ful. je"},
        // Titles of address before a capitalised name: Slovenian g. (gospod) and ga.
        // (gospa), Croatian, Serbian and Bosnian g., gđa, gđica. Never the gram after
        // a number, never the year after an ordinal (there g. is godine), never the
        // Slovenian pronoun ga at the end of a sentence.
        {sl, "Spoštovani g. Novak, ga. Kranjc in ga. Zupan", "Spoštovani gospod Novak, gospa Kranjc in gospa Zupan"},
        {sl, "Spoštovana ga. Žagar. Ga. Novak je prišla.", "Spoštovana gospa Žagar. Gospa Novak je prišla."},
        {sl, "Ga. Novak", "Gospa Novak"},
        {sl, "Dejal je g. Šuštar (g. Kos), g. Horvat", "Dejal je gospod Šuštar (gospod Kos), gospod Horvat"},
        {sl, "Videl sem ga. Potem sem šel.", "Videl sem ga. Potem sem šel."},
        {sl, "Ko sem ga. Novak je rekel", "Ko sem ga. Novak je rekel"},
        {sl, "Dodaj 200 g. Nato mešaj.", "Dodaj 200 g. Nato mešaj."},
        {sl, "Leta 2020. g. Novak ni bil", "Leta 2020. g. Novak ni bil"},
        {sl, "G. Novak je pisal", "G. Novak je pisal"},
        {sl, "vidim g. in ga. tudi", "vidim g. in ga. tudi"},
        {sl, "To je tzv. pravilo, Tzv. kodiranje.", "To je tako imenovani pravilo, Tako imenovani kodiranje."},
        {hr, "Poštovani g. Horvat, gđa Kovač i gđica. Babić", "Poštovani gospodin Horvat, gospođa Kovač i gospođica Babić"},
        {hr, "Gđa Ana je tu, (g. Šimić) i dr.", "Gospođa Ana je tu, (gospodin Šimić) i dr."},
        {hr, "Spoštovani g. Novak i ga. Kranjc", "Spoštovani gospodin Novak i ga. Kranjc"},
        {hr, "Dodaj 200 g. Zatim 5 g. soli.", "Dodaj 200 g. Zatim 5 g. soli."},
        {hr, "G. Horvat je pisao", "G. Horvat je pisao"},
        {hr, "Rođen 1990. g. u Zagrebu, u 2020. g. Kraj.", "Rođen 1990. godine u Zagrebu, u 2020. godini. Kraj."},
        {sr, "Poštovani g. Petrović i gđa Jovanović", "Poštovani gospodin Petrović i gospođa Jovanović"},
        {bs, "Od 1995. g. do danas, g. Hadžić", "Od 1995. godine do danas, gospodin Hadžić"},
        // English words of the messages, with the endings written after them.
        {hr, "Caps Lock uključuje Shift Lock, Shiftom i Num Lock",
         "keps lok uključuje šift lok, šiftom i num lok"},
        {hr, "mrežnog proxyja i proxya, proxy poslužitelj", "mrežnog proksija i proksija, proksi poslužitelj"},
        {hr, "JPEG i WebM, Sans Italic", "džejpeg i vebem, Sans italik"},
        {hr, "gschemas.compiled i packages, share", "gschemas.kompajld i pekidžis, šer"},
        {hr, "Firefoxa i PackageKit-a na Windowsu", "fajerfoksa i pekidžkit-a na vindouzu"},
        {sr, "Windows greška u Microsoft Excelu", "vindouz greška u majkrosoft ekselu"},
    };
    // As the engine reads it: on text in Latin letters.
    PronunciationDictionary d;
    d.set_latin_script(true);
    ASSERT_TRUE(d.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    for (const auto& c : cases)
        EXPECT_EQ(d.apply(latin(c.text), nullptr, c.dialect), latin(c.expected)) << c.text;
}

// Each language reads the same written abbreviations in its own words, with
// the number after them still read as a number, and with the capital they are
// written with.
TEST_F(Abbreviations, EachLanguageItsOwnWords) {
    const struct {
        VoiceLanguage language;
        const char* text;
        const char* expected;
    } cases[] = {
        {VoiceLanguage::Croatian, "Ulica br. 5, str. 12, npr. kuća, tj. dom, odn. stan i sl. stvari, u 19. st. itd.",
         "Ulica broj pet, stranica dvanaest, na primjer kuća, to jest dom, odnosno stan i slično stvari, "
         "u devetnaestom stoljeću i tako dalje."},
        {VoiceLanguage::Bosnian, "Ulica br. 5, str. 12, npr. kuća, tj. dom, u 19. st. i 2020. god. itd.",
         "Ulica broj pet, stranica dvanaest, na primjer kuća, to jest dom, u devetnaestom stoljeću i "
         "dvije hiljade dvadesete godine i tako dalje."},
        {VoiceLanguage::Serbian, "Ulica br. 5, str. 12, npr. kuća, tj. dom, u 19. st. i 2020. god. itd.",
         "Ulica broj pet, strana dvanaest, na primer kuća, to jest dom, u devetnaestom stoleću i "
         "dve hiljade dvadesete godine i tako dalje."},
        {VoiceLanguage::Serbian, "Улица бр. 5, стр. 12, нпр. кућа итд.",
         "Улица број pet, страна dvanaest, на пример кућа и тако даље."},
        {VoiceLanguage::Slovenian, "Ulica št. 5, str. 12, npr. hiša, tj. dom oz. stanovanje ipd., v 19. st. itd.",
         "Ulica številka pet, stran dvanajst, na primer hiša, to je dom oziroma stanovanje in podobno, "
         "v devetnajstem stoletju in tako dalje."},
        // Abbreviations of another language are left to the reader of that text.
        {VoiceLanguage::Slovenian, "boje i sl. stvari, br. 5", "boje i sl. stvari, br. pet"},
        {VoiceLanguage::Croatian, "mize ipd. in št. 5", "mize ipd. in št. pet"},
        // Written with a capital, at the start of a sentence or in a name, an
        // abbreviation keeps it in its words.
        {VoiceLanguage::Croatian, "Npr. danas. Tj. sutra. Itd. Odn. ne.",
         "Na primjer danas. To jest sutra. I tako dalje. Odnosno ne."},
        {VoiceLanguage::Croatian, "Tzv. Domovinski rat, Br. 5, Str. 12, Dipl. ing. Horvat",
         "Takozvani Domovinski rat, Broj pet, Stranica dvanaest, Diplomirani inženjer Horvat"},
        {VoiceLanguage::Croatian, "Dr. sc. Ana i Mr. sc. Ivo, Sv. Ivan Zelina, Etc. Cca 5",
         "Doktor znanosti Ana i Magistar znanosti Ivo, Sveti Ivan Zelina, Et cetera. Cirka pet"},
        {VoiceLanguage::Croatian, "I sl. su tu, ali npr. ovo i sv. Marko", "I slično su tu, ali na primjer ovo i sveti Marko"},
        {VoiceLanguage::Bosnian, "Npr. danas, Itd. Tj. sutra", "Na primjer danas, I tako dalje. To jest sutra"},
        {VoiceLanguage::Serbian, "Npr. danas, Tj. sutra, Str. 5", "Na primer danas, To jest sutra, Strana pet"},
        {VoiceLanguage::Serbian, "Итд. Нпр. данас.", "И тако даље. На пример данас."},
        {VoiceLanguage::Slovenian, "Npr. danes. Tj. jutri. Oz. ne. Itd. Ipd. Itn. T. i. pravilo, Mdr. tudi",
         "Na primer danes. To je jutri. Oziroma ne. In tako dalje. In podobno. In tako naprej. "
         "Tako imenovani pravilo, Med drugim tudi"},
        {VoiceLanguage::Slovenian, "Mag. Novak in Prof. Zupan", "Magister Novak in Profesor Zupan"},
    };
    for (const auto& c : cases) {
        engine_.set_language(c.language);
        EXPECT_EQ(engine_.preprocess_text(c.text), latin(c.expected)) << c.text;
    }
}

// A list ender before a capital ends its sentence, in the middle of a sentence
// it does not, and a title before a name never does.
TEST_F(Abbreviations, ListEndersEndTheSentenceBeforeACapital) {
    const struct {
        VoiceLanguage language;
        const char* text;
        int sentences;
    } cases[] = {
        {VoiceLanguage::Croatian, "Kupili smo kruh, mlijeko itd. Sutra idemo.", 2},
        {VoiceLanguage::Croatian, "Kupili smo kruh, mlijeko itd. i sutra idemo.", 1},
        {VoiceLanguage::Croatian, "Boje i sl. Šime je došao.", 2},
        {VoiceLanguage::Croatian, "Boje i sl. stvari su tu.", 1},
        {VoiceLanguage::Croatian, "Kruh etc. Sutra idemo.", 2},
        {VoiceLanguage::Croatian, "Kruh etc. i sutra idemo.", 1},
        {VoiceLanguage::Croatian, "Pozdravio je dr. Horvata i prof. Kovača.", 1},
        {VoiceLanguage::Bosnian, "Kupili smo hljeb, mlijeko itd. Sutra idemo.", 2},
        {VoiceLanguage::Serbian, "Купили смо хлеб, млеко итд. Сутра идемо.", 2},
        {VoiceLanguage::Serbian, "Купили смо хлеб, млеко итд. и сутра идемо.", 1},
        {VoiceLanguage::Serbian, "Боје и сл. Ђорђе је дошао.", 2},
        {VoiceLanguage::Slovenian, "Kupili smo kruh, mleko itd. Jutri gremo.", 2},
        {VoiceLanguage::Slovenian, "Mize ipd. Nato gremo, stoli itn. Žal ne.", 3},
        {VoiceLanguage::Slovenian, "Mize ipd. so tu, npr. Novak oz. Kos.", 1},
        {VoiceLanguage::Slovenian, "Živim na Celovški ul. 5 v Ljubljani.", 1},
        {VoiceLanguage::Slovenian, "Živim na Celovški ul. Jutri grem.", 2},
    };
    for (const auto& c : cases) {
        engine_.set_language(c.language);
        EXPECT_EQ(sentences(engine_.preprocess_text(c.text)), c.sentences) << c.text;
    }
}

// Years and centuries after their number keep the period where a sentence
// ends, at the end of the text and before a capital, in both scripts, and a
// legal paragraph number (čl. 5. st. 2.) or a number past the centuries is not
// read as a century.
TEST_F(Abbreviations, YearsAndCenturiesMayEndASentence) {
    const struct {
        VoiceLanguage language;
        const char* text;
        const char* expected;
        int sentences;
    } cases[] = {
        {VoiceLanguage::Croatian, "Rođen je 1990. god. Sutra idemo.",
         "Rođen je tisuću devetsto devedesete godine. Sutra idemo.", 2},
        {VoiceLanguage::Croatian, "Rođen je 1990. god. u Zagrebu.",
         "Rođen je tisuću devetsto devedesete godine u Zagrebu.", 1},
        {VoiceLanguage::Croatian, "Bilo je u 2020. god. Zatim ništa.",
         "Bilo je u dvije tisuće dvadesetoj godini. Zatim ništa.", 2},
        {VoiceLanguage::Croatian, "Crkva je iz 15. st. Obnovljena je u 19. st.",
         "Crkva je iz petnaestog stoljeća. Obnovljena je u devetnaestom stoljeću.", 2},
        {VoiceLanguage::Croatian, "Od 15. st., a u 19. st. (kasnije) i dalje.",
         "Od petnaestog stoljeća, a u devetnaestom stoljeću (kasnije) i dalje.", 1},
        {VoiceLanguage::Bosnian, "Grad iz 14. st. Danas je velik.", "Grad iz četrnaestog stoljeća. Danas je velik.", 2},
        {VoiceLanguage::Serbian, "Grad iz 14. st. Danas je veliki.", "Grad iz četrnaestog stoleća. Danas je veliki.", 2},
        {VoiceLanguage::Serbian, "Рођен је 1990. год. Сутра идемо.",
         "Рођен је hiljadu devetsto devedesete године. Сутра идемо.", 2},
        {VoiceLanguage::Serbian, "Рођен је 1990. год. у Београду.",
         "Рођен је hiljadu devetsto devedesete године у Београду.", 1},
        {VoiceLanguage::Serbian, "Рођен 1990. год.", "Рођен hiljadu devetsto devedesete године.", 1},
        {VoiceLanguage::Slovenian, "Cerkev iz 15. st. Obnovili so jo v 19. st.",
         "Cerkev iz petnajstega stoletja. Obnovili so jo v devetnajstem stoletju.", 2},
        // Centuries written in Roman numerals.
        {VoiceLanguage::Croatian, "Crkva je iz XV. st. Obnovljena je u XIX. st.",
         "Crkva je iz petnaestog stoljeća. Obnovljena je u devetnaestom stoljeću.", 2},
        {VoiceLanguage::Serbian, "Crkva iz XV. st. i u XX. st. je.",
         "Crkva iz petnaestog stoleća i u dvadesetom stoleću je.", 1},
        {VoiceLanguage::Serbian, "Црква из XV. ст. Обновљена је у XIX. ст.",
         "Црква из petnaestog столећа. Обновљена је у devetnaestom столећу.", 2},
        // The year of a date with the month's name: its period ends the
        // sentence only before a capital or at the end.
        {VoiceLanguage::Croatian, "Rođen je 15. svibnja 2024. U Zagrebu je.",
         "Rođen je petnaestog svibnja dvije tisuće dvadeset četvrte. U Zagrebu je.", 2},
        {VoiceLanguage::Croatian, "Rođen je 15. svibnja 2024. u Zagrebu.",
         "Rođen je petnaestog svibnja dvije tisuće dvadeset četvrte u Zagrebu.", 1},
        {VoiceLanguage::Serbian, "Рођен је 15. маја 2024.",
         "Рођен је petnaestog маја dve hiljade dvadeset četvrte.", 1},
        // A Roman numeral after a name keeps its period where a sentence ends.
        {VoiceLanguage::Croatian, "Umro je papa Ivan Pavao II. Sutra je sprovod.",
         "Umro je papa Ivan Pavao drugi. Sutra je sprovod.", 2},
        {VoiceLanguage::Croatian, "Umro je papa Ivan Pavao II. u Rimu.",
         "Umro je papa Ivan Pavao drugi u Rimu.", 1},
    };
    for (const auto& c : cases) {
        engine_.set_language(c.language);
        const std::string words = engine_.preprocess_text(c.text);
        EXPECT_EQ(words, latin(c.expected)) << c.text;
        EXPECT_EQ(sentences(words), c.sentences) << c.text;
    }
    engine_.set_language(VoiceLanguage::Croatian);
    for (const char* text : {"prema čl. 5. st. 2. zakona", "u 22. st. i 119. st. dalje"}) {
        const std::string words = engine_.preprocess_text(text);
        EXPECT_EQ(words.find("stolje"), std::string::npos) << words;
    }
}

// Units after a number are read by the number reader, so a user's entry for
// the abbreviation, applied before it, still decides how it is said.
TEST_F(Abbreviations, UserEntryForAUnitWins) {
    engine_.set_language(VoiceLanguage::Croatian);
    EXPECT_EQ(engine_.preprocess_text("Kupi 2 kg i 1 l."), "Kupi dva kilograma i jedna litra.");
    engine_.add_pronunciation("kg", "kila", true, true);
    EXPECT_EQ(engine_.preprocess_text("Kupi 2 kg i 1 l."), "Kupi dva kila i jedna litra.");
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
    EXPECT_EQ(cyrillic.find("br."), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.find("str."), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.find_first_of("0123456789"), std::string::npos) << cyrillic;
    EXPECT_EQ(cyrillic.rfind("broj ", 0), 0u) << cyrillic;
}

}  // namespace
}  // namespace tralmek
