// Pitch-synchronous overlap-add rendering of a clause plan: grains of one
// pitch period, cut around the units' pitch marks, laid down at the target
// period of the plan's F0 contour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "synth/clause_plan.h"

namespace tralmek::concat {

// The float signal of a plan: max(ceil(total), 0) + 400 samples at the
// given rate (0 means 22050); silent segments stay exactly 0.
std::vector<float> render(const std::vector<Segment>& segments, const PitchContour& contour,
                          std::uint32_t rate, float total);
// The length of that signal.
std::size_t rendered_length(float total);

// Receives the signal in order, a stretch at a time, to use (and change) as
// it likes: the render keeps nothing of it.
using SignalSink = std::function<void(float* samples, std::size_t n)>;
// The same signal handed on as it is laid down, once no later grain can reach
// it, so that only the stretch still open is kept (in `window`, whose storage
// is reused).
void render(const std::vector<Segment>& segments, const PitchContour& contour, std::uint32_t rate,
            float total, std::vector<float>& window, const SignalSink& sink);

}  // namespace tralmek::concat
