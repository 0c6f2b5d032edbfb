/*
 * Decides whether a "je" in a tokenised clause is the verb eats, returning the stressed spelling
 * jé, or the auxiliary or no decision, returning null. je_reading first tests the word right
 * before "je". find_subject then walks left for an eater, and an l-participle anywhere before "je"
 * forces null. A scan to the right looks for a food noun, and a utensil phrase or a manner word at
 * the clause end decides what is left. The word sets are built once on first use, and caps must
 * run parallel to words.
 */
#include "frontend/slovenian/clause_je.h"

#include "frontend/slovenian/word_classes.h"
#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_tables.h"
#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

constexpr const char32_t* kEats = U"jé";
// Bounds the scan after "je" to four rounds; a za-plus-meal phrase uses up two of them.
constexpr int kMaxObjectSteps = 4;

struct JeSets {
    WordSet subjects = make_set({
        U"on", U"ona", U"ono", U"oni", U"one", U"onadva", U"onidve", U"ki", U"kdor",
        U"kateri", U"katera", U"nekdo", U"vsak", U"vsakdo", U"marsikdo", U"vsi", U"vsakdor",
        U"jaz", U"ti", U"mi", U"vi"});
    WordSet quantities = make_set({
        U"veliko", U"malo", U"preveč", U"premalo", U"dosti", U"precej", U"ogromno", U"manj",
        U"več", U"največ", U"nekaj", U"mnogo", U"dovolj", U"toliko", U"koliko", U"dva",
        U"dve", U"tri", U"štiri", U"pet", U"šest", U"sedem", U"osem", U"devet", U"deset",
        U"par", U"kup", U"polno", U"kos", U"košček", U"kozarec", U"skodelico", U"krožnik",
        U"žlico", U"porcijo", U"pol", U"četrt", U"kilo", U"kilogram", U"liter"});
    WordSet manner_words = make_set({
        U"rad", U"rada", U"rado", U"radi", U"rade", U"nerad", U"nerada", U"neradi",
        U"najraje", U"raje", U"hitro", U"počasi", U"prehitro", U"hitreje", U"počasneje",
        U"zdravo", U"nezdravo", U"dobro", U"pogosto", U"redko", U"redno", U"zmerno",
        U"hlastno", U"zvečer", U"zjutraj", U"opoldne", U"doma", U"zunaj", U"sam", U"sama",
        U"sami", U"same"});
    WordSet adverbs = make_set({
        U"zelo", U"precej", U"tako", U"res", U"zares", U"kar", U"bolj", U"najbolj", U"čisto",
        U"vedno", U"včasih", U"še", U"že", U"tudi", U"pa", U"sicer", U"navadno", U"običajno",
        U"zdaj", U"potem", U"danes", U"samo", U"le", U"vsak", U"dan", U"spet", U"zopet",
        U"ponavadi", U"večinoma", U"seveda", U"morda", U"mogoče", U"verjetno", U"najprej",
        U"skupaj", U"jutri", U"včeraj", U"popoldne", U"ponoči", U"kmalu", U"takrat", U"tedaj",
        U"nato", U"letos", U"lani", U"zjutraj", U"zvečer", U"opoldne", U"dopoldne",
        U"trenutno", U"sedaj", U"tam", U"tu", U"tukaj", U"tudi"});
    WordSet meals = make_set({
        U"zajtrk", U"kosilo", U"večerjo", U"malico", U"predjed", U"sladico"});
    WordSet utensils = make_set({
        U"žlico", U"žličko", U"vilicami", U"vilico", U"nožem", U"paličicami", U"palčkami"});
    WordSet object_pronouns = make_set({
        U"to", U"tole", U"tisto", U"ono", U"ni", U"kaj", U"kar", U"nič", U"ničesar", U"vse",
        U"tega", U"vsega", U"česa", U"nekaj"});
    WordSet quantity_adverbs = make_set({
        U"veliko", U"malo", U"preveč", U"premalo", U"dosti", U"precej", U"ogromno", U"manj",
        U"več", U"največ", U"mnogo"});

    // The words find_subject passes over on its way left.
    bool skippable(const std::u32string& w) const {
        return quantities.count(w) != 0 || manner_words.count(w) != 0 || adverbs.count(w) != 0;
    }
};

const JeSets& je_sets() {
    static const JeSets sets;
    return sets;
}

bool any_participle(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                    std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (is_participle_at(words, caps, k)) return true;
    return false;
}

bool is_clitic_or_function_word(const std::u32string& w) {
    return is_function_word(w) || is_proclitic(w) || is_enclitic(w);
}

// Subject before "je": whether one stands there, and whether a manner or
// quantity word was passed on the way. False in `decided` ends the group.
struct Subject {
    bool decided = true;
    bool present = false;
    bool manner = false;
};

