// Every word the Slovenian number reader writes, read through the engine and
// the Slovenian front end, against the standard accent written here: the
// stressed syllable, its length and the quality of every vowel. A word's
// accent is written once with the endings it takes (which do not move the
// stress of these words); the accents are ours, not copied from the
// built-in lexicon, so a slip in its number words (dvánajst for dvanájst)
// fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "frontend/frontend.h"
#include "frontend/phone_table.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

using formant::Phone;

// Accent notation: á é í ó ú long and stressed (é ó closed), ê ô long open,
// à è ì ò ù short, ŕ the stressed syllabic r, ə the fleeting e; an
// unstressed e or o is open.
struct Row {
    const char* accented;
    std::vector<const char*> endings;  // "" for the word itself
};

const std::vector<const char*> kOrdinal = {"i", "a", "o", "e", "ega", "emu", "em", "im", "ih",
                                           "ima", "imi"};
const std::vector<const char*> kCardinal = {"", "ih", "im", "imi"};

const Row kWords[] = {
    // Units and their cases.
    {"nìč", {""}},
    {"èn", {""}},
    {"ên", {"a", "o", "ega", "emu", "em", "im", "i", "e", "ih"}},
    {"dvá", {""}}, {"dvé", {""}}, {"dvéh", {""}}, {"dvéma", {""}},
    {"trí", {""}}, {"trijé", {""}}, {"tréh", {""}}, {"trém", {""}}, {"trémi", {""}},
    {"štír", {"i", "je", "ih", "im", "imi"}},
    {"pét", kCardinal}, {"šést", kCardinal},
    {"sédəm", {""}}, {"sédm", {"ih", "im", "imi"}},
    {"ósəm", {""}}, {"ósm", {"ih", "im", "imi"}},
    {"devét", kCardinal},
    // Teens.
    {"desét", kCardinal}, {"enájst", kCardinal}, {"dvanájst", kCardinal},
    {"trinájst", kCardinal}, {"štirinájst", kCardinal}, {"petnájst", kCardinal},
    {"šestnájst", kCardinal}, {"sedəmnájst", kCardinal}, {"osəmnájst", kCardinal},
    {"devetnájst", kCardinal},
    // Tens.
    {"dvájsət", kCardinal}, {"trídeset", kCardinal}, {"štírideset", kCardinal},
    {"petdesét", kCardinal}, {"šestdesét", kCardinal}, {"sedəmdesét", kCardinal},
    {"osəmdesét", kCardinal}, {"devetdesét", kCardinal},
    // Hundreds and above.
    {"stó", {""}}, {"dvésto", {""}}, {"trísto", {""}}, {"štíristo", {""}},
    {"pétsto", {""}}, {"šéststo", {""}}, {"sédəmsto", {""}}, {"ósəmsto", {""}},
    {"devétsto", {""}}, {"tísoč", {""}},
    {"milijón", {"", "a", "i", "ov"}}, {"milijárd", {"a", "i", "e", ""}},
    {"bilijón", {"", "a", "i", "ov"}}, {"bilijárd", {"a", "i", "e", ""}},
    // The words of a decimal number.
    {"cél", {"a", "i", "e", "ih"}},
    // Ordinals.
    {"pŕv", kOrdinal}, {"drúg", kOrdinal}, {"trétj", kOrdinal}, {"četŕt", kOrdinal},
    {"pét", kOrdinal}, {"šést", kOrdinal}, {"sédm", kOrdinal}, {"ósm", kOrdinal},
    {"devét", kOrdinal}, {"desét", kOrdinal}, {"enájst", kOrdinal}, {"dvanájst", kOrdinal},
    {"trinájst", kOrdinal}, {"štirinájst", kOrdinal}, {"petnájst", kOrdinal},
    {"šestnájst", kOrdinal}, {"sedəmnájst", kOrdinal}, {"osəmnájst", kOrdinal},
    {"devetnájst", kOrdinal}, {"dvájsət", kOrdinal}, {"trídeset", kOrdinal},
    {"štírideset", kOrdinal}, {"petdesét", kOrdinal}, {"šestdesét", kOrdinal},
    {"sedəmdesét", kOrdinal}, {"osəmdesét", kOrdinal}, {"devetdesét", kOrdinal},
    {"stót", kOrdinal}, {"dvéstot", kOrdinal}, {"trístot", kOrdinal},
    {"štíristot", kOrdinal}, {"pétstot", kOrdinal}, {"šéststot", kOrdinal},
    {"sédəmstot", kOrdinal}, {"ósəmstot", kOrdinal}, {"devétstot", kOrdinal},
    {"tísoč", kOrdinal}, {"milijónt", kOrdinal},
};

