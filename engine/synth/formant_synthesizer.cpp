#include "synth/formant_synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/formant_build.h"
#include "synth/formant_durations.h"
#include "synth/formant_frames.h"
#include "synth/formant_output.h"
#include "synth/formant_segments.h"
#include "synth/level/level_chain.h"

namespace tralmek::formant {

namespace {

constexpr std::uint32_t kSampleRate = 22050;

// Frames rendered at a time (about half a second).
constexpr std::size_t kFramesAtOnce = 256;

VoiceParams neutral_params() {
    VoiceParams p;
    p.head_size = 50;
    p.breathiness = 50;
    p.roughness = 50;
    p.brightness = 50;
    return p;
}

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Runs of kRun with a fixed-length inner loop, which -O2 vectorises; the few
// samples past the last full run go one at a time.
constexpr std::size_t kRun = 8;

void scale(std::vector<float>& x, float g) {
    const std::size_t n = x.size(), full = n - n % kRun;
    float* p = x.data();
    for (std::size_t i = 0; i < full; i += kRun)
        for (std::size_t j = 0; j < kRun; ++j) p[i + j] *= g;
    for (std::size_t i = full; i < n; ++i) p[i] *= g;
}

// Brightness above 50 lifts, below 50 lowers the part above a one-pole
// split, which carries on from one stretch of samples to the next.
class Brightness {
public:
    explicit Brightness(int brightness) {
        const int beta = std::clamp(brightness, 0, 100);
        on_ = beta != 50;
        double cutoff = 1500.0;
        if (beta > 50) {
            m_ = 1.0f + 2.0f * static_cast<float>(beta - 50) / 50.0f;
        } else {
            const float p = static_cast<float>(50 - beta) / 50.0f;
            m_ = 1.0f - p;
            cutoff = 1500.0 * std::pow(0.53333336, static_cast<double>(p));
        }
        a_ = std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
    }
    void apply(std::vector<float>& x) {
        if (!on_) return;
        for (float& s : x) {
            lp_ = (1.0 - a_) * s + a_ * lp_;
            s = static_cast<float>(lp_ + (s - lp_) * m_);
        }
    }

private:
    bool on_;
    float m_ = 1.0f;
    double a_ = 0.0;
    double lp_ = 0.0;
};

}  // namespace

FormantSynthesizer::FormantSynthesizer(const FormantVoice& v) : voice(v), frontend(v.language) {
    if (voice.style != nullptr && voice.style->song != nullptr) notes = parse_song(*voice.style->song);
    synth.set_quality(make_voice_quality(voice, neutral_params()));
}

FormantSynthesizer::~FormantSynthesizer() = default;

void FormantSynthesizer::set_language(VoiceLanguage language) {
    if (language == voice.language) return;
    voice.language = language;
    frontend = Frontend(language);
    frontend.set_user_lexicon(user_lexicon);
}

AudioBuffer FormantSynthesizer::synthesize_clause(const std::u32string& text,
                                                  Punctuation punctuation,
                                                  const VoiceParams& params, bool sentence_start,
                                                  std::uint32_t pause0_ms,
                                                  std::uint32_t pause1_ms) {
    piece_pause_ms[0] = pause0_ms;
    piece_pause_ms[1] = pause1_ms;
    // The pieces gather in a buffer kept from clause to clause, whose pages
    // are already there; the clause's own buffer is then that one, when the
    // memory of a read clause has come back to take its place, or else a copy
    // at its final size (rather than growing and moving piece by piece).
    AudioBuffer& work = clause_;
    work.samples.clear();
    for (const ClauseGroup& g : cut_clause_groups(text)) {
        if (cancel) cancel->check();
        const bool last = g.end >= text.size();
        append_group(text.substr(g.begin, g.end - g.begin), last ? punctuation : Punctuation::Comma,
                     params, work, sentence_start && g.begin == 0);
    }
    // Room for the closing pause the engine appends (at most the longest
    // pause setting), so that appending it moves nothing.
    const std::size_t room =
        work.samples.size() + std::size_t{PauseSettings::max_ms} * work.sample_rate / 1000u;
    AudioBuffer out;
    out.sample_rate = work.sample_rate;
    if (spare_.capacity() != 0) {
        // The memory of a clause already read came back: the gathered
        // samples leave as they are, and that memory gathers the next clause.
        grow_for(work.samples, room);
        out.samples = std::move(work.samples);
        work.samples = std::move(spare_);
        spare_ = std::vector<std::int16_t>();
        return out;
    }
    out.samples.reserve(room);
    out.samples.assign(work.samples.begin(), work.samples.end());
    return out;
}

void FormantSynthesizer::recycle(std::vector<std::int16_t>&& samples) noexcept {
    // A reader's first hand-back has no memory yet; it must not drop a spare.
    if (samples.capacity() != 0) spare_ = std::move(samples);
}

void FormantSynthesizer::append_group(const std::u32string& text, Punctuation punctuation,
                                      const VoiceParams& params, AudioBuffer& out,
                                      bool sentence_start) {
    Utterance u = frontend.process(text, punctuation, params.spelling_mode == SpellingMode::Sounds);
    u.first_piece = sentence_start ? 1 : 0;
    append_utterance(u, params, out);
}

void FormantSynthesizer::append_utterance(const Utterance& utterance, const VoiceParams& params,
                                          AudioBuffer& out) {
    if (voice.style != nullptr) {
        render_utterance(utterance, params, out, true);
        return;
    }
    const std::vector<Utterance> pieces = split_at_breaks(utterance);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0 && cancel) cancel->check();
        const std::size_t before = out.samples.size();
        render_utterance(pieces[k], params, out, false);
        if (k + 1 == pieces.size() || out.samples.size() == before) continue;
        const std::uint32_t ms = piece_pause_ms[pieces[k].break_kind == 0 ? 0 : 1];
        out.samples.insert(out.samples.end(), out.sample_rate * ms / 1000u, 0);
    }
}

