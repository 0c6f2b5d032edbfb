// The last step of the formant back end: float samples, already limited in
// level, clamped to -1 ... 1 (anything not finite becomes silence) and
// rounded to 16 bits at a full scale of 32000.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tralmek::formant {

// The soft limit of the speaking voices: a magnitude above 0.8 bends toward
// 1 (tanh), anything else (NaN too) stays. One sample, the reference for the
// block form.
float soft_limit_sample(float s);
// The same over n samples in place; where the processor has SSE2, runs of
// eight are first only checked, all at once, since few samples reach it.
void soft_limit(float* x, std::size_t n);

// One sample, the reference for the block form.
std::int16_t output_sample(float s);

// n samples from src into dst, each exactly as output_sample gives it; where
// the processor has SSE2, eight at a time.
void output_samples(const float* src, std::size_t n, std::int16_t* dst);

}  // namespace tralmek::formant
