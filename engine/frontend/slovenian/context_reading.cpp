// The context reading of verb/noun homographs: clitic objects, auxiliaries,
// prepositions and number words around the word, the words veseli, gori and
// leti, and the weighted rows of l-participles.
#include "frontend/slovenian/context_reading.h"

#include <initializer_list>
#include <unordered_set>

#include "frontend/slovenian/word_tests.h"

namespace tralmek::formant::slovenian {

namespace {

using WordSet = std::unordered_set<std::u32string>;

// Builds one set from the union of the given sets and the extra words; it is used only in the
// static initialisers below, so each union is built once.
WordSet joined(std::initializer_list<const WordSet*> parts, std::initializer_list<const char32_t*> more) {
    WordSet set;
    for (const WordSet* part : parts) set.insert(part->begin(), part->end());
    for (const char32_t* w : more) set.insert(w);
    return set;
}

// unweighted checks these against an -l/-la ending to see whether an auxiliary agrees with a
// singular participle.
const WordSet& singular_auxiliaries() {
    static const WordSet set{U"sem", U"si", U"je", U"bi", U"ni", U"nisem", U"nisi"};
    return set;
}

// unweighted checks these against an -li/-le ending for plural agreement.
const WordSet& plural_auxiliaries() {
    static const WordSet set{U"smo",   U"ste",   U"so",    U"sva",   U"sta",
                             U"nismo", U"niste", U"niso",  U"nisva", U"nista"};
    return set;
}

// The present forms of biti with the future ones.
const WordSet& finite_auxiliaries() {
    static const WordSet set =
        joined({&singular_auxiliaries(), &plural_auxiliaries()},
               {U"bom", U"boš", U"bo", U"bova", U"bosta", U"bomo", U"boste", U"bodo"});
    return set;
}

// The finite forms with the participles and the infinitive of biti.
const WordSet& auxiliary_forms() {
    static const WordSet set =
        joined({&finite_auxiliaries()}, {U"bil", U"bila", U"bilo", U"bili", U"bile", U"biti"});
    return set;
}

const WordSet& clitic_pronouns() {
    static const WordSet set{U"me",   U"te",   U"ga", U"jo", U"nas", U"vas",
                             U"jih",  U"ju",   U"naju", U"vaju", U"mi", U"ti",
                             U"mu",   U"ji",   U"nam", U"vam", U"jim"};
    return set;
}

// The clitic pronouns with the reflexive se and si.
const WordSet& object_clitics() {
    static const WordSet set = joined({&clitic_pronouns()}, {U"se", U"si"});
    return set;
}

// Any of these up to three words before leti gives reading 2.
const WordSet& count_words() {
    static const WordSet set{U"dve",   U"dva",   U"obe",   U"oba",   U"tri",   U"štiri",
                             U"pet",   U"šest",  U"sedem", U"osem",  U"devet", U"deset",
                             U"nekaj", U"več",   U"mnogo", U"veliko"};
    return set;
}

// A homograph right after one of these counts as opening a clause in the clitic test of
// context_reading.
const WordSet& clause_conjunctions() {
    static const WordSet set{U"in", U"pa", U"ter", U"ki", U"ampak", U"a", U"toda"};
    return set;
}

// One of these directly before gori gives reading 2.
const WordSet& gori_place_words() {
    static const WordSet set{U"tam", U"tu",  U"tukaj", U"tja",    U"dve",
                             U"obe", U"tej", U"neki",  U"visoko", U"daleč"};
    return set;
}

// Words of four or more letters ending in -i that must not trigger reading 2 before gori; without
// them the -i rule in gori would accept them.
const WordSet& gori_exceptions() {
    static const WordSet set{U"gori",   U"tudi",   U"vsi",   U"oni",   U"ali",
                             U"kateri", U"nekateri", U"zaradi", U"hkrati", U"nikoli",
                             U"lani",   U"ponoči", U"sredi", U"okoli", U"zdi",
                             U"vidi",   U"pravi",  U"meni",  U"tebi",  U"sebi"};
    return set;
}

// Only after a clause-opening gori: one of these next makes reading 2 possible.
const WordSet& gori_prepositions() {
    static const WordSet set{U"na",    U"v",      U"pri",   U"pod",    U"nad",      U"ob",
                             U"za",    U"pred",   U"med",   U"sredi",  U"vrh",      U"blizu",
                             U"poleg", U"zraven", U"okoli", U"okrog",  U"nasproti", U"onkraj",
                             U"do",    U"proti",  U"k",     U"h"};
    return set;
}

// In weighted_participle these give reading 2 only when the row's weight is at least 3;
// quantity_heads is used the same way.
const WordSet& quantity_words() {
    static const WordSet set{
        U"dve",       U"dva",        U"tri",       U"štiri",      U"pet",        U"šest",
        U"sedem",     U"osem",       U"devet",     U"deset",      U"enajst",     U"dvanajst",
        U"trinajst",  U"štirinajst", U"petnajst",  U"šestnajst",  U"sedemnajst", U"osemnajst",
        U"devetnajst", U"dvajset",   U"trideset",  U"štirideset", U"petdeset",   U"šestdeset",
        U"sedemdeset", U"osemdeset", U"devetdeset", U"sto",       U"dvesto",     U"tristo",
        U"štiristo",  U"petsto",     U"tisoč",     U"milijon",    U"milijonov",  U"veliko",
        U"več",       U"mnogo",      U"nekaj",     U"dosti",      U"manj",       U"koliko",
        U"toliko",    U"preveč",     U"premalo",   U"največ",     U"najmanj",    U"oba",
        U"obe",       U"vseh",       U"teh",       U"nobenih",    U"tistih",     U"nekaterih"};
    return set;
}

// A form of "nimati" directly before the participle gives reading 2 whatever the weight.
const WordSet& nima_forms() {
    static const WordSet set{U"nimam",  U"nimaš",  U"nima",   U"nimava",
                             U"nimata", U"nimamo", U"nimate", U"nimajo"};
    return set;
}

const WordSet& quantity_heads() {
    static const WordSet set{
        U"seznam",     U"seznama",     U"število",   U"števila",     U"vrsta",      U"vrste",
        U"vrst",       U"pregled",     U"pregleda",  U"prikaz",      U"prikaza",    U"pošiljanje",
        U"pošiljanja", U"zgodovina",   U"zgodovine", U"center",      U"centra",     U"nastavitev",
        U"nastavitve", U"urejanje",    U"upravljanje", U"uporaba",   U"uporabe",    U"prodaja",
        U"prodaje",    U"nakup",       U"nakupa",    U"proizvodnja", U"proizvodnje", U"izdelava",
        U"izdelave",   U"zaloga",      U"zaloge",    U"kup",         U"kupa",       U"niz",
        U"niza",       U"večina",      U"večine",    U"polovica",    U"polovice",   U"tretjina",
        U"odstotek",   U"odstotkov",   U"par",       U"para",        U"skupina",    U"skupine",
        U"sistem",     U"sistema",     U"branje",    U"prejemanje",  U"brisanje",   U"izbris",
        U"izvoz",      U"uvoz",        U"rezervacija", U"pravilnik"};
    return set;
}

// One of these as the first word still lets an auxiliary at index 1 count as opening the clause.
const WordSet& time_place_adverbs() {
    static const WordSet set{U"trenutno", U"zdaj",   U"sedaj", U"danes",  U"tu",     U"tukaj",
                             U"tam",      U"še",     U"že",    U"žal",    U"sploh",  U"nikjer",
                             U"več",      U"nikoli", U"včeraj", U"jutri"};
    return set;
}

// A participle followed by one of these before the homograph is coordinated with it and does not
// count as the auxiliary's own participle.
const WordSet& coordinators() {
    static const WordSet set{U"in", U"ter", U"ali", U"pa", U"oziroma", U"nato", U"potem"};
    return set;
}

bool in(const WordSet& set, const std::u32string& word) { return set.count(word) != 0; }

// An auxiliary up to three words before gives 2. Otherwise any se, si or clitic pronoun other than
// ti/te anywhere before gives 1. So does a clitic or "ne" directly before, or the clause end. A
// following ti gives 0 and any other following clitic 1.
int veseli(const std::vector<std::u32string>& words, std::size_t i) {
    const std::size_t n = words.size();
    for (std::size_t k = i >= 3 ? i - 3 : 0; k < i; ++k)
        if (in(auxiliary_forms(), words[k])) return 2;
    for (std::size_t k = 0; k < i; ++k) {
        const std::u32string& w = words[k];
        if (w == U"se" || w == U"si") return 1;
        if (w != U"ti" && w != U"te" && in(clitic_pronouns(), w)) return 1;
    }
    if (i > 0 && in(clitic_pronouns(), words[i - 1])) return 1;
    if (i > 0 && words[i - 1] == U"ne") return 1;
    if (i + 1 >= n) return 1;
    // Tested before the clitic set, which also holds ti, so "veseli ti" gives 0 rather than 1.
    if (words[i + 1] == U"ti") return 0;
    if (in(clitic_pronouns(), words[i + 1])) return 1;
    return 0;
}

// With a word before gori, a preposition or place word gives 2. So does any word of four or more
// letters ending in -i that is not an exception; anything else gives 1. At clause start, 2 needs a
// gori preposition next, no exclamation and at least four words in all.
int gori(const std::vector<std::u32string>& words, std::size_t i, bool exclamation) {
    const std::size_t n = words.size();
    if (i + 1 < n && in(auxiliary_forms(), words[i + 1])) return 2;
    if (i > 0) {
        const std::u32string& p = words[i - 1];
        if (in(preposition_set(), p) || in(gori_place_words(), p)) return 2;
        if (p.size() < 4 || !ends_with(p, U"i") || in(gori_exceptions(), p)) return 1;
        return 2;
    }
    if (i + 1 >= n || !in(gori_prepositions(), words[i + 1]) || exclamation) return 1;
    // "gori na hribu" (n = 3) gives 1, while "gori na visokem hribu" (n = 4) gives 2.
    if (i + 3 >= n) return 1;
    return 2;
}

// Looks back at most three words for a preposition, a count word, a numeral or an -imi/-ema
// ending, any of which gives 2. After that, only an auxiliary right after leti gives 2.
int leti(const std::vector<std::u32string>& words, std::size_t i) {
    const std::size_t n = words.size();
    const std::size_t stop = i >= 3 ? i - 3 : 0;
    for (std::size_t k = i; k-- > stop;) {
        const std::u32string& w = words[k];
        if (in(preposition_set(), w) || in(count_words(), w) || is_numeral_word(w) ||
            ends_with(w, U"imi") || ends_with(w, U"ema"))
            return 2;
    }
    if (i + 1 >= n) return 1;
    if (in(auxiliary_forms(), words[i + 1])) return 2;
    return 1;
}

// True for four or more letters ending in a vowel plus l: "delal" qualifies, "pel" is too short.
bool looks_like_participle(const std::u32string& w) {
    if (w.size() < 4 || w.back() != U'l') return false;
    const char32_t before = w[w.size() - 2];
    return before == U'a' || before == U'e' || before == U'i' || before == U'u';
}

// Rules are tried in order and the first match wins. The weight thresholds (2, 3, 5, 20, 40, 50,
// 90) decide only the cases that the neighbouring words leave open.
int weighted_participle(const std::vector<std::u32string>& words, std::size_t i,
                        std::int32_t weight, bool complement) {
    const std::size_t n = words.size();
    const bool has_p = i > 0;
    const bool has_q = i + 1 < n;
    static const std::u32string kEmpty;
    const std::u32string& p = has_p ? words[i - 1] : kEmpty;

    if (n == 1) return weight >= 50 ? 2 : 1;
    if (has_p && in(preposition_set(), p)) return 2;
    // A word of four or more letters in -ih before the participle gives 2 once the weight is at
    // least 2; "njih" is excluded.
    if (has_p && p.size() >= 4 && ends_with(p, U"ih") && p != U"njih") return weight >= 2 ? 2 : 1;
    if (has_p && in(nima_forms(), p)) return 2;
    if (has_p && weight >= 3 && (in(quantity_words(), p) || in(quantity_heads(), p))) return 2;
    // A complement row with nothing after the word gives 1 unless its weight is 90 or more.
    if (complement && !has_q && weight < 90) return 1;
    // At clause start, skips object clitics. A finite auxiliary then gives 1, except "X je bilo"
    // with weight 5 or more, which gives 2.
    if (i == 0 && n >= 2) {
        std::size_t k = 1;
        while (k < n && in(object_clitics(), words[k])) ++k;
        if (k < n && in(finite_auxiliaries(), words[k])) {
            const bool been = n >= 3 && weight >= 5 && k == 1 && words[1] == U"je" &&
                              words[2] == U"bilo";
            return been ? 2 : 1;
        }
    }
    if (i == 0) return weight >= 5 ? 2 : 1;

    // a is left at i when no finite auxiliary precedes the word; otherwise it holds the index of
    // the nearest one.
    std::size_t a = i;
    for (std::size_t k = i; k-- > 0;) {
        if (in(finite_auxiliaries(), words[k])) {
            a = k;
            break;
        }
    }
    if (a == i) return weight >= 5 ? 2 : 1;

    bool only_clitics = true;
    for (std::size_t k = a + 1; k < i; ++k) only_clitics = only_clitics && in(object_clitics(), words[k]);
    // With only clitics between auxiliary and word, the verb reading wins. The exception is "ni X"
    // directly, weight 20 or more, opening the clause (or after one time/place adverb), and
    // followed by nothing or a preposition.
    if (only_clitics) {
        const bool opening = a == 0 || (a == 1 && in(time_place_adverbs(), words[0]));
        const bool end_or_preposition = !has_q || in(preposition_set(), words[i + 1]);
        return words[a] == U"ni" && a + 1 == i && weight >= 20 && opening && end_or_preposition
                   ? 2
                   : 1;
    }
    // A reflexive se anywhere before the word gives the verb reading.
    for (std::size_t k = 0; k < i; ++k)
        if (words[k] == U"se") return 1;
    if (weight < 5) return 1;
    // An earlier uncoordinated participle already completes the auxiliary, so this word takes
    // reading 2: in "je delal X", "delal" gives 2. In "je delal in X" it is skipped, and the
    // weight decides at 40.
    for (std::size_t k = a + 1; k < i; ++k) {
        if (!looks_like_participle(words[k])) continue;
        bool coordinated = false;
        for (std::size_t m = k + 1; m < i; ++m) coordinated = coordinated || in(coordinators(), words[m]);
        if (!coordinated) return 2;
    }
    return weight >= 40 ? 2 : 1;
}

// Participles in a clause of two or more words with no form of biti anywhere give 2. Otherwise the
// preceding word decides: a preposition or dual number gives 2, "ne" gives 1, and for participles
// an agreeing auxiliary gives 1.
int unweighted(const std::vector<std::u32string>& words, std::size_t i, bool participle) {
    const std::size_t n = words.size();
    if (participle && n >= 2) {
        bool any_auxiliary = false;
        for (const std::u32string& w : words) any_auxiliary = any_auxiliary || in(auxiliary_forms(), w);
        if (!any_auxiliary) return 2;
    }
    if (i == 0) return 0;
    const std::u32string& p = words[i - 1];
    const std::u32string& w = words[i];
    if (in(preposition_set(), p)) return 2;
    if (p == U"dve" || p == U"dva" || p == U"obe" || p == U"oba") return 2;
    if (participle) {
        if (p.size() >= 4 && ends_with(p, U"ih")) return 2;
        if (p == U"ne") return 1;
        if (in(singular_auxiliaries(), p) && (ends_with(w, U"l") || ends_with(w, U"la"))) return 1;
        if (in(plural_auxiliaries(), p) && (ends_with(w, U"li") || ends_with(w, U"le"))) return 1;
        return 0;
    }
    if (p == U"ne") return 1;
    // ti and te are tested before the clitic set that contains them, so they give 0 instead of 1.
    if (p == U"ti" || p == U"te") return 0;
    if (!in(clitic_pronouns(), p)) return 0;
    // A clitic pronoun before the word gives 1 unless an auxiliary stands right before that
    // clitic: "je ga X" gives 0, while "si ga X" gives 1.
    if (i < 2) return 1;
    if (words[i - 2] == U"si") return 1;
    if (in(auxiliary_forms(), words[i - 2])) return 0;
    return 1;
}

}  // namespace

// An index past the end gives 0. A clause-opening non-participle followed by a clitic pronoun and
// then no auxiliary gives 1 before any other rule. This also covers "veseli me".
int context_reading(const std::vector<std::u32string>& words, std::size_t i, bool participle,
                    std::int32_t weight, bool complement, bool exclamation) {
    const std::size_t n = words.size();
    if (i >= n) return 0;
    const std::u32string& w = words[i];

    if (!participle && (i == 0 || in(clause_conjunctions(), words[i - 1])) && i + 1 < n &&
        in(clitic_pronouns(), words[i + 1]) &&
        (i + 2 == n || !in(auxiliary_forms(), words[i + 2])))
        return 1;

    if (w == U"veseli") return veseli(words, i);
    if (w == U"gori") return gori(words, i, exclamation);
    if (w == U"leti") return leti(words, i);
    // Weight -1 marks a row without a weight, so such participles go to the unweighted rules.
    if (participle && weight >= 0) return weighted_participle(words, i, weight, complement);
    return unweighted(words, i, participle);
}

}  // namespace tralmek::formant::slovenian
