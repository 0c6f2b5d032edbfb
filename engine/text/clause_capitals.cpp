// Capital letters per stretch between clause marks, kept for the two stretches
// a numeral may look at.
#include "text/clause_capitals.h"

#include "text/number_text.h"
#include "text/utf8.h"

namespace tralmek {

namespace {

bool is_clause_mark(unsigned char c) {
    return c == '.' || c == '!' || c == '?' || c == ';' || c == ':' || c == ',' || c == '\n';
}

}  // namespace

const ClauseCapitals::Stretch& ClauseCapitals::stretch_at(std::string_view text,
                                                          std::size_t pos) {
    for (std::size_t k = 0; k < stretches_.size(); ++k) {
        const Stretch& s = stretches_[k];
        if (s.valid && s.begin <= pos && (pos < s.end || (pos == s.begin && s.begin == s.end))) {
            last_used_ = k;
            return s;
        }
    }

    Stretch s;
    s.valid = true;
    s.begin = pos;
    while (s.begin > 0 && !is_clause_mark(byte_at(text, s.begin - 1))) --s.begin;
    s.end = pos;
    while (s.end < text.size() && !is_clause_mark(byte_at(text, s.end))) ++s.end;
    // Clause marks are ASCII, so the stretch starts on a character.
    for (std::size_t i = s.begin; i < s.end; i += utf8_sequence_length(byte_at(text, i))) {
        const char32_t cp = utf8_code_point_at(text, i);
        if (is_lower_letter(cp)) s.lower = true;
        else if (is_upper_letter(cp)) ++s.capitals;
    }
    // The other stretch stays: it is the one the numeral is in.
    last_used_ ^= 1;
    stretches_[last_used_] = s;
    return stretches_[last_used_];
}

bool ClauseCapitals::in_capitals(std::string_view text, std::size_t start, std::size_t end) {
    const Stretch& own = stretch_at(text, start);
    if (own.lower) return false;
    std::size_t capitals = own.capitals;
    if (byte_at(text, end) == '.') {
        const Stretch& after = stretch_at(text, end + 1);
        if (after.lower) return false;
        capitals += after.capitals;
    }
    // The numeral's letters are capitals themselves and do not count.
    return capitals > end - start;
}

}  // namespace tralmek
