// Croatian, Serbian and Bosnian numbers read in their sentence context
// (signs, ranges, dotted times, dates, digit groups, units, compounds).
// Each rule either reads the number and ends the search, or lets the next
// rule try; a rule may also decline the number outright, leaving it to the
// driver's own steps.
#include <string>
#include <vector>

#include "text/croatian_numbers.h"
#include "text/number_context_hr_rules.h"
#include "text/number_context_hr_tables.h"
#include "text/number_nouns.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

using namespace hr_context;

const WordSet& date_context_words() {
    static const WordSet s(tables::kHrDateContextWords);
    return s;
}
const WordSet& time_words_before() {
    static const WordSet s(tables::kHrTimeWordsBefore);
    return s;
}
const WordSet& time_words_after() {
    static const WordSet s(tables::kHrTimeWordsAfter);
    return s;
}
const WordSet& day_month_joiners() {
    static const WordSet s(tables::kHrDayMonthJoiners);
    return s;
}

// What may stand before a minus sign for it to be a sign and not a hyphen:
// the text start, a space, a line feed, an opening bracket, a quotation mark,
// a colon, an equals sign, a slash, a no-break space or an opening quotation
// mark (U+201C, U+201E).
// The whole character is looked at, so letters whose last byte happens to
// match (Š is C5 A0, Ş is C5 9E) do not count.
bool may_precede_sign(std::string_view text, std::size_t s) {
    if (s == 0) return true;
    switch (byte_at(text, s - 1)) {
        case ' ': case '\t': case '\n': case '(': case '[': case '"': case '\'': case ':':
        case '=': case '/':
            return true;
        default:
            break;
    }
    if (s >= 2 && byte_at(text, s - 2) == 0xC2 && byte_at(text, s - 1) == 0xA0) return true;
    return s >= 3 && byte_at(text, s - 3) == 0xE2 && byte_at(text, s - 2) == 0x80 &&
           (byte_at(text, s - 1) == 0x9C || byte_at(text, s - 1) == 0x9E);
}

// A minus sign before the number becomes the word; the number itself is
// read by the rules that follow.
void rewrite_minus_sign(std::string_view text, std::size_t pos, std::string& out) {
    std::size_t len = 0;
    if (byte_at(text, pos - 1) == '-') {
        len = 1;
    } else if (pos >= 3 && byte_at(text, pos - 3) == 0xE2) {
        const unsigned char b = byte_at(text, pos - 2);
        const unsigned char c = byte_at(text, pos - 1);
        if ((b == 0x88 && c == 0x92) || (b == 0x80 && c == 0x93)) len = 3;
    }
    if (len == 0 || !may_precede_sign(text, pos - len)) return;
    const std::string_view sign = text.substr(pos - len, len);
    std::string_view held(out);
    // The driver puts a space after a multi-byte sign, as after any letter byte.
    if (len == 3 && !held.empty() && held.back() == ' ') held.remove_suffix(1);
    if (!ends_with(held, sign)) return;
    out.erase(held.size() - len);
    if (!out.empty() && is_word_byte(static_cast<unsigned char>(out.back()))) out += ' ';
    out += "minus ";
}

std::string times_words(const RunContext& c, const std::string& words) {
    if (c.n == 1 && c.text[c.pos] == '1') return "jedanput";
    return words + " puta";
}

// Both sides of a time range (10:00–12:00) read as times.
std::size_t time_range(const CroatianNumbers& reader, const RunContext& c, std::string& out) {
    const std::string_view text = c.text;
    const unsigned char sep = byte_at(text, c.end);
    if ((sep != '.' && sep != ':') || digit_run_end(text, c.end + 1) != c.end + 3) return kGoOn;
    const std::size_t dash = c.end + 3;
    const std::size_t dl = dash_length(text, dash);
    if (dl == 0 || !digit_at(text, dash + dl)) return kGoOn;
    std::string first;
    std::string second;
    if (reader.hr_number_at(text, c.pos, first, true) != dash) return kGoOn;
    const std::size_t r = reader.hr_number_at(text, dash + dl, second, true);
    if (r == 0) return kGoOn;
    out += first;
    out += " do ";
    out += second;
    return r;
}

// Whether the run stands after a day and a month name: "15. svibnja 2024",
// "1. maj 2024", "15. maja 2024".
bool follows_day_and_month(const RunContext& c) {
    if (c.prev.word.empty() || !is_month_after_day(c.prev.word)) return false;
    const std::string_view text = c.text;
    if (is_word_byte(byte_at(text, c.end)) || byte_at(text, c.end) == '-') return false;
    const std::size_t dot = skip_spaces_back(text, c.prev.start);
    if (dot < 2 || byte_at(text, dot - 1) != '.' || !digit_at(text, dot - 2)) return false;
    std::size_t day = dot - 2;
    while (day > 0 && digit_at(text, day - 1)) --day;
    if (day > 0 && is_word_byte(byte_at(text, day - 1))) return false;
    const std::size_t n = dot - 1 - day;
    const unsigned long long value = run_value(text.substr(day, n));
    return n <= 2 && value >= 1 && value <= 31;
}

