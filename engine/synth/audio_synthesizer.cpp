#include "synth/audio_synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "synth/clause_plan.h"
#include "synth/formant_synthesizer.h"
#include "synth/grain_render.h"
#include "synth/sample_rounding.h"
#include "synth/level/level_chain.h"
#include "synth/phoneme_data.h"

namespace tralmek {
namespace {

constexpr float kWarpTolerance = 0.001f;
constexpr float kSoftClipKnee = 0.9f;
constexpr float kSoftClipRange = 0.100000024f;  // 1 - 0.9 in single precision

float warp_for(const VoiceParams& params) {
    const float h = static_cast<float>(std::clamp(params.head_size, 0, 100));
    return std::pow(1.4f, (h - 50.0f) / 50.0f) * AudioSynthesizer::formant_warp_for_pitch(params.pitch);
}

// The last grains of a piece stop at full level; a listener hears that as a
// click. The end falls to silence along a raised cosine over 35 ms, or over
// three periods of the final F0 when those are longer.
std::size_t fade_length(std::uint32_t rate, float final_f0) {
    const double ms = final_f0 > 0.0f ? std::max(35.0, 3000.0 / static_cast<double>(final_f0)) : 35.0;
    return static_cast<std::size_t>(ms * rate / 1000.0);
}

void fade_out(std::vector<float>& signal, std::uint32_t rate, float final_f0) {
    const auto n = std::min(signal.size(), fade_length(rate, final_f0));
    for (std::size_t j = 0; j < n; ++j) {
        const double g = 0.5 * (1.0 + std::cos(std::numbers::pi * static_cast<double>(j + 1) / static_cast<double>(n)));
        signal[signal.size() - n + j] *= static_cast<float>(g);
    }
}

// Splits each sample at a one-pole low-pass and scales the part above it:
// brightness below 50 dulls the highs (down to 800 Hz at 0), above 50 lifts
// them up to three times. The split carries on from stretch to stretch.
class Tilt {
public:
    Tilt(std::int32_t brightness, std::uint32_t rate) : on_(brightness != 50) {
        const auto b = static_cast<float>(std::clamp(brightness, 0, 100));
        float fc;
        if (b <= 50.0f) {
            const float p = (50.0f - b) / 50.0f;
            k_ = 1.0f - p;
            fc = 1500.0f * std::pow(0.53333336f, p);
        } else {
            k_ = 1.0f + (b - 50.0f) / 25.0f;
            fc = 1500.0f;
        }
        a_ = std::exp(-2.0f * std::numbers::pi_v<float> * fc / static_cast<float>(rate));
    }
    void apply(float* x, std::size_t n) {
        if (!on_) return;
        float lp = lp_;
        for (std::size_t i = 0; i < n; ++i) {
            lp = a_ * lp + (1.0f - a_) * x[i];
            x[i] = lp + k_ * (x[i] - lp);
        }
        lp_ = lp;
    }

private:
    bool on_;
    float k_ = 1.0f, a_ = 0.0f, lp_ = 0.0f;
};

std::int16_t to_sample(float x, bool soft_clip) {
    if (soft_clip && std::fabs(x) > kSoftClipKnee) {
        const float mag = kSoftClipKnee + kSoftClipRange * std::tanh((std::fabs(x) - kSoftClipKnee) / kSoftClipRange);
        x = std::copysign(mag, x);
    }
    const float v = std::clamp(x * 32767.0f, -32768.0f, 32767.0f);
    if (std::isnan(v)) return 0;
    return round_to_sample(v);
}

}  // namespace

AudioSynthesizer::AudioSynthesizer(const PhonemeData& data, VoiceLanguage lang, const VoiceParams& p)
    : phoneme_data(data), params(p), language(lang), frontend(std::make_unique<formant::Frontend>(lang)) {
    params.validate();
    ensure_bank();
}

AudioSynthesizer::~AudioSynthesizer() = default;

float AudioSynthesizer::formant_warp_for_pitch(float pitch) { return pitch > 0.0f ? std::sqrt(pitch) : 1.0f; }

void AudioSynthesizer::ensure_bank() {
    const float warp = warp_for(params);
    if (bank_warp > 0.0f && std::fabs(warp - bank_warp) < kWarpTolerance) return;
    if (!phoneme_data.is_loaded()) return;

    // Keep the bank being replaced; take a kept one of this warp if there is.
    auto kept = std::find_if(recent_.begin(), recent_.end(),
                             [&](const KeptBank& k) { return std::fabs(warp - k.warp) < kWarpTolerance; });
    if (bank_warp > 0.0f) {
        recent_.push_front(KeptBank{bank_warp, std::move(bank)});
        bank = concat::UnitBank();
    }
    if (kept != recent_.end()) {
        bank = std::move(kept->bank);
        bank_warp = kept->warp;
        recent_.erase(kept);
    } else {
        bank.build(phoneme_data, warp);
        bank_warp = warp;
        ++builds_;
    }
    while (recent_.size() > kRecentBanks) recent_.pop_back();
    f0_base = bank.voice_f0 / bank_warp;
}

void AudioSynthesizer::set_language(VoiceLanguage lang) {
    if (frontend && lang == language) return;
    language = lang;
    frontend = std::make_unique<formant::Frontend>(lang);
    frontend->set_user_lexicon(user_lexicon);
}

void AudioSynthesizer::set_user_lexicon(std::shared_ptr<const formant::UserLexicon> lexicon) {
    user_lexicon = std::move(lexicon);
    if (frontend) frontend->set_user_lexicon(user_lexicon);
}

void AudioSynthesizer::set_voice_params(const VoiceParams& p) {
    params = p;
    params.validate();
    ensure_bank();
}

AudioBuffer AudioSynthesizer::synthesize_clause(const std::u32string& text, Punctuation punctuation,
                                                bool sentence_start, bool spell_by_sounds,
                                                std::uint32_t break_pause_ms, std::uint32_t comma_ms) {
    AudioBuffer result;
    if (text.empty() || !frontend) return result;
    ensure_bank();
    if (!bank.built) return result;

    // A long clause goes to the front end in groups, as the formant back end
    // does, so that word and syllable numbers stay within their fields.
    const std::vector<formant::ClauseGroup> groups = formant::cut_clause_groups(text);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (cancel) cancel->check();
        const bool last = g + 1 == groups.size();
        const std::u32string part = text.substr(groups[g].begin, groups[g].end - groups[g].begin);
        formant::Utterance utterance =
            frontend->process(part, last ? punctuation : Punctuation::Comma, spell_by_sounds);
        utterance.first_piece = sentence_start && groups[g].begin == 0 ? 1 : 0;
        append_utterance(utterance, result, break_pause_ms, comma_ms);
    }
    return result;
}

