// Slovenian tables of number reading in context: case forms of two to four,
// the unit records read after a number, the hours in the genitive, and the
// word lists that decide agreement, counts, ordinal endings, times and ranges.
#pragma once

#include <string_view>

#include "text/number_units.h"

namespace tralmek::tables {

// Case forms of two, three and four, indexed 0 two, 1 three, 2 four.
inline constexpr std::string_view kSlInstrumentalTwoToFour[3] = {"dvema", "tremi", "štirimi"};
inline constexpr std::string_view kSlGenitiveLocativeTwoToFour[3] = {"dveh", "treh", "štirih"};
inline constexpr std::string_view kSlDativeTwoToFour[3] = {"dvema", "trem", "štirim"};
inline constexpr std::string_view kSlMasculineNominativeTwoToFour[3] = {"dva", "trije",
                                                                          "štirje"};

// The unit records in search order. Fields after the symbol and the feminine
// flag: nominative singular, nominative dual, nominative plural, accusative
// plural, genitive plural, genitive singular, accusative singular, dative and
// locative singular, instrumental singular, dative and instrumental dual,
// dative plural, locative plural, instrumental plural.
inline constexpr UnitTable kSlovenianUnitRecords{{
    {"%", 0, "odstotek", "odstotka", "odstotki", "odstotke", "odstotkov", "odstotka",
     "odstotek", "odstotku", "odstotkom", "odstotkoma", "odstotkom", "odstotkih", "odstotki"},
    {"\xE2\x82\xAC", 0, "evro", "evra", "evri", "evre", "evrov", "evra", "evro", "evru",
     "evrom", "evroma", "evrom", "evrih", "evri"},
    {"$", 0, "dolar", "dolarja", "dolarji", "dolarje", "dolarjev", "dolarja", "dolar",
     "dolarju", "dolarjem", "dolarjema", "dolarjem", "dolarjih", "dolarji"},
    {"\xC2\xB0", 1, "stopinja", "stopinji", "stopinje", "stopinje", "stopinj", "stopinje",
     "stopinjo", "stopinji", "stopinjo", "stopinjama", "stopinjam", "stopinjah", "stopinjami"},
}};

// "ob 7" reads "ob sedmih": the hour in the genitive, indexed by the hour.
inline constexpr std::string_view kSlovenianHoursGenitive[25] = {
    "",             "enih",           "dveh",           "treh",           "štirih",
    "petih",        "šestih",         "sedmih",         "osmih",          "devetih",
    "desetih",      "enajstih",       "dvanajstih",     "trinajstih",     "štirinajstih",
    "petnajstih",   "šestnajstih",    "sedemnajstih",   "osemnajstih",    "devetnajstih",
    "dvajsetih",    "enaindvajsetih", "dvaindvajsetih", "triindvajsetih", "štiriindvajsetih",
};

// Words after which a number names an item, so a bare two reads "dve".
inline constexpr std::string_view kSlovenianNumberingWords[] = {
    "stran",     "strani",     "slika",      "sliki",     "sliko",     "tabela",
    "tabeli",    "tabelo",     "skupina",    "skupini",   "skupino",   "točka",
    "točki",     "točko",      "različica",  "različici", "različico", "verzija",
    "verziji",   "številka",   "številki",   "številko",  "št",        "opomba",
    "opombi",    "priloga",    "prilogi",    "faza",      "fazi",      "vrstica",
    "vrstici",   "datoteka",   "datoteki",   "mapa",      "mapi",      "stopnja",
    "stopnji",   "ulica",      "ulici",      "cesta",     "cesti",     "tipka",
    "tipko",     "možnost",    "poglavje",   "poglavju",  "okno",      "oknu",
    "pritisni",  "pritisnite", "izberi",     "izberite",  "vnesi",     "vnesite",
    "vtipkaj",   "vtipkajte",  "tapni",      "tapnite",   "klikni",    "kliknite",
};

// Words after which a number stays as it is written.
inline constexpr std::string_view kSlovenianLabelWords[] = {
    "leta",     "leto",      "letu",      "stran",    "strani",   "slika",   "sliki",
    "sliko",    "tabela",    "tabeli",    "tabelo",   "skupina",  "skupini", "skupino",
    "člen",     "členu",     "točka",     "točki",    "točko",    "odstavek", "odstavku",
    "različica", "različici", "različico", "verzija", "verziji",  "kanal",   "kanalu",
    "številka", "številki",  "št",        "opomba",   "opombi",   "priloga", "prilogi",
    "faza",     "fazi",      "korak",     "koraku",   "element",  "vrstica", "vrstici",
    "stolpec",  "stolpcu",   "zavihek",   "zavihku",  "gumb",     "gumbu",   "datoteka",
    "datoteki", "mapa",      "mapi",      "stopnja",  "stopnji",  "nivo",    "del",
    "delu",     "tier",      "ulica",     "ulici",    "cesta",    "cesti",
};

// Plural nouns before which two keeps "dva".
inline constexpr std::string_view kSlovenianTwoMasculineNouns[] = {
    "dni",    "dneve",  "dnevi",  "ljudje", "ljudi", "otroke", "otroci", "možje", "moški",
    "fantje", "bratje", "gostje", "starši", "tedne", "tedni",  "mesece", "meseci",
};

// Masculine plurals in -je that take "trije" and "štirje".
inline constexpr std::string_view kSlovenianJePlurals[] = {
    "ljudje", "gostje", "fantje", "kmetje", "možje",  "študentje", "sosedje", "lasje", "vodje",
    "bratje", "gospodje", "očetje", "zobje", "škofje", "grofje",   "agentje", "dedje",
};

// Masculine nouns in -o before which one reads "en".
inline constexpr std::string_view kSlovenianOLoanwords[] = {
    "evro", "avto", "euro", "kino", "radio", "video", "studio", "biro", "metro", "foto",
};

// Prepositions that put a count in the locative.
inline constexpr std::string_view kCountLocativePrepositions[] = {"pri", "ob", "o", "v"};

// Clitics skipped when looking for the verb before a count.
inline constexpr std::string_view kCountClitics[] = {
    "sem", "si",  "je",   "sva",   "sta", "smo", "ste", "so", "bo", "bom",
    "boš", "bova", "bosta", "bomo", "boste", "bodo", "bi", "ga", "jo", "mi",
    "ti",  "mu",  "ji",   "nam",   "vam", "jim", "jih", "se",
};

// Words that put a count in the accusative.
inline constexpr std::string_view kCountAccusativeWords[] = {
    "za",       "na",        "po",      "čez",     "skozi",   "stane",   "stanejo",
    "znaša",    "znašajo",   "velja",   "veljajo", "dobi",    "dobite",  "dobim",
    "dobimo",   "prejme",    "prejmete", "prejmem", "plača",   "plačate", "plačam",
    "plačamo",  "plačajo",   "zviša",   "zniža",   "zvišajo", "znižajo", "doda",
    "dodajte",  "dodaj",     "odbije",  "odbijte", "prihrani", "prihranite", "prihranimo",
};

inline constexpr std::string_view kSlovenianMonthGenitives[] = {
    "januarja", "februarja", "marca",     "aprila",  "maja",     "junija",
    "julija",   "avgusta",   "septembra", "oktobra", "novembra", "decembra",
};

// Words before an ordinal whose noun ends in -a that keep the nominative "a".
inline constexpr std::string_view kOrdinalAContextWords[] = {
    "je",  "so",  "bo",    "bodo",  "bil",  "bila",  "bilo", "bili",  "ni",   "in",
    "ali", "pa",  "ter",   "tudi",  "še",   "kot",   "to",   "ta",    "le",   "samo",
    "kar", "sicer", "torej", "npr", "oziroma", "zdaj", "danes", "že", "šele",
};

// Words before a time written with a dot.
inline constexpr std::string_view kSlovenianTimeWordsBefore[] = {
    "ob", "od", "do", "med", "okoli", "okrog", "približno", "točno", "ure", "uri", "ura",
};

// Words after a time written with a dot.
inline constexpr std::string_view kSlovenianTimeWordsAfter[] = {
    "h", "ure", "uri", "ur", "zjutraj", "zvečer", "dopoldne", "popoldne", "ponoči", "opoldne",
};

// Words that join the two numbers of a range.
inline constexpr std::string_view kSlovenianRangeJoiners[] = {"do", "in", "ali", "ter",
                                                              "oziroma"};

// Words that join two dates.
inline constexpr std::string_view kSlovenianDateJoiners[] = {"in", "ali", "do", "ter",
                                                             "oziroma", "pa"};

// Words before a number that is a telephone, account or reference number.
inline constexpr std::string_view kSlovenianPhoneContextWords[] = {
    "telefon", "telefonu", "telefona", "tel",   "telefonska", "telefonski", "faks",
    "faksu",   "gsm",      "mobitel",  "mobitelu", "številka", "številki",  "številko",
    "št",      "račun",    "računu",   "trr",   "iban",       "pošta",      "poštna",
    "sklic",   "klic",     "pokličite", "pokliči",
};

// Words after "ob 5" that show the number is an hour.
inline constexpr std::string_view kSlovenianHourWordsAfter[] = {
    "zjutraj", "zvečer", "dopoldne", "popoldne", "ponoči", "opoldne", "je", "bo",
    "bomo",    "boste",  "bodo",     "se",       "sem",    "smo",     "ste", "pa",
    "in",      "ali",    "ter",      "do",       "na",     "v",       "pri", "ob",
};

}  // namespace tralmek::tables
