// Numbers followed by a unit sign: finding the sign (for every language) and
// reading the count with the unit noun (Croatian, Serbian, Bosnian).
#include "text/croatian_numbers.h"
#include "text/number_text.h"
#include "text/number_units.h"

namespace tralmek {

UnitMatch match_unit_sign(std::string_view text, std::size_t pos, const UnitTable& units,
                          std::string_view celsius) {
    UnitMatch m;
    const std::size_t p = skip_spaces(text, pos);
    if (p >= text.size()) return m;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const SlUnit& u = units[i];
        if (!starts_with(text.substr(p), u.symbol)) continue;
        std::size_t end = p + u.symbol.size();
        if (i == kUnitDegree && end < text.size() && !is_word_byte(byte_at(text, end + 1))) {
            // °C and °F: the scale letter is read after the noun.
            const unsigned char scale = byte_at(text, end);
            if (scale == 'C' || scale == 'c') {
                m.suffix = celsius;
                ++end;
            } else if (scale == 'F' || scale == 'f') {
                m.suffix = " Fahrenheita";
                ++end;
            }
        }
        if (is_letter_byte(byte_at(text, end))) return UnitMatch{};
        m.unit = &u;
        m.end = end;
        return m;
    }
    return m;
}

UnitMatch CroatianNumbers::unit_after_number(std::string_view text, std::size_t pos) const {
    return match_unit_sign(text, pos, hr_unit_table(dialect),
                           serbian() || dialect == 2 ? " Celzijusa" : " Celzija");
}

std::string CroatianNumbers::hr_count(std::string_view digits, const SlUnit& unit,
                                      std::string_view suffix) const {
    std::string out = process_number_groups(digits);
    const std::string_view d = remove_leading_zeros(digits);
    const char last = d.empty() ? '0' : d.back();
    const bool teen = d.size() >= 2 && d[d.size() - 2] == '1';
    out += ' ';
    if (last == '1' && !teen) out += unit.one;
    else if (last >= '2' && last <= '4' && !teen) out += unit.few;
    else out += unit.many;
    out += suffix;
    return out;
}

}  // namespace tralmek