void AudioSynthesizer::append_utterance(const formant::Utterance& utterance, AudioBuffer& out,
                                        std::uint32_t break_pause_ms, std::uint32_t comma_ms) {
    if (!bank.built) return;
    // The first piece of an empty buffer is taken over, not copied.
    auto append = [&out](AudioBuffer& audio) {
        if (out.samples.empty()) {
            out.sample_rate = audio.sample_rate;
            out.samples = std::move(audio.samples);
            return;
        }
        out.samples.insert(out.samples.end(), audio.samples.begin(), audio.samples.end());
    };
    const std::vector<formant::Utterance> pieces = formant::split_at_breaks(utterance);
    if (pieces.size() < 2) {
        AudioBuffer audio = render_utterance(utterance);
        if (!audio.samples.empty()) append(audio);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0 && cancel) cancel->check();
        AudioBuffer audio = render_utterance(pieces[i]);
        if (audio.samples.empty()) continue;
        append(audio);
        out.sample_rate = audio.sample_rate;
        if (i + 1 < pieces.size()) {
            const std::uint32_t pause = pieces[i].break_kind == 0 ? break_pause_ms : comma_ms;
            out.samples.insert(out.samples.end(), pause * audio.sample_rate / 1000u, 0);
        }
    }
}

AudioBuffer AudioSynthesizer::synthesize_letter_sound(const std::u32string& text) {
    if (text.empty() || !frontend) return AudioBuffer{};
    ensure_bank();
    if (!bank.built) return AudioBuffer{};
    return render_utterance(frontend->letter_sound(text));
}

