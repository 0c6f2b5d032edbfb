// Number words by dialect. Columns: 0 Croatian, 1 Serbian, 2 Bosnian, 3 Slovenian.
#pragma once

#include <string_view>

namespace tralmek::tables {


// Index = digit 0-9.
inline constexpr std::string_view kDigitWords[10][4] = {
    {"nula", "nula", "nula", "nič"},         {"jedan", "jedan", "jedan", "ena"},
    {"dva", "dva", "dva", "dva"},             {"tri", "tri", "tri", "tri"},
    {"četiri", "četiri", "četiri", "štiri"}, {"pet", "pet", "pet", "pet"},
    {"šest", "šest", "šest", "šest"},         {"sedam", "sedam", "sedam", "sedem"},
    {"osam", "osam", "osam", "osem"},         {"devet", "devet", "devet", "devet"},
};

// Index = units digit 1-9 (11 to 19).
inline constexpr std::string_view kTeenWords[10][4] = {
    {"", "", "", ""},
    {"jedanaest", "jedanaest", "jedanaest", "enajst"},
    {"dvanaest", "dvanaest", "dvanaest", "dvanajst"},
    {"trinaest", "trinaest", "trinaest", "trinajst"},
    {"četrnaest", "četrnaest", "četrnaest", "štirinajst"},
    {"petnaest", "petnaest", "petnaest", "petnajst"},
    {"šesnaest", "šesnaest", "šesnaest", "šestnajst"},
    {"sedamnaest", "sedamnaest", "sedamnaest", "sedemnajst"},
    {"osamnaest", "osamnaest", "osamnaest", "osemnajst"},
    {"devetnaest", "devetnaest", "devetnaest", "devetnajst"},
};

// Index = tens digit 1-9.
inline constexpr std::string_view kTensWords[10][4] = {
    {"", "", "", ""},
    {"deset", "deset", "deset", "deset"},
    {"dvadeset", "dvadeset", "dvadeset", "dvajset"},
    {"trideset", "trideset", "trideset", "trideset"},
    {"četrdeset", "četrdeset", "četrdeset", "štirideset"},
    {"pedeset", "pedeset", "pedeset", "petdeset"},
    {"šezdeset", "šezdeset", "šezdeset", "šestdeset"},
    {"sedamdeset", "sedamdeset", "sedamdeset", "sedemdeset"},
    {"osamdeset", "osamdeset", "osamdeset", "osemdeset"},
    {"devedeset", "devedeset", "devedeset", "devetdeset"},
};

// Index = hundreds digit 1-9.
inline constexpr std::string_view kHundredsWords[10][4] = {
    {"", "", "", ""},
    {"sto", "sto", "sto", "sto"},
    {"dvjesto", "dvesta", "dvjesto", "dvesto"},
    {"tristo", "trista", "tristo", "tristo"},
    {"četiristo", "četiristo", "četiristo", "štiristo"},
    {"petsto", "petsto", "petsto", "petsto"},
    {"šesto", "šesto", "šesto", "šeststo"},
    {"sedamsto", "sedamsto", "sedamsto", "sedemsto"},
    {"osamsto", "osamsto", "osamsto", "osemsto"},
    {"devetsto", "devetsto", "devetsto", "devetsto"},
};

// Slovenian units before "in" and a tens word; index = digit 1-9.
inline constexpr std::string_view kSlovenianCompoundUnits[10] = {
    "", "ena", "dva", "tri", "štiri", "pet", "šest", "sedem", "osem", "devet",
};

// Scale-word prefixes by type 1-18 (type 0 is the thousand).
inline constexpr std::string_view kScalePrefixes[19] = {
    "",      "mi",     "mi",     "bi",      "bi",    "tri",  "tri",
    "kvadri", "kvadri", "kvinti", "kvinti", "seksti", "septi", "okti",
    "noni",  "deci",   "undeci", "duodeci", "centi",
};
// The highest index of kScalePrefixes, which holds 19 entries (types 0 to 18), so a scale type
// above this would read past that array.
inline constexpr int kLargestScaleType = 18;

// Scale endings by scale digit class: [0] m = '1', [1] m = '2', [2] m = '3',
// [3] m = '4', [4] any other m. Rows by dialect.
inline constexpr std::string_view kThousandEndings[4][5] = {
    {"tisuću", "tisuće", "tisuće", "tisuće", "tisuća"},
    {"hiljadu", "hiljade", "hiljade", "hiljade", "hiljada"},
    {"hiljadu", "hiljade", "hiljade", "hiljade", "hiljada"},
    {"tisoč", "tisoč", "tisoč", "tisoč", "tisoč"},
};
// Same columns as kThousandEndings, chosen by the scale digit m. Croatian, Serbian and Bosnian
// only set m = '1' apart from every other digit, while Slovenian has three forms: "lijon" for '1',
// "lijona" for '2', "lijoni" for '3' or '4' and "lijonov" for any other digit.
inline constexpr std::string_view kMillionEndings[4][5] = {
    {"lijun", "lijuna", "lijuna", "lijuna", "lijuna"},
    {"lion", "liona", "liona", "liona", "liona"},
    {"lion", "liona", "liona", "liona", "liona"},
    {"lijon", "lijona", "lijoni", "lijoni", "lijonov"},
};
// The first three rows are identical. Slovenian uses "lijarda" for '1', "lijardi" for '2',
// "lijarde" for '3' or '4' and "lijard" otherwise, while the other dialects use "lijarda" only for
// '1' and "lijardi" only for the other-digit column.
inline constexpr std::string_view kMilliardEndings[4][5] = {
    {"lijarda", "lijarde", "lijarde", "lijarde", "lijardi"},
    {"lijarda", "lijarde", "lijarde", "lijarde", "lijardi"},
    {"lijarda", "lijarde", "lijarde", "lijarde", "lijardi"},
    {"lijarda", "lijardi", "lijarde", "lijarde", "lijard"},
};

}  // namespace tralmek::tables
