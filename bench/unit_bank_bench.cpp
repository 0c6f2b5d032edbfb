// Time to build a recorded voice's unit bank (its vowels are analysed at
// once, the other units when first used) and to analyse every unit, at the
// natural warp and at a warp that resamples every unit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "synth/lag_correlation.h"
#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "synth/unit_analysis.h"

namespace {

constexpr std::uint32_t kRate = 22050;

// A voice of plausible size: 0.25 s vowels, 0.15 s voiced consonants and
// 0.1 s noisy ones, 110 Hz.
tralmek::PhonemeData synthetic_voice() {
    tralmek::VoiceRecordings v;
    v.sample_rate = kRate;
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < tralmek::kPhonemeCount; ++i) {
        const auto p = static_cast<tralmek::Phoneme>(i);
        const bool vowel = p == tralmek::Phoneme::A || p == tralmek::Phoneme::E ||
                           p == tralmek::Phoneme::I || p == tralmek::Phoneme::O ||
                           p == tralmek::Phoneme::U;
        const bool noisy = i % 3 == 0 && !vowel;
        const std::size_t n = vowel ? kRate / 4 : noisy ? kRate / 10 : kRate * 3 / 20;
        auto& s = v.slots[i];
        s.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            double x = 0.0;
            if (noisy) {
                seed = seed * 1664525u + 1013904223u;
                x = ((seed >> 8) / double(1u << 24) - 0.5) * 0.6;
            } else {
                for (int h = 1; h * 110.0 < 3000.0; ++h) {
                    x += std::sin(2.0 * std::numbers::pi * h * 110.0 * double(k) / kRate) / h;
                }
                x *= 0.3;
            }
            s[k] = static_cast<std::int16_t>(std::lround(x * 20000.0));
        }
    }
    const auto image = tralmek::pack_voice(v);
    tralmek::PhonemeData d;
    d.load_from_memory(image.data(), image.size());
    return d;
}

void BM_UnitBankBuild(benchmark::State& state) {
    const tralmek::PhonemeData data = synthetic_voice();
    const float warp = static_cast<float>(state.range(0)) / 100.0f;
    tralmek::concat::UnitBank bank;
    for (auto _ : state) {
        bank.build(data, warp);
        benchmark::DoNotOptimize(bank.voice_f0);
    }
}
BENCHMARK(BM_UnitBankBuild)->Arg(100)->Arg(140)->Unit(benchmark::kMillisecond);

// The same with every unit asked for, so each is analysed: the whole voice.
void BM_UnitBankEveryUnit(benchmark::State& state) {
    const tralmek::PhonemeData data = synthetic_voice();
    const float warp = static_cast<float>(state.range(0)) / 100.0f;
    tralmek::concat::UnitBank bank;
    for (auto _ : state) {
        bank.build(data, warp);
        for (std::size_t i = 0; i < tralmek::concat::UnitBank::kUnitCount; ++i)
            benchmark::DoNotOptimize(bank.unit(static_cast<tralmek::Phoneme>(i)).f0);
    }
}
BENCHMARK(BM_UnitBankEveryUnit)->Arg(100)->Arg(140)->Unit(benchmark::kMillisecond);

// One frame's correlations over the lags of a 22050 Hz voice, by kernel
// (0 plain, 1 256-bit, 2 512-bit vectors).
void BM_LagCorrelation(benchmark::State& state) {
    const auto kernel = static_cast<tralmek::concat::LagKernel>(state.range(0));
    if (!tralmek::concat::lag_kernel_available(kernel)) {
        state.SkipWithError("kernel not available here");
        return;
    }
    std::vector<double> x(1200), energy(x.size() + 1, 0.0), sums(400);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = std::sin(0.05 * double(k)) + 0.3 * std::sin(0.31 * double(k));
        energy[k + 1] = energy[k] + x[k] * x[k];
    }
    for (auto _ : state) {
        tralmek::concat::lag_correlation(kernel, x.data(), 331, 55, 368, sums.data());
        tralmek::concat::normalise_lags(kernel, energy.data(), 331, energy[331], 55, 368, sums.data());
        benchmark::DoNotOptimize(sums.data());
    }
}
BENCHMARK(BM_LagCorrelation)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
