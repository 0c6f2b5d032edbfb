// Words and neighbours of the Croatian homograph rules: forms spelled alike but
// stressed by their context (a locative after a preposition, a genitive plural
// after a number, a verb next to a pronoun clitic).
#pragma once

#include <string_view>

namespace tralmek::formant::homograph_tables {

using View = std::u32string_view;

inline constexpr View kVeseliClitics[]{U"se", U"me", U"te", U"ga", U"nas", U"vas", U"ih"};

inline constexpr View kZrakStems[]{
    U"jedn",      U"jedin",     U"ov",       U"t",        U"on",
    U"nek",       U"svak",      U"nijedn",   U"moj",      U"tvoj",
    U"svoj",      U"naš",       U"vaš",      U"sunčev",   U"svjetlosn",
    U"lasersk",   U"rendgensk", U"infracrven", U"ultraljubičast"};

inline constexpr View kLocativeWords[]{
    U"satu",  U"radu", U"daru",  U"vlasti", U"bolu",  U"boli",  U"strani",
    U"vijesti", U"čari", U"glasu", U"repu",  U"zvuku", U"stanu", U"stvari",
    U"padu",  U"danu", U"viru",  U"vragu",  U"mraku", U"zraku"};

inline constexpr View kLocativeAttributeEndings[]{U"om", U"ome", U"omu", U"em", U"emu", U"oj"};

inline constexpr View kDanaTimeWords[]{U"nula", U"tjedan", U"mjesec", U"godinu"};

inline constexpr View kEventAttributeEndings[]{U"om", U"ome", U"omu", U"em", U"emu"};

inline constexpr View kEventPronouns[]{U"tom",   U"tome",   U"tomu",  U"ovom",  U"ovome",
                                       U"onom",  U"onome",  U"nekom", U"svakom", U"takvom"};

inline constexpr View kDativePrepositions[]{U"k", U"ka", U"prema", U"unatoč", U"usprkos"};

inline constexpr View kGenitiveAttributeEndings[]{U"og", U"oga", U"eg", U"ega", U"ih"};

inline constexpr View kNounsAfterNumbers[]{
    U"žirafa", U"pažnja", U"nabava", U"društva", U"vuka",   U"vraga",  U"komponenta",
    U"zvuka",  U"snimka", U"komoda", U"rastava", U"stabla", U"anketa", U"vještina"};
inline constexpr View kSecondSyllableNouns[]{U"žirafa", U"komponenta", U"komoda", U"anketa",
                                             U"vještina"};
inline constexpr View kFallingNouns[]{U"nabava", U"snimka", U"rastava"};
inline constexpr View kShortNouns[]{U"nabava", U"komponenta", U"rastava"};

}  // namespace tralmek::formant::homograph_tables
