// Word lists of Croatian, Serbian and Bosnian number agreement beyond the
// fixed word sets: nouns whose form after one asks for "jednog", the month
// names that Serbian and Bosnian write in the nominative after a day, and
// the names of queens that a Roman numeral follows.
//
// Written for Tralmek by its developers from their own knowledge of the three
// languages, checked against the running text of Debian's hr, sr, sr@latin
// and bs message catalogues; each entry is a form whose case and gender are
// not in doubt.
#pragma once

#include <string_view>

namespace tralmek::tables {

// Genitive singular (for people and animals also the accusative) of
// masculine nouns, and of a few neuter ones, ending in -a: "Imam 1 brata",
// "duljine 1 bajta" read "jednog". None of them is also the nominative of a
// feminine noun (mačka, unuka, Ivana are left out for that reason).
inline constexpr std::string_view kHrMasculineGenitiveA[] = {
    // people and animals
    "brata", "sina", "oca", "djeda", "deda", "muža", "dečka", "momka", "psa", "konja",
    "prijatelja", "čovjeka", "čoveka", "gosta", "člana", "korisnika", "igrača", "kupca",
    "radnika", "učenika", "studenta", "vojnika", "putnika", "vozača", "pacijenta",
    "klijenta", "kandidata", "autora", "administratora", "suradnika", "saradnika",
    "sudionika", "učesnika", "zaposlenika", "svjedoka", "svedoka", "predstavnika",
    "pobjednika", "pobednika", "stanovnika", "vlasnika", "liječnika", "lekara", "učitelja",
    // things counted in messages and news
    "dana", "sata", "tjedna", "mjeseca", "meseca", "bajta", "znaka", "retka", "reda",
    "bloka", "dijela", "dela", "boda", "poena", "gola", "glasa", "koraka", "elementa",
    "objekta", "procesa", "zapisa", "piksela", "metra", "kilometra", "grama", "kilograma",
    "dolara", "dinara", "centa",
    // neuter nouns with the same genitive
    "djeteta", "deteta", "mjesta", "mesta", "polja", "slova", "djela",
};

// Month names that Serbian and Bosnian write in the nominative after a day
// (15. maj 2024.), besides the genitives that all three write.
inline constexpr std::string_view kHrMonthNominatives[] = {
    "januar", "februar", "mart", "april", "maj", "jun", "juni", "jul", "juli", "avgust",
    "august", "septembar", "oktobar", "novembar", "decembar",
};

// Stems of the names of queens and empresses (Elizabeta II., Katarina II.),
// whose Roman numeral agrees as a feminine ordinal.
inline constexpr std::string_view kHrFemaleRulerStems[] = {
    "elizabet", "jelisavet", "katarin", "izabel", "margaret", "marij", "kristin", "viktorij",
};

}  // namespace tralmek::tables
