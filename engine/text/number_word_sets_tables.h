// Members of the number-reading word sets, in build order.
#pragma once

#include <string_view>

namespace tralmek::tables {

// Every array here is lower case, and WordSet compares bytes exactly, so a capitalised word such
// as Od at the start of a sentence matches only if it is lowered before the lookup.
inline constexpr std::string_view kSlovenianGenitivePrepositions[] = {
    "od", "do", "iz", "brez", "zaradi", "okoli", "okrog", "blizu", "izmed", "izpod", "izza",
    "razen", "sredi", "glede", "mimo", "poleg", "znotraj", "zunaj", "starosti",
};

// A word may sit in several sets: pri is here and in kSlovenianNonNouns, as are zaradi, proti,
// glede, okoli and sredi from the other preposition arrays.
inline constexpr std::string_view kSlovenianLocativePrepositions[] = {
    "v", "na", "o", "ob", "pri", "po",
};

// Both spellings z and s are listed; the lone s is also in kSlovenianFeminineUnits, and pod, nad,
// pred and med are also in kSlovenianNonNouns.
inline constexpr std::string_view kSlovenianInstrumentalPrepositions[] = {
    "z", "s", "pred", "med", "nad", "pod", "za",
};

// The letter h is also the hour abbreviation in kSlovenianFeminineUnits.
inline constexpr std::string_view kSlovenianDativePrepositions[] = {
    "k", "h", "proti", "kljub",
};

// Mixes adverbs, conjunctions, pronouns and verb forms with the numerals ena, dva, dve, tri, štiri
// and tisoč; several prepositions repeat from the arrays above.
inline constexpr std::string_view kSlovenianNonNouns[] = {
    "tudi", "pri", "ali", "vse", "zaradi", "proti", "glede", "niti", "vsi", "okoli", "lani",
    "šele", "nikoli", "hkrati", "skozi", "zlasti", "drugače", "bolje", "pozneje", "kasneje",
    "vendarle", "kajti", "sredi", "kje", "radi", "nekateri", "kateri", "katere", "kakor",
    "meni", "plus", "minus", "deljeno", "sebi", "sebe", "mene", "nje", "tri", "štiri",
    "dve", "obe", "dva", "ena", "bodisi", "jutri", "potem", "kot", "ker", "pod", "nad",
    "pred", "med", "brez", "sem", "smo", "bom", "nam", "vam", "jih", "jim", "tem", "teh",
    "kar", "kaj", "kdo", "kako", "ter", "bodo", "krat", "lahko", "tako", "zato", "samo",
    "zelo", "malo", "veliko", "dobro", "hitro", "vedno", "nato", "danes", "tisoč", "bili",
    "bile", "biti", "boste", "ste", "imeli", "imate", "ima", "imajo", "morali", "začeli",
    "dobili", "gre", "pravi", "more", "kaže", "zdi", "želi", "prišli", "pride", "deluje",
    "piše", "živi", "začne", "govori", "potrebuje", "zgodi", "daje", "sme", "pove",
    "postane", "vidi", "sodi", "pričakuje", "vsebuje", "drži", "dobi", "pomeni",
};

// Stems come first, then their forms in -i in the same order, where a fill vowel drops (pesem
// gives pesmi, misel gives misli); oči, prsi, sani and jasli close the list with no stem. niti is
// also a non-noun.
inline constexpr std::string_view kSlovenianFeminineIStems[] = {
    "stvar", "oblast", "žival", "pesem", "napoved", "misel", "jed", "bolezen", "luč",
    "kazen", "snov", "stran", "pot", "vez", "reč", "skrb", "moč", "cev", "sled", "smet",
    "zamisel", "raven", "smuč", "strast", "laž", "vas", "plesen", "pripoved", "prepoved",
    "kokoš", "uš", "plat", "dlan", "plast", "smer", "korist", "odpoved", "klet", "smrt",
    "noč", "plavut", "kopel", "vajet", "klop", "izpoved", "vest", "obrt", "peč", "vrzel",
    "bojazen", "miš", "rast", "past", "pošast", "četrt", "zapoved", "obrv", "ljubezen",
    "pomoč", "pamet", "sol", "vrv", "zver", "gos", "utež", "vzmet", "dlesen", "pešpot",
    "piščal", "zvrst", "perut", "čeljust", "kap", "pest", "prikazen", "gred", "nit",
    "pomlad", "predjed", "basen", "kad", "jesen", "posest", "čast", "zmrzal", "prst",
    "povest", "zavest", "mast", "podstran", "kost", "stvari", "oblasti", "živali", "pesmi",
    "napovedi", "misli", "jedi", "bolezni", "luči", "kazni", "snovi", "strani", "poti",
    "vezi", "reči", "skrbi", "moči", "cevi", "sledi", "smeti", "zamisli", "ravni", "smuči",
    "strasti", "laži", "vasi", "plesni", "pripovedi", "prepovedi", "kokoši", "uši", "plati",
    "dlani", "plasti", "smeri", "koristi", "odpovedi", "kleti", "smrti", "noči", "plavuti",
    "kopeli", "vajeti", "klopi", "izpovedi", "vesti", "obrti", "peči", "vrzeli", "bojazni",
    "miši", "rasti", "pasti", "pošasti", "četrti", "zapovedi", "obrvi", "ljubezni",
    "pomoči", "pameti", "soli", "vrvi", "zveri", "gosi", "uteži", "vzmeti", "dlesni",
    "pešpoti", "piščali", "zvrsti", "peruti", "čeljusti", "kapi", "pesti", "prikazni",
    "gredi", "niti", "pomladi", "predjedi", "basni", "kadi", "jeseni", "posesti", "časti",
    "zmrzali", "prsti", "povesti", "zavesti", "masti", "podstrani", "kosti", "oči", "prsi",
    "sani", "jasli",
};

// Lower-cased, so the kB, MB and Hz of the unit records appear as kb, mb and hz; the time units
// and t are kept out of this set and listed in kSlovenianFeminineUnits.
inline constexpr std::string_view kSlovenianUnits[] = {
    "m", "cm", "mm", "dm", "km", "kg", "g", "dag", "mg", "l", "dl", "cl", "ml", "hl", "kb",
    "mb", "gb", "tb", "pb", "hz", "khz", "mhz", "ghz", "w", "kw", "mw", "kwh", "mwh", "bar",
    "mbar", "px", "dpi", "fps", "bit", "bajt", "tisoč",
};

inline constexpr std::string_view kSlovenianFeminineUnits[] = {
    "h", "min", "t", "s", "sek", "ms",
};

// Both ijekavian and ekavian spellings are listed (poslije and posle, prije and pre), and izmedju
// writes između with dj for đ; s and sa are also instrumental.
inline constexpr std::string_view kHrGenitivePrepositions[] = {
    "od", "do", "iz", "bez", "zbog", "oko", "kod", "pored", "blizu", "između", "izmedju",
    "poslije", "posle", "nakon", "prije", "pre", "osim", "radi", "tijekom", "tokom",
    "protiv", "ispod", "iznad", "ispred", "iza", "preko", "kraj", "pokraj", "umjesto",
    "umesto", "mimo", "duž", "putem", "pomoću", "unutar", "izvan", "van", "nasuprot",
    "usred", "sred", "s", "sa",
};

// All five also appear in kHrNonNouns.
inline constexpr std::string_view kHrLocativePrepositions[] = {
    "u", "na", "o", "pri", "po",
};

inline constexpr std::string_view kHrDativePrepositions[] = {
    "prema", "k", "ka", "usprkos", "unatoč",
};

// medju repeats među with dj for đ; pred, pod, nad, za and među are also in kHrNonNouns.
inline constexpr std::string_view kHrInstrumentalPrepositions[] = {
    "s", "sa", "pred", "pod", "nad", "za", "među", "medju",
};

// Holds conjunctions, clitics, short prepositions, adverbs, forms of biti and the numerals jedan
// to deset with sto, tisuću, hiljadu, milijun and milion; bar is also in kHrUnits.
inline constexpr std::string_view kHrNonNouns[] = {
    "i", "ili", "te", "pa", "a", "ali", "je", "su", "sam", "si", "smo", "ste", "bi", "će",
    "ću", "ćeš", "ćemo", "ćete", "ni", "ne", "da", "li", "se", "ga", "mu", "joj", "im",
    "ih", "nas", "vas", "od", "do", "u", "na", "za", "s", "sa", "o", "po", "pri", "kod",
    "iz", "bez", "pod", "nad", "pred", "među", "kroz", "prema", "plus", "minus", "puta",
    "posto", "odsto", "više", "manje", "oko", "otprilike", "samo", "već", "još", "opet",
    "ujutro", "navečer", "uvečer", "uveče", "popodne", "poslijepodne", "poslepodne",
    "danas", "sutra", "jučer", "juče", "sada", "sad", "tada", "onda", "ovdje", "ovde",
    "tamo", "tu", "gdje", "gde", "kako", "kada", "kad", "zašto", "jer", "ako", "dok",
    "nego", "kao", "čak", "isto", "tako", "također", "takođe", "zato", "dakle", "naime",
    "možda", "valjda", "sigurno", "vrlo", "jako", "puno", "mnogo", "malo", "dosta",
    "previše", "premalo", "bar", "barem", "čim", "tek", "upravo", "uopće", "uopšte",
    "zatim", "potom", "ipak", "inače", "dalje", "ponovo", "ponovno", "jedan", "dva", "tri",
    "četiri", "pet", "šest", "sedam", "osam", "devet", "deset", "sto", "tisuću", "hiljadu",
    "milijun", "milion", "ima", "nema", "biti", "bio", "bila", "bilo", "bili", "bile",
    "jest", "nije", "nisu", "jesu", "jesam", "nisam", "budu", "bude", "mogu", "može",
    "treba", "mora", "moraju", "hoće", "jedno", "jedna", "dvije", "dve", "oba", "obje",
    "obe", "svaki", "svaka", "svako", "svi", "sve", "sva",
};

// Nouns come in the nominative and a locative or dative form (stranica, stranici), with the
// Croatian and Serbian word for one thing (tablica, tabela); the last entries are imperatives in
// both forms (pritisni, pritisnite).
inline constexpr std::string_view kHrLabelWords[] = {
    "stranica", "stranici", "strana", "strani", "slika", "slici", "sliku", "tablica",
    "tablici", "tabela", "tabeli", "grupa", "grupi", "skupina", "skupini", "članak",
    "članku", "član", "članu", "točka", "točki", "tačka", "tački", "stavak", "stavku",
    "stav", "stavu", "verzija", "verziji", "inačica", "inačici", "kanal", "kanalu", "broj",
    "broju", "napomena", "napomeni", "prilog", "prilogu", "faza", "fazi", "korak", "koraku",
    "element", "red", "redu", "redak", "retku", "stupac", "stupcu", "kolona", "koloni",
    "kartica", "kartici", "gumb", "gumbu", "dugme", "dugmetu", "datoteka", "datoteci",
    "mapa", "mapi", "razina", "razini", "nivo", "nivou", "dio", "deo", "dijelu", "delu",
    "ulica", "ulici", "cesta", "cesti", "linija", "liniji", "autobus", "tramvaj", "soba",
    "sobi", "kat", "katu", "sprat", "spratu", "poglavlje", "poglavlju", "lekcija",
    "lekciji", "zadatak", "zadatku", "pitanje", "pitanju", "odgovor", "model", "tip",
    "tipka", "tipku", "taster", "pritisni", "pritisnite", "odaberi", "odaberite", "izaberi",
    "izaberite", "unesi", "unesite", "upiši", "upišite", "klikni", "kliknite", "dodirni",
    "dodirnite",
};

// Stems first, then forms in -i, though not for every stem (zob, nakit and vrst have none); misao
// pairs with misli. The closing plural nouns include braca, the spelling of braća without its
// diacritic.
inline constexpr std::string_view kHrFeminineIStems[] = {
    "stvar", "riječ", "reč", "noć", "kost", "sol", "so", "krv", "ljubav", "smrt", "moć",
    "pomoć", "obitelj", "misao", "pamet", "kćer", "kći", "vlast", "oblast", "čast",
    "strast", "mast", "zob", "peć", "vijest", "vest", "savjest", "savest", "svijest",
    "svest", "propast", "korist", "pošast", "cijev", "cev", "ćud", "čeljust", "glad", "žeđ",
    "ravan", "raž", "nit", "zvijer", "zver", "laž", "čađ", "kap", "jesen", "večer",
    "ovlast", "narav", "nakit", "pogibelj", "vrst", "četvrt", "svrha", "stvari", "riječi",
    "reči", "noći", "kosti", "soli", "krvi", "ljubavi", "smrti", "moći", "pomoći",
    "obitelji", "misli", "pameti", "kćeri", "vlasti", "oblasti", "časti", "strasti",
    "masti", "peći", "vijesti", "vesti", "savjesti", "savesti", "svijesti", "svesti",
    "propasti", "koristi", "cijevi", "cevi", "ćudi", "čeljusti", "gladi", "žeđi", "ravni",
    "raži", "niti", "zvijeri", "zveri", "laži", "kapi", "jeseni", "večeri", "ovlasti",
    "naravi", "četvrti", "djeca", "deca", "braća", "braca", "gospoda",
};

// euro and evro are also the noun forms of the two euro records in number_units_data.cpp.
inline constexpr std::string_view kHrIndeclinableONouns[] = {
    "auto", "radio", "kino", "euro", "evro", "video", "foto", "metro", "studio", "biro",
    "kimono", "torzo", "dinamo", "tango", "logo", "saldo", "konto", "tempo", "solo",
    "libreto", "kasino", "kazino",
};

// Adds dkg, the codes eur and usd, din, dinar, cent, lipa and the numerals tisuću and hiljadu; h
// sits here, matching the masculine sat record.
inline constexpr std::string_view kHrUnits[] = {
    "m", "cm", "mm", "dm", "km", "kg", "g", "dag", "dkg", "mg", "l", "dl", "cl", "ml", "hl",
    "kb", "mb", "gb", "tb", "pb", "hz", "khz", "mhz", "ghz", "w", "kw", "mw", "kwh", "mwh",
    "bar", "mbar", "px", "dpi", "fps", "bit", "bajt", "h", "eur", "usd", "din", "dinar",
    "cent", "lipa", "tisuću", "hiljadu",
};

// These match the unit records with feminine set to 1; km is listed both here and in kHrUnits.
inline constexpr std::string_view kHrFeminineUnits[] = {
    "min", "t", "s", "sek", "ms", "kn", "km",
};

}  // namespace tralmek::tables
