// What the settings form computes without any widget: the rate scale of a
// voice, the value texts of its sliders, the words-per-minute reach shown
// beside the acceleration, and the whole-number rounding of integer sliders.
#pragma once

#include "tralmek/shared/catalog.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tralmek::app {

// A slider's closed range and step.
struct SliderScale {
    float lower;
    float upper;
    float step;
    bool operator==(const SliderScale&) const = default;
};

// The rate and pitch sliders of a voice: 0.25...4.0 in steps of 0.05 for a
// catalogue voice without a data file (formant), else 0.5...2.0 in steps of
// 0.1 (recorded, derived, or a voice the catalogue lacks).
SliderScale rateScale(const std::optional<shared::Voice>& voice);

// The nearest whole number, halves away from zero; saturated to the 64-bit
// range, NaN gives 0.
std::int64_t roundedWhole(double value);

// "1.05x" when the hundredths matter, else "1.0x"; "." always.
std::string multiplierText(float value);
// A fraction 0...1 as "50%".
std::string percentText(float fraction);
// A number 0...100 as "50%".
std::string wholePercentText(float value);

// The words per minute the acceleration lets the voice reach: the voice's
// nominal rate times the top speech rate times the acceleration, at most 8
// times (formant voices) or 4 times (others) the nominal rate. The top rate
// is the speech rate when it is forced, else twice it within the voice's rate
// range. A voice the catalogue lacks reaches 0.
std::int64_t accelerationReach(float acceleration, const std::optional<shared::Voice>& voice,
                               float nominalWordsPerMinute, float speed, bool forceSpeed);
// "1.0x (up to 372 WPM)" in the user's language.
std::string accelerationText(float acceleration, std::int64_t reach);

}  // namespace tralmek::app
