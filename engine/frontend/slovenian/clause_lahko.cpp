/*
 * Decides whether "lahko" in a tokenised clause is the adjective. It first tries early answers
 * from the immediate neighbours, then looks for a listed noun after "lahko" and weighs it against
 * the word before and the word after the noun. The word before is the anchor, the nearest word
 * that is not a clitic pronoun, and its set membership and ending decide most remaining cases. All
 * sets are built once on first use, and caps must run parallel to words.
 */
#include "frontend/slovenian/clause_lahko.h"

#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_tables.h"
#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

const WordSet& lahko_clitic_pronouns() {
    static const WordSet s = make_set({
        U"mi", U"ti", U"mu", U"ji", U"nam", U"vam", U"jim", U"me", U"te", U"ga", U"jo",
        U"nas", U"vas", U"jih", U"se", U"si", U"ju", U"naju", U"vaju"});
    return s;
}

struct LahkoSets {
    WordSet modals = make_set({
        U"mora", U"moram", U"moraš", U"morava", U"morata", U"moramo", U"morate", U"morajo",
        U"moral", U"morala", U"moralo", U"morali", U"morale", U"sme", U"smem", U"smeš",
        U"smemo", U"smete", U"smejo", U"hoče", U"hočem", U"hočeš", U"hočemo", U"hočete",
        U"hočejo"});
    WordSet clause_words = make_set({
        U"bi", U"da", U"če", U"ki", U"ali", U"a", U"kako", U"kje", U"kaj", U"kdaj", U"zakaj",
        U"kdo", U"bo", U"bom", U"boš", U"bova", U"bosta", U"bomo", U"boste", U"bodo", U"sem",
        U"so", U"sta", U"smo", U"ste", U"vsak", U"vsakdo", U"vsi", U"nihče"});
    WordSet perfective_verbs = make_set({
        U"izbere", U"dobi", U"kupi", U"najde", U"vzame", U"uporabi", U"naroči", U"opravi",
        U"prebere", U"vidi", U"odda", U"pridobi", U"spremeni", U"prenese", U"pošlje",
        U"ponudi", U"pripravi", U"skuha", U"sestavi", U"zamenja", U"doda", U"prevzame",
        U"preboli", U"obleče", U"sname", U"poje", U"popije", U"ustvari"});
    WordSet o_words = make_set({
        U"tako", U"nekako", U"zato", U"samo", U"kako", U"zelo", U"malo", U"veliko", U"hitro",
        U"lepo", U"dobro", U"slabo", U"vedno", U"skoraj", U"celo", U"nato", U"tudi", U"prej",
        U"ravno", U"kmalu", U"mirno", U"pravo", U"neko", U"eno", U"vsako", U"katero",
        U"kakšno", U"takšno", U"tako", U"tisto", U"tole", U"ono", U"svojo", U"mojo", U"tvojo",
        U"našo", U"vašo", U"njeno", U"drugo", U"isto", U"marsikatero", U"nekako"});
    WordSet conjunctions = make_set({U"in", U"ter", U"ali", U"pa", U"a", U"ampak", U"oziroma"});
    WordSet degree_adverbs = make_set({
        U"zelo", U"precej", U"dokaj", U"razmeroma", U"sorazmerno", U"dovolj", U"izredno",
        U"nadvse", U"preveč", U"res", U"čisto", U"povsem"});
    WordSet verbs = make_set({
        U"nosim", U"nosiš", U"nosi", U"nosiva", U"nosita", U"nosimo", U"nosijo", U"jem",
        U"ješ", U"jemo", U"jedo", U"jejo", U"pijem", U"piješ", U"pije", U"pijemo", U"pijejo",
        U"oblačim", U"oblačiš", U"oblači", U"oblačimo", U"oblačijo", U"kuham", U"kuhaš",
        U"kuha", U"kuhamo", U"kuhajo", U"pripravljam", U"pripravljaš", U"pripravlja",
        U"pripravljamo", U"pripravljajo", U"iščem", U"iščeš", U"išče", U"iščemo", U"iščejo",
        U"maram", U"maraš", U"mara", U"maramo", U"marajo", U"ljubim", U"ljubiš", U"ljubi",
        U"ljubimo", U"ljubijo", U"želim", U"želiš", U"želi", U"želimo", U"želijo",
        U"potrebujem", U"potrebuješ", U"potrebuje", U"potrebujemo", U"potrebujejo", U"rabim",
        U"rabiš", U"rabi", U"rabimo", U"rabijo", U"kupujem", U"kupuješ", U"kupuje",
        U"kupujemo", U"kupujejo", U"prodajam", U"prodajaš", U"prodaja", U"prodajamo",
        U"prodajajo", U"opravljam", U"opravljaš", U"opravlja", U"opravljamo", U"opravljajo",
        U"prenašam", U"prenašaš", U"prenaša", U"prenašamo", U"prenašajo", U"držim", U"držiš",
        U"drži", U"držimo", U"držijo", U"vlečem", U"vlečeš", U"vleče", U"vlečemo",
        U"vlečejo", U"uživam", U"uživaš", U"uživa", U"uživamo", U"uživajo", U"berem",
        U"bereš", U"bere", U"beremo", U"berejo", U"poslušam", U"poslušaš", U"posluša",
        U"poslušamo", U"poslušajo", U"igram", U"igraš", U"igra", U"igramo", U"igrajo",
        U"izdelujem", U"izdeluješ", U"izdeluje", U"izdelujemo", U"izdelujejo", U"proizvajam",
        U"proizvajaš", U"proizvaja", U"proizvajamo", U"proizvajajo", U"dobivam", U"dobivaš",
        U"dobiva", U"dobivamo", U"dobivajo", U"imam", U"imaš", U"ima", U"imava", U"imata",
        U"imamo", U"imate", U"imajo"});
};

