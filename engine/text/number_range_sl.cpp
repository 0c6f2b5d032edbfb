// Slovenian ranges: two numbers joined by a dash, a hyphen or a word, read
// as cardinals in agreement, as ordinals, as dates or as counts of a unit.
#include <vector>

#include "text/number_slovenian.h"

namespace tralmek {

namespace {

enum class Joiner { None, Dash, Hyphen, Word };

// The word after `pos` when it starts lower case, else empty.
std::string_view lower_word_after(std::string_view text, std::size_t pos) {
    // Gives the extra context word used to choose an ending. A capitalised word yields an empty
    // string.
    const NextWord w = next_word(text, pos);
    return w.starts_lower ? w.word : std::string_view{};
}

}  // namespace

// Returns nullopt when there is no joiner or the second number does not start with 1 to 9. It
// returns an engaged 0 when a range shape is found but then refused. Every such return happens
// before `out` is changed, and otherwise the end position of the range is returned.
std::optional<std::size_t> slovenian_range_at(const CroatianNumbers& reader,
                                              std::string_view text, std::size_t pos,
                                              const PrevWord& p, std::string& out) {
    const std::size_t end = digit_run_end(text, pos);
    const std::string_view first = text.substr(pos, end - pos);
    // A dot counts as an ordinal dot only when no digit follows it. A dot followed by a digit is
    // treated as a decimal point.
    const bool dotted = byte_at(text, end) == '.' && !digit_at(text, end + 1);
    const std::size_t k = dotted ? end + 1 : end;

    Joiner joiner = Joiner::None;
    std::size_t s = 0;
    std::string_view joiner_word;
    if (dash_at(text, k)) {
        joiner = Joiner::Dash;
        // The dash is taken to be three bytes long.
        s = k + 3;
    } else if (byte_at(text, k) == '-' && !dotted) {
        joiner = Joiner::Hyphen;
        s = k + 1;
    } else {
        const NextWord w = next_word(text, k);
        if (w.start > k && w.starts_lower) {
            // After a dotted number any listed joiner word is accepted. Otherwise only "do" is, or
            // "in" when the word before is "med", as in "med 5 in 7".
            const bool joins = dotted ? slovenian_word_sets().range_joiners.contains(w.word)
                                      : (w.word == "do" || (w.word == "in" && p.word == "med"));
            if (joins) {
                joiner = Joiner::Word;
                joiner_word = w.word;
                s = skip_spaces(text, w.end);
            }
        }
    }
    const unsigned char first_of_second = byte_at(text, s);
    if (joiner == Joiner::None || first_of_second < '1' || first_of_second > '9')
        return std::nullopt;

    const std::size_t e2 = digit_run_end(text, s);
    const std::string_view second = text.substr(s, e2 - s);
    // A dash or a hyphen is read as " do ".
    const std::string j =
        joiner == Joiner::Word ? " " + std::string(joiner_word) + " " : std::string(" do ");

    // The second number is a date or a day and month: both are ordinals.
    std::vector<std::string_view> parts;
    // When a date or a day and month follows, the first number becomes a genitive ordinal ending
    // in "ega".
    if (const std::size_t d = parse_date(text, s, parts); d != 0) {
        out += reader.slovenian_ordinal(first, "ega") + j + reader.date_to_words(parts);
        return d;
    }
    std::string day_month;
    std::size_t dm_end = 0;
    if (slovenian_day_month(reader, text, s, day_month, dm_end)) {
        out += reader.slovenian_ordinal(first, "ega") + j + day_month;
        return dm_end;
    }

    // The second number carries an ordinal dot: 5.–7. maja.
    if (byte_at(text, e2) == '.') {
        if (!dotted && joiner == Joiner::Word) return 0;
        const NextWord w3 = next_word(text, e2 + 1);
        // The second number may have at most four digits, and its dot must be followed by a
        // lower-case word rather than a digit. A month genitive puts both numbers in "ega".
        // Otherwise slovenian_ordinal_ending chooses from the word before and the two words after,
        // and an empty choice leaves both numbers as cardinals.
        if (e2 - s <= 4 && !digit_at(text, e2 + 1) && w3.starts_lower) {
            std::string left, right;
            if (slovenian_word_sets().month_genitives.contains(w3.word)) {
                left = reader.slovenian_ordinal(first, "ega");
                right = reader.slovenian_ordinal(second, "ega");
            } else {
                const std::string e =
                    slovenian_ordinal_ending(p.word, w3.word, lower_word_after(text, w3.end));
                if (e.empty()) {
                    left = reader.process_number_groups(first);
                    right = reader.process_number_groups(second);
                } else {
                    left = reader.slovenian_ordinal(first, e);
                    right = reader.slovenian_ordinal(second, e);
                }
            }
            out += left + j + right;
            const unsigned char b = byte_at(text, e2 + 1);
            // A space is added when the dot was glued to the following text.
            if (b != ' ' && b != '\t') out += ' ';
            return e2 + 1;
        }
        if (dotted) return 0;
    } else if (dotted) {
        return 0;
    }

    // A hyphen joins only a rising pair of small numbers or of years.
    if (joiner == Joiner::Hyphen) {
        // "3-5" and "2019-2020" are accepted. "5-3" is refused because it does not rise, and
        // "123-456" is refused because its first number has three digits.
        const std::size_t n1 = first.size();
        const std::size_t n2 = second.size();
        if (n2 > 4 || digit_run_value(text, s, e2) <= digit_run_value(text, pos, end) ||
            !(n1 <= 2 || (n1 == 4 && n2 == 4)))
            return 0;
    }

    if (is_decimal_point(text, e2)) return 0;
    if (const UnitMatch u = slovenian_unit_after_number(text, e2); u.unit != nullptr) {
        // Both counts take the one case that count_case gives from the text before the range.
        const SlCase c = count_case(text, p);
        out += slovenian_count(reader, first, *u.unit, u.suffix, c, true) + j +
               slovenian_count(reader, second, *u.unit, u.suffix, c);
        return u.end;
    }
    // The right number is put in agreement with the words after it first, and the left number is
    // then built from that result.
    std::string right = reader.process_number_groups(second);
    reader.slovenian_agree(text, pos, e2, right);
    out += slovenian_range_left(reader, first, right, p.word, lower_word_after(text, e2)) + j +
           right;
    return e2;
}

}  // namespace tralmek
