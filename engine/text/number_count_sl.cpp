// Slovenian counts with a unit sign (%, €, $, °): the number and the unit
// noun in the case that the word before them asks for.
#include "text/number_slovenian.h"

namespace tralmek {

namespace {

// The forms of "ena" and the unit noun after a lone one, by case.
struct OneForm {
    // Chosen by the unit's feminine flag in slovenian_count, and written over the last word of the
    // number's words.
    std::string_view masculine;
    std::string_view feminine;
};

// Only the accusative tells the genders apart by more than the ending: masculine stays "en" while
// feminine becomes "eno". The return after the switch covers a value outside the listed cases.
OneForm one_form(SlCase c) {
    switch (c) {
        case SlCase::Nominative: return {"en", "ena"};
        case SlCase::Accusative: return {"en", "eno"};
        case SlCase::Genitive: return {"enega", "ene"};
        case SlCase::Dative: return {"enemu", "eni"};
        case SlCase::Locative: return {"enem", "eni"};
        case SlCase::Instrumental: return {"enim", "eno"};
    }
    return {"en", "ena"};
}

// The genitive reuses after_decimal. The accusative differs from the nominative only for feminine
// units.
std::string_view one_noun(const SlUnit& u, SlCase c) {
    switch (c) {
        case SlCase::Nominative: return u.one;
        case SlCase::Accusative: return u.feminine ? u.accusative_one : u.one;
        case SlCase::Genitive: return u.after_decimal;
        case SlCase::Dative:
        case SlCase::Locative: return u.dative_locative_one;
        case SlCase::Instrumental: return u.instrumental_one;
    }
    return u.one;
}

// The nominative and accusative share few, and the dative and instrumental share
// dative_instrumental_two, as Slovenian dual forms do.
std::string_view two_noun(const SlUnit& u, SlCase c) {
    switch (c) {
        case SlCase::Nominative:
        case SlCase::Accusative: return u.few;
        case SlCase::Genitive: return u.many;
        case SlCase::Dative:
        case SlCase::Instrumental: return u.dative_instrumental_two;
        case SlCase::Locative: return u.locative_many;
    }
    return u.few;
}

// Used for counts ending in 3 or 4, whose nouns take plural forms in every case.
std::string_view plural_noun(const SlUnit& u, SlCase c) {
    switch (c) {
        case SlCase::Nominative: return u.plural;
        case SlCase::Accusative: return u.accusative_plural;
        case SlCase::Genitive: return u.many;
        case SlCase::Dative: return u.dative_many;
        case SlCase::Locative: return u.locative_many;
        case SlCase::Instrumental: return u.instrumental_many;
    }
    return u.plural;
}

// The nominative, accusative and genitive all fall to many through the default branch.
std::string_view many_noun(const SlUnit& u, SlCase c) {
    switch (c) {
        case SlCase::Dative: return u.dative_many;
        case SlCase::Locative: return u.locative_many;
        case SlCase::Instrumental: return u.instrumental_many;
        default: return u.many;
    }
}

// Words shorter than four bytes are refused, so "bil" or "dal" never count. "plačali" matches
// through "ali".
bool is_past_participle(std::string_view v) {
    if (v.size() < 4) return false;
    for (std::string_view e : {"al", "il", "el", "ala", "ila", "ali", "ili", "alo", "ilo",
                               "ale", "ile"})
        if (ends_with(v, e)) return true;
    return false;
}

}  // namespace

// Agrees the number's last word and the unit noun with the case. For example, "2" in the
// nominative with a feminine unit reads "dve" plus few. "21" is not single, so it takes the
// five-plus branch with many.
std::string slovenian_count(const CroatianNumbers& reader, std::string_view digits,
                            const SlUnit& unit, std::string_view suffix, SlCase c,
                            bool number_only) {
    std::string words = reader.process_number_groups(digits);
    const std::string_view d = CroatianNumbers::remove_leading_zeros(digits);
    // When removing leading zeros leaves nothing, the number words are returned without any unit
    // noun or suffix.
    if (d.empty()) return words;
    // The count is single when it has one digit or its tens digit is zero. For example, "101"
    // counts as a lone one, but "11" and "21" do not.
    const bool single = d.size() == 1 || d[d.size() - 2] == '0';
    const std::string w(last_word_of(words));
    const char last = d.back();
    std::string_view form;

    if (d == "0") {
        form = unit.many;
    } else if (last == '1' && single) {
        const OneForm f = one_form(c);
        replace_last_word(words, unit.feminine ? f.feminine : f.masculine);
        form = one_noun(unit, c);
    } else if (last == '2' && single) {
        if (c == SlCase::Nominative || c == SlCase::Accusative)
            replace_last_word(words, unit.feminine ? "dve" : "dva");
        else
            replace_last_word(words, two_to_four_case_form(SlNumeral::Two, c));
        form = two_noun(unit, c);
    } else if ((last == '3' || last == '4') && single) {
        const SlNumeral kind = last == '3' ? SlNumeral::Three : SlNumeral::Four;
        // In the nominative only masculine units get "trije" or "štirje". The accusative keeps the
        // words as first read.
        if (c == SlCase::Nominative) {
            if (!unit.feminine) replace_last_word(words, last == '3' ? "trije" : "štirje");
        } else if (c != SlCase::Accusative) {
            replace_last_word(words, two_to_four_case_form(kind, c));
        }
        form = plural_noun(unit, c);
    } else {
        // Only five-plus words whose case has a non-empty ending are re-inflected. All others keep
        // their read form.
        if (is_five_plus(w) && !five_plus_case_ending(c).empty())
            replace_last_word(words, five_plus_stem(w) + std::string(five_plus_case_ending(c)));
        form = many_noun(unit, c);
    }

    // With number_only, the unit noun and suffix are left out.
    if (!number_only) {
        words += ' ';
        words += form;
        words += suffix;
    }
    return words;
}

// Prepositions are checked in order: genitive, dative, locative, then instrumental. "za" is
// excluded from the instrumental, so it falls through to the accusative tests.
SlCase count_case(std::string_view text, const PrevWord& previous) {
    const NumberWordSets& sets = number_word_sets();
    const SlovenianWordSets& sl = slovenian_word_sets();
    const std::string& p = previous.word;
    if (sets.slovenian_genitive_prepositions.contains(p)) return SlCase::Genitive;
    if (sets.slovenian_dative_prepositions.contains(p)) return SlCase::Dative;
    if (sl.count_locative_prepositions.contains(p)) return SlCase::Locative;
    if (p != "za" && sets.slovenian_instrumental_prepositions.contains(p))
        return SlCase::Instrumental;
    // A clitic stands between the verb and the count: look one word further.
    std::string v = p;
    // A clitic is skipped by reading the word before it.
    if (sl.count_clitics.contains(v)) v = prev_word(text, previous.start).word;
    if (sl.count_accusative_words.contains(v)) return SlCase::Accusative;
    if (is_past_participle(v)) return SlCase::Accusative;
    return SlCase::Nominative;
}

UnitMatch slovenian_unit_after_number(std::string_view text, std::size_t pos) {
    // Unit signs are tried first, with " Celzija" as the suffix. Unit words are tried only when no
    // sign matches.
    UnitMatch m = match_unit_sign(text, pos, slovenian_unit_table(), " Celzija");
    if (m.unit == nullptr) m = slovenian_unit_word_after_number(text, pos);
    return m;
}

}  // namespace tralmek
