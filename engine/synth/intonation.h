// Pitch contour of one utterance in semitones over time: a falling
// declination line plus short contours for the pitch accents, the boundary
// tones at the end and an optional high onset.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/utterance.h"

namespace tralmek::formant {

// Timing and stress of one syllable, filled in by the back end.
struct Syllable {
    float start_ms = -1.0f;  // -1: the syllable got no time
    float end_ms = -1.0f;
    std::uint8_t stressed = 0;  // nucleus carries the word stress
    std::uint8_t accent = 0;    // 0 none, 1 plain, 2 falling, 3 rising
    std::uint8_t level = 0;     // stress level of the word; below 2 is weak
    std::int32_t word = 0;
};

class Intonation {
public:
    struct Point {
        float time_ms;
        float value;  // semitones
    };
    using Contour = std::vector<Point>;

    // syllables: one per syllable of the utterance, in order. peak_scale
    // scales every accent and boundary height. Never fails.
    Intonation(const Utterance& utterance, const std::vector<Syllable>& syllables, float duration_ms,
               float peak_scale);

    // Pitch in semitones at t ms.
    float at(float t) const;

    std::vector<Contour> contours;
    float duration_ms = 1.0f;
    float declination = 1.3f;  // semitone range of the declination line
};

}  // namespace tralmek::formant
