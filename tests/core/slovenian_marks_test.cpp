#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

std::vector<std::u32string> marked(const std::string& text, VoiceLanguage lang) {
    TTSEngine e;
    e.set_language(lang);
    std::vector<std::u32string> out;
    for (const auto& s : e.segment_text(text)) out.push_back(s.text);
    return out;
}

TEST(SlovenianMarks, Table) {
    const struct {
        const char* text;
        std::vector<std::u32string> expected;
    } cases[] = {
        {"Ali prideš, Janez?", {U"Ali prideš\uE001", U" Janez\uE003"}},
        {"vem, da prideš.", {U"vem\uE000", U" da prideš"}},
        {"Janez, pridi!", {U"Janez\uE002\uE003", U" pridi"}},
        {"ena, dve. tri, kaj?", {U"ena", U" dve", U" tri\uE001\uE000", U" kaj"}},
        {"Pridi; kdaj?", {U"Pridi\uE001", U" kdaj"}},
        {"Marko.", {U"Marko"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marked(c.text, VoiceLanguage::Slovenian), c.expected) << c.text;
    }
}

// `n` words of `letters` letters each, after a space.
std::string words(int n, int letters = 6) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " " + std::string(static_cast<std::size_t>(letters), 'b');
    return out;
}

std::u32string u32(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }

// A clause the back ends read in more than one group of words (more than 48
// words, or more than 600 characters) is spoken as it is prepared, so a
// question or exclamation after it does not reach back over it; it keeps its
// own mark, and a clause within one group still passes the mark on.
TEST(SlovenianMarks, AClauseLongerThanOneGroupEndsTheReachOfAQuestion) {
    const std::string long_words = words(10, 70);
    const struct {
        std::string text;
        std::vector<std::u32string> expected;
    } cases[] = {
        {"ena," + words(48) + ", res?", {U"ena\uE001", u32(words(48)) + U"\uE001", U" res"}},
        {"ena," + words(49) + ", res?", {U"ena", u32(words(49)) + U"\uE001", U" res"}},
        {"ena," + words(49) + "?", {U"ena", u32(words(49))}},
        {"ena; dve," + words(49) + "; tri, res!",
         {U"ena", U" dve", u32(words(49)) + U"\uE002", U" tri\uE002", U" res"}},
        {"ena," + long_words + ", res?", {U"ena", u32(long_words) + U"\uE001", U" res"}},
        // A single capitalised word too long for one group is no form of address.
        {"ena, B" + std::string(700, 'b') + ", pridi.",
         {U"ena", U" B" + std::u32string(700, U'b'), U" pridi"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marked(c.text, VoiceLanguage::Slovenian), c.expected) << c.text.substr(0, 40);
    }
}

TEST(SlovenianMarks, OnlyForSlovenian) {
    const std::vector<std::u32string> expected = {U"Ali prideš", U" Janez"};
    EXPECT_EQ(marked("Ali prideš, Janez?", VoiceLanguage::Croatian), expected);
}

}  // namespace
}  // namespace tralmek