AudioBuffer FormantSynthesizer::synthesize_letter_sound(const std::u32string& letter,
                                                        const VoiceParams& params) {
    AudioBuffer out;
    render_utterance(frontend.letter_sound(letter), params, out, false);
    return out;
}

void FormantSynthesizer::render_utterance(const Utterance& utterance, const VoiceParams& params,
                                          AudioBuffer& out, bool singing) {
    if (utterance.phones.empty()) return;

    FormantVoice working = voice;
    const int head = std::clamp(params.head_size, 0, 100);
    working.formant_scale *= static_cast<float>(std::pow(1.4, (head - 50) / 50.0));
    const int breathiness = std::clamp(params.breathiness, 0, 100);
    if (breathiness < 50) working.breath *= static_cast<float>(breathiness) / 50.0f;
    const int roughness = std::max(params.roughness, 0);
    if (roughness <= 49) working.breath *= static_cast<float>(roughness) / 50.0f;

    const float x = params.speed * params.acceleration;
    float tempo = 1.0f;
    float rate = 1.0f;
    if (singing && !notes.empty()) {
        if (std::isfinite(x)) {
            tempo = x < 0.25f ? 0.25f : std::min(x, 8.0f);
            rate = std::clamp(tempo, 0.6f, 2.0f);
        }
    } else {
        rate = (std::isfinite(x) ? std::clamp(x, 0.25f, 8.0f) : 1.0f) * working.rate;
    }
    const bool sing = singing && voice.style != nullptr;
    std::vector<Frame>& frames = frames_;
    build_frames(working, params, utterance, sing ? voice.style : nullptr, sing ? &notes : nullptr,
                 sing ? &song_position : nullptr, tempo, rate, grid_, frames);
    if (frames.empty()) return;

    synth.set_quality(make_voice_quality(working, params));
    synth.reset();

    const float volume = std::clamp(finite_or(params.volume, 1.0f), 0.0f, 1.0f);
    const bool boost = params.volume_boost;
    LevelChain& chain = boost ? thread_level_chain({kSampleRate, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f})
                              : thread_level_chain({kSampleRate, 1.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f});
    Brightness brightness(params.brightness);

    // Room for every new sample, growing geometrically so that the pieces of a
    // long clause are not copied over and over.
    const std::size_t before = out.samples.size();
    const std::size_t needed = before + frames.size() * KlattSynth::kFrameSamples;
    if (out.samples.capacity() < needed)
        out.samples.reserve(std::max(needed, 2 * out.samples.capacity()));
    out.samples.resize(needed);
    std::int16_t* to = out.samples.data() + before;

    // The frames are rendered a stretch at a time and the level stage passes
    // them on as its look-ahead allows, so that a long piece never exists
    // whole as floating-point samples.
    std::vector<float>& samples = rendered_;
    std::vector<float>& leveled = leveled_;
    const auto pass_on = [&](std::size_t n) {
        if (boost) {
            for (std::size_t k = 0; k < n; ++k) leveled[k] *= volume;
        } else {
            // The soft limit above 0.8 first, in its own pass (few samples
            // reach it), so that the rest goes free of library calls.
            soft_limit(leveled.data(), n);
        }
        output_samples(leveled.data(), n, to);
        to += n;
    };
    for (std::size_t at = 0; at < frames.size(); at += kFramesAtOnce) {
        const std::size_t count = std::min(kFramesAtOnce, frames.size() - at);
        samples.resize(count * KlattSynth::kFrameSamples);
        synth.render(frames.data() + at, count, samples.data());
        brightness.apply(samples);
        scale(samples, boost ? 0.28f : volume * 0.28f);
        leveled.resize(samples.size() + chain.pending());
        pass_on(chain.push(samples.data(), samples.size(), leveled.data()));
    }
    leveled.resize(chain.pending());
    pass_on(chain.finish(leveled.data()));
}

