/*
 * Chooses between the menu noun and the stressed pronoun reading of "meni" from the other words of
 * one clause. meni_reading runs an ordered cascade that returns at the first test that fires. The
 * cascade tests screen-reader contexts first, then the word before meni, then the word after it,
 * and returns null when nothing applies. Every test looks words up in one MeniSets instance, which
 * meni_sets builds on first use and shares afterwards. Because the first match wins, moving a test
 * or a word between sets can change how clauses that later tests would have decided are read.
 */
#include "frontend/slovenian/clause_meni.h"

#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

// Both results are static literals, so a caller may keep the pointer. meni_clause_reading compares
// the menu result by content, not by address.
constexpr const char32_t* kMenu = U"mení";
constexpr const char32_t* kPronoun = U"mêni";

// Lookups are exact whole-word matches, and the lists hold only lowercase forms, so a capitalised
// word matches only if the caller has already lowered it.
struct MeniSets {
    // Checked before the general preposition_set test, so these prepositions give the menu reading
    // even when that set also lists them.
    WordSet menu_prepositions = make_set({
        U"pod", U"nad", U"pred", U"med", U"za", U"čez", U"skozi"});
    // Searched only among the words before a v or na that precedes meni, and among the words
    // before an acronym that stands right before meni.
    WordSet menu_motion_imperatives = make_set({
        U"pojdi", U"pojdite", U"pojdimo", U"pojdiva", U"pojdem", U"pojdeš", U"gre", U"greš",
        U"grem", U"gremo", U"greste", U"gredo", U"gresta", U"odidi", U"odidite", U"vstopi",
        U"vstopite", U"vstopimo", U"vstop", U"stopi", U"stopite", U"preidi", U"preidite",
        U"preide", U"prehod", U"vrni", U"vrnite", U"vrnimo", U"vrnitev", U"nazaj", U"skoči",
        U"skočite", U"premakni", U"premaknite", U"povleci", U"povlecite", U"dodaj", U"dodajte",
        U"dodajanje", U"pripni", U"pripnite", U"vstavi", U"vstavite", U"klikni", U"kliknite",
        U"klik", U"tapni", U"tapnite", U"pritisni", U"pritisnite", U"dotakni", U"dotaknite"});
    // One of four lists tested together on the word right before meni; a hit in any of them gives
    // the menu reading.
    WordSet menu_modifiers = make_set({
        U"vaš", U"tvoj", U"moj", U"naš", U"svoj", U"njihov", U"njegov", U"njen", U"novi",
        U"levi", U"hitri", U"stari", U"ta", U"tale", U"tisti", U"isti", U"ves", U"cel",
        U"celoten", U"poseben", U"dober", U"okusen", U"bogat", U"pester", U"kratek", U"velik",
        U"majhen", U"lep", U"nov", U"star", U"lahek", U"prvi", U"drugi", U"tretji", U"četrti",
        U"vsak", U"neki", U"nek", U"kakšen", U"cenejši", U"dražji", U"večji", U"manjši",
        U"skriti"});
    WordSet menu_states = make_set({
        U"odprt", U"zaprt", U"skrit", U"prikazan", U"izbran", U"prazen", U"razširjen",
        U"strnjen", U"onemogočen", U"omogočen", U"aktiven", U"neaktiven", U"naložen"});
    WordSet interface_nouns = make_set({
        U"gumb", U"gumba", U"ikona", U"ikone", U"ikono", U"tipka", U"tipke", U"tipko",
        U"zavihek", U"zavihka", U"postavka", U"možnost", U"ukaz", U"element", U"vrstica",
        U"izbira"});
    // Used on the word right before meni and, through any_in, earlier in the clause, where it
    // keeps a clause-final acronym in a complement clause counting as a menu name.
    WordSet interface_verbs = make_set({
        U"odpri", U"odprite", U"odpre", U"odprl", U"odprla", U"zapri", U"zaprite", U"zapre",
        U"zaprl", U"zaprla", U"prikaži", U"prikažite", U"pokaži", U"pokažite", U"izberi",
        U"izberite", U"izbral", U"izbrala", U"skrij", U"skrijte", U"poišči", U"poiščite",
        U"razširi", U"razširite", U"strni", U"strnite", U"aktiviraj", U"aktivirajte",
        U"uporabi", U"uporabite", U"klikni", U"kliknite", U"tapni", U"tapnite", U"sestavi",
        U"sestavite", U"sestavil", U"sestavila", U"pripravi", U"pripravite", U"pripravil",
        U"pripravila", U"ima", U"imajo", U"ponuja", U"ponujajo", U"uredi", U"uredite",
        U"nastavi", U"nastavite", U"spremeni", U"spremenite", U"prilagodi", U"prilagodite",
        U"preglej", U"preglejte", U"najdi", U"najdite", U"odpira", U"odpirajo", U"odpiraj",
        U"odpirajte", U"izbira", U"izbirajo", U"izbiraj", U"izbirajte", U"sestavlja",
        U"sestavljajo", U"sestavljaj", U"sestavljajte", U"uporablja", U"uporabljajo",
        U"uporabljaj", U"uporabljajte", U"upravlja", U"upravljajo", U"upravljaj",
        U"upravljajte", U"menjaj", U"menjajte", U"oblikuj", U"oblikujte", U"ustvari",
        U"ustvarite", U"ustvaril", U"ustvarila", U"izdelaj", U"izdelajte", U"izdelal",
        U"izdelala", U"vsebuje", U"vsebujejo", U"vključuje", U"vključujejo"});
    // Tested only after every menu test on the preceding word, so a word in both this set and an
    // earlier-tested list reads as the menu.
    WordSet pronoun_companions = make_set({
        U"tudi", U"samo", U"le", U"prav", U"celo", U"vsaj", U"predvsem", U"zlasti", U"kar",
        U"ti", U"tebi", U"njemu", U"njej", U"nam", U"vam", U"niti", U"sem", U"si", U"je",
        U"bi", U"smo", U"ste", U"so", U"sva", U"sta", U"bom", U"boš", U"bo", U"bomo",
        U"boste", U"bodo", U"bova", U"bosta", U"nisem", U"nisi", U"ni", U"nismo", U"niste",
        U"niso", U"daj", U"dajte", U"reci", U"recite", U"povej", U"povejte", U"pomagaj",
        U"pomagajte", U"piši", U"pišite", U"zaupaj", U"verjemi", U"oprosti", U"vrni",
        U"vrnite", U"prinesi", U"prinesite", U"pošlji", U"pošljite", U"hvala", U"gre",
        U"gredo", U"edino"});
    // Exceptions to the participle-like ending test, under which an uncapitalised word of four or
    // more letters ending in li, le, la, al, il or el gives the pronoun.
    WordSet l_ending_nouns = make_set({
        U"general", U"admiral", U"kardinal", U"portal", U"tribunal", U"kanal", U"kapital",
        U"šola", U"sila", U"skupščina"});
    // The auxiliaries here (je, ni, bo) reach this test only after the test of je, ni or bo
    // followed by a menu_predicates word has failed.
    WordSet pronoun_followers = make_set({
        U"ne", U"že", U"nič", U"osebno", U"doma", U"všeč", U"znano", U"znana", U"znan",
        U"zdi", U"zdijo", U"ugaja", U"diši", U"paše", U"manjka", U"preostane", U"pripada",
        U"dovolj", U"mar", U"žal", U"dolgčas", U"vseeno", U"hladno", U"vroče", U"toplo",
        U"slabo", U"dobro", U"lepo", U"jasno", U"nerazumljivo", U"se", U"je", U"ni", U"bo",
        U"bom", U"boš", U"bomo", U"boste", U"bodo", U"bova", U"bosta", U"bi", U"sem", U"si",
        U"smo", U"ste", U"so", U"sva", U"sta"});
    // Searched anywhere after a clause-initial meni. In "Meni je vseeno", word 2 is not in
    // menu_predicates, so the search from word 1 finds vseeno and gives the pronoun.
    WordSet experiencer_predicates = make_set({
        U"mar", U"všeč", U"žal", U"zdi", U"zdijo", U"dolgčas", U"vseeno", U"ugaja", U"manjka",
        U"preostane"});
    // Read only as the word after a "se" that directly follows meni.
    WordSet menu_reflexive_verbs = make_set({
        U"odpre", U"odpira", U"zapre", U"zapira", U"prikaže", U"prikazuje", U"pokaže",
        U"pokazuje", U"razširi", U"skrije", U"pojavi", U"naloži", U"nalaga", U"strne",
        U"spremeni", U"premakne", U"premika", U"osveži"});
    // Read only two words after meni, behind je, ni or bo.
    WordSet menu_predicates = make_set({
        U"odprt", U"zaprt", U"prazen", U"skrit", U"viden", U"prikazan", U"izbran",
        U"onemogočen", U"omogočen", U"aktiven", U"neaktiven", U"razširjen", U"strnjen",
        U"naložen", U"poln", U"dolg", U"pregleden", U"nepregleden", U"zapleten", U"sestavljen",
        U"dostopen", U"nedostopen"});
    WordSet menu_subject_verbs = make_set({
        U"ima", U"vsebuje", U"omogoča", U"prikazuje", U"ponuja", U"vključuje", U"stane",
        U"sestavljajo", U"odpre", U"zapre", U"izgine"});
    WordSet menu_owner_genitives = make_set({
        U"aplikacij", U"aplikacije", U"možnosti", U"nastavitev", U"orodij", U"orodja", U"jedi",
        U"dneva", U"restavracije", U"palete", U"telefona", U"gumba", U"datoteke", U"pomoči",
        U"povezav", U"gostilne", U"vrstica", U"vrstice"});
    // Checked only as the third word of a clause that opens with "meni za".
    WordSet meal_words = make_set({
        U"kosilo", U"večerjo", U"zajtrk", U"otroke", U"goste", U"vegetarijance",
        U"krmarjenje", U"navigacijo", U"dostopnost", U"pomoč", U"izbiro", U"pokušino", U"cel",
        U"ves"});
    // Matched on the word right before meni, or on the word before a spoken punctuation run that
    // ends at meni.
    WordSet menu_names_before = make_set({
        U"kontekst", U"contekst", U"start", U"nvda", U"jaws", U"vindovs", U"podmeni", U"popup",
        U"sistemski"});
    WordSet menu_names_after = make_set({
        U"start", U"nvda", U"jaws", U"kontekst", U"contekst", U"vindovs", U"orodja"});
    // Tested on the word after meni once every menu test on the following words has failed.
    WordSet dative_verbs = make_set({
        U"daj", U"dajte", U"dajmo", U"prinesi", U"prinesite", U"podari", U"podarite",
        U"pokaži", U"pokažite", U"povej", U"povejte", U"reci", U"recite", U"pošlji",
        U"pošljite", U"vrni", U"vrnite", U"pusti", U"pustite", U"posodi", U"posodite", U"kupi",
        U"kupite", U"skuhaj", U"skuhajte", U"nalij", U"nalijte", U"pripravi", U"pripravite",
        U"piši", U"pišite", U"napiši", U"napišite", U"pojasni", U"pojasnite", U"razloži",
        U"razložite", U"zaupaj", U"zaupajte", U"verjemi", U"verjemite", U"oprosti",
        U"oprostite", U"pomagaj", U"pomagajte", U"svetuj", U"svetujte", U"izroči",
        U"izročite", U"predaj", U"predajte", U"plačaj", U"plačajte", U"obljubi", U"obljubite",
        U"dovoli", U"dovolite", U"omogoči", U"omogočite", U"ponudi", U"ponudite", U"sporoči",
        U"sporočite", U"odgovori", U"odgovorite", U"prepusti", U"prepustite", U"prihrani",
        U"prihranite", U"naroči", U"naročite", U"pokliči", U"pokličite", U"zapoj", U"zapojte",
        U"zaigraj", U"zaigrajte", U"prizanesi", U"prizanesite", U"odpusti", U"odpustite",
        U"nakaži", U"nakažite", U"dela", U"daje", U"prinaša", U"pošilja", U"kaže", U"pomaga",
        U"pravi", U"govori", U"piše", U"manjka", U"ustreza", U"odgovarja", U"pripada",
        U"ostane", U"preostane", U"gre", U"ni"});
};

