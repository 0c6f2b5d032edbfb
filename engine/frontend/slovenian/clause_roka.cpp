/*
 * Decides whether "roka" is the masculine noun read róka rather than the feminine noun.
 * roka_left_context looks only at the word before. roka_right_context requires the clause start or
 * a clause opener before the word, then reads what follows it, skipping adverbs. The sets are
 * built once on first use and shared by later calls.
 */
#include "frontend/slovenian/clause_roka.h"

#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

// Nouns that, right before roka, make it the masculine genitive.
const WordSet& time_limit_nouns() {
    static const WordSet s = make_set({
        U"podaljšanje", U"podaljšanja", U"podaljšanju", U"podaljšanjem", U"iztek", U"izteka",
        U"izteku", U"iztekom", U"potek", U"poteka", U"poteku", U"potekom", U"služenje",
        U"služenja", U"služenju", U"služenjem", U"določitev", U"določitve", U"predpisuje",
        U"upoštevanje", U"upoštevanja", U"spoštovanje", U"spoštovanja", U"zamuda", U"zamude",
        U"zamudo", U"zamik", U"zamika", U"zamiku", U"prestavitev", U"prestavitve",
        U"podaljševanje", U"podaljševanja", U"prekoračitev", U"prekoračitve", U"odsluženje",
        U"odsluženja", U"pretek", U"preteka", U"preteku", U"štetje", U"štetja", U"zaključek",
        U"zaključka", U"dolžina", U"dolžine", U"sprememba", U"spremembe", U"konec", U"konca",
        U"začetek", U"začetka"});
    return s;
}

// The sets of the right context, built together on its first call.
struct RightContextSets {
    WordSet clause_openers = make_set({
        U"in", U"pa", U"ampak", U"a", U"toda", U"ker", U"da", U"če", U"ko", U"zakaj", U"kje",
        U"ali", U"še", U"tudi", U"vendar"});
    // Skipped after roka and after "ni" or "ne bo". A run that reaches the clause end right after
    // roka gives false, but after "ni" it gives true.
    WordSet adverbs = make_set({
        U"že", U"še", U"tudi", U"pa", U"sploh", U"danes", U"včeraj", U"jutri", U"zdaj",
        U"sedaj", U"trenutno", U"nikjer", U"nikoli", U"nikdar", U"več", U"tu", U"tukaj",
        U"tam", U"doma", U"notri", U"zunaj", U"tja", U"dolgo", U"spet", U"vedno", U"res",
        U"žal"});
    // Read only as the last word of a clause ending "ni v/na/pri ...".
    WordSet places = make_set({
        U"službi", U"šoli", U"pisarni", U"sestanku", U"delu", U"poti", U"treningu", U"tekmi",
        U"vaji", U"predavanju", U"zabavi", U"nas", U"vas", U"njih", U"meni", U"tebi"});
    WordSet auxiliaries = make_set({
        U"sem", U"sva", U"sta", U"smo", U"ste", U"so", U"nisem", U"nisi", U"nisva", U"nista",
        U"nismo", U"niste", U"niso", U"bom", U"boš", U"bova", U"bosta", U"bomo", U"boste",
        U"bodo"});
    WordSet imperatives = make_set({
        U"pokliči", U"pokličite", U"vprašaj", U"vprašajte", U"počakaj", U"počakajte",
        U"pozdravi", U"pozdravite", U"poišči", U"poiščite", U"obvesti", U"obvestite", U"kliči",
        U"kličite"});
};

const RightContextSets& right_context_sets() {
    static const RightContextSets sets;
    return sets;
}

}  // namespace

bool roka_left_context(const std::vector<std::u32string>& words, std::size_t i) {
    const WordSet& nouns = time_limit_nouns();
    if (i == 0) return false;
    const std::u32string& p = words[i - 1];
    if (preposition_set().count(p) != 0) return true;
    // Any previous word ending in -ega gives the masculine.
    if (ends_with(p, U"ega")) return true;
    return nouns.count(p) != 0;
}

bool roka_right_context(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                        std::size_t i) {
    const RightContextSets& sets = right_context_sets();
    const std::size_t n = words.size();
    const auto skip_adverbs = [&](std::size_t k) {
        while (k < n && sets.adverbs.count(words[k]) != 0) ++k;
        return k;
    };

    // A word before roka must open a clause; otherwise the right context never applies.
    if (i > 0 && sets.clause_openers.count(words[i - 1]) == 0) return false;
    if (i + 1 >= n) return false;
    const std::size_t c = skip_adverbs(i + 1);
    // Nothing but adverbs follows roka, so there is no verb to judge.
    if (c == n) return false;
    const std::u32string& w = words[c];

    if (w == U"ni") {
        // "Roka ni doma": the adverb run after ni reaches the end, so k == n and the result is
        // true.
        if (c + 1 == n) return true;
        if (words[c + 1] == U"bilo") return true;
        const std::size_t k = skip_adverbs(c + 1);
        if (k == n) return true;
        // A place phrase must close the clause, right after "ni" and its adverbs.
        if (n >= 2 && k == n - 2 &&
            (words[k] == U"v" || words[k] == U"na" || words[k] == U"pri") &&
            sets.places.count(words[k + 1]) != 0)
            return true;
        return false;
    }
    if (w == U"ne") {
        if (c + 1 == n) return false;
        // "ne bo" counts only when nothing but adverbs follows it.
        if (words[c + 1] == U"bo") return skip_adverbs(c + 2) == n;
        return is_first_second_person_verb(words[c + 1]);
    }
    if (sets.auxiliaries.count(w) != 0) return true;
    if (sets.imperatives.count(w) != 0) return true;
    if (is_first_second_person_verb(w)) return true;
    // Once adverbs were skipped, only the verb tests above can decide, because the capitals test
    // needs the word right after roka.
    if (c > i + 1) return false;
    // Both roka and the next word must be capitalised.
    return caps[i] && caps[i + 1];
}

}  // namespace tralmek::formant::slovenian
