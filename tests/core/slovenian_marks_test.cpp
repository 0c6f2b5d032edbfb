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

TEST(SlovenianMarks, OnlyForSlovenian) {
    const std::vector<std::u32string> expected = {U"Ali prideš", U" Janez"};
    EXPECT_EQ(marked("Ali prideš, Janez?", VoiceLanguage::Croatian), expected);
}

}  // namespace
}  // namespace tralmek