// A function-local static: the sets are built on the first call and shared by every later call,
// and C++ makes that first construction thread-safe.
const MeniSets& meni_sets() {
    static const MeniSets sets;
    return sets;
}

// The start of the run of spoken punctuation names that ends right before i,
// scanning starts upward from the clause start; i when there is none.
std::size_t punctuation_run_start(const std::vector<std::u32string>& words, std::size_t i) {
    // Walks from the clause's first word. When the run that skip_spoken_punctuation finds at t
    // lands exactly on i, t is returned. If a run covers words 2 and 3 and i is 4, t goes 0, 1, 2
    // and 2 is returned.
    std::size_t t = 0;
    while (t < i) {
        const std::size_t landing = skip_spoken_punctuation(words, t);
        if (landing == i) return t;
        // A landing at or past i, or one that does not move, advances t by one word, so the loop
        // always ends. Jumping over a run that stops short of i avoids testing starts inside it.
        t = (landing > t && landing < i) ? landing : t + 1;
    }
    return i;
}

// Half-open range [from, to). Callers pass to = i - 1, so the word right before meni is left out
// of these searches.
bool any_in(const std::vector<std::u32string>& words, std::size_t from, std::size_t to,
            const WordSet& set) {
    for (std::size_t k = from; k < to; ++k)
        if (set.count(words[k]) != 0) return true;
    return false;
}

}  // namespace

