/*
 * Chooses the stress of a short masculine noun in -u from a fixed table by reading the words
 * around it. u_noun_reading first asks case_context whether a preposition or an -ega/-emu word
 * before the noun settles the case. If a conjunction comes right before the noun, it repeats that
 * test before the word ahead of the conjunction. It then asks governs_dative_at whether a
 * neighbouring verb or adjective takes a dative: the word before the noun, or at clause start the
 * word after up to two clitics. Dative or locative gives the stem-stressed reading and genitive
 * the end-stressed one; end stress is the fallback except for a capitalised word inside the
 * clause, which gets null.
 */
#include "frontend/slovenian/clause_u_nouns.h"

#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"
#include "frontend/word_info.h"

namespace tralmek::formant::slovenian {

namespace {

// Each row holds the bare spelling, then the end-stressed and stem-stressed readings; find_u_noun
// compares only the first column and does so exactly.
constexpr UNoun kUNouns[] = {
    {U"glasu", U"glasú", U"glásu"},    {U"strahu", U"strahú", U"stráhu"},
    {U"miru", U"mirú", U"míru"},       {U"gradu", U"gradú", U"grádu"},
    {U"pasu", U"pasú", U"pásu"},       {U"mostu", U"mostú", U"môstu"},
    {U"zidu", U"zidú", U"zídu"},       {U"ledu", U"ledú", U"lédu"},
    {U"rodu", U"rodú", U"rôdu"},       {U"nosu", U"nosú", U"nósu"},
    {U"prahu", U"prahú", U"práhu"},    {U"traku", U"trakú", U"tráku"},
    {U"vratu", U"vratú", U"vrátu"},    {U"plodu", U"plodú", U"plódu"},
    {U"plazu", U"plazú", U"plázu"},    {U"sadu", U"sadú", U"sádu"},
    {U"tatu", U"tatú", U"tátu"},       {U"daru", U"darú", U"dáru"},
    {U"medu", U"medú", U"médu"},       {U"sramu", U"sramú", U"srámu"},
    {U"sledu", U"sledú", U"slédu"},    {U"slapu", U"slapú", U"slápu"},
    {U"stanu", U"stanú", U"stánu"},    {U"potu", U"potú", U"pótu"},
    {U"mahu", U"mahú", U"máhu"},       {U"jezu", U"jezú", U"jézu"},
    {U"smradu", U"smradú", U"smrádu"}, {U"godu", U"godú", U"gódu"},
    {U"plotu", U"plotú", U"plótu"},    {U"hladu", U"hladú", U"hládu"},
    {U"lanu", U"lanú", U"lánu"},       {U"satu", U"satú", U"sátu"},
    {U"tramu", U"tramú", U"trámu"},    {U"sladu", U"sladú", U"sládu"},
    {U"latu", U"latú", U"látu"},       {U"gladu", U"gladú", U"gládu"},
};

// After one of these, u_noun_reading looks for the case before the word that precedes the
// conjunction, at index i-2.
const WordSet& u_noun_conjunctions() {
    static const WordSet s = make_set({U"in", U"ali", U"ter", U"oziroma", U"niti"});
    return s;
}

// Clitics that may stand between the noun and a dative verb, on either side of it.
const WordSet& u_noun_clitics() {
    static const WordSet s = make_set({
        U"se", U"si", U"je", U"ne", U"ga", U"jo", U"mu", U"ji", U"jim", U"jih", U"bi", U"sem",
        U"so", U"smo", U"ste", U"bo", U"bom", U"boš"});
    return s;
}

// When one of these stands directly before sledi, governs_dative_at does not count sledi as a
// dative verb.
const WordSet& sledi_negators() {
    static const WordSet s = make_set({
        U"ni", U"brez", U"nobene", U"nobenih", U"nikakršne", U"o", U"po", U"na"});
    return s;
}

// A match while scanning back in case_context returns 2 at once.
const WordSet& locative_dative_prepositions() {
    static const WordSet s = make_set({
        U"v", U"na", U"o", U"ob", U"po", U"pri", U"k", U"h", U"proti", U"kljub", U"nasproti",
        U"navkljub"});
    return s;
}

// A match while scanning back in case_context returns 1 at once.
const WordSet& genitive_prepositions() {
    static const WordSet s = make_set({
        U"brez", U"do", U"iz", U"od", U"zaradi", U"okoli", U"okrog", U"krog", U"razen",
        U"poleg", U"z", U"s", U"glede", U"namesto", U"mimo", U"blizu", U"sredi", U"izmed",
        U"iznad", U"izpod", U"izza", U"vzdolž", U"znotraj", U"zunaj", U"prek", U"preko",
        U"zraven", U"vpričo", U"spričo", U"zavoljo", U"vrh", U"kraj", U"konec", U"onkraj",
        U"izven"});
    return s;
}

// Skipped by case_context unless directly before the noun; skipping one clears the flag, so a scan
// that runs to the clause start then returns 0 instead of 2.
const WordSet& case_context_adverbs() {
    static const WordSet s = make_set({
        U"zelo", U"tako", U"precej", U"bolj", U"še", U"že", U"tudi", U"sicer"});
    return s;
}

const WordSet& case_context_conjunctions() {
    static const WordSet s = make_set({U"in", U"ali", U"ter", U"oziroma"});
    return s;
}

// Words in -em that case_context must not skip as adjectives; it stops at them and returns 0.
const WordSet& em_non_adjectives() {
    static const WordSet s = make_set({
        U"potem", U"medtem", U"zatem", U"predtem", U"povsem", U"predvsem", U"sem", U"nisem",
        U"bom", U"vem", U"grem", U"smem", U"jem", U"morem", U"hočem", U"nočem"});
    return s;
}

// Checked before kDativeStems so that a noun sharing a dative verb's stem is rejected: "zaupanje"
// starts with "zaupa" but ends in "nje", so governs_dative_at returns false.
constexpr const char32_t* kDativeStemNounEndings[] = {
    U"nje", U"nja", U"nju", U"njem", U"ost", U"osti", U"ostjo", U"tev", U"tve", U"tvi",
    U"lnik", U"lnika", U"lec", U"lca"};

// Matched as prefixes, so every inflected form that starts with one counts; "prepustil" matches
// "prepusti".
constexpr const char32_t* kDativeStems[] = {
    U"prisluhn", U"prisluškova", U"sledi", U"zaupa", U"verjam", U"verjel", U"verjem",
    U"verjeti", U"prepusti", U"prepušča", U"prepuščen", U"pripada", U"podobn", U"podoben",
    U"namenj", U"posveč", U"posveti", U"hvalež"};

// case_context examines at most this many words before the noun and returns 0 if none of them
// decided.
constexpr std::size_t kCaseContextReach = 6;

}  // namespace

// Linear scan; the pointer returned points into the static table and stays valid for the life of
// the program.
const UNoun* find_u_noun(const std::u32string& word) {
    for (const UNoun& row : kUNouns)
        if (word == row.word) return &row;
    return nullptr;
}

// Scans back from j-1. A preposition or an -ega/-emu ending decides at once, while non-adjacent
// conjunctions and adverbs, "čigar" and -em adjectives are passed over. Any other word yields 0. j
// == 0 has nothing to read and yields 0.
int case_context(const std::vector<std::u32string>& words, std::size_t j) {
    if (j == 0) return 0;
    bool flag = true;
    std::size_t looked = 0;
    // Counts p down from j-1 to 0 without the unsigned index wrapping below zero.
    for (std::size_t p = j; p-- > 0;) {
        if (looked == kCaseContextReach) return 0;
        ++looked;
        const std::u32string& w = words[p];
        // Conjunctions and adverbs are passed over only when they are not directly before position
        // j; directly before it, they fall through and usually end the scan with 0.
        const bool not_next = p + 1 < j;
        if (locative_dative_prepositions().count(w) != 0) return 2;
        if (genitive_prepositions().count(w) != 0) return 1;
        if (ends_with(w, U"ega")) return 1;
        if (ends_with(w, U"emu")) return 2;
        if (not_next && case_context_conjunctions().count(w) != 0) continue;
        if (w == U"čigar") {
            flag = false;
            continue;
        }
        if (not_next && case_context_adverbs().count(w) != 0) {
            flag = false;
            continue;
        }
        // An -em word counts as an adjective in the locative or instrumental and is passed over:
        // for "pri starem gradu", "starem" is skipped and "pri" returns 2.
        if (ends_with(w, U"em") && em_non_adjectives().count(w) == 0) continue;
        return 0;
    }
    // Reached only when the scan hits the clause start with every word skipped: "velikem gradu" at
    // j = 1 gives 2 unless an adverb or "čigar" cleared the flag.
    return flag ? 2 : 0;
}

// Order matters: the special words come first, then noun endings rule a word out, and only then
// may a dative stem accept it.
bool governs_dative_at(const std::vector<std::u32string>& words, std::size_t i, std::size_t k) {
    const std::u32string& v = words[k];
    // sledi counts only with the noun glasu and only when no negator stands before it; at k == 0
    // there is no earlier word, so it counts.
    if (v == U"sledi")
        return words[i] == U"glasu" && (k == 0 || sledi_negators().count(words[k - 1]) == 0);
    if (v == U"bližje" || v == U"bliže") return true;
    for (const char32_t* ending : kDativeStemNounEndings)
        if (ends_with(v, ending)) return false;
    for (const char32_t* stem : kDativeStems)
        if (tralmek::formant::starts_with(v, stem)) return true;
    return false;
}

// Returns null only for a word missing from the table or for a capitalised noun after the first
// word; each other path returns one of the row's two readings.
const char32_t* u_noun_reading(const std::vector<std::u32string>& words,
                               const std::vector<bool>& caps, std::size_t i) {
    const UNoun* row = find_u_noun(words[i]);
    if (row == nullptr) return nullptr;
    const std::size_t n = words.size();

    const int r = case_context(words, i);
    if (r == 2) return row->stem_stressed;
    if (r == 1) return row->end_stressed;

    // With a conjunction before the noun, the case of the first conjunct carries over: in "pri
    // mostu in gradu", case_context(words, 1) finds "pri" and returns 2.
    if (i >= 2 && u_noun_conjunctions().count(words[i - 1]) != 0) {
        const int r2 = case_context(words, i - 2);
        if (r2 == 2) return row->stem_stressed;
        if (r2 == 1) return row->end_stressed;
        const std::u32string& before = words[i - 2];
        // A plural locative ending in -ih, -ah or -eh on the first conjunct also gives the
        // stem-stressed reading.
        if (ends_with(before, U"ih") || ends_with(before, U"ah") || ends_with(before, U"eh"))
            return row->stem_stressed;
    }

    // A dative verb right before the noun, or one clitic between them, gives the stem-stressed
    // reading.
    if (i > 0) {
        if (governs_dative_at(words, i, i - 1)) return row->stem_stressed;
        if (i > 1 && u_noun_clitics().count(words[i - 1]) != 0 &&
            governs_dative_at(words, i, i - 2))
            return row->stem_stressed;
    } else if (n >= 2) {
        // At the start of a clause the verb may follow, after up to two clitics.
        std::size_t m = 1;
        // m becomes the index of the first word after at most two clitics. For "Gradu se je
        // prepustil", "se" and "je" are clitics, so m = 3, and "prepustil" matches a dative stem.
        if (u_noun_clitics().count(words[1]) != 0) {
            if (n == 2)
                m = 2;
            else
                m = u_noun_clitics().count(words[2]) == 0 ? 2 : 3;
        }
        // With a lone clitic after the noun (n == 2), m equals n and no verb is tested.
        if (m < n && governs_dative_at(words, 0, m)) return row->stem_stressed;
    }

    // caps needs an entry for index i. Only the first word of a clause may be capitalised and
    // still get the end-stressed default.
    if (i > 0 && caps[i]) return nullptr;
    return row->end_stressed;
}

}  // namespace tralmek::formant::slovenian
