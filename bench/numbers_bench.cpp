// Number reading over ordinary text, over a long glued chain of digits and
// letters (the word scans around a number are bounded), and over long clauses
// of capitals that might be Roman numerals (each clause is looked at once).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "text/croatian_numbers.h"

namespace {

void BM_NumbersParagraph(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "Dana 5. 3. 2024. u 8.30 sati kupili smo 2 knjige za 12,50 € i 3 kg jabuka. ";
    tralmek::CroatianNumbers reader;
    reader.dialect = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(reader.convert_numbers_in_text(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NumbersParagraph)->DenseRange(0, 3);

void BM_NumbersGluedChain(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "1a";
    tralmek::CroatianNumbers reader;
    reader.dialect = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(reader.convert_numbers_in_text(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NumbersGluedChain)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// One clause of "I " or "XX " repeated state.range(0) times: the time per
// byte stays the same from 10 000 to 40 000.
void capital_clause(benchmark::State& state, std::string_view piece) {
    std::string text;
    for (std::int64_t i = 0; i < state.range(0); ++i) text += piece;
    const tralmek::CroatianNumbers reader;
    for (auto _ : state) benchmark::DoNotOptimize(reader.convert_numbers_in_text(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}

void BM_NumbersCapitalI(benchmark::State& state) { capital_clause(state, "I "); }
BENCHMARK(BM_NumbersCapitalI)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_NumbersCapitalXX(benchmark::State& state) { capital_clause(state, "XX "); }
BENCHMARK(BM_NumbersCapitalXX)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