VoiceQuality FormantSynthesizer::make_voice_quality(const FormantVoice& v,
                                                    const VoiceParams& params) {
    VoiceQuality q;
    for (float& f : q.high_formant) f *= v.formant_scale;
    q.breath = v.breath;
    if (const SingingStyle* st = v.style) {
        q.source = st->source;
        q.detune_level = st->detune_level;
        q.detune_cents = st->detune_cents;
        q.sub_level = st->sub_level;
        q.reverb_mix = st->reverb_mix;
        q.radiation = st->radiation;
        q.flutter = st->flutter;
        q.jitter = st->jitter;
        q.shimmer = st->shimmer;
        q.shelf_db = 0.0f;
        q.lowpass_hz = 0.0f;
        if (st->singer_formant_hz > 0.0f) {
            q.high_formant[0] = st->singer_formant_hz * v.formant_scale;
            q.high_bandwidth[0] = st->singer_formant_bw;
        }
    } else {
        q.high_bandwidth[0] = 650.0f;
    }

    const int r = params.roughness;
    float d = 0.0f;
    float e = 0.0f;
    if (r <= 50) {
        d = static_cast<float>(std::max(r, 0)) / 50.0f;
    } else {
        const float above = static_cast<float>(std::min(r, 100) - 50) / 50.0f;
        d = 4.0f * above + 1.0f;
        e = std::sqrt(above);
    }
    q.jitter *= (1.0f + 0.6f * e) * d;
    q.shimmer *= (1.0f + 0.6f * e) * d;
    q.alternation = e;
    if (r <= 49) q.flutter *= static_cast<float>(std::max(r, 0)) / 50.0f;

    const int b = params.breathiness;
    q.breathy = b >= 51 ? static_cast<float>(std::min(b, 100) - 50) / 50.0f : 0.0f;
    q.tense = b <= 49 ? static_cast<float>(50 - std::max(b, 0)) / 50.0f : 0.0f;

    const int beta = std::clamp(params.brightness, 0, 100);
    if (beta <= 50)
        q.radiation *= static_cast<float>(beta) / 50.0f;
    else
        q.radiation += static_cast<float>(beta - 50) * (0.85f - q.radiation) / 50.0f;
    if (q.tense > 0.0f && q.radiation < 0.88f) q.radiation += (0.88f - q.radiation) * q.tense;
    if (q.tense > 0.0f) q.shelf_db *= 1.0f - 0.8f * q.tense;
    return q;
}

std::vector<Frame> FormantSynthesizer::build_frames(const FormantVoice& v, const VoiceParams& params,
                                                    const Utterance& utterance,
                                                    const SingingStyle* style,
                                                    const std::vector<Note>* melody,
                                                    std::uint64_t* song_position, float tempo,
                                                    float rate) {
    FrameGridWork work;
    std::vector<Frame> frames;
    build_frames(v, params, utterance, style, melody, song_position, tempo, rate, work, frames);
    return frames;
}

void FormantSynthesizer::build_frames(const FormantVoice& v, const VoiceParams& params,
                                      const Utterance& utterance, const SingingStyle* style,
                                      const std::vector<Note>* melody, std::uint64_t* song_position,
                                      float tempo, float rate, FrameGridWork& work,
                                      std::vector<Frame>& frames) {
    FrameBuild build(v, params, utterance);
    build.style = style;
    build.melody = melody;
    build.song_position = song_position;
    build.tempo = tempo;
    build.rate = rate;
    assign_melody(build);
    phone_durations(build);
    fit_to_notes(build);
    const std::vector<PhoneSegment> segments = build_segments(build);
    build_frame_grid(build, segments, work, frames);
}

}  // namespace tralmek::formant
