// Value texts and scales of the settings sliders.
#include "settings_values.h"

#include "tralmek/platform/localization.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tralmek::app {

namespace {

// Fixed-point digits with "." whatever the process's C locale says (the
// toolkit sets it from the environment).
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

bool isFormant(const std::optional<shared::Voice>& voice) { return voice && !voice->dataFilename; }

}  // namespace

SliderScale rateScale(const std::optional<shared::Voice>& voice) {
    const shared::RateRange range = shared::rateRange(voice);
    return {range.lower, range.upper, isFormant(voice) ? 0.05f : 0.1f};
}

std::int64_t roundedWhole(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);  // halves away from zero
    // 2^63 is exact as a double; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::string multiplierText(float value) {
    const std::int64_t hundredths = roundedWhole(100.0 * static_cast<double>(value));
    return fixed(value, hundredths % 10 != 0 ? 2 : 1) + "x";
}

std::string percentText(float fraction) {
    return std::to_string(roundedWhole(100.0 * static_cast<double>(fraction))) + "%";
}

std::string wholePercentText(float value) { return std::to_string(roundedWhole(value)) + "%"; }

std::int64_t accelerationReach(float acceleration, const std::optional<shared::Voice>& voice,
                               float nominalWordsPerMinute, float speed, bool forceSpeed) {
    const double wpm = voice ? static_cast<double>(nominalWordsPerMinute) : 0.0;
    // The rate a request for twice the speed is spoken at; when forced the
    // speed itself, as set.
    const double top = forceSpeed ? speed : shared::prosodyValue(false, speed, 2.0f, shared::rateRange(voice));
    const double cap = isFormant(voice) ? 8.0 : 4.0;
    return roundedWhole(wpm * std::min(cap, top * static_cast<double>(acceleration)));
}

std::string accelerationText(float acceleration, std::int64_t reach) {
    return platform::localizedFormat("%@ (up to %@ WPM)", {fixed(acceleration, 1) + "x", std::to_string(reach)});
}

}  // namespace tralmek::app
