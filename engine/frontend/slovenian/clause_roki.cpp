/*
 * Gives the masculine time-limit reading of "roki" and "roke" when a neighbouring word calls for
 * it, and null otherwise. For "roke", only a listed adjective right before it counts. For "roki",
 * the word before is tested first and the word after second, and the first match wins. The sets
 * are built once on first use.
 */
#include "frontend/slovenian/clause_roki.h"

#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

constexpr const char32_t* kRoki = U"róki";
constexpr const char32_t* kRoke = U"róke";

struct RokiSets {
    WordSet roki_adjectives = make_set({
        U"plačilni", U"časovni", U"dobavni", U"izvedbeni", U"odpovedni", U"izpitni",
        U"prijavni", U"razpisni", U"pritožbeni", U"zastaralni", U"zakonski", U"zakoniti",
        U"pogodbeni", U"predvideni", U"dogovorjeni", U"določeni", U"predpisani", U"skrajni",
        U"prestopni", U"garancijski", U"setveni", U"vpisni", U"kratki", U"daljši", U"krajši",
        U"zimski", U"jesenski", U"spomladanski", U"novi", U"vsi", U"ti", U"taki", U"taksni",
        U"predvidljivi"});
    WordSet roke_adjectives = make_set({
        U"plačilne", U"časovne", U"dobavne", U"izvedbene", U"odpovedne", U"izpitne",
        U"prijavne", U"razpisne", U"pritožbene", U"zastaralne", U"zakonske", U"zakonite",
        U"pogodbene", U"predvidene", U"dogovorjene", U"predpisane", U"skrajne", U"prestopne",
        U"garancijske", U"setvene", U"vpisne", U"zimske", U"jesenske", U"spomladanske",
        U"predvidljive"});
    WordSet roki_genitives = make_set({
        U"plačila", U"dobave", U"trajanja", U"vračanja", U"izvedbe", U"oddaje", U"prijave",
        U"odplačila"});
};

const RokiSets& roki_sets() {
    static const RokiSets sets;
    return sets;
}

}  // namespace

const char32_t* roki_roke_reading(const std::vector<std::u32string>& words, std::size_t i) {
    const RokiSets& sets = roki_sets();
    const bool has_prev = i > 0;
    const bool has_next = i + 1 < words.size();
    if (words[i] == U"roke")
        return has_prev && sets.roke_adjectives.count(words[i - 1]) != 0 ? kRoke : nullptr;

    if (has_prev) {
        const std::u32string& p = words[i - 1];
        // z and s are tested before the general preposition list, under which any other
        // preposition gives null.
        if (p == U"z" || p == U"s") return kRoki;
        if (preposition_set().count(p) != 0) return nullptr;
        // dve and obe give null, just as a preposition does.
        if (p == U"dve" || p == U"obe") return nullptr;
        if (sets.roki_adjectives.count(p) != 0) return kRoki;
        // Words ending in -nimi or -skimi before roki give the reading without being listed.
        if (ends_with(p, U"nimi") || ends_with(p, U"skimi")) return kRoki;
        if (p == U"so" || p == U"bodo" || p == U"niso") return kRoki;
    }
    if (has_next) {
        const std::u32string& q = words[i + 1];
        if (q == U"so" || q == U"niso" || q == U"bodo") return kRoki;
        if (sets.roki_genitives.count(q) != 0) return kRoki;
        // "roki za" counts only when roki opens the clause.
        if (q == U"za" && !has_prev) return kRoki;
    }
    return nullptr;
}

}  // namespace tralmek::formant::slovenian
