// The warp resampler, one output at a time and four at a time in vectors.
// A vector lane is one output sample, so each lane adds its taps in the
// order the plain loop does (a multiply, then an add, never fused: the file
// is built without contraction); the sines and cosines are the same library
// calls in both.
#include "synth/warp_resample.h"

#include "synth/cpu_features.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TRALMEK_RESAMPLE_VECTORS 1
#endif

namespace tralmek::concat {
namespace {

constexpr int kTaps = 32;
constexpr double kPi = std::numbers::pi;

// The kernel's parts that do not depend on the output sample. The tap
// offsets from the read position are fixed, so sin and cos of every tap
// follow from those of the fractional part by the angle-sum formulas: four
// trig calls per output.
struct Taps {
    explicit Taps(double warp) : h(0.5 * std::min(1.0 / warp, 1.0)), w(2.0 * kPi * h) {
        for (int i = 0; i < kTaps; ++i) {
            d[i] = 15 - i;  // t = frac + d[i] for tap k = floor(p) - 15 + i
            sin_wd[i] = std::sin(w * d[i]);
            cos_wd[i] = std::cos(w * d[i]);
            sin_hd[i] = std::sin(kPi * d[i] / 16.0);
            cos_hd[i] = std::cos(kPi * d[i] / 16.0);
        }
    }
    double h, w;
    std::array<double, kTaps> d{}, sin_wd{}, cos_wd{}, sin_hd{}, cos_hd{};
};

// Where output j reads, and the trig values of its fractional part.
struct ReadPoint {
    ReadPoint(std::int64_t j, double warp, const Taps& t) {
        const double p = static_cast<double>(j) * warp;
        const double fl = std::floor(p);
        f = p - fl;
        base = static_cast<std::int64_t>(fl) - 15;
        sa = std::sin(t.w * f);
        ca = std::cos(t.w * f);
        sb = std::sin(kPi * f / 16.0);
        cb = std::cos(kPi * f / 16.0);
    }
    double f, sa, ca, sb, cb;
    std::int64_t base;
};

std::int64_t output_length(std::int64_t n, double warp) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor((n - 1) / warp)) + 1);
}

float plain_sample(const std::vector<float>& x, std::int64_t j, double warp, const Taps& t) {
    const auto n = static_cast<std::int64_t>(x.size());
    const ReadPoint r(j, warp, t);
    double num = 0.0, den = 0.0;
    for (int i = 0; i < kTaps; ++i) {
        const double wt = t.w * (r.f + t.d[i]);
        const double sinc = std::fabs(wt) < 1e-6 ? 1.0 : (r.sa * t.cos_wd[i] + r.ca * t.sin_wd[i]) / wt;
        const double hann = 0.5 * (1.0 + (r.cb * t.cos_hd[i] - r.sb * t.sin_hd[i]));
        const double kernel = 2.0 * t.h * sinc * hann;
        const std::int64_t k = r.base + i;
        if (k >= 0 && k < n) num += x[static_cast<std::size_t>(k)] * kernel;
        den += kernel;
    }
    return den > 1e-6 ? static_cast<float>(num / den) : 0.0f;
}

#ifdef TRALMEK_RESAMPLE_VECTORS

