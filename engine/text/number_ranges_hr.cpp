// Ranges (5–7, 5. i 6. svibnja, 1941. – 1945.) and numbers written in
// thousands groups (1 000 000, 2.500) in Croatian, Serbian and Bosnian.
#include <string>
#include <vector>

#include "text/number_context_hr_rules.h"
#include "text/number_context_hr_tables.h"
#include "text/number_nouns.h"
#include "text/number_word_sets.h"

namespace tralmek::hr_context {

namespace {

// Built once on first call from the table and shared by every later call; the same holds for
// phone_context_words below.
const WordSet& range_joiners() {
    static const WordSet s(tables::kHrRangeJoiners);
    return s;
}
const WordSet& phone_context_words() {
    static const WordSet s(tables::kHrPhoneContextWords);
    return s;
}

}  // namespace

// Reads a range that starts at the digit run in c and appends its words to out. It returns kGoOn
// when no separator and second number follow, and 0 when a separator is found but the range is
// rejected. Otherwise it returns the offset where reading stops.
std::size_t number_range(const CroatianNumbers& reader, const RunContext& c,
                         std::string& out) {
    const std::string_view text = c.text;
    // u marks an ordinal first number: a dot after the run that is not followed by a digit, as in
    // "5. i 6.", but not "2.500".
    const bool u = byte_at(text, c.end) == '.' && !digit_at(text, c.end + 1);
    const std::size_t a = u ? c.end + 1 : c.end;

    enum class Sep { None, Dash, Hyphen, Word } sep = Sep::None;
    std::size_t b = 0;
    std::string joiner = " do ";
    const std::size_t s = skip_spaces(text, a);
    // A dash after spaces counts only after an ordinal dot. Without the dot the dash must touch
    // the number: "5– 7" passes, "5 – 7" does not.
    if (const std::size_t dl = dash_length(text, s); dl != 0 && (u || s == a)) {
        sep = Sep::Dash;
        b = skip_spaces(text, s + dl);
    } else if (byte_at(text, a) == '-') {
        sep = Sep::Hyphen;
        b = a + 1;
    } else if (u) {
        const NextWord w = next_word(text, a);
        // A word joiner is accepted only after an ordinal dot, in lower case, and from the joiner
        // table. It is then read as written in place of " do ".
        if (w.start > a && w.starts_lower && range_joiners().contains(lower_word(w.word))) {
            sep = Sep::Word;
            b = skip_spaces(text, w.end);
            joiner = " " + std::string(w.word) + " ";
        }
    }
    const unsigned char lead = byte_at(text, b);
    // The second number must start with 1–9, so "5–07" is not taken as a range.
    if (sep == Sep::None || lead < '1' || lead > '9') return kGoOn;

    const std::size_t e2 = digit_run_end(text, b);
    const std::size_t n2 = e2 - b;
    const std::string_view first = c.run();
    const std::string_view second = text.substr(b, n2);
    const std::string& part = part_separator();

    if (u) {
        std::vector<std::string_view> parts;
        // Both ends are full dates. The first day and the date's first two parts take "og", and
        // its last part takes "e".
        if (std::size_t de = parse_date(text, b, parts); de != 0) {
            std::string words = reader.hr_ordinal(first, "og") + joiner +
                                reader.hr_ordinal(parts[0], "og") + part +
                                reader.hr_ordinal(parts[1], "og") + part +
                                reader.hr_ordinal(parts[2], "e");
            de = consume_date_dot(text, de, words);
            out += words;
            return de;
        }
        const DayMonthReading dm = reader.hr_day_month_at(text, b, c.date_context, c.pos);
        if (dm.read) {
            out += reader.hr_ordinal(first, "og") + joiner + dm.words;
            return dm.end;
        }
        // An ordinal range needs the second number to carry its own dot too, not followed by a
        // digit.
        if (byte_at(text, e2) != '.' || digit_at(text, e2 + 1)) return 0;
        const NextWord w = next_word(text, e2 + 1);
        if (n2 <= 4 && w.starts_lower) {
            const std::string wl = lower_word(w.word);
            // A month genitive after the range forces "og" (5. i 6. svibnja). Otherwise the ending
            // comes from the word before and the noun after. An empty ending falls back to
            // cardinals.
            const std::string ending =
                is_month_genitive(wl)
                    ? std::string("og")
                    : CroatianNumbers::hr_ordinal_ending(c.prev.word, wl, reader.serbian());
            if (!ending.empty())
                out += reader.hr_ordinal(first, ending) + joiner +
                       reader.hr_ordinal(second, ending);
            else
                out += reader.process_number_groups(first) + joiner +
                       reader.process_number_groups(second);
            const unsigned char after_dot = byte_at(text, e2 + 1);
            // The dot is consumed, so a space is added when text follows it directly. This keeps
            // the next word from joining the numbers.
            if (after_dot != ' ' && after_dot != '\t') out += ' ';
            return e2 + 1;
        }
        // Two ordinal four-digit years (1941. – 1945.) read with "e".
        if (c.n == 4 && n2 == 4) {
            out += reader.hr_ordinal(first, "e") + joiner + reader.hr_ordinal(second, "e");
            return e2;  // the dot after the second year stays
        }
        return 0;
    }

    if (sep == Sep::Hyphen) {
        // A hyphen joins a range only when it reads like one (5-7, 2019-2020).
        const bool ascending = n2 <= 4 && c.n <= 18 && run_value(second) > run_value(first);
        // "5-7" passes (1 digit, 7 > 5) and so does "2019-2020". "7-5", "123-456" and "12-2020"
        // are rejected.
        if (!ascending || !(c.n <= 2 || (c.n == 4 && n2 == 4))) return 0;
    }
    const unsigned char after_first = byte_at(text, c.end);
    // A dot or comma right after the first number, or a decimal point after the second, means this
    // is not a plain range.
    if (after_first == '.' || after_first == ',' || is_decimal_point(text, e2)) return 0;
    // With a unit after the second number, only the second is counted with the unit: "5–7 kg".
    if (const UnitMatch um = reader.unit_after_number(text, e2); um.unit != nullptr) {
        out += reader.process_number_groups(first) + joiner +
               reader.hr_count(second, *um.unit, um.suffix);
        return um.end;
    }
    std::string w1 = reader.process_number_groups(first);
    std::string w2 = reader.process_number_groups(second);
    // Both ends agree with the same context span, from c.pos to the end of the second number.
    reader.hr_agree(text, c.pos, e2, w1);
    reader.hr_agree(text, c.pos, e2, w2);
    out += w1 + joiner + w2;
    return e2;
}

// Pass 0 joins three-digit groups split by spaces (1 000 000 → "1000000"). Pass 1 joins groups
// split by dots (2.500). Each pass takes up to four groups.
std::size_t digit_groups(const CroatianNumbers& reader, const RunContext& c,
                         std::string& out) {
    const std::string_view text = c.text;
    for (int pass = 0; pass < 2; ++pass) {
        std::string digits(c.run());
        std::size_t k = c.end;
        int groups = 0;
        while (groups < 4) {
            std::size_t g;
            if (pass == 0) {
                g = skip_spaces(text, k);
                if (g == k) break;
            } else {
                if (byte_at(text, k) != '.') break;
                g = k + 1;
            }
            // A group must be exactly three digits. "1 0000" and "1 00" stop the grouping.
            if (digit_run_end(text, g) != g + 3) break;
            digits.append(text.substr(g, 3));
            k = g + 3;
            ++groups;
        }
        // Nothing joined in this pass, so the other separator is tried.
        if (groups == 0) continue;

        if (pass == 0) {
            // Digit groups after a phone word, another number or a capitalised
            // name are not a quantity.
            const std::size_t before = c.prev.before;
            // At the start of the text cb falls back to a space, and nb below falls back to a dot,
            // so the start counts as a sentence start.
            const unsigned char cb = before > 0 ? byte_at(text, before - 1) : ' ';
            const bool phone =
                phone_context_words().contains(c.prev.word) ||
                (!c.prev.word.empty() && (is_ascii_digit(cb) ||
                                      is_ascii_digit(static_cast<unsigned char>(c.prev.word.back())))) ||
                (c.prev.word.empty() && (cb == ')' || cb == '+' || cb == '/' || is_ascii_digit(cb)));
            const unsigned char nb = before > 0 ? byte_at(text, before - 1) : '.';
            const bool name = c.prev.capital && !is_sentence_break(nb);
            // Phone numbers and names skip only the space pass. Dotted groups from the same start
            // are still tried.
            if (phone || name) continue;
        }

        const unsigned char after = byte_at(text, k);
        // A letter, colon, non-ASCII byte or a further dot-digit after the groups rejects this
        // pass.
        if (after >= 0x80 || after == ':' || is_ascii_letter(after) ||
            (after == '.' && digit_at(text, k + 1)))
            continue;
        // "1 234,5" reads as a decimal with integer part "1234". A second decimal point after the
        // fraction rejects it.
        if (after == ',' && digit_at(text, k + 1)) {
            const std::size_t fe = digit_run_end(text, k + 1);
            if (is_decimal_point(text, fe)) continue;
            std::string words = reader.hr_decimal(digits, text.substr(k + 1, fe - k - 1));
            std::size_t end = fe;
            if (const UnitMatch um = reader.unit_after_number(text, fe); um.unit != nullptr) {
                words += ' ';
                words += um.unit->after_decimal;
                words += um.suffix;
                end = um.end;
            }
            out += words;
            return end;
        }
        if (const UnitMatch um = reader.unit_after_number(text, k); um.unit != nullptr) {
            out += reader.hr_count(digits, *um.unit, um.suffix);
            return um.end;
        }
        std::string words = reader.process_number_groups(digits);
        reader.hr_agree(text, c.pos, k, words);
        out += words;
        return k;
    }
    // No pass produced a number.
    return kGoOn;
}

}  // namespace tralmek::hr_context