// complement marks a complement clause, where a clause-final acronym on its own no longer settles
// the menu reading. caps and abbreviation are indexed like words.
const char32_t* meni_reading(const std::vector<std::u32string>& words,
                             const std::vector<bool>& caps, const std::vector<bool>& abbreviation,
                             std::size_t i, bool complement) {
    const MeniSets& s = meni_sets();
    const std::size_t n = words.size();
    const bool has_next = i + 1 < n;

    // Screen-reader context around the word.
    if (n == 1) return kMenu;
    if (has_next && s.menu_names_after.count(words[i + 1]) != 0) return kMenu;
    // A spoken punctuation run after meni that is followed by further words gives the menu. A run
    // that reaches the clause end does not, since after_run is then n.
    const std::size_t after_run = skip_spoken_punctuation(words, i + 1);
    if (i + 1 < after_run && after_run < n) return kMenu;
    if (i > 0) {
        // m < i means a run ends right before meni. m > 0 guarantees that a word exists before the
        // run for the two checks below.
        const std::size_t m = punctuation_run_start(words, i);
        if (m < i && m > 0) {
            if (s.menu_names_before.count(words[m - 1]) != 0) return kMenu;
            if (abbreviation[m - 1]) return kMenu;
        }
    }

    // At the clause start a capital on meni counts only together with numerals after it or a
    // capitalised second word.
    if (i == 0) {
        if (has_next && caps[0]) {
            // Every later word must pass is_numeral_word; the first word that fails stops the
            // loop.
            bool all_numerals = true;
            for (std::size_t k = 1; k < n && all_numerals; ++k)
                all_numerals = is_numeral_word(words[k]);
            if (all_numerals) return kMenu;
        }
        if (has_next && caps[1] && caps[0]) return kMenu;
    } else {
        const std::u32string& p = words[i - 1];
        if (s.menu_prepositions.count(p) != 0) return kMenu;
        // After v or na, a capitalised next word, or a motion imperative earlier than the
        // preposition (words 0 to i-2), gives the menu. Otherwise the pronoun is returned with no
        // further tests.
        if (p == U"v" || p == U"na") {
            if (has_next && caps[i + 1]) return kMenu;
            if (i >= 2 && any_in(words, 0, i - 1, s.menu_motion_imperatives)) return kMenu;
            return kPronoun;
        }
        // Reached only for prepositions that are neither in menu_prepositions nor v or na.
        if (preposition_set().count(p) != 0) return kPronoun;
        if (abbreviation[i - 1]) {
            // An acronym that ends a complement clause names no menu unless
            // something earlier in the clause works the interface.
            const bool earlier_interface =
                i >= 2 && (any_in(words, 0, i - 1, s.interface_verbs) ||
                           any_in(words, 0, i - 1, s.menu_motion_imperatives));
            // In a complement clause where the acronym is followed by nothing and no interface
            // word comes earlier, this does not return; the later tests then decide.
            if (!(complement && i + 1 == n && !earlier_interface)) return kMenu;
        } else if (s.menu_names_before.count(p) != 0) {
            return kMenu;
        }
        if (has_next && caps[i + 1] && caps[i]) return kMenu;
        if (s.menu_modifiers.count(p) != 0 || s.interface_nouns.count(p) != 0 ||
            s.interface_verbs.count(p) != 0 || s.menu_states.count(p) != 0)
            return kMenu;
        // A capital on the previous word disables the adjective test, unless that word opens the
        // clause (i < 2).
        if ((i < 2 || !caps[i - 1]) && (has_adjective_ending(p) || is_listed_adjective(p)))
            return kMenu;
        // Reached only when no earlier test fired; a capital on meni itself, past the first word,
        // then decides the menu.
        if (caps[i]) return kMenu;
        if (s.pronoun_companions.count(p) != 0) return kPronoun;
        // For example, "rekla" (five letters, ending la) gives the pronoun, while "šola" is
        // excluded by l_ending_nouns.
        if (!caps[i - 1] && p.size() >= 4 && s.l_ending_nouns.count(p) == 0 &&
            (ends_with(p, U"li") || ends_with(p, U"le") || ends_with(p, U"la") ||
             ends_with(p, U"al") || ends_with(p, U"il") || ends_with(p, U"el")))
            return kPronoun;
    }

    // With nothing after meni and no decision from the earlier words, there is no reading.
    if (!has_next) return nullptr;
    const std::u32string& q = words[i + 1];
    if (s.menu_states.count(q) != 0) return kMenu;
    if (q == U"se" && i + 2 < n && s.menu_reflexive_verbs.count(words[i + 2]) != 0) return kMenu;
    if ((q == U"je" || q == U"ni" || q == U"bo") && i + 2 < n &&
        s.menu_predicates.count(words[i + 2]) != 0)
        return kMenu;
    // These next-word tests apply only when meni opens the clause.
    if (i == 0) {
        if (s.menu_subject_verbs.count(q) != 0) return kMenu;
        if (s.menu_owner_genitives.count(q) != 0) return kMenu;
        // 2 < n makes sure words[2] exists; with i == 0, words[2] is the word after za.
        if (q == U"za" && 2 < n && s.meal_words.count(words[2]) != 0) return kMenu;
        if (q == U"pa") return kPronoun;
        if (any_in(words, i + 1, n, s.experiencer_predicates)) return kPronoun;
    }
    // General pronoun cues from the next word, tested after every menu cue on it.
    if (s.pronoun_followers.count(q) != 0) return kPronoun;
    if (s.dative_verbs.count(q) != 0) return kPronoun;
    if (i == 0 && s.interface_nouns.count(q) != 0) return kMenu;
    // A capitalised clause-initial meni that no test claimed is read as the pronoun. A capitalised
    // meni further in the clause reads as the menu.
    if (i == 0 && caps[0]) return kPronoun;
    return nullptr;
}

}  // namespace tralmek::formant::slovenian
