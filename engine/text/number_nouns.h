// Word tests on the nouns around a number: months, gender classes, the case
// ending a feminine noun shows, and the first part of compound adjectives.
#pragma once

#include <string>
#include <string_view>

namespace tralmek {

// Croatian and Serbian month names in the genitive (svibnja, januara ...).
bool is_month_genitive(std::string_view word);
// A month name as it stands after a day: a genitive, or a Serbian or Bosnian
// nominative (maj, jun, mart ...).
bool is_month_after_day(std::string_view word);
// Croatian, Serbian, Bosnian genitive singular in -a of a masculine (or
// neuter) noun that one agrees with as "jednog" (brata, korisnika, dana).
bool is_masculine_genitive_a(std::string_view word);
// The stem of a Croatian, Serbian, Bosnian feminine noun in -a (datotek,
// godin), as `ending_from_stem` knows them.
bool is_hr_feminine_a_stem(std::string_view stem);
// A queen's name in any case (Elizabeta, Elizabetom, Katarine).
bool is_female_ruler_name(std::string_view word);
// Croatian, Serbian, Bosnian neuter nouns in -e (polje, vrijeme, pile).
bool is_neuter_e_noun(std::string_view word);
// Croatian, Serbian, Bosnian feminine nouns without the -a ending.
bool is_feminine_consonant_noun(std::string_view word);
bool is_slovenian_feminine_noun(std::string_view word);
// Whether `word` (or, when given and long enough, `next`) is a neuter noun.
bool is_slovenian_neuter_noun(std::string_view word, std::string_view next);

// The ordinal ending that a feminine noun's case ending asks for; empty when
// the word is not a known feminine stem. "Om" and "O" ask for the plain
// endings without the soft-stem change.
std::string ending_from_stem(std::string_view word, bool slovenian, bool genitive,
                             bool instrumental);

// First part of a compound adjective: "pet" -> "peto", "dvadeset jedan" ->
// "dvadesetjedno".
std::string compound_prefix(std::string_view words, bool croatian);

}  // namespace tralmek
