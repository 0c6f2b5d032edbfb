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

// Croatian, Serbian and Bosnian: "koristi" is the verb's present unless one of
// these words governs it as the noun's genitive ("od koristi", "nema koristi"),
// passing over adjectives in -e ("od velike koristi").
inline constexpr View kKoristiGovernors[]{
    U"od",   U"bez",   U"do",    U"iz",     U"radi",  U"zbog",   U"puno",
    U"mnogo", U"malo", U"više",  U"manje",  U"dosta", U"nema",   U"ima",
    U"imalo", U"nimalo", U"kakve", U"nikakve", U"ikakve"};

// "kod" is the noun (code), not the preposition, before these genitives
// ("kod greške") and after these adjectives ("izvorni kod").
inline constexpr View kKodNounGenitives[]{U"greške", U"pogreške", U"grešaka", U"pogrešaka"};
inline constexpr View kKodNounAdjectives[]{
    U"izvorni",  U"izlazni",  U"povratni", U"programski", U"strojni",     U"mašinski",
    U"binarni",  U"izvršni",  U"sigurnosni", U"pristupni", U"aktivacijski", U"zlonamjerni",
    U"zlonamerni"};

}  // namespace tralmek::formant::homograph_tables
