// Number reading over ordinary text and over a long glued chain of digits
// and letters (the word scans around a number are bounded).
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