// Needs i >= 1. Walks left from i - 1 past skippable words and past preposition-noun pairs;
// reaching the clause start on either path leaves no candidate, giving decided true and present
// false. Example: in on rad je, rad is a manner word and sets manner, and on, a listed subject,
// sets present.
Subject find_subject(const std::vector<std::u32string>& words, std::size_t i, const JeSets& s) {
    Subject out;
    std::size_t j = i - 1;
    bool candidate = false;
    for (;;) {
        bool passed_start = false;
        while (s.skippable(words[j])) {
            if (s.manner_words.count(words[j]) != 0 || s.quantity_adverbs.count(words[j]) != 0)
                out.manner = true;
            if (j == 0) {
                passed_start = true;
                break;
            }
            --j;
        }
        if (passed_start) break;
        // j is taken as the noun and j - 1 as its preposition, so both are jumped.
        if (j >= 1 && preposition_set().count(words[j - 1]) != 0) {
            // A preposition with its noun stands between the subject and "je".
            if (j - 1 == 0) break;
            j -= 2;
            continue;
        }
        candidate = true;
        break;
    }
    if (!candidate) return out;

    const std::u32string& c = words[j];
    // Question words, object pronouns, enclitics and food forms that can be nominative leave the
    // clause undecided, and je_reading then returns null.
    if (question_word_set().count(c) != 0 || s.object_pronouns.count(c) != 0 || is_enclitic(c) ||
        (food_noun_flags(c) & kFoodNominative) != 0) {
        out.decided = false;
        return out;
    }
    if (s.subjects.count(c) != 0)
        out.present = true;
    else if (is_function_word(c))
        out.present = false;
    else
        out.present = !is_proclitic(c);
    return out;
}

}  // namespace

std::uint8_t food_noun_flags(const std::u32string& word) {
    const WordList list = food_nouns_table();
    const std::size_t index = find_folded(list, word);
    // Unlisted words get 0; a listed word gets its table value, a mix of the kFood bits.
    return index == kNotFound ? 0 : list.value(index);
}

bool ends_in_vowel(const std::u32string& word) {
    if (word.empty()) return false;
    // Only lower-case unaccented a, e, i, o and u count.
    const char32_t c = word.back();
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

bool is_participle_at(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                      std::size_t k) {
    const std::u32string& w = words[k];
    if (w.size() < 4 || is_clitic_or_function_word(w) || food_noun_flags(w) != 0) return false;
    // A capitalised word passes only as the first word of the clause, and only when it is not a
    // given name.
    if (caps[k] && (k > 0 || is_given_name(w))) return false;
    const char32_t last = w.back();
    // Example: delal ends in l and delala in l plus a vowel, so both pass; that vowel must be a,
    // e, i or o.
    if (last == U'l') return true;
    return (last == U'a' || last == U'e' || last == U'i' || last == U'o') && w[w.size() - 2] == U'l';
}

const char32_t* je_reading(const std::vector<std::u32string>& words,
                           const std::vector<bool>& caps, std::size_t i) {
    const JeSets& s = je_sets();
    const std::size_t n = words.size();

    if (i == 0) return nullptr;
    const std::u32string& prev = words[i - 1];
    // ne right before "je" decides on its own, ahead of every other test.
    if (prev == U"ne") return kEats;
    if (is_enclitic(prev) || question_word_set().count(prev) != 0 ||
        s.object_pronouns.count(prev) != 0)
        return nullptr;

    const Subject subject = find_subject(words, i, s);
    if (!subject.decided) return nullptr;
    // An l-participle anywhere before "je" makes it the auxiliary.
    if (any_participle(words, caps, 0, i)) return nullptr;

    // Something eaten after "je", past quantity, manner and adverb words and at
    // most two other words.
    if (i + 1 < n) {
        std::size_t k = i + 1;
        int steps = 0;
        int skipped = 0;
        bool quantity = false;
        for (;;) {
            const std::u32string& w = words[k];
            if (s.quantities.count(w) != 0) {
                quantity = true;
                k += 1;
            } else if (s.manner_words.count(w) != 0 || s.adverbs.count(w) != 0) {
                k += 1;
            } else if (w == U"za" && k + 1 < n && s.meals.count(words[k + 1]) != 0) {
                k += 2;
                ++steps;
            } else {
                const std::uint8_t f = food_noun_flags(w);
                // An accusative form, or a genitive one after a quantity word, is something eaten.
                // A form that could also be nominative counts only when a subject was found, and a
                // participle later in the clause still overrules.
                if ((f & kFoodAccusative) != 0 || ((f & kFoodGenitive) != 0 && quantity)) {
                    if ((f & kFoodNominative) == 0 || subject.present)
                        return any_participle(words, caps, k + 1, n) ? nullptr : kEats;
                    return nullptr;
                }
                // A participle here makes "je" the auxiliary, unless the participle ends in e.
                if (is_participle_at(words, caps, k) && w.back() != U'e') return nullptr;
                // Stops at a food noun with only other roles, a third unknown word, a clitic or
                // function word, or a word not ending in a vowel; up to two unknown vowel-final
                // words are passed.
                if (f != 0 || skipped > 1 || is_clitic_or_function_word(w) || !ends_in_vowel(w))
                    break;
                ++skipped;
                k += 1;
            }
            if (k >= n) break;
            if (++steps >= kMaxObjectSteps) break;
        }
    }

    // After the object scan, only a clause with an eater can still give jé.
    if (!subject.present) return nullptr;
    // Example: on je z vilicami, where "je" is followed by z and a listed utensil.
    if (i + 2 < n && (words[i + 1] == U"z" || words[i + 1] == U"s") &&
        s.utensils.count(words[i + 2]) != 0)
        return any_participle(words, caps, i + 3, n) ? nullptr : kEats;
    // Example: in on rad je, manner is set and "je" is last, so the result is jé.
    if (subject.manner && i + 1 == n) return kEats;
    return nullptr;
}

}  // namespace tralmek::formant::slovenian
