// Float to 16-bit sample rounding shared by the formant and recorded back ends.
#pragma once

#include <cstdint>

namespace tralmek {

// Rounds half away from zero, as lround does, for |v| <= 32768, without the
// library call: the truncated part is exact in float, and so is v minus it.
inline std::int16_t round_to_sample(float v) {
    int i = static_cast<int>(v);
    const float rest = v - static_cast<float>(i);
    i += (rest >= 0.5f) - (rest <= -0.5f);
    return static_cast<std::int16_t>(i);
}

}  // namespace tralmek