// "u 10:30 h": after a time with minutes the hour sign says nothing more;
// the position after it, or 0 when no lone h follows.
std::size_t hour_sign_end(std::string_view text, std::size_t pos) {
    const std::size_t p = skip_spaces(text, pos);
    if (byte_at(text, p) != 'h' || is_word_byte(byte_at(text, p + 1))) return 0;
    return p + 1;
}

// A time written with a dot (u 8.30, 8.30 sati), when the words around it
// say that it is one.
std::size_t dotted_time(const CroatianNumbers& reader, const RunContext& c, bool nested,
                        std::string& out) {
    const std::string_view text = c.text;
    if (c.n > 2 || c.value > 24 || byte_at(text, c.end) != '.' ||
        digit_run_end(text, c.end + 1) != c.end + 3)
        return kGoOn;
    const std::string_view minutes = text.substr(c.end + 1, 2);
    const unsigned long long m = run_value(minutes);
    const std::size_t q = c.end + 3;
    const unsigned char after = byte_at(text, q);
    if (m > 59) return kGoOn;
    if (q < text.size() && (after == '.' || after == ',') && digit_at(text, q + 1)) return kGoOn;
    if (after == ':') return kGoOn;
    // "u 5.03." is a day and a month.
    if (after == '.' && c.prev.word == "u" && c.value != 0 && m >= 1 && m <= 12) return kGoOn;
    if (c.value >= 24 && m != 0) return kGoOn;

    bool context = nested || time_words_before().contains(c.prev.word);
    if (!context && c.prev.word == "je") {
        const std::size_t b = c.prev.before;
        context = (b >= 3 && ascii_lower(text.substr(b - 3, 3)) == "sad") ||
                  (b >= 4 && ascii_lower(text.substr(b - 4, 4)) == "sada");
    }
    if (!context) {
        const NextWord w = next_word(text, q);
        context = w.starts_lower && w.start <= q + 1 &&
                  time_words_after().contains(lower_word(w.word));
    }
    if (!context) return kGoOn;
    std::string words = reader.time_to_words({c.run(), minutes});
    const std::size_t h = hour_sign_end(text, q);
    const std::size_t r = h == 0 ? q : consume_date_dot(text, h, words);
    out += words;
    return r;
}

// A unit after the number; an abbreviation only when the number does not
// run on from a letter (Z60m is a model name) and is not the width of a
// template's conversion.
bool unit_fits(const RunContext& c, const UnitMatch& um) {
    if (um.unit == nullptr) return false;
    if (!is_unit_abbreviation(*um.unit) || c.pos == 0) return true;
    if (is_letter_byte(byte_at(c.text, c.pos - 1))) return false;
    // 0h, 0x: a prefix of a hexadecimal number.
    if (c.run() == "0" && skip_spaces(c.text, c.end) == c.end) return false;
    // %5s, %.0s, %-10s: a conversion of a message template, not a count.
    std::size_t b = c.pos;
    constexpr std::string_view kFlags = ".-+#*0123456789";
    while (b > 0 && kFlags.find(static_cast<char>(byte_at(c.text, b - 1))) != kFlags.npos) --b;
    return b == 0 || byte_at(c.text, b - 1) != '%';
}

// The end of a unit: the period of an abbreviation goes with it before a
// lower-case word (5 min. kasnije), as an ordinal's does.
std::size_t unit_end(std::string_view text, const UnitMatch& um, std::string& words) {
    if (!is_unit_abbreviation(*um.unit)) return um.end;
    return consume_date_dot(text, um.end, words);
}

// A case ending written after a hyphen (90-ih, 5-og, 2000-te, 20-ak): the
// number in the form the ending asks for; empty when the suffix is none of
// them.
std::string hyphen_ending_words(const CroatianNumbers& reader, const RunContext& c,
                                const std::string& cardinal, std::string_view sufL) {
    // "90-tih" is written as often as "90-ih".
    std::string_view ending = sufL;
    if (ending.size() >= 3 && ending[0] == 't' && ending != "tak") ending.remove_prefix(1);
    if (ending == "ih" || ending == "ima" || ending == "im" || ending == "e" ||
        ending == "og" || ending == "om")
        return reader.hr_ordinal(c.run(), ending);
    if (sufL == "te") return reader.hr_ordinal(c.run(), "e");
    if (sufL != "ak") return {};
    // The approximate number: dvadesetak, petnaestak, stotinjak, tisućak.
    if (ends_with(cardinal, "deset") || ends_with(cardinal, "naest")) return cardinal + "ak";
    if (cardinal == "sto") return "stotinjak";
    if (cardinal == "tisuću") return "tisućak";
    if (cardinal == "hiljadu") return "hiljadak";
    return {};
}

