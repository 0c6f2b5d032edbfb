/*
 * Single-word tests for the Slovenian clause rules, each a pure function of the word it is given.
 * The fixed word sets are built on first use as function-local statics through make_set and are
 * only read after that; the adjective list comes from the generated tables. is_numeral_word is the
 * one test that combines several sources: the number words, the ordinal stems and the compound
 * split of split_compound_numeral, so that cardinals, -krat multiples and ordinals built on either
 * are all recognised.
 */
#include "frontend/slovenian/word_tests.h"

#include <string_view>

#include "frontend/slovenian/names.h"
#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_tables.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

// Words of four letters or more that end like a present-tense verb in -em, -im or -am but are
// adverbs or pronoun forms; is_first_second_person_verb rejects them before it tests any ending.
const WordSet& em_im_non_verbs() {
    static const WordSet s = make_set({
        U"potem", U"zatem", U"nekam", U"drugam", U"nikamor", U"vsem", U"njim", U"njem",
        U"mojim", U"tvojim", U"svojim", U"našim", U"vašim", U"mojem", U"tvojem", U"svojem",
        U"našem", U"vašem"});
    return s;
}

// Names of punctuation marks as read aloud; skip_spoken_punctuation only steps past a run that
// ends in one of these.
const WordSet& spoken_punctuation_names() {
    static const WordSet s = make_set({
        U"narekovaj", U"narekovaji", U"oklepaj", U"zaklepaj", U"kljukica", U"opuščaj",
        U"apostrof", U"manjše", U"večje", U"zvezdica", U"navpičnica", U"podčrtaj",
        U"krativec", U"ostrivec", U"poševnica", U"pomišljaj", U"črtica", U"vezaj"});
    return s;
}

// Words that may stand, in any number, before a punctuation name; alone they are never skipped.
const WordSet& spoken_punctuation_modifiers() {
    static const WordSet s = make_set({
        U"začetni", U"končni", U"zaključni", U"dvojni", U"enojni", U"spodnji", U"zgornji",
        U"levi", U"desni", U"leva", U"desna", U"okrogli", U"oglati", U"zaviti", U"kratka",
        U"dolga", U"double"});
    return s;
}

// Besides the cardinals this holds in, minus and the forms of cela, so each of these alone passes
// is_numeral_word.
const WordSet& number_words() {
    static const WordSet s = make_set({
        U"nič", U"ena", U"en", U"eno", U"dva", U"dve", U"tri", U"trije", U"štiri",
        U"štirje", U"pet", U"šest", U"sedem", U"osem", U"devet", U"deset", U"enajst",
        U"dvanajst", U"trinajst", U"štirinajst", U"petnajst", U"šestnajst", U"sedemnajst",
        U"osemnajst", U"devetnajst", U"dvajset", U"trideset", U"štirideset", U"petdeset",
        U"šestdeset", U"sedemdeset", U"osemdeset", U"devetdeset", U"sto", U"dvesto",
        U"tristo", U"štiristo", U"petsto", U"šeststo", U"sedemsto", U"osemsto", U"devetsto",
        U"tisoč", U"milijon", U"milijona", U"milijoni", U"milijonov", U"milijarda",
        U"milijardi", U"milijarde", U"milijard", U"in", U"cela", U"celi", U"cele", U"celih",
        U"minus", U"enega", U"ene", U"enem", U"eni", U"enim", U"enemu", U"enih", U"dveh",
        U"dvema", U"treh", U"trem", U"tremi", U"štirih", U"štirim", U"štirimi"});
    return s;
}

// Only stems that differ from a cardinal are listed: an ordinal such as peti is found instead by
// stripping -i and finding pet among the number words.
const WordSet& ordinal_stems() {
    static const WordSet s = make_set({
        U"prv", U"drug", U"tretj", U"četrt", U"sedm", U"osm", U"stot", U"dvestot",
        U"tristot", U"štiristot", U"petstot", U"šeststot", U"sedemstot", U"osemstot",
        U"devetstot", U"milijont", U"milijardt"});
    return s;
}

constexpr const char32_t* kAdjectiveEndings[] = {U"ski", U"ški", U"čki", U"nji", U"oči", U"eči"};

constexpr const char32_t* kFirstSecondPersonEndings[] = {
    U"im", U"am", U"em", U"iš", U"aš", U"eš", U"imo", U"amo", U"emo", U"ite", U"ate", U"ete"};