// The plain spelling and the expected nuclei ('stressed, :long) of a word in
// accent notation.
void expect_from_notation(const std::u32string& word, std::string& plain,
                          std::vector<std::string>& nuclei) {
    for (const char32_t c : word) {
        std::u32string letter(1, c);
        const char* nucleus = nullptr;
        switch (c) {
            case U'a': nucleus = "A"; break;
            case U'i': nucleus = "I"; break;
            case U'u': nucleus = "U"; break;
            case U'e': nucleus = "EH"; break;
            case U'o': nucleus = "OH"; break;
            case U'á': letter = U"a"; nucleus = "'A:"; break;
            case U'í': letter = U"i"; nucleus = "'I:"; break;
            case U'ú': letter = U"u"; nucleus = "'U:"; break;
            case U'é': letter = U"e"; nucleus = "'EE:"; break;
            case U'ó': letter = U"o"; nucleus = "'OO:"; break;
            case U'ê': letter = U"e"; nucleus = "'EH:"; break;
            case U'ô': letter = U"o"; nucleus = "'OH:"; break;
            case U'à': letter = U"a"; nucleus = "'A"; break;
            case U'ì': letter = U"i"; nucleus = "'I"; break;
            case U'è': letter = U"e"; nucleus = "'EH"; break;
            case U'ò': letter = U"o"; nucleus = "'OH"; break;
            case U'ə': letter = U"e"; nucleus = "AX"; break;
            // The syllabic r is sounded as a schwa before it, without length.
            case U'ŕ': letter = U"r"; nucleus = "'AX"; break;
            default: break;
        }
        plain += PhonemeMapper::utf32_to_utf8(letter);
        if (nucleus != nullptr) nuclei.emplace_back(nucleus);
    }
}

// The nuclei of the one word a text is read as; empty when it is read as
// more or fewer words.
std::vector<std::string> read_nuclei(TTSEngine& engine, const formant::Frontend& frontend,
                                     const std::string& text) {
    std::vector<std::string> nuclei;
    int words = 0;
    for (const TextSegment& s : engine.segment_text(engine.preprocess_text(text))) {
        if (s.text.empty()) continue;
        const formant::Utterance u = frontend.process(s.text, s.punctuation, false);
        for (const Phone& p : u.phones) {
            words += p.word_initial;
            if (!p.nucleus) continue;
            std::string n = p.stressed ? "'" : "";
            n += formant::ph_name(p.ph);
            if (p.stressed && p.is_long) n += ':';
            nuclei.push_back(n);
        }
    }
    if (words != 1) nuclei.clear();
    return nuclei;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

TEST(SlovenianNumberWords, EveryWordWithItsStandardAccent) {
    TTSEngine engine;
    engine.set_language(VoiceLanguage::Slovenian);
    const formant::Frontend frontend(VoiceLanguage::Slovenian);
    std::size_t words = 0;
    for (const Row& r : kWords) {
        for (const char* ending : r.endings) {
            const std::u32string accented =
                PhonemeMapper::utf8_to_utf32(std::string(r.accented) + ending);
            std::string plain;
            std::vector<std::string> expected;
            expect_from_notation(accented, plain, expected);
            EXPECT_EQ(joined(read_nuclei(engine, frontend, plain)), joined(expected))
                << PhonemeMapper::utf32_to_utf8(accented);
            ++words;
        }
    }
    EXPECT_GT(words, 550u);
}

// The reader writes these words for digits: a few numbers read through the
// whole engine come out in the words above.
TEST(SlovenianNumberWords, DigitsComeOutInTheseWords) {
    TTSEngine engine;
    engine.set_language(VoiceLanguage::Slovenian);
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"12", "dvanajst"},          {"17", "sedemnajst"},
        {"90", "devetdeset"},        {"800", "osemsto"},
        {"12. maja", "dvanajstega maja"}, {"ob 7:00", "ob sedmih"},
        {"2,5", "dve celi pet"},     {"1.000.000", "milijon"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.preprocess_text(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace tralmek