// Compounds (5-godišnji) and multiplications (3x, 3-puta).
std::size_t suffix_or_times(const CroatianNumbers& reader, const RunContext& c,
                            std::string& out) {
    const std::string_view text = c.text;
    if (c.n > 4 || c.end >= text.size()) return kGoOn;
    if (c.pos > 0) {
        const unsigned char b = byte_at(text, c.pos - 1);
        if (b >= 0x80 || is_ascii_letter(b) || is_ascii_digit(b)) return kGoOn;
    }
    const std::string words = reader.process_number_groups(c.run());
    if (byte_at(text, c.end) == '-' && is_lower_letter(utf8_code_point_at(text, c.end + 1))) {
        std::size_t s = c.end + 1;
        while (is_letter_byte(byte_at(text, s))) ++s;
        const bool at_digit = digit_at(text, s);
        const std::string sufL = lower_word(text.substr(c.end + 1, s - c.end - 1));
        if (!at_digit) {
            if (std::string w = hyphen_ending_words(reader, c, words, sufL); !w.empty()) {
                out += w;
                return s;
            }
        }
        const bool put = starts_with(sufL, "put");
        if (sufL.size() >= 4 && !at_digit && !put) {
            out += compound_prefix(words, reader.dialect == 0);
            out += sufL;
            return s;
        }
        if (put) {
            out += times_words(c, words);
            return s;
        }
    }
    if (byte_at(text, c.end) == 'x' && !is_letter_byte(byte_at(text, c.end + 1))) {
        out += times_words(c, words);
        return c.end + 1;
    }
    if (byte_at(text, c.end) == 0xC3 && byte_at(text, c.end + 1) == 0x97 &&
        !is_letter_byte(byte_at(text, c.end + 2))) {
        out += times_words(c, words);
        return c.end + 2;
    }
    return kGoOn;
}

}  // namespace

namespace hr_context {

unsigned long long run_value(std::string_view digits) {
    unsigned long long v = 0;
    for (char d : digits) v = v * 10 + static_cast<unsigned>(d - '0');
    return v;
}

std::size_t dash_length(std::string_view text, std::size_t pos) {
    return dash_at(text, pos) ? 3 : 0;
}

bool is_sentence_break(unsigned char c) {
    switch (c) {
        case '\n': case '!': case '(': case ',': case '.': case ':': case ';': case '?':
            return true;
        default:
            return false;
    }
}

}  // namespace hr_context

DayMonthReading CroatianNumbers::hr_day_month_at(std::string_view text, std::size_t pos,
                                                 bool date_context,
                                                 std::size_t first_pos) const {
    DayMonthReading r;
    std::size_t day_end = 0;
    std::size_t month_start = 0;
    std::size_t month_end = 0;
    if (!parse_day_month(text, pos, &day_end, &month_start, &month_end)) return r;
    const std::size_t m = month_end + 1;
    const NextWord w = next_word(text, m);
    // "5. 3. i 6. 3.": a joining word must lead to another date.
    if (w.starts_lower && day_month_joiners().contains(lower_word(w.word)) &&
        month_start > day_end + 1 && !is_date_at(text, skip_spaces(text, w.end)))
        return r;
    const char* ending = date_context && pos == first_pos ? "i" : "og";
    r.words = hr_ordinal(text.substr(pos, day_end - pos), ending) + part_separator() +
              hr_ordinal(text.substr(month_start, month_end - month_start), ending);
    // Before a lower-case word, or the comma, semicolon or colon that goes on
    // with the sentence, the month's dot is no full stop.
    if (w.starts_lower) {
        r.end = m;
        if (w.start == m) r.words += ' ';
    } else if (sentence_goes_on_at(text, m)) {
        r.end = m;
    } else {
        r.end = month_end;  // the dot stays and may end the sentence
    }
    r.read = true;
    return r;
}

