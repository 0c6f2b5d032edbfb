// The recorded voices beside the formant one. Reports the time to analyse a
// voice into a unit bank at several warps, the cost of a pitch or head-size
// slider step (with and without the kept banks of recent warps), and the
// real-time factor of whole-text synthesis through the engine object for
// rovek, tebor and the formant voice gorjan, with the holes and level steps
// the join measurement finds in that text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/tts_engine.h"
#include "join_measure.h"
#include "synth/audio_synthesizer.h"
#include "synth/phoneme_data.h"
#include "synth/unit_analysis.h"

namespace {

const char* const kVoiceFiles[] = {"Rovek.bin", "Tebor.bin"};

// Written for this benchmark: a short everyday text with questions, numbers
// spelled out and a few long words.
const char* const kText =
    "Dobar dan, kako ste? Jutros sam rano ustao, popio kavu na balkonu i krenuo pješice prema "
    "tržnici. Na putu sam sreo susjedu koja je nosila košaru punu trešanja, pa smo razgovarali o "
    "vremenu, o djeci i o cijenama. Kaže da će poslijepodne padati kiša, ali meni se čini da će "
    "sunce izdržati do večeri. Na tržnici sam kupio kruh, sir, rajčice i malo svježe ribe, a "
    "prodavač mi je dao i dvije limune na dar. Kad sam se vratio kući, telefon je zvonio: zvala "
    "je sestra iz Zagreba da pita dolazimo li u subotu na ručak. Naravno da dolazimo! Ponijet "
    "ćemo kolač od oraha i bocu domaćeg vina, kao i svake godine. Poslije ručka prošetat ćemo uz "
    "rijeku, a navečer ćemo gledati stare fotografije i smijati se tome kako smo nekada izgledali.";

tralmek::PhonemeData load_voice(const char* file) {
    tralmek::PhonemeData data;
    data.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/" + file);
    return data;
}

// Time to analyse all units of a voice at one warp (argument: warp x 100).
void BM_UnitBankBuild(benchmark::State& state) {
    const tralmek::PhonemeData data = load_voice(kVoiceFiles[state.range(0)]);
    if (!data.is_loaded()) {
        state.SkipWithError("voice data did not load");
        return;
    }
    const float warp = static_cast<float>(state.range(1)) / 100.0f;
    tralmek::concat::UnitBank bank;
    for (auto _ : state) {
        bank.build(data, warp);
        benchmark::DoNotOptimize(bank.voice_f0);
    }
}
BENCHMARK(BM_UnitBankBuild)
    ->ArgNames({"voice", "warp"})
    ->ArgsProduct({{0, 1}, {71, 100, 110, 141}})
    ->Unit(benchmark::kMillisecond);

// A pitch slider moved back and forth between two settings: after the first
// two steps each bank is a kept one.
void BM_SliderBackAndForth(benchmark::State& state) {
    const tralmek::PhonemeData data = load_voice("Rovek.bin");
    tralmek::AudioSynthesizer synth(data, tralmek::VoiceLanguage::Croatian);
    tralmek::VoiceParams p;
    bool up = false;
    for (auto _ : state) {
        p.pitch = up ? 1.2f : 1.0f;
        up = !up;
        synth.set_voice_params(p);
        benchmark::DoNotOptimize(synth.base_f0());
    }
    state.counters["builds"] = static_cast<double>(synth.bank_builds());
}
BENCHMARK(BM_SliderBackAndForth)->Unit(benchmark::kMillisecond);

// A head-size slider dragged across new values: every step builds a bank.
void BM_SliderNewValues(benchmark::State& state) {
    const tralmek::PhonemeData data = load_voice("Rovek.bin");
    tralmek::AudioSynthesizer synth(data, tralmek::VoiceLanguage::Croatian);
    tralmek::VoiceParams p;
    int head = 0;
    for (auto _ : state) {
        p.head_size = head;
        head = (head + 7) % 101;
        synth.set_voice_params(p);
        benchmark::DoNotOptimize(synth.base_f0());
    }
}
BENCHMARK(BM_SliderNewValues)->Unit(benchmark::kMillisecond);

// The text through the engine object; realtime_x is seconds of audio per
// CPU second (its inverse is the real-time factor).
void run_text(benchmark::State& state, tralmek::TTSEngine& engine) {
    double audio_seconds = 0.0;
    double length = 0.0;
    for (auto _ : state) {
        const tralmek::SynthesisResult r = engine.synthesize(kText);
        if (!r.success || r.audio.samples.empty()) {
            state.SkipWithError(r.success ? "no audio" : r.error.c_str());
            return;
        }
        length = static_cast<double>(r.audio.samples.size()) / r.audio.sample_rate;
        audio_seconds += length;
        benchmark::DoNotOptimize(r.audio.samples.data());
    }
    state.counters["realtime_x"] = benchmark::Counter(audio_seconds, benchmark::Counter::kIsRate);
    state.counters["audio_s"] = length;
    // What the speed buys must still sound whole: holes and level steps at joins.
    const tralmek::SynthesisResult r = engine.synthesize(kText);
    const tralmek::joins::Report joins = tralmek::joins::measure(r.audio.samples, r.audio.sample_rate);
    state.counters["holes"] = static_cast<double>(joins.holes.size());
    state.counters["longest_hole_ms"] = joins.longest_hole_ms();
    state.counters["steps"] = static_cast<double>(joins.steps.size());
}

void BM_RecordedText(benchmark::State& state) {
    tralmek::TTSEngine engine;
    const char* file = kVoiceFiles[state.range(0)];
    if (!engine.initialize(std::string(TRALMEK_RESOURCES_DIR) + "/" + file)) {
        state.SkipWithError("voice data did not load");
        return;
    }
    state.SetLabel(file);
    run_text(state, engine);
}
BENCHMARK(BM_RecordedText)->ArgName("voice")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FormantText(benchmark::State& state) {
    tralmek::TTSEngine engine;
    if (!engine.initialize_formant("gorjan")) {
        state.SkipWithError("gorjan did not load");
        return;
    }
    state.SetLabel("gorjan");
    run_text(state, engine);
}
BENCHMARK(BM_FormantText)->Unit(benchmark::kMillisecond);

}  // namespace
