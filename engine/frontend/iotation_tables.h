// How a verb stem's final consonants change before the passive -en and in the
// iotated forms; the first row whose suffix ends the stem applies.
#pragma once

namespace tralmek::formant {

struct IotationRow {
    const char32_t* suffix;
    const char32_t* replacement;
    const char32_t* alternative;  // nullptr when the row has none
};

inline constexpr IotationRow kIotationRows[] = {
    {U"st", U"št", U"šć"},
    {U"sn", U"šnj", nullptr},
    {U"zn", U"žnj", nullptr},
    {U"sl", U"šlj", nullptr},
    {U"tl", U"tlj", nullptr},
    {U"d", U"đ", nullptr},
    {U"t", U"ć", nullptr},
    {U"n", U"nj", nullptr},
    {U"l", U"lj", nullptr},
    {U"p", U"plj", nullptr},
    {U"b", U"blj", nullptr},
    {U"v", U"vlj", nullptr},
    {U"m", U"mlj", nullptr},
    {U"s", U"š", nullptr},
    {U"z", U"ž", nullptr},
    {U"c", U"č", nullptr},
};

}  // namespace tralmek::formant