const LahkoSets& lahko_sets() {
    static const LahkoSets sets;
    return sets;
}

// Endings that make the answer false when the anchor is not listed in verbs.
constexpr const char32_t* kVerbEndings[] = {U"m", U"š", U"mo", U"te", U"ta", U"va", U"jo"};

// An adjective in -o that may stand between "lahko" and its noun.
bool is_o_adjective(const std::u32string& word, const LahkoSets& sets) {
    // Unlisted words of three or more letters that end in o count; the listed o_words never do.
    return word.size() >= 3 && word.back() == U'o' && sets.o_words.count(word) == 0;
}

}  // namespace

bool is_lahko_noun(const std::u32string& word) {
    return find_folded(lahko_nouns_table(), word) != kNotFound;
}

bool lahko_is_adjective(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                        std::size_t i, bool question) {
    const LahkoSets& sets = lahko_sets();
    const std::size_t n = words.size();

    // na lahko at the clause end is the adjective; na must be lower case unless it opens the
    // clause.
    if (i > 0 && words[i - 1] == U"na" && (i == 1 || !caps[i - 1]) && i + 1 == n) return true;
    // Apart from that case, a clause-final lahko is never the adjective.
    if (i + 1 >= n) return false;
    const std::u32string& next = words[i + 1];
    // A next word that contains ljiv but not ljivost rules the adjective out.
    if (next.find(U"ljiv") != std::u32string::npos && next.find(U"ljivost") == std::u32string::npos)
        return false;
    if (next == U"noč") return true;
    // A preposition right before lahko is enough; a capitalised one counts only as the first word.
    if (i > 0 && preposition_set().count(words[i - 1]) != 0 && (i < 2 || !caps[i - 1])) return true;

    // The nearest word before "lahko" that is not a clitic pronoun.
    bool has_anchor = false;
    std::size_t a = 0;
    // Walks left past the clitic pronouns; a stays 0 and unused when only such pronouns, or
    // nothing, precede.
    for (std::size_t j = i; j-- > 0;) {
        if (lahko_clitic_pronouns().count(words[j]) == 0) {
            has_anchor = true;
            a = j;
            break;
        }
    }
    const std::u32string* anchor = has_anchor ? &words[a] : nullptr;
    // A modal anchor gives the adjective unless the next word ends in ti or či, even when no noun
    // follows.
    if (anchor != nullptr && sets.modals.count(*anchor) != 0 && !ends_with(next, U"ti") &&
        !ends_with(next, U"či"))
        return true;

    std::size_t k = 0;
    // k becomes the noun's index: right after lahko, after one -o adjective, or after in plus one
    // such adjective. With no listed noun in these spots the answer is false.
    if (is_lahko_noun(next)) {
        k = i + 1;
    } else if (is_o_adjective(next, sets) && i + 2 < n && is_lahko_noun(words[i + 2])) {
        k = i + 2;
    } else if (next == U"in" && i + 2 < n && is_o_adjective(words[i + 2], sets) && i + 3 < n &&
               is_lahko_noun(words[i + 3])) {
        k = i + 3;
    } else {
        return false;
    }

    if (anchor != nullptr && sets.degree_adverbs.count(*anchor) != 0) return true;

    // Holds exactly when lahko is the first word, since the anchor search finds nothing at index
    // 0.
    const bool clause_start = anchor == nullptr && i == 0;
    bool copula_follows = false;
    if (k + 1 < n) {
        const std::u32string& w2 = words[k + 1];
        // The copula counts only when lahko follows the anchor directly, with no clitic pronoun
        // between, or opens the clause.
        copula_follows = ((has_anchor && a + 1 == i) || i == 0) &&
                         (w2 == U"je" || w2 == U"ni" || w2 == U"bo");
        if (preposition_set().count(w2) == 0 && sets.conjunctions.count(w2) == 0 &&
            !copula_follows) {
            // A verb follows the noun: only a clause opened by a capitalised
            // "Lahko" with a third-person verb keeps the adjective.
            if (!clause_start || question || !caps[i]) return false;
            // A following word ending in ajo, ejo or ijo, or any later first- or second-person
            // verb, rejects the adjective.
            if (ends_with(w2, U"ajo") || ends_with(w2, U"ejo") || ends_with(w2, U"ijo"))
                return false;
            for (std::size_t j = k + 1; j < n; ++j)
                if (is_first_second_person_verb(words[j])) return false;
            return true;
        }
    }

    // With no anchor, lahko at index 0 is the adjective unless a question lacks the copula; after
    // only clitic pronouns it is not.
    if (anchor == nullptr) {
        if (i > 0) return false;
        return !question || copula_follows;
    }
    // The anchor is tested in this order: clause words reject, listed verbs and -jte words accept,
    // perfective verbs and kVerbEndings reject, and anything else accepts. Example: imam lahko
    // followed by a listed noun at the clause end gives true, because imam is found in verbs
    // before its ending m is checked.
    if (sets.clause_words.count(*anchor) != 0) return false;
    if (sets.verbs.count(*anchor) != 0 || ends_with(*anchor, U"jte")) return true;
    if (sets.perfective_verbs.count(*anchor) != 0) return false;
    for (const char32_t* ending : kVerbEndings)
        if (ends_with(*anchor, ending)) return false;
    return true;
}

}  // namespace tralmek::formant::slovenian
