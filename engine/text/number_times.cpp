// Clock times and calendar dates, their parsers, and the ordinal dot test.
#include <string>
#include <vector>

#include "text/croatian_numbers.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

// Position after one optional space.
std::size_t skip_one_space(std::string_view text, std::size_t pos) {
    // Only one ASCII space is allowed, so "5.  3." with two spaces or a tab is no date.
    return byte_at(text, pos) == ' ' ? pos + 1 : pos;
}

// A run of exactly two digits at pos with a value of at most 59.
bool two_digit_sixty(std::string_view text, std::size_t pos) {
    // The run must have exactly two digits: "5" and "123" fail, as does "60".
    return digit_run_end(text, pos) == pos + 2 && digit_run_value(text, pos, pos + 2) <= 59;
}

// A day (max 31) or month (max 12) at pos: 1-2 digits with a value from 1 to
// max, followed by '.'; returns the run end or 0.
std::size_t dotted_run(std::string_view text, std::size_t pos, std::uint64_t max) {
    const std::size_t e = digit_run_end(text, pos);
    const std::size_t n = e - pos;
    if (n < 1 || n > 2) return 0;
    const std::uint64_t v = digit_run_value(text, pos, e);
    if (v < 1 || v > max || byte_at(text, e) != '.') return 0;
    // The position returned is that of the dot itself, which is why callers continue from the
    // result plus one: "31." gives the dot, while "32.", "0." and "007." give 0.
    return e;
}

std::size_t day_run(std::string_view text, std::size_t pos) { return dotted_run(text, pos, 31); }
std::size_t month_run(std::string_view text, std::size_t pos) { return dotted_run(text, pos, 12); }

}  // namespace

std::size_t parse_time(std::string_view text, std::size_t pos,
                       std::vector<std::string_view>& parts) {
    parts.clear();
    const std::size_t h_end = digit_run_end(text, pos);
    const std::size_t n = h_end - pos;
    // The hour has one or two digits up to 23 and must be followed by a colon, so "24:00" is no
    // time.
    if (n < 1 || n > 2 || digit_run_value(text, pos, h_end) > 23) return 0;
    if (byte_at(text, h_end) != ':') return 0;
    const std::size_t m = h_end + 1;
    if (!two_digit_sixty(text, m)) return 0;
    // Parts are pushed only after the checks pass, so a failure leaves parts empty.
    parts.push_back(text.substr(pos, n));
    parts.push_back(text.substr(m, 2));
    std::size_t end = m + 2;
    // Seconds are taken only when a valid pair follows: "9:05:30" gives {"9","05","30"} and ends
    // at pos+7, while "9:05:7" ends at the second colon.
    if (byte_at(text, end) == ':' && two_digit_sixty(text, end + 1)) {
        parts.push_back(text.substr(end + 1, 2));
        end += 3;
    }
    return end;
}

std::size_t parse_date(std::string_view text, std::size_t pos,
                       std::vector<std::string_view>& parts) {
    parts.clear();
    const std::size_t d_end = day_run(text, pos);
    if (d_end == 0) return 0;
    const std::size_t m = skip_one_space(text, d_end + 1);
    if (!digit_at(text, m)) return 0;
    const std::size_t m_end = month_run(text, m);
    if (m_end == 0) return 0;
    const std::size_t y = skip_one_space(text, m_end + 1);
    if (!digit_at(text, y)) return 0;
    const std::size_t y_end = digit_run_end(text, y);
    // The year must have two or four digits; "5. 3. 2024" gives {"5","3","2024"}, and any dot
    // after the year is left after the returned end.
    if (y_end - y != 2 && y_end - y != 4) return 0;
    parts.push_back(text.substr(pos, d_end - pos));
    parts.push_back(text.substr(m, m_end - m));
    parts.push_back(text.substr(y, y_end - y));
    return y_end;
}

bool parse_day_month(std::string_view text, std::size_t pos, std::size_t* day_end,
                     std::size_t* month_start, std::size_t* month_end) {
    const std::size_t d_end = day_run(text, pos);
    if (d_end == 0) return false;
    const std::size_t m = skip_one_space(text, d_end + 1);
    const std::size_t m_end = month_run(text, m);
    if (m_end == 0) return false;
    const std::size_t after = skip_one_space(text, m_end + 1);
    // A digit after the month means a year or another number follows, so "5. 3. 2024" is no
    // day-month while "5. 3. maja" is one.
    if (after < text.size() && digit_at(text, after)) return false;
    // The out pointers may be null, as in is_date_at; day_end receives the position of the day's
    // dot.
    if (day_end != nullptr) *day_end = d_end;
    if (month_start != nullptr) *month_start = m;
    if (month_end != nullptr) *month_end = m_end;
    return true;
}

