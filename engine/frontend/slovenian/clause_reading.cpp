// Dispatch of the clause reading over its rule groups, with the small groups
// (samo, vprašaj, veseli, the adverbs in -o, meni, afna) kept here.
#include "frontend/slovenian/clause_reading.h"

#include <algorithm>
#include <unordered_set>

#include "frontend/slovenian/clause_je.h"
#include "frontend/slovenian/clause_lahko.h"
#include "frontend/slovenian/clause_meni.h"
#include "frontend/slovenian/clause_roka.h"
#include "frontend/slovenian/clause_roki.h"
#include "frontend/slovenian/clause_u_nouns.h"
#include "frontend/slovenian/phonemizer.h"
#include "frontend/slovenian/word_classes.h"
#include "frontend/slovenian/word_tests.h"

namespace tralmek::formant::slovenian {

namespace {

using WordSet = std::unordered_set<std::u32string>;

// Each reading is a static literal in the accent notation. The functions below choose which one a
// homograph gets.
constexpr const char32_t* kSamoAdjective = U"s\u00E1mo";
constexpr const char32_t* kSamoAdverb = U"sam\u00F3";
constexpr const char32_t* kVprasajVerb = U"vpr\u00E1\u0161aj";
constexpr const char32_t* kVprasajNoun = U"vpra\u0161\u00E1j";
constexpr const char32_t* kVeseli = U"ves\u00EAli";
constexpr const char32_t* kLahko = U"l\u00E1hko";
constexpr const char32_t* kMeniVerb = U"m\u00E9ni";
constexpr const char32_t* kRoka = U"r\u00F3ka";
constexpr const char32_t* kAfna = U"afn\u00E1";

// Words before "vprašaj" that make it the noun, together with prepositions, the verbs below and
// adjectives.
const WordSet& question_mark_modifiers() {
    static const WordSet set{U"en",     U"enega",      U"kakšen",  U"kak",     U"vsak",
                             U"velik",  U"dvojni",     U"obrnjeni", U"končni", U"zadnji",
                             U"ta",     U"tisti",      U"še",      U"dodaten", U"nov",
                             U"velikanski", U"ogromen", U"rdeč",   U"črn"};
    return set;
}

const WordSet& question_mark_verbs() {
    static const WordSet set{
        U"postavi",   U"postavlja", U"postavljajo", U"postavil",  U"postavila", U"postaviti",
        U"postavimo", U"postavite", U"napiši",      U"napišite",  U"piši",      U"pišite",
        U"vstavi",    U"vstavite",  U"dodaj",       U"dodajte",   U"vtipkaj",   U"vtipkajte",
        U"vnesi",     U"vnesite",   U"izbriši",     U"izbrišite", U"odstrani",  U"odstranite",
        U"briše",     U"visi",      U"pomeni",      U"predstavlja", U"napisal", U"napisala",
        U"stoji",     U"manjka"};
    return set;
}

// Right before a clause-final "vprašaj" in a question, any of these keeps the verb reading.
const WordSet& imperative_companions() {
    static const WordSet set{U"me",  U"ga",   U"jo",    U"jih",   U"nas",    U"vas",
                             U"ju",  U"mu",   U"ji",    U"jim",   U"to",     U"kaj",
                             U"koga", U"ne",  U"že",    U"pa",    U"raje",   U"kar",
                             U"no",  U"vedno", U"prosim", U"potem", U"zdaj"};
    return set;
}

// If every word after a clause-initial meni in a complement clause is one of these, meni is read
// as the verb.
const WordSet& meni_particles() {
    static const WordSet set{U"tudi",   U"pa",    U"namreč", U"sicer", U"celo",
                             U"še",     U"seveda", U"torej", U"tako",  U"zato"};
    return set;
}

// Skipped, along with samo_auxiliaries, between a clause-initial Samo and the participle test.
const WordSet& samo_clitic_pronouns() {
    static const WordSet set{U"se",  U"si",  U"me",  U"te",  U"ga",  U"jo",
                             U"mi",  U"ti",  U"mu",  U"ji",  U"nas", U"vas",
                             U"jih", U"nam", U"vam", U"jim", U"ju",  U"jima"};
    return set;
}

const WordSet& samo_auxiliaries() {
    static const WordSet set{U"je", U"ni", U"bo"};
    return set;
}

// Words ending in a vowel or r plus l that the name test must not take for participles.
const WordSet& samo_l_nouns() {
    static const WordSet set{U"žal",  U"cel",   U"misel", U"posel", U"pepel",
                             U"kotel", U"pekel", U"kozel", U"osel", U"vozel"};
    return set;
}

// One row per adverb: at_end is used when the word closes the clause, elsewhere in any other
// position.
struct OAdverb {
    const char32_t* word;
    const char32_t* at_end;
    const char32_t* elsewhere;
};

constexpr OAdverb kOAdverbs[] = {
    {U"lepo", U"lepó", U"lépo"},
    {U"težko", U"težkó", U"têžko"},
    {U"močno", U"močnó", U"môčno"},
    {U"slabo", U"slabó", U"slábo"},
    {U"hudo", U"hudó", U"húdo"},
    {U"tesno", U"tesnó", U"têsno"},
    {U"ostro", U"ostró", U"óstro"},
    {U"trdo", U"trdó", U"tŕdo"},
    {U"toplo", U"topló", U"tôplo"},
    {U"grdo", U"grdó", U"gŕdo"},
    {U"grenko", U"grenkó", U"grênko"},
    {U"tenko", U"tenkó", U"tènko"},
    {U"premočno", U"premočnó", U"premôčno"},
    {U"preslabo", U"preslabó", U"preslábo"},
    {U"predrago", U"predragó", U"predrágo"},
    {U"prelepo", U"prelepó", U"prelépo"},
    {U"pretežko", U"pretežkó", U"pretêžko"},
    {U"prehudo", U"prehudó", U"prehúdo"},
    {U"prelahko", U"prelahkó", U"preláhko"},
    {U"pretesno", U"pretesnó", U"pretêsno"},
    {U"pretoplo", U"pretopló", U"pretôplo"},
    {U"premrzlo", U"premrzló", U"premŕzlo"},
    {U"pretrdo", U"pretrdó", U"pretŕdo"},
    {U"preostro", U"preostró", U"preóstro"},
    {U"pretenko", U"pretenkó", U"pretènko"},
    {U"pregrdo", U"pregrdó", U"pregŕdo"},
};

bool is_sebe(const std::u32string& w) { return w == U"sebe" || w == U"sebi"; }

// A word whose final l the phonemizer speaks [w]: an l-participle.
bool ends_in_spoken_w(const std::u32string& word) {
    // Phonemizes the word on its own and checks whether its last phone is W; an empty phone list
    // counts as no.
    WordPhones result;
    phonemize(word, std::vector<std::uint8_t>(word.size(), 0), nullptr, false, result, nullptr,
              Capital::kNone);
    return !result.phones.empty() && result.phones.back().ph == Ph::W;
}

const char32_t* samo_reading(const std::vector<std::u32string>& words,
                             const std::vector<bool>& caps, std::size_t i) {
    const std::size_t n = words.size();
    static const std::u32string kEmpty;
    const std::u32string& prev = i > 0 ? words[i - 1] : kEmpty;
    const std::u32string& next = i + 1 < n ? words[i + 1] : kEmpty;

    // True when the next word is sebe or sebi, or when od or po comes next followed by sebe or
    // sebi.
    const bool reflexive =
        is_sebe(next) || ((next == U"od" || next == U"po") && i + 2 < n && is_sebe(words[i + 2]));
    // True when the previous word is one of the listed adverbs or forms of pustil/pustiti, and the
    // clause ends there or goes on with doma or tam.
    const bool alone = (prev == U"čisto" || prev == U"povsem" || prev == U"popolnoma" ||
                        prev == U"pustil" || prev == U"pustila" || prev == U"pustili" ||
                        prev == U"pustiti") &&
                       (next.empty() || next == U"doma" || next == U"tam");

    if (prev == U"eno") return kSamoAdjective;
    // A preceding "ne" blocks only the reflexive cue; "eno" and the alone cue still give the
    // adjective.
    if (reflexive && prev != U"ne") return kSamoAdjective;
    if (alone) return kSamoAdjective;
    // Only a capitalised clause-initial samo with at least one following word can be the name;
    // every other case is the adverb.
    if (i > 0 || !caps[0] || n < 2) return kSamoAdverb;
    // "Samo Novak je prišel": the name before a surname. Before a given name
    // it stays the adverb ("Samo Janez je prišel").
    if (caps[1] && words[1].size() >= 2 && !is_given_name(words[1])) return kSamoAdjective;

    // "Samo je prišel": a man's name before an auxiliary and a participle.
    std::size_t k = 1;
    // k skips the auxiliaries and clitic pronouns after Samo, and auxiliary records whether at
    // least one of them was an auxiliary. For "Samo se je ...", k ends at 3 with auxiliary true.
    bool auxiliary = false;
    while (k < n) {
        const bool aux = samo_auxiliaries().count(words[k]) != 0;
        if (!aux && samo_clitic_pronouns().count(words[k]) == 0) break;
        auxiliary = auxiliary || aux;
        ++k;
    }
    if (!auxiliary) return kSamoAdverb;
    // At most the first three words after the skipped run are examined, and a capital among them
    // ends the search with the adverb. In "Samo je prišel", k is 2 and "prišel" ends in el, so the
    // phonemizer check decides.
    for (std::size_t j = k; j < std::min(k + 3, n); ++j) {
        if (caps[j]) return kSamoAdverb;
        const std::u32string& w = words[j];
        if (w.size() >= 3 && w.back() == U'l') {
            const char32_t before = w[w.size() - 2];
            const bool vowel_or_r = before == U'a' || before == U'e' || before == U'i' ||
                                    before == U'r' || before == U'u';
            // The function-word filter is bypassed only for "bil".
            if (vowel_or_r && samo_l_nouns().count(w) == 0 &&
                (w == U"bil" || !is_function_word(w)) && ends_in_spoken_w(w))
                return kSamoAdjective;
        }
    }
    return kSamoAdverb;
}

const char32_t* vprasaj_reading(const std::vector<std::u32string>& words, std::size_t i,
                                bool question, bool exclamation, bool complement) {
    const std::size_t n = words.size();
    // Alone before a complement clause it asks: "Vprašaj, če lahko pride."
    if (n == 1) return exclamation || complement ? kVprasajVerb : kVprasajNoun;
    // At the clause start it is always the verb.
    if (i == 0) return kVprasajVerb;
    const std::u32string& prev = words[i - 1];
    if (preposition_set().count(prev) != 0 || question_mark_modifiers().count(prev) != 0 ||
        question_mark_verbs().count(prev) != 0 || has_adjective_ending(prev) ||
        is_listed_adjective(prev))
        return kVprasajNoun;
    // A question that ends in vprašaj gets the noun unless the word before it is an imperative
    // companion.
    if (question && i == n - 1 && imperative_companions().count(prev) == 0) return kVprasajNoun;
    return kVprasajVerb;
}

const char32_t* meni_clause_reading(const std::vector<std::u32string>& words,
                                    const std::vector<bool>& caps,
                                    const std::vector<bool>& abbreviation, std::size_t i,
                                    bool complement) {
    const std::size_t n = words.size();
    // A clause-initial meni in a complement clause followed only by particles is the verb,
    // whatever meni_reading would say.
    if (complement && i == 0 && n >= 2 &&
        std::all_of(words.begin() + 1, words.end(),
                    [](const std::u32string& w) { return meni_particles().count(w) != 0; }))
        return kMeniVerb;
    const char32_t* r = meni_reading(words, caps, abbreviation, i, complement);
    // Outside the last word of a complement clause, meni_reading decides alone.
    if (!complement || i != n - 1) return r;
    if (i == 0) return kMeniVerb;
    // After a preposition, meni_reading's result is kept. Otherwise a null, a preceding "ta" or a
    // menu result becomes the verb, and a pronoun result is kept.
    if (preposition_set().count(words[i - 1]) != 0) return r;
    if (r == nullptr) return kMeniVerb;
    if (i == 1 && words[0] == U"ta") return kMeniVerb;
    // Compared by content, because r points to the constant in clause_meni.cpp, a different object
    // from this literal.
    if (std::u32string_view(r) == U"men\u00ED") return kMeniVerb;
    return r;
}

}  // namespace

// Dispatches on the exact word; only one branch below applies to a given word.
const char32_t* clause_reading(const std::vector<std::u32string>& words,
                               const std::vector<bool>& caps,
                               const std::vector<bool>& abbreviation, std::size_t i,
                               bool complement, bool question, bool exclamation) {
    const std::u32string& w = words[i];
    const std::size_t n = words.size();
    if (w == U"samo") return samo_reading(words, caps, i);
    if (w == U"vprašaj") return vprasaj_reading(words, i, question, exclamation, complement);
    if (w == U"je") return je_reading(words, caps, i);
    // A null from u_noun_reading leaves the word to the remaining tests.
    if (!w.empty() && w.back() == U'u' && find_u_noun(w) != nullptr) {
        if (const char32_t* r = u_noun_reading(words, caps, i)) return r;
    }
    // Any other use of veseli falls through and ends with null.
    if (w == U"veseli") {
        if (exclamation && i == 0 && n >= 2 && (words[1] == U"se" || words[1] == U"si"))
            return kVeseli;
    }
    // Every word ending in o stops here: the listed adverbs by position, lahko by
    // lahko_is_adjective, and any other word with null. A later test for a word in -o would
    // therefore never run; samo is matched above, before this branch.
    if (!w.empty() && w.back() == U'o') {
        for (const OAdverb& row : kOAdverbs)
            if (w == row.word) return i == n - 1 ? row.at_end : row.elsewhere;
        if (w == U"lahko" && lahko_is_adjective(words, caps, i, question)) return kLahko;
        return nullptr;
    }
    if (w == U"meni") return meni_clause_reading(words, caps, abbreviation, i, complement);
    if (w == U"roka") {
        if (roka_left_context(words, i) || roka_right_context(words, caps, i)) return kRoka;
        return nullptr;
    }
    if (w == U"roki" || w == U"roke") return roki_roke_reading(words, i);
    // Only a "se" directly before or after afna gives the reading.
    if (w == U"afna") {
        if ((i > 0 && words[i - 1] == U"se") || (i + 1 < n && words[i + 1] == U"se"))
            return kAfna;
    }
    return nullptr;
}

}  // namespace tralmek::formant::slovenian
