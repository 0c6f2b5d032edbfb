// Cost of Frontend::process per clause: ordinary clauses, clauses of words that
// no lexicon knows (the stress rules and the verb tables run), and long input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"

namespace {

using tralmek::Punctuation;
using tralmek::VoiceLanguage;
using tralmek::formant::Frontend;

const std::vector<std::u32string> kClauses{
    U"Dobar dan, kako ste danas",
    U"Predsjednik je jučer doputovao iz Splita u Zagreb",
    U"Ne znam gdje su ključevi od kuće",
    U"Boli me glava već pet dana",
    U"Koliko je sati u Novom Sadu",
    U"Sutra ćemo razgovarati o novim pravilima",
};

// Invented words: every one goes through the whole cascade.
const std::vector<std::u32string> kUnknown{
    U"zabrondavati prelomljivost nakrivosati",
    U"dvogodišnjakinja Jovanovićevim nadoplatitelj",
    U"informationom prodavačica najsvjetliji",
};

void run_clauses(benchmark::State& state, VoiceLanguage language,
                 const std::vector<std::u32string>& clauses) {
    const Frontend fe(language);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe.process(clauses[i], Punctuation::Period, false));
        i = (i + 1) % clauses.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_ProcessClauseCroatian(benchmark::State& state) {
    run_clauses(state, VoiceLanguage::Croatian, kClauses);
}
BENCHMARK(BM_ProcessClauseCroatian)->Unit(benchmark::kMicrosecond);

void BM_ProcessClauseSerbian(benchmark::State& state) {
    run_clauses(state, VoiceLanguage::Serbian, kClauses);
}
BENCHMARK(BM_ProcessClauseSerbian)->Unit(benchmark::kMicrosecond);

void BM_ProcessUnknownWords(benchmark::State& state) {
    run_clauses(state, VoiceLanguage::Croatian, kUnknown);
}
BENCHMARK(BM_ProcessUnknownWords)->Unit(benchmark::kMicrosecond);

// One camel-case word of thousands of one-syllable "ije" pieces.
void BM_ProcessHostileWord(benchmark::State& state) {
    std::u32string text;
    while (text.size() < 10000) text += U"bijelBijel";
    run_clauses(state, VoiceLanguage::Croatian, {text});
}
BENCHMARK(BM_ProcessHostileWord)->Unit(benchmark::kMillisecond);

}  // namespace
