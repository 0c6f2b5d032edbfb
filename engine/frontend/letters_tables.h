// Letter tables of the front end: accented letters, letters of other Latin
// alphabets with their native respelling, and letter names. Searched in order.
#pragma once

#include "frontend/letters.h"

namespace tralmek::formant::letter_tables {

// Accent codes are letter-mark bits: 9 grave, 11 acute, 7 circumflex and inverted
// breve, 5 double grave, 2 macron.
inline constexpr AccentedLetter kAccented[] = {
    {U'\u00E0', U'a', 9},  {U'\u00E8', U'e', 9},  {U'\u00EC', U'i', 9},
    {U'\u00F2', U'o', 9},  {U'\u00F9', U'u', 9},
    {U'\u00E1', U'a', 11}, {U'\u00E9', U'e', 11}, {U'\u00ED', U'i', 11},
    {U'\u00F3', U'o', 11}, {U'\u00FA', U'u', 11}, {U'\u0155', U'r', 11},
    {U'\u00E2', U'a', 7},  {U'\u00EA', U'e', 7},  {U'\u00EE', U'i', 7},
    {U'\u00F4', U'o', 7},  {U'\u00FB', U'u', 7},
    {U'\u0201', U'a', 5},  {U'\u0205', U'e', 5},  {U'\u0209', U'i', 5},
    {U'\u020D', U'o', 5},  {U'\u0215', U'u', 5},  {U'\u0211', U'r', 5},
    {U'\u0203', U'a', 7},  {U'\u0207', U'e', 7},  {U'\u020B', U'i', 7},
    {U'\u020F', U'o', 7},  {U'\u0217', U'u', 7},  {U'\u0213', U'r', 7},
    {U'\u0101', U'a', 2},  {U'\u0113', U'e', 2},  {U'\u012B', U'i', 2},
    {U'\u014D', U'o', 2},  {U'\u016B', U'u', 2},
};

// Each folded letter maps to its native respelling and is tried only after the native and accented
// checks fail; a respelling may be two letters, which spelling_letter keeps only for lj, nj, dž.
// The capital and title-case ligatures are listed because fold_lower leaves them unchanged.
inline constexpr ForeignLetter kForeign[] = {
    {U'\u00E4', U"e"},  {U'\u00F6', U"e"},  {U'\u00FC', U"i"},  {U'\u00EB', U"e"},
    {U'\u00EF', U"i"},  {U'\u00F1', U"nj"}, {U'\u00DF', U"s"},  {U'\u00E7', U"s"},
    {U'\u0142', U"l"},  {U'\u0144', U"nj"}, {U'\u015B', U"s"},  {U'\u017A', U"z"},
    {U'\u017C', U"\u017E"},                 {U'\u0159', U"r\u017E"},
    {U'\u011B', U"e"},  {U'\u016F', U"u"},  {U'\u00FD', U"i"},  {U'\u0148', U"nj"},
    {U'\u0165', U"t"},  {U'\u010F', U"d"},  {U'\u013E', U"l"},  {U'\u0151', U"e"},
    {U'\u0171', U"i"},  {U'\u00E5', U"o"},  {U'\u00F8', U"e"},  {U'\u00E6', U"e"},
    {U'\u00E3', U"a"},  {U'\u00F5', U"o"},  {U'\u00FF', U"i"},
    {U'\u01C6', U"d\u017E"}, {U'\u01C5', U"d\u017E"}, {U'\u01C4', U"d\u017E"},
    {U'\u01C9', U"lj"}, {U'\u01C8', U"lj"}, {U'\u01C7', U"lj"},
    {U'\u01CC', U"nj"}, {U'\u01CB', U"nj"}, {U'\u01CA', U"nj"},
};

// native_letter_name returns serbian only when it is not null, and name otherwise.
struct LetterName {
    // A native letter or digraph in lower case, or one of q, w, x, y.
    const char32_t* letter;
    const char32_t* name;
    const char32_t* serbian;  // null when the same as name
};

// Searched in order by exact comparison, so a letter must be given in lower case; the serbian
// column differs only for lj, nj and š, and q, w, x, y have names here even though
// letter_sound_utterance gives them no sound.
inline constexpr LetterName kNames[] = {
    {U"a", U"a", nullptr},
    {U"b", U"be", nullptr},
    {U"c", U"ce", nullptr},
    {U"\u010D", U"\u010De", nullptr},
    {U"\u0107", U"\u0107e", nullptr},
    {U"d", U"de", nullptr},
    {U"d\u017E", U"d\u017Ee", nullptr},
    {U"\u0111", U"\u0111e", nullptr},
    {U"e", U"e", nullptr},
    {U"f", U"ef", nullptr},
    {U"g", U"ge", nullptr},
    {U"h", U"ha", nullptr},
    {U"i", U"i", nullptr},
    {U"j", U"je", nullptr},
    {U"k", U"ka", nullptr},
    {U"l", U"el", nullptr},
    {U"lj", U"elj", U"lje"},
    {U"m", U"em", nullptr},
    {U"n", U"en", nullptr},
    {U"nj", U"enj", U"nje"},
    {U"o", U"o", nullptr},
    {U"p", U"pe", nullptr},
    {U"r", U"er", nullptr},
    {U"s", U"es", nullptr},
    {U"\u0161", U"e\u0161", U"\u0161a"},
    {U"t", U"te", nullptr},
    {U"u", U"u", nullptr},
    {U"v", U"ve", nullptr},
    {U"z", U"ze", nullptr},
    {U"\u017E", U"\u017Ee", nullptr},
    {U"q", U"ku", nullptr},
    {U"w", U"duplo ve", nullptr},
    {U"x", U"iks", nullptr},
    {U"y", U"ipsilon", nullptr},
};

}  // namespace tralmek::formant::letter_tables
