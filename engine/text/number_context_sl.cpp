// Slovenian numbers read in their sentence context: signs, day-month dates,
// times and time ranges, ranges, digit groups, compounds and
// multiplications, hours after "ob", and counts with a unit sign.
#include <optional>

#include "text/croatian_numbers.h"
#include "text/number_currency_phone.h"
#include "text/number_slovenian.h"

namespace tralmek {

namespace {

bool ascii_non_alnum(unsigned char c) {
    return c < 0x80 && !is_ascii_letter(c) && !is_ascii_digit(c);
}

// The code point of the whole character that ends just before pos; a space
// when pos is the start of the text.
char32_t char_before(std::string_view text, std::size_t pos) {
    if (pos == 0) return U' ';
    std::size_t lead = pos - 1;
    while (lead > 0 && pos - lead < 4 && (byte_at(text, lead) & 0xC0) == 0x80) --lead;
    const char32_t cp = utf8_code_point_at(text, lead);
    // A stray continuation byte is not a character of its own.
    return cp == 0 ? char32_t{0xFFFD} : cp;
}

// "-5" after a space, an opening mark, "=" or "/" is read "minus": the sign
// already copied to the output is replaced by the word.
void rewrite_minus(std::string_view text, std::size_t pos, std::string& out) {
    const std::size_t s = minus_sign_start(text, pos);
    if (s == pos) return;
    const char32_t c = char_before(text, s);
    const bool opens = c == U' ' || c == U'\t' || c == U'\n' || c == U'(' || c == U'[' ||
                       c == U'"' || c == U'\'' || c == U':' || c == U'=' || c == U'/' ||
                       c == 0xA0 || c == 0x201C || c == 0x201E;
    if (!opens) return;
    const std::string_view sign = text.substr(s, pos - s);
    std::size_t n = out.size();
    // The driver puts a space after a sign of non-ASCII bytes.
    if (sign != "-" && n > 0 && out.back() == ' ') --n;
    if (n < sign.size() || std::string_view(out).substr(n - sign.size(), sign.size()) != sign)
        return;
    out.erase(n - sign.size());
    if (!out.empty() && is_word_byte(static_cast<unsigned char>(out.back()))) out += ' ';
    out += "minus ";
}

// "ura je" or "ura bo" before a number: the three bytes that end at `at`,
// lower-cased, are "ura" as a word of their own.
bool ura_ends_at(std::string_view text, std::size_t at) {
    if (at < 3 || at > text.size()) return false;
    if (ascii_lower(text.substr(at - 3, 3)) != "ura") return false;
    return at == 3 || !is_word_byte(byte_at(text, at - 4));
}

// The digits of text[from, to) without the separators between groups.
std::string digits_only(std::string_view text, std::size_t from, std::size_t to) {
    std::string d;
    for (std::size_t i = from; i < to; ++i)
        if (digit_at(text, i)) d += static_cast<char>(byte_at(text, i));
    return d;
}

bool is_sentence_punct(unsigned char b) {
    return b == '\n' || b == '!' || b == '(' || b == ',' || b == '.' || b == ':' || b == ';' ||
           b == '?';
}

// The last byte before `at`, skipping spaces and tabs; '.' at the text start.
unsigned char byte_before_spaces(std::string_view text, std::size_t at) {
    while (at > 0 && (byte_at(text, at - 1) == ' ' || byte_at(text, at - 1) == '\t')) --at;
    return at == 0 ? '.' : byte_at(text, at - 1);
}

// "ob", "od", "do", "okoli" and "okrog" put the hour in the locative or the
// genitive, which are one form (ob osmih, od osmih do dvajsetih).
bool governs_hour_case(std::string_view word) {
    return word == "ob" || word == "od" || word == "do" || word == "okoli" || word == "okrog";
}

// "ob 9.30" reads "ob devetih trideset": the hour in the case the preposition
// asks for, then the minutes after the pause that parts a time.
std::string hour_after_preposition(const CroatianNumbers& reader, unsigned hour,
                                   std::string_view minutes) {
    std::string out(slovenian_hours_genitive(hour));
    if (minutes == "00") return out;
    std::string words = reader.digit_group_to_words(minutes);
    CroatianNumbers::feminine_two(words);
    out += part_separator();
    out += words;
    return out;
}

}  // namespace

bool is_clause_end(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return true;
    const unsigned char c = byte_at(text, pos);
    return c >= 0x80 || c == '\n' || c == '!' || c == '"' || c == '\'' || c == ')' || c == ',' ||
           c == '.' || c == ':' || c == ';' || c == '?';
}

std::string slovenian_compound_prefix(std::string_view digits, std::string_view words,
                                      bool for_krat) {
    if (digits == "2") return for_krat ? "dva" : "dvo";
    if (digits == "1") return for_krat ? "en" : "eno";
    std::string out;
    for (char c : words)
        if (c != ' ') out += c;
    return out;
}

bool slovenian_day_month(const CroatianNumbers& reader, std::string_view text, std::size_t pos,
                         std::string& words, std::size_t& end) {
    std::size_t d1 = 0, m0 = 0, m1 = 0;
    if (!parse_day_month(text, pos, &d1, &m0, &m1)) return false;
    const NextWord w = next_word(text, m1 + 1);
    // "5. 7. in 8. 9." is a list of dates only when a date follows the joiner.
    if (slovenian_word_sets().date_joiners.contains(w.word) && m0 > d1 + 1 &&
        !is_date_at(text, skip_spaces(text, w.end)))
        return false;
    words = reader.slovenian_ordinal(text.substr(pos, d1 - pos), "ega") + part_separator() +
            reader.slovenian_ordinal(text.substr(m0, m1 - m0), "ega");
    // The month's dot is no full stop before a lower-case word, nor before the
    // comma, semicolon or colon that continues the sentence ("3. 5., smo šli").
    if (w.starts_lower) {
        end = m1 + 1;
        if (w.start == m1 + 1) words += ' ';
    } else if (sentence_goes_on_at(text, m1 + 1)) {
        end = m1 + 1;
    } else {
        end = m1;
    }
    return true;
}

std::size_t CroatianNumbers::slovenian_number_at(std::string_view text, std::size_t pos,
                                                 std::string& out, bool nested) const {
    if (pos >= text.size() || !digit_at(text, pos)) return 0;
    const std::size_t end = digit_run_end(text, pos);
    const std::size_t len = end - pos;
    const std::uint64_t value = len <= 9 ? digit_run_value(text, pos, end) : ~std::uint64_t{0};
    const std::string_view run = text.substr(pos, len);
    const PrevWord p = prev_word(text, pos);
    const SlovenianWordSets& sl = slovenian_word_sets();
    std::vector<std::string_view> parts;

    // 1. Minus sign.
    if (!nested && pos > 0) rewrite_minus(text, pos, out);

    // 2. Leading zero: only a day and month (05.07.) and a time (07:30) are
    // read here.
    const bool leading_zero = len > 1 && byte_at(text, pos) == '0';
    if (leading_zero) {
        if (len != 2) return 0;
        std::string words;
        std::size_t e = 0;
        if (!nested && slovenian_day_month(*this, text, pos, words, e)) {
            out += words;
            return e;
        }
        const unsigned char sep = byte_at(text, end);
        if ((sep != ':' && sep != '.') || digit_run_end(text, end + 1) != end + 3) return 0;
    }

    // 3. Time range with a dash: 8.00–12.00.
    if (!nested && (byte_at(text, end) == '.' || byte_at(text, end) == ':') &&
        digit_run_end(text, end + 1) == end + 3 && dash_at(text, end + 3) &&
        digit_at(text, end + 6)) {
        std::string first, second;
        if (slovenian_number_at(text, pos, first, true) == end + 3) {
            if (const std::size_t r = slovenian_number_at(text, end + 6, second, true); r != 0) {
                out += first;
                out += " do ";
                out += second;
                return r;
            }
        }
    }

    // 4. A full date is the driver's.
    if (parse_date(text, pos, parts) != 0) return 0;

    // 5. Time with a colon.
    if (const std::size_t t = parse_time(text, pos, parts); t != 0) {
        const unsigned hour = static_cast<unsigned>(value);
        if (governs_hour_case(p.word) && parts.size() == 2 && hour != 0) {
            out += hour_after_preposition(*this, hour, parts[1]);
            return t;
        }
        if (nested) {
            out += time_to_words(parts);
            return t;
        }
        return 0;
    }

    // 6. Twenty-four hundred.
    if (run == "24" && text.substr(end, 3) == ":00" &&
        (end + 3 >= text.size() ||
         (!digit_at(text, end + 3) && byte_at(text, end + 3) != ':'))) {
        out += governs_hour_case(p.word) ? "štiriindvajsetih" : "štiriindvajset";
        return end + 3;
    }

    // 7. Time with a dot, H.MM.
    if (len <= 2 && value <= 24 && byte_at(text, end) == '.' &&
        digit_run_end(text, end + 1) == end + 3) {
        const std::size_t a = end + 3;
        const unsigned hour = static_cast<unsigned>(value);
        const unsigned m = static_cast<unsigned>(digit_run_value(text, end + 1, a));
        const unsigned char after = byte_at(text, a);
        const bool dot_more = (after == '.' || after == ',') && digit_at(text, a + 1);
        const bool colon_more = after == ':';
        const bool date_like = after == '.' && hour != 0 && p.word != "ob" && m >= 1 && m <= 12;
        const bool hour_word = (p.word == "je" || p.word == "bo") && ura_ends_at(text, p.before);
        const NextWord w = next_word(text, a);
        const bool accepted = nested || sl.time_words_before.contains(p.word) || hour_word ||
                              (w.starts_lower && sl.time_words_after.contains(w.word) &&
                               w.start <= a + 1);
        if (m < 60 && accepted && !dot_more && !colon_more && !date_like &&
            !(m != 0 && hour > 23)) {
            if (governs_hour_case(p.word) && hour != 0 && hour <= 23) {
                out += hour_after_preposition(*this, hour, text.substr(end + 1, 2));
            } else if (governs_hour_case(p.word) && m == 0 && hour != 0) {
                out += slovenian_hours_genitive(hour);
            } else {
                const std::vector<std::string_view> hm{run, text.substr(end + 1, 2)};
                out += time_to_words(hm);
            }
            return a;
        }
    }
    if (leading_zero) return 0;

    // 8. Ranges: 5–7, 5-7, od 2 do 5, 5. in 6. maja.
    if (!nested) {
        if (const std::optional<std::size_t> r = slovenian_range_at(*this, text, pos, p, out))
            return *r;
    }

    // 9. Day and month, unless the run continues a dotted sequence (1.2.3.).
    {
        const bool continues = p.word.empty() && p.before >= 2 && digit_at(text, p.before - 2) &&
                               byte_at(text, p.before - 1) == '.';
        std::string words;
        std::size_t e = 0;
        if (!continues && slovenian_day_month(*this, text, pos, words, e)) {
            out += words;
            return e;
        }
    }

    // 10. Digit groups separated by spaces: 1 000 000.
    if (len < 4) {
        std::size_t g = end;
        int groups = 0;
        while (groups < 4) {
            const std::size_t s = skip_spaces(text, g);
            if (s == g || digit_run_end(text, s) != s + 3) break;
            g = s + 3;
            ++groups;
        }
        if (groups > 0) {
            const unsigned char before_p = byte_before_spaces(text, p.start);
            const unsigned char before_number = byte_before_spaces(text, pos);
            const bool skip =
                (p.capital && !is_sentence_punct(before_p)) ||
                sl.phone_context_words.contains(p.word) ||
                (p.word.empty() && pos > 0 &&
                 (before_number == '/' || is_ascii_digit(before_number) ||
                  before_number == ')' || before_number == '+')) ||
                (!p.word.empty() && is_ascii_digit(before_p)) ||
                (!p.word.empty() && is_ascii_digit(static_cast<unsigned char>(p.word.back())));
            const unsigned char after = byte_at(text, g);
            if (!skip && !is_decimal_point(text, g) && !is_letter_byte(after) && after != ':') {
                const std::string all = digits_only(text, pos, g);
                if (const UnitMatch u = slovenian_unit_after_number(text, g); u.unit != nullptr) {
                    out += slovenian_count(*this, all, *u.unit, u.suffix, count_case(text, p));
                    return u.end;
                }
                std::string words = process_number_groups(all);
                slovenian_agree(text, pos, g, words);
                out += words;
                return g;
            }
        }
    }

    // 11. Dotted thousands with a unit: 1.000 €.
    if (len < 4 && byte_at(text, end) == '.' && digit_run_end(text, end + 1) == end + 4) {
        std::size_t g = end;
        while (byte_at(text, g) == '.' && digit_run_end(text, g + 1) == g + 4) g += 4;
        if (!is_decimal_point(text, g)) {
            if (const UnitMatch u = slovenian_unit_after_number(text, g); u.unit != nullptr) {
                out += slovenian_count(*this, digits_only(text, pos, g), *u.unit, u.suffix,
                                       count_case(text, p));
                return u.end;
            }
        }
        return 0;
    }

    // 12. Compounds and multiplication: 2-letni, 2-krat, 3x.
    if (len <= 4 && (pos == 0 || ascii_non_alnum(byte_at(text, pos - 1))) &&
        end < text.size()) {
        const std::string words = process_number_groups(run);
        if (byte_at(text, end) == '-' && is_lower_letter(utf8_code_point_at(text, end + 1))) {
            std::size_t we = end + 1;
            while (we < text.size() && is_word_byte(byte_at(text, we)) && !digit_at(text, we))
                ++we;
            const std::string_view word = text.substr(end + 1, we - end - 1);
            if (starts_with(word, "krat")) {
                out += slovenian_compound_prefix(run, words, true);
                out += word;
                return we;
            }
            if (word.size() >= 4 && !digit_at(text, we)) {
                out += slovenian_compound_prefix(run, words, false);
                out += word;
                return we;
            }
        }
        std::size_t sign_end = 0;
        if (byte_at(text, end) == 'x' && !is_letter_byte(byte_at(text, end + 1)))
            sign_end = end + 1;
        else if (byte_at(text, end) == 0xC3 && byte_at(text, end + 1) == 0x97 &&
                 !is_letter_byte(byte_at(text, end + 2)))
            sign_end = end + 2;
        if (sign_end != 0) {
            out += slovenian_compound_prefix(run, words, true);
            out += "krat";
            return sign_end;
        }
    }

    // 13. Hours after "ob": ob 5h, ob 5 zjutraj.
    if (p.word == "ob" && len <= 2 && value >= 1 && value <= 24) {
        const unsigned hour = static_cast<unsigned>(value);
        std::size_t h = text.size();
        if (byte_at(text, end) == 'h') h = end;
        else if (end < text.size() && ascii_non_alnum(byte_at(text, end)) &&
                 byte_at(text, skip_spaces(text, end)) == 'h')
            h = skip_spaces(text, end);
        if (h < text.size() && (h + 1 >= text.size() || ascii_non_alnum(byte_at(text, h + 1)))) {
            out += slovenian_hours_genitive(hour);
            return h + 1;
        }
        const unsigned char after = byte_at(text, end);
        if (end >= text.size() || (ascii_non_alnum(after) && after != '.' && after != ',' &&
                                   after != ':')) {
            const std::size_t q = skip_spaces(text, end);
            const NextWord w = next_word(text, end);
            const bool hour_follows =
                is_clause_end(text, q) ||
                (w.starts_lower && sl.hour_words_after.contains(w.word)) ||
                (!w.word.empty() && !w.starts_lower &&
                 !is_ascii_digit(static_cast<unsigned char>(w.word.front())));
            if (hour_follows) {
                out += slovenian_hours_genitive(hour);
                return end;
            }
        }
    }

    // 14. Decimal with a unit: 2,5 %.
    if (byte_at(text, end) == ',' && is_decimal_point(text, end)) {
        const std::size_t f = digit_run_end(text, end + 1);
        if (!is_decimal_point(text, f)) {
            if (const UnitMatch u = slovenian_unit_after_number(text, f); u.unit != nullptr) {
                out += slovenian_decimal(run, text.substr(end + 1, f - end - 1));
                out += ' ';
                out += u.unit->after_decimal;
                out += u.suffix;
                return u.end;
            }
        }
    }

    // 15. Count with a unit: 5 %, 1 €, 5 °C.
    if (!is_decimal_point(text, end)) {
        if (const UnitMatch u = slovenian_unit_after_number(text, end); u.unit != nullptr) {
            out += slovenian_count(*this, run, *u.unit, u.suffix, count_case(text, p));
            return u.end;
        }
    }

    // 16. Left to the driver.
    return 0;
}

}  // namespace tralmek
