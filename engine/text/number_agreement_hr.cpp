// Croatian, Serbian and Bosnian agreement of a number with its noun, and the
// case endings of ordinals.
#include <string>

#include "text/croatian_numbers.h"
#include "text/number_context_hr_rules.h"
#include "text/number_nouns.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

using hr_context::is_sentence_break;

// Words that start a clause rather than govern the noun after a number.
bool is_clause_word(std::string_view word) {
    static const WordSet words{
        "je",   "su",    "bio",   "bila",  "bilo",    "bili",   "bit",   "biti",
        "nije", "nisu",  "i",     "ili",   "pa",      "te",     "a",     "ali",
        "također", "takođe", "još", "kao",  "to",      "ta",     "taj",   "ovo",
        "ova",  "ovaj",  "samo",  "zatim", "potom",   "onda",   "sada",  "sad",
        "danas", "npr",  "odnosno", "dakle", "naime", "već"};
    return words.contains(word);
}

bool has_digit(std::string_view word) {
    for (char c : word)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// A feminine noun in -a in any of its case forms (sekunda, minuti, knjigama).
bool is_feminine_a_noun(std::string_view word) {
    for (std::size_t k = 1; k <= 3 && k < word.size(); ++k)
        if (is_hr_feminine_a_stem(word.substr(0, word.size() - k))) return true;
    return false;
}

// An infinitive (raditi, učiti) is no noun to agree with; the locative of a
// feminine noun such as minuti only looks like one.
bool is_infinitive_like(std::string_view word) {
    return ends_with(word, "ti") && !is_feminine_a_noun(word);
}

// A word that may be a noun a number agrees with: long enough, not a
// function word, not an infinitive.
bool may_be_noun(std::string_view wL) {
    return wL.size() >= 3 && !number_word_sets().hr_non_nouns.contains(wL) && !is_infinitive_like(wL);
}

// Whether a noun the number could agree with follows it: a word after a
// space that starts with a lower-case letter and is not a function word, or
// a unit abbreviation.
bool counts_noun(std::string_view text, std::size_t end) {
    const NextWord w = next_word(text, end);
    if (w.word.empty() || w.start == end || has_digit(w.word)) return false;
    const NumberWordSets& sets = number_word_sets();
    const std::string wA = ascii_lower(w.word);
    if (sets.hr_units.contains(wA) || sets.hr_feminine_units.contains(wA)) return true;
    if (!w.starts_lower) return false;
    return may_be_noun(lower_word(w.word));
}

// The end of a second number joined to the one ending at `end` by "i", "ili",
// "do" or a dash (između 1 i 999 sekunda, od 1 do 5 minuta); 0 when no such
// pair follows.
std::size_t pair_end(std::string_view text, std::size_t end) {
    std::size_t b = skip_spaces(text, end);
    if (byte_at(text, b) == '-') {
        ++b;
    } else if (dash_at(text, b)) {
        b += 3;
    } else {
        const NextWord w = next_word(text, end);
        const std::string joiner = lower_word(w.word);
        if (w.start == end || (joiner != "i" && joiner != "ili" && joiner != "do")) return 0;
        b = w.end;
    }
    b = skip_spaces(text, b);
    const unsigned char lead = byte_at(text, b);
    if (lead < '1' || lead > '9') return 0;
    const std::size_t e = digit_run_end(text, b);
    return is_decimal_point(text, e) ? 0 : e;
}

// The gender of the noun after a pair of numbers decides the first number's
// form; its case is the one the preposition asks for, since the noun's own
// ending agrees with the second number. Empty when nothing is to change.
std::string_view pair_form(std::string_view text, std::size_t end, bool one, bool serbian,
                           bool genitive, bool locative_dative, bool instrumental) {
    const std::size_t e2 = pair_end(text, end);
    if (e2 == 0) return {};
    const NextWord w = next_word(text, e2);
    if (w.word.empty() || w.start == e2 || has_digit(w.word)) return {};
    const NumberWordSets& sets = number_word_sets();
    const std::string wL = lower_word(w.word);
    const std::string unit = ascii_lower(wL);
    bool feminine = sets.hr_feminine_units.contains(unit);
    if (!feminine && !sets.hr_units.contains(unit)) {
        if (!w.starts_lower || !may_be_noun(wL)) return {};
        feminine = is_feminine_a_noun(wL) || is_feminine_consonant_noun(wL);
    }
    if (!one) return feminine ? (serbian ? "dve" : "dvije") : std::string_view{};
    if (genitive) return feminine ? "jedne" : "jednog";
    if (locative_dative) return feminine ? "jednoj" : "jednom";
    if (instrumental) return feminine ? "jednom" : "jednim";
    return feminine ? "jedna" : std::string_view{};
}

void replace_last_word(std::string& words, std::string_view replacement) {
    const std::size_t cut = words.rfind(' ');
    words.erase(cut == std::string::npos ? 0 : cut + 1);
    words += replacement;
}

}  // namespace

