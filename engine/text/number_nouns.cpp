/*
 * Word tests for Croatian, Serbian, Bosnian and Slovenian nouns around a number, built on stem and
 * word sets held in function-local statics that are filled on first call and only read afterwards.
 * Set lookups are exact, case-sensitive matches on the whole string_view, and suffix tests compare
 * bytes, so a UTF-8 letter such as č counts as two bytes in every length threshold.
 * ending_from_stem cuts one to three trailing bytes to find a known feminine -a stem, then turns
 * the cut-off case ending into an ordinal ending through hr_ending or sl_ending. compound_prefix
 * turns the last cardinal word into its combining form and then glues all the words together.
 */
#include "text/number_nouns.h"

#include <iterator>
#include <unordered_set>

#include "frontend/slovenian/neuter_nouns_o.h"
#include "text/number_agreement_hr_tables.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

using StemSet = std::unordered_set<std::string_view>;

// Matching is bytewise, so a stem is listed once for each spelling it may have: with and without
// diacritics (drzav and držav, opcin and općin) and in both the ijekavian and ekavian forms (smjen
// and smen).
const StemSet& hr_feminine_a_stems() {
    static const StemSet s{"godin", "minut", "sekund", "ur",      "knjig",   "sob",
                           "osob",  "stranic", "nagrad", "drzav", "držav",   "kuć",
                           "žen",   "škol",  "zgrad",  "ulic",    "slik",    "poruk",
                           "datotek", "map", "aplikacij", "verzij", "točk",  "tačk",
                           "grup",  "skupin", "lig",   "sezon",   "vrst",    "smjen",
                           "smen",  "knjiz", "ruc",    "noz",     "općin",   "opštin",
                           "opcin", "opstin"};
    return s;
}

const StemSet& slovenian_feminine_a_stems() {
    static const StemSet s{"ur",    "minut",   "sekund", "knjig", "sob",       "oseb",
                           "nagrad", "držav",  "hiš",    "žen",   "šol",       "stavb",
                           "ulic",  "slik",    "datotek", "map",  "aplikacij", "različic",
                           "točk",  "skupin",  "lig",    "sezon", "vrst",      "občin",
                           "naprav", "nalog",  "besed",  "strank"};
    return s;
}

// Turns the case ending left after a feminine stem into an ordinal ending. For a one-byte tail the
// genitive test comes before the instrumental one. For example, "godini" has tail "i" and gives
// "ih" in the genitive, "im" when only instrumental is set, and "oj" otherwise. "Om" tells
// hr_ordinal to write "om" without the soft-stem change to "em". An unknown tail gives an empty
// string, so ending_from_stem goes on to try a longer tail.
std::string hr_ending(std::string_view tail, bool genitive, bool instrumental) {
    if (tail.size() == 1) {
        switch (tail[0]) {
            case 'i': return genitive ? "ih" : instrumental ? "im" : "oj";
            case 'e': return "e";
            case 'a': return genitive ? "ih" : "a";
            case 'u': return "u";
            case 'o': return "a";
            default: return {};
        }
    }
    if (tail == "om") return "Om";
    if (tail == "ama") return "im";
    return {};
}

// Same mapping for Slovenian. The upper-case "O" makes slovenian_ordinal keep "o" even after a
// soft stem, which a plain "o" would not do.
std::string sl_ending(std::string_view tail, bool genitive) {
    if (tail.size() == 1) {
        switch (tail[0]) {
            case 'i': return genitive ? "ih" : "i";
            case 'e': return "e";
            case 'a': return genitive ? "ih" : "a";
            case 'o': return "O";
            default: return {};
        }
    }
    if (tail == "ah") return "ih";
    if (tail == "am") return "im";
    if (tail == "ami") return "imi";
    if (tail == "ama") return "ima";
    return {};
}

}  // namespace

// Only exact lower-case forms match, so a capitalised "Svibnja" is not recognised.
bool is_month_genitive(std::string_view word) {
    static const StemSet months{
        "siječnja", "veljače", "ožujka",   "travnja", "svibnja",   "lipnja",   "srpnja",
        "kolovoza", "rujna",   "listopada", "studenoga", "studenog", "prosinca", "januara",
        "februara", "marta",   "aprila",   "maja",    "juna",      "jula",     "avgusta",
        "augusta",  "septembra", "oktobra", "novembra", "decembra"};
    return months.count(word) != 0;
}

bool is_month_after_day(std::string_view word) {
    static const StemSet nominatives(std::begin(tables::kHrMonthNominatives),
                                     std::end(tables::kHrMonthNominatives));
    return is_month_genitive(word) || nominatives.count(word) != 0;
}

bool is_masculine_genitive_a(std::string_view word) {
    static const StemSet words(std::begin(tables::kHrMasculineGenitiveA),
                               std::end(tables::kHrMasculineGenitiveA));
    return words.count(word) != 0;
}

bool is_hr_feminine_a_stem(std::string_view stem) { return hr_feminine_a_stems().count(stem) != 0; }

// A word matches when dropping its last one or two bytes leaves a listed stem, for example
// "Elizabetom" less two bytes. The word itself, with nothing cut, is never looked up. The limit k
// < size always keeps at least one byte of stem.
bool is_female_ruler_name(std::string_view word) {
    static const StemSet stems(std::begin(tables::kHrFemaleRulerStems),
                               std::end(tables::kHrFemaleRulerStems));
    for (std::size_t k = 1; k <= 2 && k < word.size(); ++k)
        if (stems.count(word.substr(0, word.size() - k)) != 0) return true;
    return false;
}