bool is_date_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || !digit_at(text, pos)) return false;
    std::vector<std::string_view> parts;
    return parse_date(text, pos, parts) != 0 ||
           parse_day_month(text, pos, nullptr, nullptr, nullptr);
}

std::size_t consume_date_dot(std::string_view text, std::size_t end, std::string& words) {
    if (byte_at(text, end) != '.') return end;
    std::size_t p = end + 1;
    while (byte_at(text, p) == ' ' || byte_at(text, p) == '\t') ++p;
    // For "2024., smo" the dot is consumed and no space is added.
    if (sentence_goes_on_at(text, p)) return end + 1;
    // A capital letter or the end of the text leaves the dot as a full stop ("2024. Nato"); a
    // lower-case letter makes it the year's ordinal dot.
    if (!is_lower_letter(utf8_code_point_at(text, p))) return end;
    // When the dot is glued to the next word ("2024.je"), the added space keeps the spoken words
    // apart from the text that follows.
    if (p == end + 1) words += ' ';
    return end + 1;
}

std::string CroatianNumbers::time_to_words(const std::vector<std::string_view>& parts) const {
    // On the hour (8:00, 20.00) only the hour is spoken.
    const std::size_t spoken = parts.size() == 2 && parts[1] == "00" ? 1 : parts.size();
    std::string out;
    // Only a two-part time on the hour drops the minutes; "8:00:00" still speaks all three parts.
    for (std::size_t i = 0; i < spoken; ++i) {
        std::string words = i == 0 ? process_number_groups(parts[i])
                                   : digit_group_to_words(parts[i]);
        if (slovenian()) feminine_two(words);
        if (i > 0) out += part_separator();
        out += words;
    }
    return out;
}

std::string CroatianNumbers::date_to_words(const std::vector<std::string_view>& parts) const {
    if (parts.size() != 3) return {};
    const std::string& sep = part_separator();
    if (slovenian())
        return slovenian_ordinal(parts[0], "ega") + sep + slovenian_ordinal(parts[1], "ega") +
               sep + process_number_groups(parts[2]);
    return hr_ordinal(parts[0], "og") + sep + hr_ordinal(parts[1], "og") + sep +
           hr_ordinal(parts[2], "e");
}

std::size_t CroatianNumbers::convert_time_or_date(std::string_view text, std::size_t pos,
                                                  std::string& out) const {
    std::vector<std::string_view> parts;
    // A time is tried before a date; when neither matches, 0 is returned and out is left as it
    // was.
    if (const std::size_t end = parse_time(text, pos, parts); end != 0) {
        out += time_to_words(parts);
        return end;
    }
    if (std::size_t end = parse_date(text, pos, parts); end != 0) {
        std::string words = date_to_words(parts);
        // Only the non-Slovenian reading consumes a dot after the year; in Slovenian that dot
        // stays in the text past end.
        if (!slovenian()) end = consume_date_dot(text, end, words);
        out += words;
        return end;
    }
    return 0;
}

std::size_t CroatianNumbers::silent_dot_end(std::string_view text, std::size_t start,
                                            std::size_t end) const {
    // The run must have one to four digits, no leading zero, and no letter, digit or non-ASCII
    // byte before it: "3. mesto" returns the position after the dot, while "03.", "A3." and "2024.
    // Nato" give 0.
    if (end <= start || end - start > 4 || byte_at(text, start) == '0') return 0;
    if (start > 0) {
        const unsigned char b = byte_at(text, start - 1);
        if (b >= 0x80 || is_ascii_letter(b) || is_ascii_digit(b)) return 0;
    }
    if (byte_at(text, end) != '.') return 0;
    std::size_t p = end + 1;
    while (byte_at(text, p) == ' ' || byte_at(text, p) == '\t') ++p;
    if (!is_lower_letter(utf8_code_point_at(text, p))) return 0;
    return end + 1;
}

}  // namespace tralmek