// Outputs [0, count) four at a time; returns how many it made. Taps outside
// the signal read zeros of a padded copy: a zero product added to a sum that
// started at +0 and can never become -0 leaves it as it was, as the plain
// loop's skipped tap does.
__attribute__((target("avx2"))) std::int64_t avx2_samples(const std::vector<float>& x, double warp,
                                                          const Taps& t, std::int64_t count, float* out) {
    constexpr std::int64_t kPad = 16;
    const auto n = static_cast<std::int64_t>(x.size());
    std::vector<double> xd(static_cast<std::size_t>(n + 2 * kPad + 1), 0.0);
    std::copy(x.begin(), x.end(), xd.begin() + kPad);
    const __m256d one = _mm256_set1_pd(1.0), half = _mm256_set1_pd(0.5), tiny = _mm256_set1_pd(1e-6);
    const __m256d sign = _mm256_set1_pd(-0.0), w = _mm256_set1_pd(t.w), two_h = _mm256_set1_pd(2.0 * t.h);
    std::int64_t j = 0;
    for (; j + 4 <= count; j += 4) {
        alignas(32) double f[4], sa[4], ca[4], sb[4], cb[4];
        alignas(32) long long index[4];
        for (int l = 0; l < 4; ++l) {
            const ReadPoint r(j + l, warp, t);
            f[l] = r.f;
            sa[l] = r.sa;
            ca[l] = r.ca;
            sb[l] = r.sb;
            cb[l] = r.cb;
            index[l] = r.base + kPad;
        }
        const __m256d vf = _mm256_load_pd(f), vsa = _mm256_load_pd(sa), vca = _mm256_load_pd(ca);
        const __m256d vsb = _mm256_load_pd(sb), vcb = _mm256_load_pd(cb);
        __m256i at = _mm256_load_si256(reinterpret_cast<const __m256i*>(index));
        const __m256i step = _mm256_set1_epi64x(1);
        __m256d num = _mm256_setzero_pd(), den = _mm256_setzero_pd();
        for (int i = 0; i < kTaps; ++i) {
            const __m256d wt = _mm256_mul_pd(w, _mm256_add_pd(vf, _mm256_set1_pd(t.d[i])));
            const __m256d q = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(vsa, _mm256_set1_pd(t.cos_wd[i])),
                                                          _mm256_mul_pd(vca, _mm256_set1_pd(t.sin_wd[i]))),
                                            wt);
            const __m256d small = _mm256_cmp_pd(_mm256_andnot_pd(sign, wt), tiny, _CMP_LT_OQ);
            const __m256d sinc = _mm256_blendv_pd(q, one, small);
            const __m256d hann = _mm256_mul_pd(
                half, _mm256_add_pd(one, _mm256_sub_pd(_mm256_mul_pd(vcb, _mm256_set1_pd(t.cos_hd[i])),
                                                       _mm256_mul_pd(vsb, _mm256_set1_pd(t.sin_hd[i])))));
            const __m256d kernel = _mm256_mul_pd(_mm256_mul_pd(two_h, sinc), hann);
            const __m256d xk = _mm256_i64gather_pd(xd.data(), at, 8);
            num = _mm256_add_pd(num, _mm256_mul_pd(xk, kernel));
            den = _mm256_add_pd(den, kernel);
            at = _mm256_add_epi64(at, step);
        }
        alignas(32) double nums[4], dens[4];
        _mm256_store_pd(nums, num);
        _mm256_store_pd(dens, den);
        for (int l = 0; l < 4; ++l) out[j + l] = dens[l] > 1e-6 ? static_cast<float>(nums[l] / dens[l]) : 0.0f;
    }
    return j;
}

#endif

ResampleKernel best_kernel() {
    static const ResampleKernel best =
        resample_kernel_available(ResampleKernel::avx2) ? ResampleKernel::avx2 : ResampleKernel::plain;
    return best;
}

}  // namespace

bool resample_kernel_available(ResampleKernel kernel) {
    switch (kernel) {
    case ResampleKernel::plain:
        return true;
#ifdef TRALMEK_RESAMPLE_VECTORS
    case ResampleKernel::avx2:
        return cpu_has_avx2();
#endif
    default:
        return false;
    }
}

std::vector<float> warp_resample(ResampleKernel kernel, const std::vector<float>& x, double warp) {
    const auto out_len = output_length(static_cast<std::int64_t>(x.size()), warp);
    const Taps taps(warp);
    std::vector<float> out(static_cast<std::size_t>(out_len));
    std::int64_t j = 0;
#ifdef TRALMEK_RESAMPLE_VECTORS
    if (kernel == ResampleKernel::avx2) j = avx2_samples(x, warp, taps, out_len, out.data());
#else
    (void)kernel;
#endif
    for (; j < out_len; ++j) out[static_cast<std::size_t>(j)] = plain_sample(x, j, warp, taps);
    return out;
}

std::vector<float> warp_resample(const std::vector<float>& x, double warp) {
    return warp_resample(best_kernel(), x, warp);
}

}  // namespace tralmek::concat
