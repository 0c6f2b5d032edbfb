// Slovenian decisions of the number reader: the kind of a numeral, counts
// with a unit sign and their case, ranges, ordinal endings, day-month dates,
// compounds and hours. The reader's members slovenian_agree,
// slovenian_ordinal_before and slovenian_number_at are built on these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/croatian_numbers.h"
#include "text/number_text.h"
#include "text/number_units.h"
#include "text/number_word_sets.h"

namespace tralmek {

// What the last word of a Slovenian cardinal is, for agreement.
enum class SlNumeral : std::uint8_t { One, Two, Three, Four, FivePlus, Other };

// The words after the last space (all of them when there is none).
std::string_view last_word_of(std::string_view words);
// Replaces the last word of `words` by `replacement`.
void replace_last_word(std::string& words, std::string_view replacement);
SlNumeral slovenian_numeral_kind(std::string_view last_word);
// pet, šest, ... deset, the teens and the tens.
bool is_five_plus(std::string_view word);
// The stem that takes case endings: "osem" -> "osm", "sedem" -> "sedm".
std::string five_plus_stem(std::string_view word);
// The case form of two (index 0), three or four for a case other than the
// nominative and accusative.
std::string_view two_to_four_case_form(SlNumeral kind, SlCase c);
// Five-plus ending of a case: "ih", "im", "imi", or empty.
std::string_view five_plus_case_ending(SlCase c);

// The fixed Slovenian word lists of reading in context.
struct SlovenianWordSets {
    WordSet numbering_words;
    WordSet label_words;
    WordSet two_masculine_nouns;
    WordSet je_plurals;
    WordSet o_loanwords;
    WordSet count_locative_prepositions;
    WordSet count_clitics;
    WordSet count_accusative_words;
    WordSet month_genitives;
    WordSet ordinal_a_context_words;
    WordSet time_words_before;
    WordSet time_words_after;
    WordSet range_joiners;
    WordSet date_joiners;
    WordSet phone_context_words;
    WordSet hour_words_after;
};
const SlovenianWordSets& slovenian_word_sets();

// The Slovenian percent, euro, dollar and degree records, in search order.
const UnitTable& slovenian_unit_table();

// The cardinal of `digits` with its last word in case `c` and in the unit's
// gender, then (unless `number_only`) a space, the unit noun and `suffix`.
std::string slovenian_count(const CroatianNumbers& reader, std::string_view digits,
                            const SlUnit& unit, std::string_view suffix, SlCase c,
                            bool number_only = false);
// The case a count stands in, from the word before it.
SlCase count_case(std::string_view text, const PrevWord& previous);
// A unit sign after `pos` (spaces skipped), with " Celzija" or
// " Fahrenheita" after a degree sign; no unit when a letter is glued to it.
// Failing a sign, a unit abbreviation read as its noun (km, min).
UnitMatch slovenian_unit_after_number(std::string_view text, std::size_t pos);
// A unit abbreviation after `pos` (spaces skipped) with its noun forms; after
// a slash a second unit (km/h) becomes the suffix " na uro".
UnitMatch slovenian_unit_word_after_number(std::string_view text, std::size_t pos);

// The left number of a range, in the case that the right one shows:
// od 2 do 5 let reads od dveh do petih let.
std::string slovenian_range_left(const CroatianNumbers& reader, std::string_view left_digits,
                                 std::string_view right_words, std::string_view previous,
                                 std::string_view next);
// A range whose first number starts at pos (5–7, 5-7, od 2 do 5, 5. in 6.
// maja), appended to out: the end of what it read, 0 to leave the run to the
// driver, or nothing when the run starts no range.
std::optional<std::size_t> slovenian_range_at(const CroatianNumbers& reader,
                                              std::string_view text, std::size_t pos,
                                              const PrevWord& previous, std::string& out);
// The ending of an ordinal from the word before it and the two after it;
// empty when they decide nothing.
std::string slovenian_ordinal_ending(std::string_view previous, std::string_view next,
                                     std::string_view next2);

// A day and month written D.M. as two ordinals; false when not such a date.
bool slovenian_day_month(const CroatianNumbers& reader, std::string_view text, std::size_t pos,
                         std::string& words, std::size_t& end);
// The number as the first part of a compound: "dvo" (dvoletni), "dva"
// (dvakrat), "dvajset" (dvajsetletni).
std::string slovenian_compound_prefix(std::string_view digits, std::string_view words,
                                      bool for_krat);
// End of the text, or a line feed, ! " ' ) , . : ; ? or a non-ASCII byte.
bool is_clause_end(std::string_view text, std::size_t pos);
// "ob 7" reads "ob sedmih"; empty for 0 and for hours above 24.
std::string_view slovenian_hours_genitive(unsigned hour);

}  // namespace tralmek
