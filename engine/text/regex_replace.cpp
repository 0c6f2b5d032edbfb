// Replace-all over a compiled regular expression with the ECMAScript
// replacement format, following std::regex_replace step for step.
#include <memory>

#include "text/regex_engines.h"
#include "text/regex_search.h"

namespace tralmek {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Returns an empty piece for a group beyond the slots (not tracked or not existing), one that took
// no part, or an empty range.
std::string_view group_text(std::string_view text, const RegexSlots& slots, std::size_t g) {
    if (2 * g + 1 >= slots.size()) return {};
    const std::size_t s = slots[2 * g];
    const std::size_t e = slots[2 * g + 1];
    if (s == std::string::npos || e == std::string::npos || e <= s) return {};
    return text.substr(s, e - s);
}

}  // namespace

bool append_regex_format(std::string& out, std::string_view format, std::string_view text,
                         const RegexSlots& slots, std::size_t prefix_start, std::size_t max_size) {
    // Each piece is checked before it is added: "$'" repeated in a long format
    // would otherwise copy the rest of the text thousands of times.
    auto put = [&](std::string_view piece) {
        // The comparison is written so that nothing wraps. For example, max_size 10 with 8 bytes
        // out refuses a 3-byte piece, because 3 > 10 - 8.
        if (out.size() > max_size || piece.size() > max_size - out.size()) return false;
        out.append(piece);
        return true;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        // A '$' that ends the format is copied as a plain character.
        if (c != '$' || i == format.size()) {
            if (!put(std::string_view(&c, 1))) return false;
            continue;
        }
        const char k = format[i];
        std::string_view piece;
        if (k == '$') {
            piece = "$";
            ++i;
        } else if (k == '&') {
            piece = group_text(text, slots, 0);
            ++i;
        } else if (k == '`') {
            // $` starts at the end of the previous match, not at the start of the text.
            piece = text.substr(prefix_start, slots[0] - prefix_start);
            ++i;
        } else if (k == '\'') {
            piece = text.substr(slots[1]);
            ++i;
        } else if (is_digit(k)) {
            // One or two digits; a group that does not exist gives nothing.
            std::size_t g = static_cast<std::size_t>(k - '0');
            ++i;
            // Two digits are taken greedily. "$12" means group 12 even if the pattern has one
            // group, and group_text then gives nothing.
            if (i < format.size() && is_digit(format[i])) g = g * 10 + static_cast<std::size_t>(format[i++] - '0');
            piece = group_text(text, slots, g);
        } else {
            // i is not advanced, so the character after '$' is copied on the next turn of the
            // loop.
            piece = "$";  // the next character is read as it stands
        }
        if (!put(piece)) return false;
    }
    return true;
}

// Follows the same reading as append_regex_format, so the PikeMatcher tracks every group the
// format can use. For example, "$$1$12" gives 12: the "$$" is skipped, so its "1" is not read as a
// group.
std::uint32_t regex_format_max_group(std::string_view format) {
    std::uint32_t max = 0;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '$') continue;
        const char k = format[i + 1];
        if (k == '$' || k == '&' || k == '`' || k == '\'') {
            ++i;
        } else if (is_digit(k)) {
            std::uint32_t g = static_cast<std::uint32_t>(k - '0');
            ++i;
            // i now points at the first digit, so the second digit is at i + 1.
            if (i + 1 < format.size() && is_digit(format[i + 1])) g = g * 10 + static_cast<std::uint32_t>(format[++i] - '0');
            if (g > max) max = g;
        }
    }
    return max;
}

RegexStatus regex_replace_all(const RegexProgram& prog, std::string_view text,
                              std::string_view format, std::string& out, RegexBudget& budget,
                              std::size_t max_size, const RegexAfterMatch* after_match) {
    // A text without the required bytes cannot match, so it is returned unchanged, subject to the
    // same size limit.
    if (!prog.required.empty() && text.find(prog.required) == std::string_view::npos) {
        out.assign(text);
        return out.size() > max_size ? RegexStatus::OutOfBudget : RegexStatus::Found;
    }
    std::unique_ptr<PikeMatcher> pike;
    std::unique_ptr<Backtracker> back;
    // The PikeMatcher is told the highest group the format needs, so it copies no more slots than
    // that.
    if (prog.needs_backtracking)
        back = std::make_unique<Backtracker>(prog, text);
    else
        pike = std::make_unique<PikeMatcher>(prog, text, regex_format_max_group(format));
    RegexSlots slots;
    auto search = [&](std::size_t at, bool anchored_nonempty) {
        return back ? back->search(at, anchored_nonempty, budget, slots)
                    : pike->search(at, anchored_nonempty, budget, slots);
    };

    out.clear();
    out.reserve(text.size());
    // last is where the uncopied text begins; pos is where the next search starts. They differ
    // only while an empty match is being retried.
    std::size_t last = 0;
    std::size_t pos = 0;
    bool after_empty = false;
    while (true) {
        RegexStatus st;
        // For example, "a*" on "ba" matches empty at 0. The anchored search at 0 finds nothing
        // non-empty, so the search goes on from 1 and finds "a" at 1 to 2.
        if (after_empty) {
            // After an empty match, first a non-empty one at the same place,
            // else the search goes on one byte further.
            st = search(pos, true);
            if (st == RegexStatus::NotFound) st = search(++pos, false);
        } else {
            st = search(pos, false);
        }
        if (st == RegexStatus::OutOfBudget) return st;
        if (st == RegexStatus::NotFound) break;
        const std::size_t ms = slots[0];
        const std::size_t me = slots[1];
        out.append(text.substr(last, ms - last));
        if (!append_regex_format(out, format, text, slots, last, max_size))
            return RegexStatus::OutOfBudget;
        // Bytes taken by after_match move last past them, so they are neither copied nor searched.
        const std::size_t taken = after_match ? (*after_match)(out, text, ms, me) : 0;
        last = me + taken;
        pos = last;
        // When after_match took bytes, pos has already moved on, so no retry is needed.
        after_empty = ms == me && taken == 0;
        if (after_empty && pos == text.size()) break;
    }
    out.append(text.substr(last));
    // The unmatched tail went in without put's check, so the size limit is checked once more at
    // the end.
    return out.size() > max_size ? RegexStatus::OutOfBudget : RegexStatus::Found;
}

}  // namespace tralmek
