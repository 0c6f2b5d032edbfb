// Words that decide how a Croatian, Serbian or Bosnian number is read in its
// context: date and time words around it, range joiners, and the words after
// which digit groups are a phone or account number.
#pragma once

#include <string_view>

namespace tralmek::tables {

// "Danas je 5. 3." reads the date in the nominative (peti, treći).
inline constexpr std::string_view kHrDateContextWords[] = {
    "danas", "sutra", "jučer", "juče", "prekosutra", "prekjučer", "datum", "to", "ovo", "dan",
    "rok",
};

// Before a dotted time: "u 8.30", "oko 9.15".
inline constexpr std::string_view kHrTimeWordsBefore[] = {
    "u",     "od",   "do",      "oko",   "između", "izmedju", "iza",   "prije", "pre",
    "poslije", "posle", "nakon", "točno", "tačno", "sati",    "sat",   "sata",
};

// After a dotted time: "8.30 sati", "7.15 ujutro".
inline constexpr std::string_view kHrTimeWordsAfter[] = {
    "h",      "sati",    "sat",          "sata",       "ujutro",     "navečer", "uvečer",
    "uveče",  "popodne", "poslijepodne", "poslepodne", "prijepodne", "prepodne",
};

// Between two ordinals of a range: "5. i 6. svibnja".
inline constexpr std::string_view kHrRangeJoiners[] = {
    "do", "i", "ili", "te", "odnosno",
};

// Between a day and month and a following date: "5. 3. i 6. 3.".
inline constexpr std::string_view kHrDayMonthJoiners[] = {
    "i", "ili", "do", "te", "odnosno", "pa",
};

// Before digit groups that are a phone or account number, not a quantity.
inline constexpr std::string_view kHrPhoneContextWords[] = {
    "telefon", "telefona", "telefonu", "tel",      "mob",     "mobitel", "mobitela",
    "faks",    "fax",      "broj",     "broju",    "brojem",  "žiro",    "iban",
    "račun",   "računa",   "računu",   "poštanski", "nazovite", "nazovi", "zovite",
    "zovi",    "pozovite", "pozovi",   "gsm",
};

}  // namespace tralmek::tables
