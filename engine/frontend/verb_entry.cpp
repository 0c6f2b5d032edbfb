/*
 * Parses the two verb notations of the accent lexicon into a VerbRoot and adds its iotated stems.
 * parse_verb_entry picks the stem notation or the ije notation, and both fill a fresh VerbRoot and
 * finish in read_classes for the class letters. It then adds iotate_stem's forms and copies only
 * `languages` from the caller's root, so a failed parse leaves that root untouched. iotate_stem
 * uses the first row of kIotationRows whose suffix ends the stem.
 */
#include <string_view>
#include <utility>

#include "frontend/iotation_tables.h"
#include "frontend/letters.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {

namespace {

// Class letters are case-sensitive ('p' and 'P' differ). At least one of the
// ending classes i, t, a, u, e must be given.
bool read_classes(std::u32string_view classes, VerbRoot& root) {
    // Any other character, a space included, rejects the whole list, and an empty list fails too.
    // 'a' sets class_t as well as class_a.
    bool ending_class = false;
    for (const char32_t c : classes) {
        switch (c) {
            case U'i': root.class_i = 1; ending_class = true; break;
            case U't': root.class_t = 1; ending_class = true; break;
            case U'a': root.class_t = 1; root.class_a = 1; ending_class = true; break;
            case U'u': root.class_u = 1; ending_class = true; break;
            case U'e': root.class_e = 1; ending_class = true; break;
            case U'n': root.class_n = 1; break;
            case U'<': root.class_shift = 1; break;
            case U'p': root.class_p = 1; break;
            case U'P': root.class_p = 2; break;
            case U'!': root.class_bang = 1; break;
            default: return false;
        }
    }
    return ending_class;
}

// The mark comes before the stressed letter and ':' right after it. For example "p'i:s=a" gives
// stem "pis", stress_index 1, a long vowel, accent 0, and class_t with class_a. An apostrophe
// gives accent 0, '/' gives 3 and '^' gives 2, and a second mark fails.
bool parse_stem_notation(const std::u32string& text, VerbRoot& root) {
    const std::size_t eq = text.find(U'=');
    if (eq == std::u32string::npos) return false;
    root.stem.reserve(eq);
    bool stress_seen = false;
    for (std::size_t i = 0; i < eq; ++i) {
        const char32_t c = fold_lower(text[i]);
        if (c == U'\'' || c == U'/' || c == U'^') {
            if (stress_seen) return false;
            stress_seen = true;
            root.stress_index = root.stem.size();
            root.accent_kind = c == U'\'' ? 0 : (c == U'/' ? 3 : 2);
        } else if (c == U':') {
            // Only right after the stressed letter: the length belongs to it.
            if (!stress_seen || root.stem.size() != root.stress_index + 1) return false;
            root.long_vowel = 1;
        } else if (is_native_letter(c)) {
            root.stem.push_back(c);
        } else {
            return false;
        }
    }
    // Fails when there is no mark, or when a mark has no letter after it (stress_index equal to
    // the stem size).
    if (!stress_seen || root.stress_index >= root.stem.size()) return false;
    root.stem_entry = 1;
    return read_classes(std::u32string_view(text).substr(eq + 1), root);
}

// Splits on spaces only; runs of spaces give no empty prefixes.
void split_prefixes(std::u32string_view text, std::vector<std::u32string>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == U' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != U' ') ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
}

// The stress always falls on the 'e' of the first "ije" in the root, long and plain, with
// class_shift and class_p set before the classes are read; a 'P' among them then raises class_p to
// 2. For example "bijel:i:po iz" gives stem "bijel", stress_index 3, class_i and prefixes "po" and
// "iz". Any colon after the second one stays inside the prefix text.
bool parse_ije_notation(const std::u32string& text, VerbRoot& root) {
    const std::size_t colon = text.find(U':');
    if (colon == std::u32string::npos) return false;
    root.stem.reserve(colon);
    for (std::size_t i = 0; i < colon; ++i) {
        const char32_t c = fold_lower(text[i]);
        if (!is_native_letter(c)) return false;
        root.stem.push_back(c);
    }
    const std::size_t ije = root.stem.find(U"ije");
    if (ije == std::u32string::npos) return false;
    root.stress_index = ije + 2;
    root.long_vowel = 1;
    root.accent_kind = 0;
    root.stem_entry = 0;
    root.class_shift = 1;
    root.class_p = 1;

    std::u32string_view rest = std::u32string_view(text).substr(colon + 1);
    const std::size_t second = rest.find(U':');
    if (second != std::u32string_view::npos) {
        split_prefixes(rest.substr(second + 1), root.prefixes);
        rest = rest.substr(0, second);
    }
    return read_classes(rest, root);
}

}  // namespace

// Only the first matching row counts, giving one form, or two when the row has an alternative
// ending. With no match the result is the unchanged stem, so it is never empty.
std::vector<std::u32string> iotate_stem(const std::u32string& stem) {
    const std::u32string_view view(stem);
    for (const IotationRow& row : kIotationRows) {
        const std::u32string_view suffix(row.suffix);
        if (view.size() < suffix.size() || view.substr(view.size() - suffix.size()) != suffix)
            continue;
        // Each form made in place: the base and then its new ending.
        const std::u32string_view base = view.substr(0, view.size() - suffix.size());
        const auto with = [&base](std::u32string_view ending) {
            std::u32string form;
            form.reserve(base.size() + ending.size());
            form.append(base).append(ending);
            return form;
        };
        std::vector<std::u32string> forms;
        forms.reserve(row.alternative != nullptr ? 2 : 1);
        forms.push_back(with(row.replacement));
        if (row.alternative != nullptr) forms.push_back(with(row.alternative));
        return forms;
    }
    return {stem};
}

// Parsing into a fresh VerbRoot resets every field a previous parse into `root` had set, apart
// from the kept `languages`.
bool parse_verb_entry(const std::u32string& text, bool stem_entry, VerbRoot& root) {
    VerbRoot parsed;
    const bool ok = stem_entry ? parse_stem_notation(text, parsed) : parse_ije_notation(text, parsed);
    if (!ok) return false;
    parsed.iotated = iotate_stem(parsed.stem);
    parsed.languages = root.languages;
    root = std::move(parsed);
    return true;
}

}  // namespace tralmek::formant
