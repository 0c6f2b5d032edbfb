// Slovenian agreement of a number with its noun, the left side of ranges,
// and ordinal endings.
#include "frontend/slovenian/noun_a_kind.h"
#include "text/croatian_numbers.h"
#include "text/number_nouns.h"
#include "text/number_slovenian.h"

namespace tralmek {

namespace {

// Only lower-case ASCII vowels count, so an upper-case vowel or a multi-byte final letter (č, š,
// ž) reads as a consonant to every caller below.
bool is_vowel_byte(unsigned char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// "ura" or "Ura" ending at `at` as a word of its own ("Ura je 2").
bool ura_before(std::string_view text, std::size_t at) {
    // An offset under three cannot hold the word, and an offset past the end is rejected before
    // substr is called.
    if (at < 3 || at > text.size()) return false;
    const std::string_view u = text.substr(at - 3, 3);
    if (u != "ura" && u != "Ura") return false;
    // The byte before "ura" must not be a word byte, so "Figura je 2" does not match while "Ura je
    // 2" at the text start does.
    return at == 3 || !is_word_byte(byte_at(text, at - 4));
}

// The first byte of a lower-case letter that a noun may start with.
bool starts_lower_noun(std::string_view text, std::size_t q) {
    // Upper-case letters, and letters outside ASCII other than these five, return false, so a
    // capitalised next word never counts as a noun to agree with.
    const char32_t cp = utf8_code_point_at(text, q);
    return (cp >= U'a' && cp <= U'z') || cp == U'č' || cp == U'ć' || cp == U'đ' ||
           cp == U'š' || cp == U'ž';
}

// Words run from q; empty when the run holds a digit.
std::string_view noun_at(std::string_view text, std::size_t q) {
    // The whole run of word bytes is scanned, so a digit anywhere in it ("m2", "x86") blanks the
    // result; when q is not at a word byte the run is empty as well.
    std::size_t e = q;
    bool digit = false;
    while (e < text.size() && is_word_byte(byte_at(text, e))) {
        digit = digit || digit_at(text, e);
        ++e;
    }
    if (digit || q >= text.size()) return {};
    return text.substr(q, e - q);
}

// An empty list of endings gives false.
bool ends_any(std::string_view w, std::initializer_list<std::string_view> endings) {
    for (std::string_view e : endings)
        if (ends_with(w, e)) return true;
    return false;
}

}  // namespace

// Rewrites only the last word of words, the reading of the digits text[start, end), into the form
// that agrees with the words around it; every early return leaves the reading unchanged.
void CroatianNumbers::slovenian_agree(std::string_view text, std::size_t start,
                                      std::size_t end, std::string& words) const {
    using formant::slovenian::noun_a_kind;
    if (start > end || end > text.size()) return;
    // A copy, because set rewrites words and a view into it would no longer be valid.
    const std::string w(last_word_of(words));
    const SlNumeral kind = slovenian_numeral_kind(w);
    if (kind == SlNumeral::Other) return;
    // True when the reading is a single word, so a lone "dva" may become "dve" while the "dva" of
    // "sto dva" stays; the ura and unit rules below do not check it.
    const bool single = w.size() == words.size();
    const auto set = [&words](std::string_view r) { replace_last_word(words, r); };
    const auto dve_rule = [&] {
        if (kind == SlNumeral::Two && single) set("dve");
    };

    // A number glued to a word or standing after a hyphenated word is a part
    // of it.
    if (start > 0) {
        const unsigned char b = byte_at(text, start - 1);
        // A letter or hyphen right before the digits ("A4", "x-2") makes the number part of that
        // word.
        if (is_letter_byte(b) || b == '-') return;
        // Spaces and tabs are skipped back first, so "km/ 2" or "B- 2" also join the number to the
        // word before.
        std::size_t m = start;
        while (m > 0 && (byte_at(text, m - 1) == ' ' || byte_at(text, m - 1) == '\t')) --m;
        if (m >= 2) {
            const unsigned char mb = byte_at(text, m - 1);
            if ((mb == '-' || mb == '/') && is_letter_byte(byte_at(text, m - 2))) return;
        }
    }

    // A capitalised word inside a sentence is a name: nothing to agree with.
    const PrevWord pw = prev_word(text, start);
    const std::string& p = pw.word;
    // A capitalised previous word counts as a sentence start only at the text start or after one
    // of these break bytes; anywhere else it is a name and the reading is kept.
    if (pw.capital && pw.before > 0) {
        const unsigned char b = byte_at(text, pw.before - 1);
        if (b != '\n' && b != '!' && b != '(' && b != ',' && b != '.' && b != ':' &&
            b != ';' && b != '?')
            return;
    }

    // "Ura je 2" reads "dve" even when the reading has more than one word.
    if (kind == SlNumeral::Two && p == "je" && ura_before(text, pw.before)) {
        set("dve");
        return;
    }
    const SlovenianWordSets& sl = slovenian_word_sets();
    const NumberWordSets& sets = number_word_sets();
    // After a numbering word only a lone two changes; after a label word nothing changes.
    if (sl.numbering_words.contains(p)) {
        dve_rule();
        return;
    }
    if (sl.label_words.contains(p)) return;

    // A previous word of at least three bytes that ends in neither a digit nor a lower-case vowel,
    // and is no listed non-noun, is taken as a noun the number follows ("razred 2"); it keeps the
    // plain form when no noun follows.
    const bool p_noun = p.size() >= 3 && !is_ascii_digit(static_cast<unsigned char>(p.back())) &&
                        !is_vowel_byte(static_cast<unsigned char>(p.back())) &&
                        !sets.slovenian_non_nouns.contains(p);

    std::size_t q = end;
    while (byte_at(text, q) == ' ' || byte_at(text, q) == '\t') ++q;
    // When no space follows the number, or it ends the text, that next byte alone decides: for
    // "Rezultat je 2." the byte is '.', "je" is too short for p_noun, so a lone "dva" becomes
    // "dve"; "2%" and "2kg" keep their reading.
    if (q == end || end >= text.size()) {
        const unsigned char c = byte_at(text, end);
        if (c == '%') return;
        const bool keep = is_letter_byte(c) || (c == '-' && is_letter_byte(byte_at(text, end + 1))) ||
                          pw.capital || c == '$' || p_noun;
        if (!keep) dve_rule();
        return;
    }
    // Only spaces follow up to the end of the text: the reading is kept, unlike a number that ends
    // the text directly.
    if (q >= text.size()) return;

    const std::string_view n = noun_at(text, q);
    const bool lower = starts_lower_noun(text, q);
    // Units are matched lower-cased and before the lower-case test, so "2 KB" also agrees; a
    // feminine unit gives "dve" or "ena", any other unit "dva" or "en", and three and up stay
    // unchanged.
    if (!n.empty()) {
        const std::string unit = ascii_lower(n);
        const bool feminine = sets.slovenian_feminine_units.contains(unit);
        if (feminine || sets.slovenian_units.contains(unit)) {
            if (kind == SlNumeral::Two) set(feminine ? "dve" : "dva");
            else if (kind == SlNumeral::One) set(feminine ? "ena" : "en");
            return;
        }
    }
    // No lower-case noun follows: a digit or an operator after the space ("2 + 3", "2 = x") gives
    // the lone "dve", while a capitalised word or other punctuation keeps the reading.
    if (!lower) {
        const unsigned char c = byte_at(text, q);
        if (is_ascii_digit(c) || c == '*' || c == '+' || c == '-' || c == '/' || c == '=')
            dve_rule();
        return;
    }
    if (n.empty()) return;
    // Words under three bytes other than "ur", verbs in -uje or -jte, and listed non-nouns are
    // treated as no noun at all.
    if ((n.size() < 3 && n != "ur") || ends_with(n, "uje") || ends_with(n, "jte") ||
        sets.slovenian_non_nouns.contains(n)) {
        dve_rule();
        return;
    }

    // The previous word is tested as a preposition; together with the noun's last byte it picks
    // the case form below.
    const bool genitive = sets.slovenian_genitive_prepositions.contains(p);
    const bool locative = sets.slovenian_locative_prepositions.contains(p);
    const bool instrumental = sets.slovenian_instrumental_prepositions.contains(p);
    const bool dative = sets.slovenian_dative_prepositions.contains(p);
    const unsigned char last = static_cast<unsigned char>(n.back());
    const bool consonant = !is_vowel_byte(last);
    const bool feminine_i = is_slovenian_feminine_noun(n);
    const bool with_instrumental_i = (p == "z" || p == "s" || p == "pred" || p == "med") &&
                                     last == 'i';

    // Within each numeral the preposition rules come before the bare endings, so "za 1 leto" never
    // reaches the plain "eno" of -o nouns.
    switch (kind) {
        case SlNumeral::One:
            if (genitive && last == 'a') return set("enega");
            if (genitive && last == 'e') return set("ene");
            if (locative && last == 'u') return set("enem");
            if (locative && last == 'i') return set("eni");
            if (instrumental && ends_any(n, {"om", "em"})) return set("enim");
            if (dative && last == 'u') return set("enemu");
            if (dative && last == 'i') return set("eni");
            // Without a preposition an -a noun changes only a lone "ena": noun_a_kind picks
            // "enega" or "en", and any other kind keeps the reading.
            if (last == 'a') {
                if (!single) return;
                const std::uint8_t a_kind = noun_a_kind(n);
                if (a_kind == formant::slovenian::kNounAMasculineGenitive) set("enega");
                else if (a_kind == formant::slovenian::kNounAMasculineNominative) set("en");
                return;
            }
            if (last == 'u') return;
            // Listed -o loanwords take "en", other -o and -e nouns take "eno".
            if (last == 'o') return set(sl.o_loanwords.contains(n) ? "en" : "eno");
            if (last == 'e') return set("eno");
            // A feminine noun not ending in -i keeps the reading; every other noun takes "en",
            // e.g. "1 dan" reads "en".
            if (feminine_i && last != 'i') return;
            return set("en");

        case SlNumeral::Two:
        case SlNumeral::Three:
        case SlNumeral::Four: {
            // i indexes kMasculine in the order two, three, four.
            const std::size_t i = kind == SlNumeral::Two ? 0 : kind == SlNumeral::Three ? 1 : 2;
            // The noun's own ending shows the case here, so these tests come before the
            // preposition checks.
            if (kind == SlNumeral::Two && ends_any(n, {"ama", "oma", "ema"})) return set("dvema");
            if (ends_any(n, {"ami", "imi"}))
                return set(two_to_four_case_form(kind, SlCase::Instrumental));
            if (ends_any(n, {"ah", "eh", "ih", "ov", "ev"}))
                return set(two_to_four_case_form(kind, SlCase::Genitive));
            // Two is left out of this test, so its -am and -em nouns go on to the later rules.
            if (dative && kind != SlNumeral::Two && ends_any(n, {"am", "em"}))
                return set(two_to_four_case_form(kind, SlCase::Dative));
            if (with_instrumental_i) return set(two_to_four_case_form(kind, SlCase::Instrumental));
            if (genitive && (consonant || n == "ljudi"))
                return set(two_to_four_case_form(kind, SlCase::Genitive));
            // Without a case two stays "dva" unless the noun ends in -i or -e and is not in
            // two_masculine_nouns, e.g. "2 mizi" becomes "dve".
            if (kind == SlNumeral::Two) {
                if (last != 'i' && last != 'e') return;
                if (sl.two_masculine_nouns.contains(n)) return;
                return set("dve");
            }
            static constexpr std::string_view kMasculine[3] = {"dva", "trije", "štirje"};
            // Listed je-plurals and masculine -i plurals take "trije" or "štirje"; ljudi, leti,
            // dni, uri and feminine -i nouns keep the reading.
            if (sl.je_plurals.contains(n)) return set(kMasculine[i]);
            if (last == 'i' && !feminine_i && n != "ljudi" && n != "leti" && n != "dni" &&
                n != "uri")
                return set(kMasculine[i]);
            return;
        }

        case SlNumeral::FivePlus: {
            // Five and up get an ending joined to the stem that five_plus_stem returns; -ih is
            // used only after a locative preposition, while -ah and -eh need no preposition.
            const std::string stem = five_plus_stem(w);
            if (ends_any(n, {"ami", "imi"})) return set(stem + "imi");
            if (ends_any(n, {"ah", "eh"}) || (locative && ends_with(n, "ih")))
                return set(stem + "ih");
            if (dative && ends_any(n, {"am", "em"})) return set(stem + "im");
            if (with_instrumental_i) return set(stem + "imi");
            if (genitive && (consonant || n == "ljudi")) return set(stem + "ih");
            return;
        }

        case SlNumeral::Other:
            return;
    }
}

// Reads the left number of a range and gives it the case that the right number's words show;
// previous is the word before the range, next the word after it.
std::string slovenian_range_left(const CroatianNumbers& reader, std::string_view left_digits,
                                 std::string_view right_words, std::string_view previous,
                                 std::string_view next) {
    std::string words = reader.process_number_groups(left_digits);
    const std::string w(last_word_of(words));
    const SlNumeral kind = slovenian_numeral_kind(w);
    const bool single = w.size() == words.size();
    const NumberWordSets& sets = number_word_sets();

    // The case that the right number shows.
    const std::string_view r = last_word_of(right_words);
    bool has_case = true;
    SlCase c = SlCase::Nominative;
    if (ends_with(r, "mi")) {
        c = SlCase::Instrumental;
    } else if (r == "dvema") {
        c = sets.slovenian_dative_prepositions.contains(previous) ? SlCase::Dative
                                                                 : SlCase::Instrumental;
    } else if (ends_with(r, "ih") || ends_with(r, "eh")) {
        c = sets.slovenian_locative_prepositions.contains(previous) ? SlCase::Locative
                                                                   : SlCase::Genitive;
    } else if (ends_with(r, "im") && r != "enim") {
        c = SlCase::Dative;
    } else {
        has_case = false;
    }

    // The gender of the counted noun is guessed from the next word alone: genitive plurals in -ov
    // or -ev, a few listed words, or a unit.
    const bool masculine = ends_with(next, "ov") || ends_with(next, "ev") || next == "mest" ||
                           next == "let" || next == "dni" ||
                           sets.slovenian_units.contains(ascii_lower(next));

    // Trace "2–5 ur": the right number "pet" shows no case and "ur" is not masculine, so the lone
    // left "dva" becomes "dve".
    if (!has_case) {
        if (kind == SlNumeral::One && masculine) replace_last_word(words, "en");
        else if (kind == SlNumeral::Two && single && !masculine) replace_last_word(words, "dve");
        return words;
    }
    switch (kind) {
        case SlNumeral::FivePlus:
            replace_last_word(words, five_plus_stem(w) + std::string(five_plus_case_ending(c)));
            break;
        case SlNumeral::One: {
            std::string_view form;
            // The nominative, or any case not listed here, leaves form empty and the reading
            // unchanged.
            switch (c) {
                case SlCase::Genitive: form = masculine ? "enega" : "ene"; break;
                case SlCase::Dative: form = masculine ? "enemu" : "eni"; break;
                case SlCase::Locative: form = masculine ? "enem" : "eni"; break;
                case SlCase::Instrumental: form = masculine ? "enim" : "eno"; break;
                default: break;
            }
            if (!form.empty()) replace_last_word(words, form);
            break;
        }
        case SlNumeral::Two:
        case SlNumeral::Three:
        case SlNumeral::Four:
            replace_last_word(words, two_to_four_case_form(kind, c));
            break;
        case SlNumeral::Other:
            break;
    }
    return words;
}

// Picks the ordinal ending for the noun w from the preposition p and the following word w2; the
// first matching check wins, and an empty result means no ordinal.
std::string slovenian_ordinal_ending(std::string_view p, std::string_view w,
                                     std::string_view w2) {
    using formant::slovenian::noun_a_kind;
    const SlovenianWordSets& sl = slovenian_word_sets();
    const NumberWordSets& sets = number_word_sets();
    // Month genitives are tested before the length check, so short month names still get "ega".
    if (sl.month_genitives.contains(w)) return "ega";
    if (w.size() < 3 || sets.slovenian_non_nouns.contains(w)) return {};
    if (ends_with(w, "uje") || ends_with(w, "jte")) return {};

    // Here z and s count as genitive prepositions, unlike in slovenian_agree, where they mark an
    // instrumental -i noun.
    const bool genitive =
        sets.slovenian_genitive_prepositions.contains(p) || p == "z" || p == "s";
    const bool dative = sets.slovenian_dative_prepositions.contains(p);
    const bool instrumental = sets.slovenian_instrumental_prepositions.contains(p);

    // ending_from_stem decides first; the bare endings below apply only when it returns empty.
    if (std::string e = ending_from_stem(w, true, genitive, instrumental); !e.empty()) return e;

    if (ends_with(w, "ega")) return "ega";
    if (ends_with(w, "emu")) return "emu";
    if (ends_any(w, {"ima", "ema", "oma"})) return "ima";
    if (ends_any(w, {"imi", "ami"})) return "imi";
    if (ends_any(w, {"ih", "ah", "eh", "ov", "ev"})) return "ih";
    if (ends_with(w, "om")) return "im";
    if (ends_with(w, "em") && instrumental) return "im";
    if (w == "let" || w == "dni") return "ih";

    // A multi-byte final letter such as č gives its last UTF-8 byte here and so goes to the
    // default branch.
    switch (w.back()) {
        case 'a':
            if (genitive) return "ega";
            // "leta" skips noun_a_kind; an "a" it gets here is changed to "ega" by
            // slovenian_ordinal_before.
            if (w != "leta") {
                const std::uint8_t k = noun_a_kind(w);
                if (k == formant::slovenian::kNounAMasculineGenitive) return "ega";
                if (k == formant::slovenian::kNounAMasculineNominative) return "i";
            }
            if (p.empty() || sl.ordinal_a_context_words.contains(p)) return "a";
            return "ega";
        case 'e':
            // The listed -e nouns, -šče nouns and -je nouns not ending in -ije take "o".
            if (w == "ime" || w == "dekle" || w == "dete" || ends_with(w, "šče") ||
                (ends_with(w, "je") && !ends_with(w, "ije")))
                return "o";
            return "e";
        case 'i':
            return "i";
        case 'o':
            return is_slovenian_neuter_noun(w, w2) ? "o" : "O";
        case 'u':
            return dative ? "emu" : "em";
        default:
            return is_slovenian_feminine_noun(w) ? "a" : "i";
    }
}

std::string CroatianNumbers::slovenian_ordinal_before(std::string_view text, std::size_t start,
                                                      std::size_t end,
                                                      std::size_t after) const {
    if (start >= end || end > text.size()) return {};
    const std::string_view digits = text.substr(start, end - start);
    // A run of zeros only gets no ordinal.
    if (remove_leading_zeros(digits) == "0") return {};
    const NextWord w = next_word(text, after);
    if (w.word.empty()) return {};
    // A digit anywhere in the next word means no ordinal.
    for (char c : w.word)
        if (is_ascii_digit(static_cast<unsigned char>(c))) return {};
    const PrevWord p = prev_word(text, start);
    const NextWord after_w = next_word(text, w.end);
    // w2 is passed on only when it starts with a lower-case letter.
    const std::string_view w2 = after_w.starts_lower ? after_w.word : std::string_view{};
    std::string e = slovenian_ordinal_ending(p.word, w.word, w2);
    // Trace "2. leta" with no previous word: the switch skips noun_a_kind for "leta" and returns
    // "a", which becomes "ega" here.
    if (e == "a" && w.word == "leta") e = "ega";
    if (e.empty()) return {};
    return slovenian_ordinal(digits, e);
}

}  // namespace tralmek
