// Endings of verb forms after a verb stem, by the stem's ending class. Class 1
// holds infinitives, past and future forms, class 2 the present, class 3 the
// passive participle.
#pragma once

#include <string_view>

namespace tralmek::formant::verb_tables {

using View = std::u32string_view;

// class_i ("i" itself is decided by the caller).
inline constexpr View kIClass1[]{U"iti", U"it",   U"ite",  U"io",   U"ila",  U"ilo",  U"ili",
                                 U"ile", U"ih",   U"ismo", U"iste", U"iše",  U"ivši", U"iću",
                                 U"ićeš", U"iće", U"ićemo", U"ićete"};
inline constexpr View kIClass2[]{U"imo", U"im", U"iš"};

// class_t (letters a and t).
inline constexpr View kTClass1[]{U"ati",  U"at",   U"ao",    U"ala",  U"alo",   U"ali",
                                 U"ale",  U"ah",   U"asmo",  U"aste", U"aše",   U"avši",
                                 U"ajući", U"anje", U"anja", U"anju", U"anjem", U"anjima",
                                 U"aću",  U"aćeš", U"aće",   U"aćemo", U"aćete"};
inline constexpr View kTClass3[]{U"an",   U"ana",  U"ano",  U"ani",   U"ane",  U"anu",  U"anog",
                                 U"anoga", U"anom", U"anome", U"anoj", U"anih", U"anim", U"anima"};

// class_a (letter a only; "a" itself is decided by the caller).
inline constexpr View kAClass1[]{U"aju"};
inline constexpr View kAClass2[]{U"am", U"aš", U"amo", U"ate", U"aj", U"ajmo", U"ajte"};

// class_u ("ni" and "nu" are decided by the caller).
inline constexpr View kUClass1[]{U"nuti",  U"nuo",  U"nula", U"nulo",  U"nuli",  U"nule",
                                 U"nuh",   U"nusmo", U"nuste", U"nuše", U"nuvši", U"nimo",
                                 U"nite",  U"nuću", U"nućeš", U"nuće", U"nućemo", U"nućete"};
inline constexpr View kUClass2[]{U"nem", U"neš", U"nemo", U"nete"};
inline constexpr View kUClass3[]{U"nut",  U"nuta",  U"nuto",  U"nute",  U"nutu",  U"nutog",
                                 U"nutoga", U"nutom", U"nutoj", U"nutih", U"nutim", U"nutima"};

// class_e.
inline constexpr View kEClass1[]{U"i",    U"imo",  U"ite",  U"en",   U"ena",  U"eno",
                                 U"eni",  U"ene",  U"enu",  U"enog", U"enoga", U"enom",
                                 U"enoj", U"enih", U"enim", U"enima"};
inline constexpr View kEClass2[]{U"em", U"eš", U"e", U"emo", U"ete", U"u", U"ući"};

// Passive endings after an iotated stem (class 3 of class_i).
inline constexpr View kIotatedPassive[]{U"en",   U"ena",  U"eno",  U"eni",   U"ene",
                                        U"enu",  U"enog", U"enoga", U"enom", U"enome",
                                        U"enomu", U"enoj", U"enih", U"enim", U"enima"};

}  // namespace tralmek::formant::verb_tables
