// Pitch-synchronous overlap-add rendering of a clause plan: grains of one
// pitch period, cut around the units' pitch marks, laid down at the target
// period of the plan's F0 contour.
#pragma once

#include <cstdint>
#include <vector>

#include "synth/clause_plan.h"

namespace tralmek::concat {

// The float signal of a plan: max(ceil(total), 0) + 400 samples at the
// given rate (0 means 22050); silent segments stay exactly 0.
std::vector<float> render(const std::vector<Segment>& segments, const PitchContour& contour,
                          std::uint32_t rate, float total);
// The same into out, whose storage is reused.
void render(const std::vector<Segment>& segments, const PitchContour& contour, std::uint32_t rate,
            float total, std::vector<float>& out);

}  // namespace tralmek::concat
