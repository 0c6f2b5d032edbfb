// Renders unit recipes with the formant synthesiser into the 16-bit
// recordings of a voice.
#pragma once

#include <cstdint>
#include <vector>

#include "speakers.h"
#include "synth/phoneme_data_writer.h"
#include "unit_recipes.h"

namespace tralmek::voicegen {

inline constexpr std::uint32_t kVoiceRate = 22050;

// The frames of a recipe, one per 44 samples, with the speaker's pitch.
std::vector<formant::Frame> recipe_frames(const Recipe& recipe, const Speaker& speaker);

// The recipe rendered at full scale 1 (no level applied).
std::vector<float> render_recipe(const Recipe& recipe, const Speaker& speaker);

// Every slot of the voice, levelled so that the open vowel A peaks at the
// speaker's level.
VoiceRecordings render_voice(const Speaker& speaker);

}  // namespace tralmek::voicegen
