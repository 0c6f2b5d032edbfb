// The number reader: turns digits in running text into spoken words for
// Croatian (0), Serbian (1), Bosnian (2) and Slovenian (3).
//
// Readers that work at a digit run share one convention: they take the whole
// text, the byte position of the run's first digit and the output built so
// far; they append their words and return the position just after what they
// consumed, or return 0 and leave the output as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_units.h"

namespace tralmek {

struct ListCommaCache;
class ClauseCapitals;

// What hr_day_month_at read: the words and the position after them.
struct DayMonthReading {
    bool read = false;
    std::string words;
    std::size_t end = 0;
};

struct CroatianNumbers {
    std::uint32_t dialect = 0;  // 0 Croatian, 1 Serbian, 2 Bosnian, 3 Slovenian

    bool slovenian() const { return dialect == 3; }
    bool serbian() const { return dialect == 1; }

    // ---- Whole-text conversion (number_driver.cpp) ----
    // Number mode "words": every number becomes words.
    std::string convert_numbers_in_text(std::string_view text) const;
    // Number mode "digits": numbers are read digit by digit.
    std::string convert_digits_in_text(std::string_view text) const;
    // Word of one digit character ("dve" for 2 in Slovenian).
    std::string digit_to_croatian_word(char ch) const;
    // Glued or spaced capital-letter codes (A4, E 45); never consumes text.
    void mark_letter_code(std::string_view text, std::size_t g, std::string& out) const;

    // ---- Cardinal words (number_words.cpp) ----
    std::string digit_to_word(char ch) const;
    std::string digit_name(char ch) const;
    std::string zero_word() const;
    std::string slovenian_compound_unit(char ch) const;
    std::string teens_to_words(char units) const;
    std::string tens_to_words(char tens) const;
    std::string hundreds_word(char hundreds) const;
    std::string two_digit_to_words(std::string_view digits) const;
    std::string three_digit_to_words(std::string_view digits) const;
    std::string group_to_words(std::string_view digits) const;
    std::string get_thousand_variant(char m) const;
    std::string get_million_variant(std::string_view prefix, char m) const;
    std::string get_milliard_variant(std::string_view prefix, char m) const;
    std::string get_large_number_suffix(int type, char m) const;
    bool is_feminine_scale(int type) const;
    static std::string_view remove_leading_zeros(std::string_view digits);
    static bool is_valid_number(std::string_view digits);
    // Cardinal reading; a number with more significant digits than the scale
    // words reach is read digit by digit instead.
    std::string process_number_groups(std::string_view digits) const;
    std::string number_to_words(std::string_view digits) const;
    std::string digit_group_to_words(std::string_view digits) const;
    // Reads each digit on its own, separated by spaces.
    std::string spell_digit_string(std::string_view digits) const;
    static void feminine_two(std::string& text);
    std::string separator_words(char separator) const;

    // ---- Ordinals, decimals, times and dates (number_ordinals.cpp, number_times.cpp) ----
    std::string hr_ordinal(std::string_view digits, std::string_view ending) const;
    std::string slovenian_ordinal(std::string_view digits, std::string_view ending) const;
    std::string hr_decimal(std::string_view integer, std::string_view fraction) const;
    std::string slovenian_decimal(std::string_view integer, std::string_view fraction) const;
    std::string time_to_words(const std::vector<std::string_view>& parts) const;
    std::string date_to_words(const std::vector<std::string_view>& parts) const;
    std::size_t convert_time_or_date(std::string_view text, std::size_t pos,
                                     std::string& out) const;
    std::size_t silent_dot_end(std::string_view text, std::size_t start,
                               std::size_t end) const;

    // ---- Currency amounts and phone numbers (number_currency_phone.cpp) ----
    std::size_t convert_currency_number(std::string_view text, std::size_t pos,
                                        std::string& out, bool digit_mode) const;
    std::size_t convert_phone_number(std::string_view text, std::size_t pos,
                                     std::string& out, bool digit_mode) const;

    // ---- Numbers in context (number_context_hr.cpp, number_context_sl.cpp) ----
    std::size_t hr_number_at(std::string_view text, std::size_t pos, std::string& out,
                             bool nested) const;
    // Cardinal of `digits`, a space, the unit noun in the form the number asks
    // for, then `suffix` (Croatian, Serbian, Bosnian).
    std::string hr_count(std::string_view digits, const SlUnit& unit,
                         std::string_view suffix) const;
    // A unit sign (%, €, $, °, with C or F after the degree) after `pos`.
    UnitMatch unit_after_number(std::string_view text, std::size_t pos) const;
    // A day and month without a year (5.3., 5. 3.) read as two ordinals.
    DayMonthReading hr_day_month_at(std::string_view text, std::size_t pos,
                                    bool date_context, std::size_t first_pos) const;
    std::size_t slovenian_number_at(std::string_view text, std::size_t pos,
                                    std::string& out, bool nested) const;
    // A Roman numeral at pos that the words around it show to be an ordinal
    // (Croatian, Serbian, Bosnian; number_roman.cpp).
    std::size_t roman_numeral_at(std::string_view text, std::size_t pos,
                                 std::string& out, ClauseCapitals& capitals) const;

    // ---- Agreement and ordinal endings (number_agreement_hr.cpp, number_agreement_sl.cpp) ----
    // Case ending of an ordinal from the word before the number and the noun
    // after it (both through lower_word); empty when undecided.
    static std::string hr_ordinal_ending(std::string_view previous, std::string_view next,
                                         bool serbian);
    // Ordinal of text[start, end) whose ordinal dot ends at `after`; empty when
    // the neighbouring words give no ending.
    std::string hr_ordinal_before(std::string_view text, std::size_t start, std::size_t end,
                                  std::size_t after) const;
    std::string slovenian_ordinal_before(std::string_view text, std::size_t start,
                                         std::size_t end, std::size_t after) const;
    // Adjust the last word of `words` (the cardinal of text[start, end)) to the
    // noun that follows.
    void hr_agree(std::string_view text, std::size_t start, std::size_t end,
                  std::string& words) const;
    void slovenian_agree(std::string_view text, std::size_t start, std::size_t end,
                         std::string& words) const;

private:
    std::size_t convert_run(std::string_view text, std::size_t g, std::string& out,
                            ListCommaCache& cache) const;
    std::size_t slovenian_dotted_thousands(std::string_view text, std::size_t g,
                                           std::string& out) const;
    std::size_t read_fraction(std::string_view text, std::size_t q, std::size_t e,
                              std::size_t cardinal_start, std::string& out) const;
    std::string comma_fraction_words(std::string_view fraction) const;
};

// Time and date parsers; each returns the end position or 0 (false).
std::size_t parse_time(std::string_view text, std::size_t pos,
                       std::vector<std::string_view>& parts);
std::size_t parse_date(std::string_view text, std::size_t pos,
                       std::vector<std::string_view>& parts);
bool parse_day_month(std::string_view text, std::size_t pos, std::size_t* day_end,
                     std::size_t* month_start, std::size_t* month_end);
bool is_date_at(std::string_view text, std::size_t pos);
// Consumes a dot after a date when a lower-case word, or a comma, semicolon
// or colon, follows it.
std::size_t consume_date_dot(std::string_view text, std::size_t end, std::string& words);

}  // namespace tralmek
