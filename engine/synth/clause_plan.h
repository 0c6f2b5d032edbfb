// Clause planning for the recorded voices: phone durations, the segments
// that say which analysed unit plays where, and the F0 contour of a clause.
#pragma once

#include <cstdint>
#include <vector>

#include "core/voice_params.h"
#include "frontend/utterance.h"
#include "synth/unit_analysis.h"

namespace tralmek::concat {

// One planned stretch of output; without a unit it is silence.
struct Segment {
    const Unit* unit = nullptr;
    float start = 0.0f;     // output position, samples
    float duration = 0.0f;  // output length, samples
    std::int32_t src_start = 0;  // first source sample used
    std::int32_t src_end = 0;    // end (exclusive) of the source span
    std::uint8_t stretch = 1;    // 1: source span mapped onto the duration; 0: one to one
    std::uint8_t fade_prev = 0;  // cross-fade with the previous segment
    std::uint8_t fade_next = 0;  // cross-fade into the next segment
    float gain = 1.0f;
};

// F0 in Hz, one value per millisecond.
struct PitchContour {
    std::vector<float> values;

    // F0 at an output position (samples) for the given rate; 120 Hz when empty.
    float at(float position, std::uint32_t rate) const;
};

struct ClausePlan {
    std::vector<Segment> segments;
    PitchContour contour;
    float total_samples = 0.0f;
};

// The unit slot that plays a front-end phone; 35 (no unit) for SCHWA and
// for values outside the phone set.
std::uint8_t unit_for(formant::Ph phone);

// The segments point into the bank, which must outlive the plan.
ClausePlan plan_clause(const formant::Utterance& utterance, const UnitBank& bank,
                       const VoiceParams& params, float f0_base, std::uint32_t rate);

}  // namespace tralmek::concat
