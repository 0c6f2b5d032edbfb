/*
 * Checks the encoding helpers used in text preparation: lenient UTF-8 to UTF-32 decoding and back,
 * finding where a UTF-8 character starts, Cyrillic to Latin transliteration and punctuation
 * detection. Each test runs a table of inputs through one function and compares the result. The
 * character-start test also decodes both halves of every cut, so it fails if the cut and the
 * decoder disagree about where sequences begin.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/cyrillic.h"
#include "text/phoneme_mapper.h"
#include "text/utf8.h"

namespace tralmek {
namespace {

// Malformed bytes are dropped, not replaced. A truncated tail, a stray continuation byte and the
// leads 0xF8 and 0xFF all vanish. The follower of a lead is not checked: "\xC5" "A" joins the
// lead's five bits (0x05) with the low six bits of 'A' (0x01), giving 0x05 << 6 | 0x01 = U+0141.
// An embedded NUL survives as a character.
TEST(Encoding, Utf8ToUtf32Lenient) {
    const struct {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"", U""},
        {"ab\xC5", U"ab"},
        {"a\x80" "b", U"ab"},
        {"\xC5" "A", U"\u0141"},
        {"\xC5\xA1", U"š"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x99\x82", U"\U0001F642"},
        // The lead bytes on each side of a change of sequence length.
        {"\xDF\xBF", U"\u07FF"},
        {"\xE0\xA0\x80", U"\u0800"},
        {"\xEF\xBF\xBD", U"\uFFFD"},
        {"\xF0\x90\x80\x80", U"\U00010000"},
        {"\xF8x\xFF", U"x"},
        {"x\xE2\x82", U"x"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(PhonemeMapper::utf8_to_utf32(c.in), c.out);
}

// A text cut where a walk could stop decodes, in its two parts, to the text
// decoded whole: valid text, a truncated sequence, and a long run of stray
// continuation bytes, past which nothing is looked for.
TEST(Encoding, Utf8CharacterStart) {
    const std::string texts[] = {
        "Šđ€\U0001F642a", "ab\xC5", "a" + std::string(64, '\x80') + "\xC5\xA1" "b",
        "\xE2\x80\xA6\x80\x80\x80\x80\xF0\x9F\x99\x82"};
    for (const std::string& text : texts) {
        for (std::size_t at = 0; at <= text.size(); ++at) {
            // Every offset up to and including the end is tried. The cut may move forward by at
            // most three bytes, which is the most continuation bytes a valid sequence has after
            // its lead.
            const std::size_t cut = utf8_character_start(text, at);
            ASSERT_GE(cut, at);
            EXPECT_LE(cut, at + 3) << "from " << at;
            EXPECT_EQ(PhonemeMapper::utf8_to_utf32(text.substr(0, cut)) +
                          PhonemeMapper::utf8_to_utf32(text.substr(cut)),
                      PhonemeMapper::utf8_to_utf32(text))
                << "cut at " << cut;
        }
    }
    // Inside a run of stray bytes any byte will do.
    const std::string stray(1 << 20, '\x80');
    EXPECT_EQ(utf8_character_start(stray, 10), 10u);
    EXPECT_EQ(utf8_character_start("\xC5\xA1", 1), 2u);
    EXPECT_EQ(utf8_character_start("\xF0\x9F\x99\x82!", 3), 4u);
}

TEST(Encoding, Utf32ToUtf8) {
    EXPECT_EQ(PhonemeMapper::utf32_to_utf8(U""), "");
    // A value above U+10FFFF yields nothing, while the surrogate 0xD800 is encoded as three bytes
    // like any other value below 0x10000.
    EXPECT_EQ(PhonemeMapper::utf32_to_utf8(std::u32string(1, char32_t(0x110000))), "");
    EXPECT_EQ(PhonemeMapper::utf32_to_utf8(std::u32string(1, char32_t(0xD800))), "\xED\xA0\x80");
    EXPECT_EQ(PhonemeMapper::utf32_to_utf8(U"Šđ€\U0001F642"), "Šđ€\xF0\x9F\x99\x82");
}

// Џ, Љ and Њ become two Latin letters with only the first one capital, even inside an all-capital
// word. ѓ, ќ and ѕ map to đ, ć and dz, and letters such as Я and Ё pass through unchanged.
TEST(Encoding, CyrillicToLatin) {
    const struct {
        std::u32string in;
        std::u32string out;
    } cases[] = {
        {U"", U""},
        {U"Џеп", U"Džep"},
        {U"ЏЕП", U"DžEP"},
        {U"њива", U"njiva"},
        {U"ЉУБАВ", U"LjUBAV"},
        {U"Я", U"Я"},
        {U"Ђорђе Ћоровић", U"Đorđe Ćorović"},
        {U"ѓ ќ ѕ Ѕ", U"đ ć dz Dz"},
        {U"Добар дан, 123!", U"Dobar dan, 123!"},
        {U"ЁЙЩЪЫЬЭЮ", U"ЁЙЩЪЫЬЭЮ"},
    };
    for (const auto& c : cases) EXPECT_EQ(cyrillic::to_latin(c.in), c.out);
}

TEST(Encoding, DetectPunctuation) {
    const struct {
        char32_t c;
        Punctuation p;
    } cases[] = {
        {U',', Punctuation::Comma},     {U'.', Punctuation::Period},
        {U'?', Punctuation::Question},  {U'!', Punctuation::Exclamation},
        {U';', Punctuation::Semicolon}, {U':', Punctuation::Colon},
        {U'\u2026', Punctuation::Ellipsis}, {U'a', Punctuation::None},
        {U'7', Punctuation::None},      {U'\n', Punctuation::None},
    };
    for (const auto& c : cases) EXPECT_EQ(PhonemeMapper::detect_punctuation(c.c), c.p);
}

}  // namespace
}  // namespace tralmek
