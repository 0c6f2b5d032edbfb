#include "synth/formant_output.h"

#include <algorithm>
#include <cmath>

#include "synth/sample_rounding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tralmek::formant {

float soft_limit_sample(float s) {
    if (std::fabs(s) > 0.8f) return std::copysign(0.8f + 0.2f * std::tanh((std::fabs(s) - 0.8f) / 0.2f), s);
    return s;
}

void soft_limit(float* x, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // A lane is over when its magnitude compares above 0.8 (never for NaN,
    // as in the one-sample form); a run of eight with none over is left.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 limit = _mm_set1_ps(0.8f);
    for (; i + 8 <= n; i += 8) {
        const __m128 a = _mm_cmpgt_ps(_mm_and_ps(_mm_loadu_ps(x + i), magnitude), limit);
        const __m128 b = _mm_cmpgt_ps(_mm_and_ps(_mm_loadu_ps(x + i + 4), magnitude), limit);
        if (_mm_movemask_ps(_mm_or_ps(a, b)) != 0)
            for (std::size_t j = i; j < i + 8; ++j) x[j] = soft_limit_sample(x[j]);
    }
#endif
    for (; i < n; ++i) x[i] = soft_limit_sample(x[i]);
}

std::int16_t output_sample(float s) {
    const float f = std::isfinite(s) ? s : 0.0f;
    return round_to_sample(std::clamp(f, -1.0f, 1.0f) * 32000.0f);
}

void output_samples(const float* src, std::size_t n, std::int16_t* dst) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // The same steps lane by lane: a non-finite value (its magnitude not at
    // most the largest float) masked to +0; the clamp as max then min, which
    // agree with it on every finite value, -0 included; the product; then
    // round_to_sample's truncation and correction, where a true comparison
    // is -1, so subtracting "rest >= 0.5" and adding "rest <= -0.5" moves by
    // one. The values fit 16 bits, so the saturating pack changes none.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 largest = _mm_set1_ps(3.40282347e+38f);
    const __m128 lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(32000.0f);
    const __m128 half = _mm_set1_ps(0.5f), minus_half = _mm_set1_ps(-0.5f);
    const auto four = [&](const float* p) {
        __m128 v = _mm_loadu_ps(p);
        v = _mm_and_ps(v, _mm_cmple_ps(_mm_and_ps(v, magnitude), largest));
        v = _mm_mul_ps(_mm_min_ps(_mm_max_ps(v, lo), hi), scale);
        __m128i k = _mm_cvttps_epi32(v);
        const __m128 rest = _mm_sub_ps(v, _mm_cvtepi32_ps(k));
        k = _mm_sub_epi32(k, _mm_castps_si128(_mm_cmpge_ps(rest, half)));
        return _mm_add_epi32(k, _mm_castps_si128(_mm_cmple_ps(rest, minus_half)));
    };
    for (; i + 8 <= n; i += 8) {
        const __m128i a = four(src + i), b = four(src + i + 4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packs_epi32(a, b));
    }
#endif
    for (; i < n; ++i) dst[i] = output_sample(src[i]);
}

}  // namespace tralmek::formant