std::size_t CroatianNumbers::hr_number_at(std::string_view text, std::size_t pos,
                                          std::string& out, bool nested) const {
    if (pos >= text.size() || !digit_at(text, pos)) return 0;
    RunContext c;
    c.text = text;
    c.pos = pos;
    c.end = digit_run_end(text, pos);
    c.n = c.end - pos;
    if (c.n <= 9) c.value = run_value(c.run());
    c.leading_zero = text[pos] == '0';
    c.prev = prev_word(text, pos);
    const auto done = [](std::size_t r) { return r != kGoOn; };

    // 1. A minus sign; the number itself is read by the rules below.
    if (!nested && pos > 0) rewrite_minus_sign(text, pos, out);
    // 2. Leading zeros are the driver's, except in a date (05.03.2024) and
    // in a time (08:00–16:00).
    if (c.n >= 2 && c.leading_zero &&
        !(c.n == 2 && (byte_at(text, c.end) == '.' || byte_at(text, c.end) == ':')))
        return 0;
    // 3. A time range.
    if (!nested)
        if (const std::size_t r = time_range(*this, c, out); done(r)) return r;
    // 4. "Danas je 5. 3." names the date in the nominative.
    if (c.prev.word == "je")
        c.date_context =
            date_context_words().contains(lower_word(prev_word(text, c.prev.start).word));
    // 5. A full date.
    std::vector<std::string_view> parts;
    if (std::size_t e = parse_date(text, pos, parts); e != 0) {
        const char* ending = c.date_context ? "i" : "og";
        std::string words = hr_ordinal(parts[0], ending) + part_separator() +
                            hr_ordinal(parts[1], ending) + part_separator() +
                            hr_ordinal(parts[2], "e");
        e = consume_date_dot(text, e, words);
        out += words;
        return e;
    }
    // 5a. The year of a date written with the month's name (15. svibnja 2024.):
    // the ordinal in the genitive, whatever word follows.
    if (!nested && c.n == 4 && !c.leading_zero && follows_day_and_month(c)) {
        std::string words = hr_ordinal(c.run(), "e");
        const std::size_t e = consume_date_dot(text, c.end, words);
        out += words;
        return e;
    }
    // 6. A time with a colon: the driver reads it, except inside a range.
    if (const std::size_t e = parse_time(text, pos, parts); e != 0) {
        const std::size_t h = hour_sign_end(text, e);
        if (!nested && h == 0) return 0;
        std::string words = time_to_words(parts);
        const std::size_t r = h == 0 ? e : consume_date_dot(text, h, words);
        out += words;
        return r;
    }
    // 7. Midnight written as 24:00.
    if (c.n == 2 && c.run() == "24" && text.substr(c.end, 3) == ":00") {
        const unsigned char after = byte_at(text, c.end + 3);
        if (c.end + 3 >= text.size() || (!is_ascii_digit(after) && after != ':')) {
            out += "dvadeset četiri";
            return c.end + 3;
        }
    }
    // 8. A time with a dot.
    if (const std::size_t r = dotted_time(*this, c, nested, out); done(r)) return r;
    // 9. Ranges.
    if (!nested)
        if (const std::size_t r = number_range(*this, c, out); done(r)) return r;
    // 10. A day and a month without a year, unless it continues a list of
    // ordinals (1. 2. 3.).
    if (!nested) {
        const DayMonthReading dm = hr_day_month_at(text, pos, c.date_context, pos);
        if (dm.read) {
            const std::size_t b = skip_spaces_back(text, pos);
            const bool ordinal_list =
                c.prev.word.empty() && b >= 2 && byte_at(text, b - 1) == '.' && digit_at(text, b - 2);
            if (!ordinal_list) {
                out += dm.words;
                return dm.end;
            }
        }
    }
    // 11. Digit groups.
    if (c.n <= 3 && !c.leading_zero)
        if (const std::size_t r = digit_groups(*this, c, out); done(r)) return r;
    // 12. Compounds and multiplications.
    if (const std::size_t r = suffix_or_times(*this, c, out); done(r)) return r;
    // 13. A decimal number with a unit (21,5 °C, 1,5 l).
    if (byte_at(text, c.end) == ',' && is_decimal_point(text, c.end)) {
        const std::size_t fe = digit_run_end(text, c.end + 1);
        if (!is_decimal_point(text, fe)) {
            if (const UnitMatch um = unit_after_number(text, fe); unit_fits(c, um)) {
                std::string words = hr_decimal(c.run(), text.substr(c.end + 1, fe - c.end - 1));
                words += ' ';
                words += um.unit->after_decimal;
                words += um.suffix;
                const std::size_t e = unit_end(text, um, words);
                out += words;
                return e;
            }
        }
    }
    // 14. Other decimals are the driver's.
    if (is_decimal_point(text, c.end)) return 0;
    // 15. A count with a unit (20 %, 21 °C, 2 kg).
    if (const UnitMatch um = unit_after_number(text, c.end); unit_fits(c, um)) {
        std::string words = hr_count(c.run(), *um.unit, um.suffix);
        const std::size_t e = unit_end(text, um, words);
        out += words;
        return e;
    }
    // 16. Nothing in the context: the driver reads the number.
    return 0;
}

}  // namespace tralmek
