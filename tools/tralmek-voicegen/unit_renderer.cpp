/*
 * Turns recipes into synthesiser frames and then samples. recipe_frames expands each part into
 * fixed-length frames, applying ramps, burst and aspiration decays and a pitch that falls across
 * the whole recipe. render_recipe synthesises those frames from a reset synthesiser and trims the
 * samples of cut parts at both ends. render_voice does this for every slot, scales all slots by
 * one gain taken from the A slot's peak, and converts to 16-bit.
 */
#include "unit_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tralmek::voicegen {
namespace {

using formant::Frame;

// At 22050 Hz a frame of 44 samples lasts about 1.995 ms.
constexpr float kFrameMs = 1000.0f * formant::KlattSynth::kFrameSamples / kVoiceRate;

float mix(float a, float b, float w) { return a + (b - a) * w; }

std::size_t frame_count(const Part& p) {
    // Rounds to whole frames, at least one; e.g. 30 ms gives 15 frames. render_recipe trims with
    // the same count, so both stay aligned.
    return static_cast<std::size_t>(std::max(1L, std::lround(p.ms / kFrameMs)));
}

// Every parameter of two frames blended by w (0 = a, 1 = b).
Frame blend(const Frame& a, const Frame& b, float w) {
    Frame f;
    // Relies on Frame holding only float members, read as one flat array.
    const auto* pa = reinterpret_cast<const float*>(&a);
    const auto* pb = reinterpret_cast<const float*>(&b);
    auto* pf = reinterpret_cast<float*>(&f);
    for (std::size_t i = 0; i < sizeof(Frame) / sizeof(float); ++i) pf[i] = mix(pa[i], pb[i], w);
    return f;
}

}  // namespace

std::vector<Frame> recipe_frames(const Recipe& recipe, const Speaker& speaker) {
    float total_ms = 0.0f;
    for (const Part& p : recipe) total_ms += p.ms;
    std::vector<Frame> frames;
    float start_ms = 0.0f;
    for (std::size_t k = 0; k < recipe.size(); ++k) {
        const Part& p = recipe[k];
        const int count = static_cast<int>(frame_count(p));
        for (int j = 0; j < count; ++j) {
            // Time of the frame's centre, measured from the start of its part.
            const float tau = (static_cast<float>(j) + 0.5f) * kFrameMs;
            Frame f = p.target;
            // Ramps from the previous part's target, not its ramped value, and only over the first
            // ramp_ms; the first part never ramps.
            if (k > 0 && p.ramp_ms > 0.0f && tau < p.ramp_ms)
                f = blend(recipe[k - 1].target, p.target, tau / p.ramp_ms);
            if (p.aspiration_ms > 0.0f) f.ah *= std::exp(-tau / p.aspiration_ms);
            if (p.burst > 0.0f) {
                if (p.burst_ms > 0.0f) {
                    f.af += p.burst * std::exp(-tau / p.burst_ms);
                } else {
                    // A held burst is 15% stronger for 6 ms, then fades linearly to zero over its
                    // last fade ms; a 72 ms part fades over 12 ms.
                    const float fade = std::min(0.3f * p.ms, 12.0f);
                    f.af += p.burst * (tau < 6.0f ? 1.15f : 1.0f) * std::min(1.0f, (p.ms - tau) / fade);
                }
            }
            // A slow fall over the recording, as in a word said on its own.
            const float t = (start_ms + tau) / std::max(total_ms, 1.0f);
            // The fall spans the cut parts too; an offset of -0.8 semitones scales f0 by about
            // 0.955.
            f.f0 = speaker.f0 * (1.0f - speaker.f0_fall * t) * std::exp2(p.pitch_offset / 12.0f);
            f.open_quotient = speaker.open_quotient;
            frames.push_back(f);
        }
        start_ms += p.ms;
    }
    return frames;
}

std::vector<float> render_recipe(const Recipe& recipe, const Speaker& speaker) {
    std::vector<float> out;
    if (recipe.empty()) return out;
    const std::vector<Frame> frames = recipe_frames(recipe, speaker);
    formant::KlattSynth synth;
    synth.set_quality(speaker.quality);
    // Each slot starts from the same synthesiser state.
    synth.reset();
    synth.render(frames.data(), frames.size(), out);

    // Drop the frames of the cut parts at either end.
    std::size_t lead = 0, tail = 0;
    for (std::size_t k = 0; k < recipe.size() && recipe[k].cut; ++k) lead += frame_count(recipe[k]);
    for (std::size_t k = recipe.size(); k > 0 && recipe[k - 1].cut; --k) tail += frame_count(recipe[k - 1]);
    const std::size_t per_frame = formant::KlattSynth::kFrameSamples;
    const std::size_t drop_front = std::min(out.size(), lead * per_frame);
    const std::size_t drop_back = std::min(out.size() - drop_front, tail * per_frame);
    out.erase(out.end() - static_cast<std::ptrdiff_t>(drop_back), out.end());
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(drop_front));
    return out;
}

VoiceRecordings render_voice(const Speaker& speaker) {
    std::array<std::vector<float>, PhonemeData::kSlotCount> rendered;
    for (std::size_t i = 0; i < rendered.size(); ++i)
        rendered[i] = render_recipe(recipe_for(static_cast<Phoneme>(i), speaker), speaker);

    float peak = 0.0f;
    for (float x : rendered[static_cast<std::size_t>(Phoneme::A)]) peak = std::max(peak, std::fabs(x));
    // A silent A slot leaves every slot unscaled.
    const float gain = peak > 0.0f ? speaker.level / peak : 1.0f;

    VoiceRecordings voice;
    voice.sample_rate = kVoiceRate;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        auto& slot = voice.slots[i];
        slot.reserve(rendered[i].size());
        for (float x : rendered[i]) {
            // Clamping before rounding saturates peaks instead of overflowing int16.
            const float v = std::clamp(x * gain * 32767.0f, -32768.0f, 32767.0f);
            slot.push_back(static_cast<std::int16_t>(std::lround(v)));
        }
    }
    return voice;
}

}  // namespace tralmek::voicegen
