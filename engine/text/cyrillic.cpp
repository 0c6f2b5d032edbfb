#include "text/cyrillic.h"

namespace tralmek::cyrillic {

namespace {

// Latin forms of U+0400..U+045F; an empty entry leaves the letter as it is.
// Capitals come first (U+0400..U+042F), then small letters (U+0430..U+045F).
struct Row {
    char32_t cyr;
    const char32_t* latin;
};

constexpr Row kRows[] = {
    {U'\u0410', U"A"},  {U'\u0411', U"B"},  {U'\u0412', U"V"},  {U'\u0413', U"G"},
    {U'\u0414', U"D"},  {U'\u0402', U"Đ"},  {U'\u0403', U"Đ"},  {U'\u0415', U"E"},
    {U'\u0416', U"Ž"},  {U'\u0417', U"Z"},  {U'\u0405', U"Dz"}, {U'\u0418', U"I"},
    {U'\u0408', U"J"},  {U'\u041A', U"K"},  {U'\u041B', U"L"},  {U'\u0409', U"Lj"},
    {U'\u041C', U"M"},  {U'\u041D', U"N"},  {U'\u040A', U"Nj"}, {U'\u041E', U"O"},
    {U'\u041F', U"P"},  {U'\u0420', U"R"},  {U'\u0421', U"S"},  {U'\u0422', U"T"},
    {U'\u040B', U"Ć"},  {U'\u040C', U"Ć"},  {U'\u0423', U"U"},  {U'\u0424', U"F"},
    {U'\u0425', U"H"},  {U'\u0426', U"C"},  {U'\u0427', U"Č"},  {U'\u040F', U"Dž"},
    {U'\u0428', U"Š"},
    {U'\u0430', U"a"},  {U'\u0431', U"b"},  {U'\u0432', U"v"},  {U'\u0433', U"g"},
    {U'\u0434', U"d"},  {U'\u0452', U"đ"},  {U'\u0453', U"đ"},  {U'\u0435', U"e"},
    {U'\u0436', U"ž"},  {U'\u0437', U"z"},  {U'\u0455', U"dz"}, {U'\u0438', U"i"},
    {U'\u0458', U"j"},  {U'\u043A', U"k"},  {U'\u043B', U"l"},  {U'\u0459', U"lj"},
    {U'\u043C', U"m"},  {U'\u043D', U"n"},  {U'\u045A', U"nj"}, {U'\u043E', U"o"},
    {U'\u043F', U"p"},  {U'\u0440', U"r"},  {U'\u0441', U"s"},  {U'\u0442', U"t"},
    {U'\u045B', U"ć"},  {U'\u045C', U"ć"},  {U'\u0443', U"u"},  {U'\u0444', U"f"},
    {U'\u0445', U"h"},  {U'\u0446', U"c"},  {U'\u0447', U"č"},  {U'\u045F', U"dž"},
    {U'\u0448', U"š"},
};

struct Table {
    const char32_t* latin[0x60] = {};
    Table() {
        for (const Row& r : kRows) latin[r.cyr - 0x400] = r.latin;
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

std::u32string to_latin(const std::u32string& text) {
    const Table& t = table();
    std::u32string out;
    out.reserve(text.size() + text.size() / 8);
    for (char32_t c : text) {
        if (c >= 0x400 && c < 0x460 && t.latin[c - 0x400] != nullptr) {
            out += t.latin[c - 0x400];
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace tralmek::cyrillic
