/*
 * Repairs a parameter record in place so that validate always succeeds. Floats that are not finite
 * first get their defaults, then every numeric field and each pause is clamped into its range, and
 * an unknown spelling mode falls back to Names.
 */
#include "core/voice_params.h"

#include <algorithm>
#include <cmath>

namespace tralmek {

namespace {

void finite_or(float& v, float fallback) {
    if (!std::isfinite(v)) v = fallback;
}

void clamp_to(float& v, float lo, float hi) { v = std::clamp(v, lo, hi); }

void clamp_percent(std::int32_t& v) { v = std::clamp<std::int32_t>(v, 0, 100); }

}  // namespace

// Pauses are unsigned, so only the 2000 ms ceiling is needed.
void PauseSettings::clamp() {
    sentence = std::min(sentence, max_ms);
    comma = std::min(comma, max_ms);
    newline = std::min(newline, max_ms);
    spelling = std::min(spelling, max_ms);
}

void VoiceParams::validate() {
    // This must run before clamping: std::clamp returns NaN unchanged. So a NaN speed becomes 1.0,
    // and a speed of 7.0 becomes 4.0.
    finite_or(speed, 1.0f);
    finite_or(pitch, 1.0f);
    finite_or(user_pitch, 1.0f);
    finite_or(volume, 1.0f);
    finite_or(acceleration, 1.0f);
    finite_or(inflection_level, 0.5f);

    clamp_to(speed, 0.25f, 4.0f);
    clamp_to(pitch, 0.25f, 4.0f);
    clamp_to(user_pitch, 0.25f, 4.0f);
    clamp_to(volume, 0.0f, 1.0f);
    clamp_to(inflection_level, 0.0f, 1.0f);
    clamp_to(acceleration, 0.5f, 3.0f);

    clamp_percent(spelling_speed);
    clamp_percent(head_size);
    clamp_percent(breathiness);
    clamp_percent(roughness);
    clamp_percent(brightness);

    // Any value other than Sounds, including a stray enum byte, becomes Names.
    if (spelling_mode != SpellingMode::Sounds) spelling_mode = SpellingMode::Names;
    pauses.clamp();
}

}  // namespace tralmek