// Every ending that fits is tried in turn, not only the first, because a stem that fails moves on
// to the next ending.
constexpr const char32_t* kOrdinalEndings[] = {
    U"imi", U"ima", U"ega", U"emu", U"em", U"im", U"ih", U"i", U"a", U"o", U"e"};

// Only whether the split succeeds matters; the units and tens it fills are thrown away.
bool is_compound_numeral(const std::u32string& word) {
    std::u32string units;
    std::u32string tens;
    return split_compound_numeral(word, units, tens);
}

}  // namespace

// False when the word is shorter than the suffix.
bool ends_with(const std::u32string& word, const char32_t* suffix) {
    const std::u32string_view s(suffix);
    return word.size() >= s.size() && std::u32string_view(word).substr(word.size() - s.size()) == s;
}

bool has_adjective_ending(const std::u32string& word) {
    // A final -ni counts only on five letters or more, so short words such as dni are not taken
    // for adjectives.
    if (word.size() >= 5 && ends_with(word, U"ni")) return true;
    for (const char32_t* ending : kAdjectiveEndings)
        if (ends_with(word, ending)) return true;
    return false;
}

bool is_listed_adjective(const std::u32string& word) {
    return find_folded(adjective_list_table(), word) != kNotFound;
}

bool is_first_second_person_verb(const std::u32string& word) {
    // Words under four letters are rejected, e.g. sem; delam passes through -am, while potem fails
    // because it is listed.
    if (word.size() < 4 || em_im_non_verbs().count(word) != 0) return false;
    for (const char32_t* ending : kFirstSecondPersonEndings)
        if (ends_with(word, ending)) return true;
    return false;
}

// Each round skips any modifiers and then needs a name; when the modifiers are not followed by
// one, r stays before them. For levi oklepaj desni x from k = 0: oklepaj is a name at 1, so r = 2;
// desni is followed by x, so 2 is returned.
std::size_t skip_spoken_punctuation(const std::vector<std::u32string>& words, std::size_t k) {
    const WordSet& modifiers = spoken_punctuation_modifiers();
    const WordSet& names = spoken_punctuation_names();
    const std::size_t n = words.size();
    std::size_t r = k;
    while (r < n) {
        std::size_t p = r;
        while (p < n && modifiers.count(words[p]) != 0) ++p;
        if (p >= n || names.count(words[p]) == 0) break;
        r = p + 1;
    }
    return r;
}

const std::unordered_set<std::u32string>& preposition_set() {
    static const WordSet s = make_set({
        U"v", U"na", U"z", U"s", U"k", U"h", U"o", U"pri", U"po", U"od", U"do", U"iz", U"za",
        U"pred", U"nad", U"pod", U"med", U"brez", U"ob", U"proti", U"skozi", U"čez", U"zaradi",
        U"okoli", U"okrog", U"blizu", U"glede", U"poleg", U"razen", U"sredi", U"mimo",
        U"preko", U"prek", U"kljub", U"zoper", U"izza", U"izpod", U"namesto", U"vzdolž",
        U"znotraj", U"zunaj", U"nasproti", U"izmed"});
    return s;
}

// Checked in order: a listed number word, a compound numeral, a -krat multiple, then an ordinal
// ending on a numeral stem.
bool is_numeral_word(const std::u32string& word) {
    const WordSet& numbers = number_words();
    if (numbers.count(word) != 0) return true;
    if (is_compound_numeral(word)) return true;
    // petkrat gives the stem pet, which is a number word, so it counts; a -krat word never reaches
    // the ordinal test.
    if (ends_with(word, U"krat")) {
        const std::u32string stem = word.substr(0, word.size() - 4);
        return numbers.count(stem) != 0 || is_compound_numeral(stem);
    }
    const WordSet& stems = ordinal_stems();
    for (const char32_t* ending : kOrdinalEndings) {
        const std::size_t length = std::char_traits<char32_t>::length(ending);
        // Only endings shorter than the word are tried, so the stem is never empty.
        if (length >= word.size() || !ends_with(word, ending)) continue;
        const std::u32string stem = word.substr(0, word.size() - length);
        if (stems.count(stem) != 0) return true;
        // A stem of in or en is never matched against the number words, so e.g. ina is not read as
        // in plus -a; the ordinal stems were already checked above.
        if (stem == U"in" || stem == U"en") continue;
        if (numbers.count(stem) != 0 || is_compound_numeral(stem)) return true;
    }
    return false;
}

}  // namespace tralmek::formant::slovenian
