// Throughput of the formant synthesiser's render loop, per voice source mode
// and cascade kernel (0 scalar, 1 512-bit vectors, skipped where the machine
// lacks them), in samples per second (22050 a second is real time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "synth/klatt_synth.h"

namespace {

using tralmek::formant::Frame;
using tralmek::formant::KlattSynth;
using tralmek::formant::VoiceQuality;

// About 2.4 s of speech-like frames: gliding vowels, a nasal stretch,
// fricatives and a pause, so every path of the loop is exercised.
std::vector<Frame> speech_frames() {
    std::vector<Frame> frames;
    for (int i = 0; i < 1200; ++i) {
        Frame f;
        const int part = (i / 40) % 6;
        const double x = (i % 40) / 40.0;
        f.f0 = static_cast<float>(110.0 + 30.0 * std::sin(i * 0.01));
        f.formant[0] = static_cast<float>(500.0 + 250.0 * x);
        f.formant[1] = static_cast<float>(1100.0 + 700.0 * x);
        f.formant[2] = static_cast<float>(2500.0 + 200.0 * x);
        f.tilt_db = 3.0f;
        if (part <= 2) {
            f.av = 0.8f;
        } else if (part == 3) {
            f.av = 0.6f;
            f.nasal = 0.8f;
        } else if (part == 4) {
            f.af = 0.5f;
            f.ah = 0.05f;
            f.parallel_amp[1] = 0.4f;
            f.noise_amp[0] = 0.3f;
            f.noise_amp[1] = 0.7f;
            f.noise_amp[2] = 0.4f;
            f.bypass = 0.05f;
        }  // part 5: silence
        frames.push_back(f);
    }
    return frames;
}

void BM_KlattRender(benchmark::State& state) {
    VoiceQuality q;
    q.source = static_cast<std::uint8_t>(state.range(0));
    if (q.source != 0) {
        // Set up like a singing voice: detuned copies, a sub-octave, some
        // reverb, no shelf and the fixed 6 kHz output low-pass.
        q.detune_level = 0.5f;
        q.sub_level = 0.4f;
        q.reverb_mix = 0.2f;
        q.shelf_db = 0.0f;
        q.lowpass_hz = 0.0f;
    }
    KlattSynth synth;
    if (!synth.set_kernel(static_cast<tralmek::formant::klatt::Kernel>(state.range(1)))) {
        state.SkipWithError("kernel not available here");
        return;
    }
    synth.set_quality(q);
    const std::vector<Frame> frames = speech_frames();
    std::vector<float> out;
    out.reserve(frames.size() * KlattSynth::kFrameSamples);
    for (auto _ : state) {
        out.clear();
        synth.reset();
        synth.render(frames.data(), frames.size(), out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double samples = static_cast<double>(frames.size()) * KlattSynth::kFrameSamples;
    state.counters["samples_per_second"] =
        benchmark::Counter(samples * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(samples / 22050.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_KlattRender)->ArgNames({"source", "kernel"})->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
