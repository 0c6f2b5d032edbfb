// Serbian and Macedonian Cyrillic to Gaj's Latin alphabet, letter by letter.
#include "text/cyrillic.h"

#include <string>

#include "text/phoneme_mapper.h"

namespace tralmek::cyrillic {

namespace {

// Latin forms of the capitals; the small letters are derived from them.
// A letter not listed here is left as it is.
struct Row {
    char32_t cyr;
    const char32_t* latin;
};

constexpr Row kCapitals[] = {
    {U'\u0410', U"A"},  {U'\u0411', U"B"},  {U'\u0412', U"V"},  {U'\u0413', U"G"},
    {U'\u0414', U"D"},  {U'\u0402', U"Đ"},  {U'\u0403', U"Đ"},  {U'\u0415', U"E"},
    {U'\u0416', U"Ž"},  {U'\u0417', U"Z"},  {U'\u0405', U"Dz"}, {U'\u0418', U"I"},
    {U'\u0408', U"J"},  {U'\u041A', U"K"},  {U'\u041B', U"L"},  {U'\u0409', U"Lj"},
    {U'\u041C', U"M"},  {U'\u041D', U"N"},  {U'\u040A', U"Nj"}, {U'\u041E', U"O"},
    {U'\u041F', U"P"},  {U'\u0420', U"R"},  {U'\u0421', U"S"},  {U'\u0422', U"T"},
    {U'\u040B', U"Ć"},  {U'\u040C', U"Ć"},  {U'\u0423', U"U"},  {U'\u0424', U"F"},
    {U'\u0425', U"H"},  {U'\u0426', U"C"},  {U'\u0427', U"Č"},  {U'\u040F', U"Dž"},
    {U'\u0428', U"Š"},
};

// The small Cyrillic letter of a capital: U+0400..U+040F pair with
// U+0450..U+045F, U+0410..U+042F with U+0430..U+044F.
char32_t small_cyrillic(char32_t capital) { return capital + (capital < 0x410 ? 0x50 : 0x20); }

// Only the first letter of a Latin form is a capital. The Croatian letters
// with a diacritic (Č Ć Đ Š Ž) have their small form right after them.
std::u32string small_latin(const char32_t* latin) {
    std::u32string s(latin);
    char32_t& c = s[0];
    c = c < 0x80 ? c + 0x20 : c + 1;
    return s;
}

struct Table {
    std::u32string latin[0x60];
    std::string latin_utf8[0x60];  // the same, encoded once
    Table() {
        for (const Row& r : kCapitals) {
            latin[r.cyr - 0x400] = r.latin;
            latin[small_cyrillic(r.cyr) - 0x400] = small_latin(r.latin);
        }
        for (std::size_t k = 0; k < 0x60; ++k) latin_utf8[k] = PhonemeMapper::utf32_to_utf8(latin[k]);
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

std::string to_latin_utf8(std::string_view text) {
    const Table& t = table();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // U+0400..U+045F are the two-byte sequences D0 80..D1 9F.
        if ((lead == 0xD0 || (lead == 0xD1 && next < 0xA0)) && (next & 0xC0) == 0x80) {
            const char32_t c = 0x400 + ((lead & 0x1F) - 0x10) * 0x40 + (next & 0x3F);
            if (!t.latin[c - 0x400].empty()) {
                out += t.latin_utf8[c - 0x400];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::u32string to_latin(const std::u32string& text) {
    const Table& t = table();
    std::u32string out;
    out.reserve(text.size() + text.size() / 8);
    for (char32_t c : text) {
        if (c >= 0x400 && c < 0x460 && !t.latin[c - 0x400].empty()) {
            out += t.latin[c - 0x400];
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace tralmek::cyrillic
