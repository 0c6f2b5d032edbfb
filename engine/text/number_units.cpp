// Numbers followed by a unit sign or abbreviation: finding it (for every
// language) and reading the count with the unit noun (Croatian, Serbian,
// Bosnian).
#include "text/croatian_numbers.h"
#include "text/number_text.h"
#include "text/number_units.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

constexpr std::string_view kDegree = "\xC2\xB0";

}  // namespace

bool is_unit_abbreviation(const SlUnit& unit) {
    return !unit.symbol.empty() && is_letter_byte(static_cast<unsigned char>(unit.symbol[0]));
}

UnitMatch match_unit_sign(std::string_view text, std::size_t pos, UnitRecords units,
                          std::string_view celsius) {
    UnitMatch m;
    const std::size_t p = skip_spaces(text, pos);
    if (p >= text.size()) return m;
    for (const SlUnit& u : units) {
        if (!starts_with(text.substr(p), u.symbol)) continue;
        std::size_t end = p + u.symbol.size();
        std::string_view suffix;
        if (u.symbol == kDegree && end < text.size() && !is_word_byte(byte_at(text, end + 1))) {
            // °C and °F: the scale letter is read after the noun.
            const unsigned char scale = byte_at(text, end);
            if (scale == 'C' || scale == 'c') {
                suffix = celsius;
                ++end;
            } else if (scale == 'F' || scale == 'f') {
                suffix = " Fahrenheita";
                ++end;
            }
        }
        const unsigned char after = byte_at(text, end);
        if (is_letter_byte(after)) continue;
        if (is_unit_abbreviation(u) &&
            (is_ascii_digit(after) || (after == '/' && is_letter_byte(byte_at(text, end + 1)))))
            continue;
        if (m.unit != nullptr && end <= m.end) continue;
        m.unit = &u;
        m.end = end;
        m.suffix = suffix;
    }
    return m;
}

UnitMatch CroatianNumbers::unit_after_number(std::string_view text, std::size_t pos) const {
    UnitMatch m = match_unit_sign(text, pos, hr_unit_table(dialect),
                                  serbian() || dialect == 2 ? " Celzijusa" : " Celzija");
    if (m.unit == nullptr || !is_unit_abbreviation(*m.unit)) return m;
    const std::string_view symbol = m.unit->symbol;
    // "99 s tamilskim": s before a word is the preposition, unless that
    // word is a conjunction or the like (5 s i ...).
    if (symbol == "s") {
        const NextWord w = next_word(text, m.end);
        if (!w.word.empty() && w.start > m.end && !digit_at(text, w.start) &&
            !number_word_sets().hr_non_nouns.contains(lower_word(w.word)))
            return UnitMatch{};
    }
    // A lone l glued to a number names a version or a layout (3l) at least as
    // often as litres.
    if ((symbol == "l" || symbol == "L") && skip_spaces(text, pos) == pos) return UnitMatch{};
    return m;
}

std::string CroatianNumbers::hr_count(std::string_view digits, const SlUnit& unit,
                                      std::string_view suffix) const {
    std::string out = process_number_groups(digits);
    const std::string_view d = remove_leading_zeros(digits);
    const char last = d.empty() ? '0' : d.back();
    const bool teen = d.size() >= 2 && d[d.size() - 2] == '1';
    if (unit.feminine && !teen && (last == '1' || last == '2')) {
        // jedna minuta, dvije minute
        const std::size_t cut = out.rfind(' ');
        out.erase(cut == std::string::npos ? 0 : cut + 1);
        out += last == '1' ? "jedna" : serbian() ? "dve" : "dvije";
    }
    out += ' ';
    if (last == '1' && !teen) out += unit.one;
    else if (last >= '2' && last <= '4' && !teen) out += unit.few;
    else out += unit.many;
    out += suffix;
    return out;
}

}  // namespace tralmek