// The -ije test comes first, so any word ending in -ije is rejected even though it also ends in
// -je. The -ljeće and -oleće forms are accepted before the generic endings are checked.
bool is_neuter_e_noun(std::string_view word) {
    const auto ends = [&](std::string_view s) {
        return word.size() >= s.size() && word.substr(word.size() - s.size()) == s;
    };
    if (ends("ije")) return false;
    // stoljeće, desetljeće, proljeće, Serbian stoleće, proleće.
    if (ends("ljeće") || ends("oleće")) return true;
    return ends("je") || ends("me") || ends("te") || ends("re") || ends("đe");
}

// The minimum lengths keep short words out: "most" has four bytes, fewer than the five that -ost
// needs. The -ad collectives are compared by byte length, so "čeljad" is in the seven-byte group
// because č takes two bytes.
bool is_feminine_consonant_noun(std::string_view word) {
    const auto ends = [&](std::string_view s) {
        return word.size() >= s.size() && word.substr(word.size() - s.size()) == s;
    };
    if (number_word_sets().hr_feminine_i_stems.contains(word)) return true;
    if (ends("ost") && word.size() >= 5) return true;
    if (ends("osti") && word.size() >= 6) return true;
    if (ends("est") && word.size() >= 5) return true;
    if (ends("ad")) {
        if (word.size() == 5) return word == "telad" || word == "burad" || word == "pilad";
        if (word.size() == 7) return word == "čeljad" || word == "momčad" || word == "unučad";
    }
    return false;
}

// The Slovenian thresholds are one byte higher than the Croatian ones: -ost needs six bytes and
// -osti seven. Any word ending in -tev is accepted.
bool is_slovenian_feminine_noun(std::string_view word) {
    const auto ends = [&](std::string_view s) {
        return word.size() >= s.size() && word.substr(word.size() - s.size()) == s;
    };
    if (number_word_sets().slovenian_feminine_i_stems.contains(word)) return true;
    if (ends("ost") && word.size() >= 6) return true;
    if (ends("osti") && word.size() >= 7) return true;
    return ends("tev");
}

// When the next word has at least three bytes, ends in "o" and does not start with a digit, its
// own test is final, even when that test is false. A long -je word (not -uje or -ije) or a word
// ending in -šče also counts. Otherwise `word` decides.
bool is_slovenian_neuter_noun(std::string_view word, std::string_view next) {
    using formant::slovenian::is_neuter_noun_o;
    const auto ends = [&](std::string_view s) {
        return next.size() >= s.size() && next.substr(next.size() - s.size()) == s;
    };
    if (next.size() >= 3) {
        const bool digit_first = next[0] >= '0' && next[0] <= '9';
        if (next.back() == 'o' && !digit_first) return is_neuter_noun_o(next);
        if (next.size() >= 5 && ends("je") && !ends("uje") && !ends("ije")) return true;
        if (next.size() >= 5 && ends("šče")) return true;
    }
    return is_neuter_noun_o(word);
}

// Tries tails of one, two and then three bytes, shortest first, and the first tail with a known
// stem and a non-empty ending wins. For example, "godinama" finds no stem for "godinam" or
// "godina", but "godin" matches, so the tail "ama" gives "im". Words shorter than two bytes give
// an empty result.
std::string ending_from_stem(std::string_view word, bool slovenian, bool genitive,
                             bool instrumental) {
    if (word.size() < 2) return {};
    const StemSet& stems = slovenian ? slovenian_feminine_a_stems() : hr_feminine_a_stems();
    for (std::size_t k = 1; k <= 3 && k < word.size(); ++k) {
        if (stems.count(word.substr(0, word.size() - k)) == 0) continue;
        const std::string_view tail = word.substr(word.size() - k);
        std::string e = slovenian ? sl_ending(tail, genitive)
                                  : hr_ending(tail, genitive, instrumental);
        if (!e.empty()) return e;
    }
    return {};
}

// Only the last word changes: "dvadeset jedan" becomes "dvadeset " + "jedno". Words ending in -sto
// or -sta stay as they are, and any other word gets a final "o", so "pet" becomes "peto".
std::string compound_prefix(std::string_view words, bool croatian) {
    const std::size_t cut = words.rfind(' ');
    const std::size_t last_start = cut == std::string_view::npos ? 0 : cut + 1;
    const std::string_view last = words.substr(last_start);
    std::string replaced;
    if (last == "jedan") replaced = "jedno";
    else if (last == "dva") replaced = "dvo";
    else if (last == "tri") replaced = "tro";
    else if (last == "četiri") replaced = croatian ? "četvero" : "četvoro";
    else if (last == "sedam") replaced = "sedmo";
    else if (last == "osam") replaced = "osmo";
    else if (last.size() >= 3 && (last.substr(last.size() - 3) == "sto" ||
                                  last.substr(last.size() - 3) == "sta"))
        replaced = std::string(last);
    else replaced = std::string(last) + "o";
    std::string all = std::string(words.substr(0, last_start)) + replaced;
    std::string out;
    out.reserve(all.size());
    // Spaces are dropped after the replacement, so "dvadeset jedno" comes out as the single token
    // "dvadesetjedno".
    for (char c : all)
        if (c != ' ') out += c;
    return out;
}

}  // namespace tralmek