AudioBuffer AudioSynthesizer::generate_silence(std::uint32_t ms) const {
    AudioBuffer out;
    out.samples.assign(static_cast<std::size_t>(ms) * 22050u / 1000u, 0);
    return out;
}

AudioBuffer AudioSynthesizer::render_utterance(const formant::Utterance& utterance) {
    AudioBuffer out;
    if (utterance.phones.empty()) return out;
    const std::uint32_t rate = phoneme_data.sample_rate() == 0 ? 22050u : phoneme_data.sample_rate();
    const concat::ClausePlan plan = concat::plan_clause(utterance, bank, params, f0_base, rate);
    if (plan.segments.empty()) return out;
    const float final_f0 = plan.contour.values.empty() ? 0.0f : plan.contour.values.back();
    const auto planned = static_cast<std::size_t>(std::max(std::ceil(plan.total_samples), 0.0f));
    // The end may lose its quiet ring-out (never cutting into the planned
    // length) and is faded: what could be either waits for the last grains.
    const std::size_t fade = fade_length(rate, final_f0);
    const std::size_t held_from = planned > fade ? planned - fade : 0;

    out.sample_rate = rate;
    // Room for the pause that follows a clause, so that adding it does not
    // move the clause (untouched room costs nothing).
    out.samples.reserve(concat::rendered_length(plan.total_samples) +
                        std::size_t{PauseSettings::max_ms} * rate / 1000u);
    const bool boost = params.volume_boost;
    const float volume = params.volume;
    Tilt tilt(params.brightness, rate);
    level::DeEsser* de_esser = boost ? nullptr : &thread_de_esser(static_cast<float>(rate), -10.0f);
    LevelChain& chain = boost ? thread_level_chain({rate, 5.0f, 0.944f, 0.9f, 2.0f, -3.0f, -22.0f})
                              : thread_level_chain({rate, 1.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f});
    // Work arrays that only grow (growing one each time would clear its new
    // room first).
    const auto room = [](std::vector<float>& v, std::size_t n) {
        if (v.size() < n) v.resize(n);
        return v.data();
    };
    const auto to_samples = [&](const float* y, std::size_t n) {
        const std::size_t at = out.samples.size();
        out.samples.resize(at + n);
        std::int16_t* const s = out.samples.data() + at;
        for (std::size_t k = 0; k < n; ++k) s[k] = to_sample(boost ? y[k] * volume : y[k], !boost);
    };
    const auto level = [&](float* x, std::size_t n) {
        if (!boost)
            for (std::size_t k = 0; k < n; ++k) x[k] *= volume;
        float* const y = room(leveled_, n + chain.pending());
        to_samples(y, chain.push(x, n, y));
    };
    // Tilt, then the de-esser and the volume, then the limiter, as the signal comes.
    const auto pass_on = [&](float* x, std::size_t n) {
        tilt.apply(x, n);
        if (boost) return level(x, n);
        float* const d = room(de_essed_, n + de_esser->pending());
        level(d, de_esser->push(x, n, d));
    };

    std::vector<float>& tail = signal_;
    tail.clear();
    std::size_t at = 0;  // position of the next sample from the render
    concat::render(plan.segments, plan.contour, rate, plan.total_samples, window_,
                   [&](float* x, std::size_t n) {
                       const std::size_t now = std::min(n, held_from > at ? held_from - at : 0);
                       if (now > 0) pass_on(x, now);
                       tail.insert(tail.end(), x + now, x + n);
                       at += n;
                   });
    std::size_t length = tail.size();
    while (held_from + length > planned && std::fabs(tail[length - 1]) < 1e-4f) --length;
    tail.resize(length);
    fade_out(tail, rate, final_f0);
    pass_on(tail.data(), tail.size());
    if (!boost) {
        float* const d = room(de_essed_, de_esser->pending());
        level(d, de_esser->finish(d));
    }
    float* const y = room(leveled_, chain.pending());
    to_samples(y, chain.finish(y));
    return out;
}

}  // namespace tralmek