std::string CroatianNumbers::hr_ordinal_ending(std::string_view p, std::string_view w,
                                               bool serbian) {
    if (is_month_genitive(w)) return "og";
    const NumberWordSets& sets = number_word_sets();
    if (!may_be_noun(w)) return {};

    const bool genitive = sets.hr_genitive_prepositions.contains(p);
    const bool locative_dative =
        sets.hr_locative_prepositions.contains(p) || sets.hr_dative_prepositions.contains(p);
    const bool instrumental = sets.hr_instrumental_prepositions.contains(p);
    // "početkom 90. godina": a governing word before godina asks for the plural.
    const bool governed_godina = w == "godina" && !p.empty() && !is_clause_word(p);

    // Serbian minut is masculine, but minute can only be the feminine minuta.
    const bool serbian_minute =
        serbian && w.size() > 4 && starts_with(w, "minut") && w != "minute";
    if (!governed_godina && !serbian_minute) {
        std::string e = ending_from_stem(w, false, genitive, instrumental);
        if (!e.empty()) return e;
    }

    if (ends_with(w, "og") || ends_with(w, "eg") || ends_with(w, "oga") || ends_with(w, "ega"))
        return "og";
    if (ends_with(w, "im") || ends_with(w, "ima") || ends_with(w, "ama")) return "im";
    if (ends_with(w, "ih")) return "ih";
    if (ends_with(w, "oj") || ends_with(w, "ioj")) return "oj";
    if (ends_with(w, "om") || ends_with(w, "em")) {
        if (instrumental) return "im";
        return ends_with(w, "om") ? "om" : "em";
    }

    // After a genitive preposition too: "kraj 90. godina" is the nineties.
    if (governed_godina) return "ih";

    switch (w.back()) {
        case 'a':
            if (genitive) return "og";
            if (instrumental || locative_dative) return "a";
            if (p.empty() || is_clause_word(p)) return "a";
            return "og";
        case 'e':
            if (genitive) return "e";
            return is_neuter_e_noun(w) ? "o" : "e";
        case 'i':
            return locative_dative ? "oj" : "i";
        case 'o':
            return sets.hr_indeclinable_o_nouns.contains(w) ? "i" : "o";
        case 'u':
            return locative_dative ? "om" : "u";
        default:
            return is_feminine_consonant_noun(w) ? "a" : "i";
    }
}

std::string CroatianNumbers::hr_ordinal_before(std::string_view text, std::size_t start,
                                               std::size_t end, std::size_t after) const {
    if (start >= end || end > text.size()) return {};
    const std::string_view digits = text.substr(start, end - start);
    if (digits.find_first_not_of('0') == std::string_view::npos) return {};
    const NextWord w = next_word(text, after);
    if (w.word.empty() || has_digit(w.word)) return {};
    const std::string ending = hr_ordinal_ending(lower_word(prev_word(text, start).word),
                                                 lower_word(w.word), serbian());
    if (ending.empty()) return {};
    return hr_ordinal(digits, ending);
}

void CroatianNumbers::hr_agree(std::string_view text, std::size_t start, std::size_t end,
                               std::string& words) const {
    const std::size_t cut = words.rfind(' ');
    const std::string_view last =
        std::string_view(words).substr(cut == std::string::npos ? 0 : cut + 1);
    const bool one = last == "jedan";
    const bool two = last == "dva";
    const bool zero = words == "nula";
    if (!one && !two && !zero) return;
    if (start > text.size() || end > text.size()) return;

    // Glued to a word or a hyphen (A4, x-1): a code, not a count.
    if (start > 0) {
        const unsigned char b = byte_at(text, start - 1);
        if (is_letter_byte(b) || b == '-') return;
    }
    const PrevWord p = prev_word(text, start);
    const std::size_t b = skip_spaces_back(text, start);
    if (b >= 2) {
        const unsigned char sign = byte_at(text, b - 1);
        if ((sign == '-' || sign == '/') && is_letter_byte(byte_at(text, b - 2))) return;
    }
    const std::string& pL = p.word;
    // A capitalised word inside a sentence is a name (vidi Dora 1 knjiga).
    if (p.capital && p.before != 0 &&
        !is_sentence_break(byte_at(text, p.before - 1)))
        return;
    const NumberWordSets& sets = number_word_sets();
    if (sets.hr_label_words.contains(pL)) return;  // stranica 2

    const bool instrumental = sets.hr_instrumental_prepositions.contains(pL);
    const bool genitive = sets.hr_genitive_prepositions.contains(pL) && !instrumental;
    const bool locative = sets.hr_locative_prepositions.contains(pL);
    const bool dative = sets.hr_dative_prepositions.contains(pL);
    if (one || two) {
        const std::string_view form =
            pair_form(text, end, one, serbian(), genitive, locative || dative, instrumental);
        if (!form.empty()) {
            replace_last_word(words, form);
            return;
        }
    }

    // "manji od 0", "između 1 i 79 znakova": after a genitive preposition a
    // number that no noun follows is itself in the genitive.
    if ((one || zero) && !is_decimal_point(text, end) &&
        genitive && !counts_noun(text, end)) {
        replace_last_word(words, zero ? "nule" : "jednog");
        return;
    }
    if (zero) return;

    const NextWord w = next_word(text, end);
    if (w.word.empty() || w.start == end || has_digit(w.word)) return;
    const std::string wL = lower_word(w.word);

    const std::string wA = ascii_lower(w.word);
    if (!w.starts_lower && !sets.hr_units.contains(wA) && !sets.hr_feminine_units.contains(wA))
        return;
    const std::string unit = ascii_lower(wL);
    if (sets.hr_units.contains(unit)) return;
    if (sets.hr_feminine_units.contains(unit)) {
        replace_last_word(words, one ? "jedna" : (serbian() ? "dve" : "dvije"));
        return;
    }

    if (!may_be_noun(wL)) return;

    const char c = wL.back();

    if (two) {
        if (c == 'e' || (c == 'i' && is_feminine_consonant_noun(wL)))
            replace_last_word(words, serbian() ? "dve" : "dvije");
        return;
    }

    std::string_view form;
    if ((instrumental || genitive) && c == 'a') {
        form = ends_with(wL, "ima") ? "jednim" : "jednog";
    } else if (genitive && c == 'e') {
        form = "jedne";
    } else if ((locative || dative) && c == 'u') {
        form = "jednom";
    } else if ((locative || dative) && c == 'i') {
        form = "jednoj";
    } else if (ends_with(wL, "om") &&
               is_hr_feminine_a_stem(std::string_view(wL).substr(0, wL.size() - 2))) {
        form = "jednom";  // s 1 datotekom
    } else if (instrumental && (ends_with(wL, "om") || ends_with(wL, "em"))) {
        form = "jednim";
    } else if (c == 'a' && is_masculine_genitive_a(wL)) {
        form = "jednog";  // Imam 1 brata
    } else if (c == 'a' || ends_with(wL, "ima")) {
        form = ends_with(wL, "ima") ? "jednim" : "jedna";
    } else if (c == 'o') {
        if (!sets.hr_indeclinable_o_nouns.contains(wL)) form = "jedno";
    } else if (c == 'e') {
        form = is_neuter_e_noun(wL) ? "jedno" : "jedne";
    } else if (c == 'u') {
        form = "jednu";
    } else if (c == 'i') {
        if (is_feminine_consonant_noun(wL)) form = "jedne";
    } else if (is_feminine_consonant_noun(wL)) {
        form = "jedna";
    }
    if (!form.empty()) replace_last_word(words, form);
}

}  // namespace tralmek
