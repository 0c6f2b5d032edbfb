// Lag sums and their normalisation, plain and in vectors. A vector holds the
// four partial sums of a lag in the order of the plain loop (a multiply, then
// an add, never fused: the file is built without contraction), and a[] is
// loaded once for several lags. Square roots and divisions are correctly
// rounded in vectors as in scalars.
#include "synth/lag_correlation.h"

#include "synth/cpu_features.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// Set only for GCC-compatible x86-64 builds; without it the switches below drop their vector cases
// and every kernel request runs the plain loops.
#define TRALMEK_LAG_VECTORS 1
#endif

namespace tralmek::concat {
namespace {

// A root at or below this counts as no energy: the lag's score is set to 0 instead of dividing by
// a near-zero product.
constexpr double kTinyRoot = 1e-12;

// Dot product of window elements in four interleaved partial sums, where s0 to s3 take indices 0
// to 3 mod 4. The tail past the last multiple of four also goes into s0. The vector kernels copy
// this exact order, so all kernels agree bit for bit; for example, with window 6, s0 gets indices
// 0, 4 and 5.
double plain_sum(const double* a, const double* b, int window) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int l = 0;
    for (; l + 4 <= window; l += 4) {
        s0 += a[l] * b[l];
        s1 += a[l + 1] * b[l + 1];
        s2 += a[l + 2] * b[l + 2];
        s3 += a[l + 3] * b[l + 3];
    }
    for (; l < window; ++l) s0 += a[l] * b[l];
    return (s0 + s1) + (s2 + s3);
}

// Fills sums[lag - lag_lo] for each lag in the inclusive range, reading a[] up to a[lag_hi +
// window - 1]. Nothing is written when lag_hi < lag_lo.
void plain_lags(const double* a, int window, int lag_lo, int lag_hi, double* sums) {
    for (int lag = lag_lo; lag <= lag_hi; ++lag) sums[lag - lag_lo] = plain_sum(a, a + lag, window);
}

// Works in place on sums. The second window's energy is the difference of energy entries that are
// window apart. The clamp turns a slightly negative rounding result, or a NaN, into 0.
void plain_normalise(const double* energy, int window, double ea, int lag_lo, int lag_hi, double* sums) {
    for (int lag = lag_lo; lag <= lag_hi; ++lag) {
        const double eb = std::max(0.0, energy[lag + window] - energy[lag]);
        const double root = std::sqrt(ea * eb);
        double& s = sums[lag - lag_lo];
        // For example, ea 4 and eb 9 give root 6, so a sum of 3 becomes 0.5. If either energy is
        // 0, the score is 0.
        s = root > kTinyRoot ? s / root : 0.0;
    }
}

#ifdef TRALMEK_LAG_VECTORS

// The masked forms with every lane set: the plain ones trip a false
// uninitialised-value warning in the compiler's headers.
constexpr __mmask8 kAll = 0xff;

// The four partial sums of one lag, finished as the plain loop does.
__attribute__((target("avx2"))) double finish(const double* partial, const double* a, const double* b,
                                              int from, int window) {
    // The tail indices from `from` on join lane 0, just as plain_sum adds its tail to s0, before
    // the same pairwise combination.
    double s0 = partial[0];
    for (int l = from; l < window; ++l) s0 += a[l] * b[l];
    return (s0 + partial[1]) + (partial[2] + partial[3]);
}

// Eight lags a round, so that eight sums are under way at once.
__attribute__((target("avx2"))) void avx2_lags(const double* a, int window, int lag_lo, int lag_hi,
                                               double* sums) {
    // The largest multiple of four not above window: a window of 10 gives 8, and indices 8 and 9
    // are left for finish.
    const int full = window - window % 4;
    int lag = lag_lo;
    // Vector s_k holds the four partial sums of lag + k, with lane j summing indices j mod 4, the
    // same split as s0 to s3 in plain_sum.
    for (; lag + 7 <= lag_hi; lag += 8) {
        const double* b = a + lag;
        __m256d s0 = _mm256_setzero_pd(), s1 = s0, s2 = s0, s3 = s0, s4 = s0, s5 = s0, s6 = s0, s7 = s0;
        for (int l = 0; l < full; l += 4) {
            // One load of a[l..l+3] serves all eight lags; the load at c + k shifts b by k.
            const __m256d x = _mm256_loadu_pd(a + l);
            const double* c = b + l;
            s0 = _mm256_add_pd(s0, _mm256_mul_pd(x, _mm256_loadu_pd(c)));
            s1 = _mm256_add_pd(s1, _mm256_mul_pd(x, _mm256_loadu_pd(c + 1)));
            s2 = _mm256_add_pd(s2, _mm256_mul_pd(x, _mm256_loadu_pd(c + 2)));
            s3 = _mm256_add_pd(s3, _mm256_mul_pd(x, _mm256_loadu_pd(c + 3)));
            s4 = _mm256_add_pd(s4, _mm256_mul_pd(x, _mm256_loadu_pd(c + 4)));
            s5 = _mm256_add_pd(s5, _mm256_mul_pd(x, _mm256_loadu_pd(c + 5)));
            s6 = _mm256_add_pd(s6, _mm256_mul_pd(x, _mm256_loadu_pd(c + 6)));
            s7 = _mm256_add_pd(s7, _mm256_mul_pd(x, _mm256_loadu_pd(c + 7)));
        }
        alignas(32) double partial[8][4];
        _mm256_store_pd(partial[0], s0);
        _mm256_store_pd(partial[1], s1);
        _mm256_store_pd(partial[2], s2);
        _mm256_store_pd(partial[3], s3);
        _mm256_store_pd(partial[4], s4);
        _mm256_store_pd(partial[5], s5);
        _mm256_store_pd(partial[6], s6);
        _mm256_store_pd(partial[7], s7);
        // Each lag's vector is finished by the scalar tail, keeping the plain rounding.
        for (int k = 0; k < 8; ++k) sums[lag + k - lag_lo] = finish(partial[k], a, b + k, full, window);
    }
    // Fewer than eight lags left go to the plain loop, which yields the same values.
    if (lag <= lag_hi) plain_lags(a, window, lag, lag_hi, sums + (lag - lag_lo));
}

// Sixteen lags a round. Lanes 0-3 of a vector belong to one lag, lanes 4-7
// to the lag four further on: the eight values from b + l + k are a[] at
// both lags.
__attribute__((target("avx512f"))) void avx512_lags(const double* a, int window, int lag_lo, int lag_hi,
                                                    double* sums) {
    const int full = window - window % 4;
    int lag = lag_lo;
    for (; lag + 15 <= lag_hi; lag += 16) {
        const double* b = a + lag;
        __m512d s0 = _mm512_setzero_pd(), s1 = s0, s2 = s0, s3 = s0, s4 = s0, s5 = s0, s6 = s0, s7 = s0;
        for (int l = 0; l < full; l += 4) {
            // Copies a[l..l+3] into both halves, so the upper lanes multiply the same a[] values
            // against b four further on.
            const __m512d x = _mm512_maskz_broadcast_f64x4(kAll, _mm256_loadu_pd(a + l));
            const double* c = b + l;
            s0 = _mm512_add_pd(s0, _mm512_mul_pd(x, _mm512_loadu_pd(c)));
            s1 = _mm512_add_pd(s1, _mm512_mul_pd(x, _mm512_loadu_pd(c + 1)));
            s2 = _mm512_add_pd(s2, _mm512_mul_pd(x, _mm512_loadu_pd(c + 2)));
            s3 = _mm512_add_pd(s3, _mm512_mul_pd(x, _mm512_loadu_pd(c + 3)));
            // Offsets 8 to 11 together with their upper halves cover lags 8 to 15, so eight
            // vectors carry sixteen lags: s0 holds lags 0 and 4, and s4 holds lags 8 and 12.
            s4 = _mm512_add_pd(s4, _mm512_mul_pd(x, _mm512_loadu_pd(c + 8)));
            s5 = _mm512_add_pd(s5, _mm512_mul_pd(x, _mm512_loadu_pd(c + 9)));
            s6 = _mm512_add_pd(s6, _mm512_mul_pd(x, _mm512_loadu_pd(c + 10)));
            s7 = _mm512_add_pd(s7, _mm512_mul_pd(x, _mm512_loadu_pd(c + 11)));
        }
        // partial[v] holds the lags v % 4 + 8 * (v / 4) and four further on.
        alignas(64) double partial[8][8];
        _mm512_store_pd(partial[0], s0);
        _mm512_store_pd(partial[1], s1);
        _mm512_store_pd(partial[2], s2);
        _mm512_store_pd(partial[3], s3);
        _mm512_store_pd(partial[4], s4);
        _mm512_store_pd(partial[5], s5);
        _mm512_store_pd(partial[6], s6);
        _mm512_store_pd(partial[7], s7);
        for (int v = 0; v < 8; ++v) {
            // For example, v = 5 gives k = 1 + 8 = 9, so partial[5] lanes 0-3 are lag + 9 and
            // lanes 4-7 are lag + 13.
            const int k = v % 4 + 8 * (v / 4);
            sums[lag + k - lag_lo] = finish(partial[v], a, b + k, full, window);
            sums[lag + k + 4 - lag_lo] = finish(partial[v] + 4, a, b + k + 4, full, window);
        }
    }
    // Leftover lags go to the AVX2 kernel, which passes its own remainder to the plain loop.
    if (lag <= lag_hi) avx2_lags(a, window, lag, lag_hi, sums + (lag - lag_lo));
}

// max(d, 0) gives 0 for a NaN or a signed zero, as std::max(0.0, d) does.
__attribute__((target("avx2"))) void avx2_normalise(const double* energy, int window, double ea, int lag_lo,
                                                    int lag_hi, double* sums) {
    const __m256d zero = _mm256_setzero_pd(), vea = _mm256_set1_pd(ea), tiny = _mm256_set1_pd(kTinyRoot);
    int lag = lag_lo;
    // Four lags a round. Each vector operation is correctly rounded per lane, so it matches the
    // scalar sqrt and division.
    for (; lag + 3 <= lag_hi; lag += 4) {
        const __m256d eb = _mm256_max_pd(
            _mm256_sub_pd(_mm256_loadu_pd(energy + lag + window), _mm256_loadu_pd(energy + lag)), zero);
        const __m256d root = _mm256_sqrt_pd(_mm256_mul_pd(vea, eb));
        double* s = sums + (lag - lag_lo);
        // Every lane is divided, including those with a tiny or zero root. The ordered
        // greater-than mask is false for NaN, and ANDing with it clears those lanes to +0.0, the
        // plain loop's 0.
        const __m256d q = _mm256_div_pd(_mm256_loadu_pd(s), root);
        _mm256_storeu_pd(s, _mm256_and_pd(_mm256_cmp_pd(root, tiny, _CMP_GT_OQ), q));
    }
    // Up to three remaining lags are done in scalar code.
    if (lag <= lag_hi) plain_normalise(energy, window, ea, lag, lag_hi, sums + (lag - lag_lo));
}

__attribute__((target("avx512f"))) void avx512_normalise(const double* energy, int window, double ea,
                                                         int lag_lo, int lag_hi, double* sums) {
    const __m512d zero = _mm512_setzero_pd(), vea = _mm512_set1_pd(ea), tiny = _mm512_set1_pd(kTinyRoot);
    int lag = lag_lo;
    for (; lag + 7 <= lag_hi; lag += 8) {
        const __m512d eb = _mm512_maskz_max_pd(
            kAll, _mm512_sub_pd(_mm512_loadu_pd(energy + lag + window), _mm512_loadu_pd(energy + lag)), zero);
        const __m512d root = _mm512_maskz_sqrt_pd(kAll, _mm512_mul_pd(vea, eb));
        double* s = sums + (lag - lag_lo);
        // Lanes outside the mask come out of the masked division as zero, replacing the AND used
        // in the AVX2 form.
        const __mmask8 keep = _mm512_cmp_pd_mask(root, tiny, _CMP_GT_OQ);
        _mm512_storeu_pd(s, _mm512_maskz_div_pd(keep, _mm512_loadu_pd(s), root));
    }
    // Fewer than eight lags left pass to the AVX2 form, then to the plain loop.
    if (lag <= lag_hi) avx2_normalise(energy, window, ea, lag, lag_hi, sums + (lag - lag_lo));
}

#endif

// Picked once, on the first call, through a function-local static: the widest kernel this
// processor runs.
LagKernel best_kernel() {
    static const LagKernel best = lag_kernel_available(LagKernel::avx512) ? LagKernel::avx512
                                  : lag_kernel_available(LagKernel::avx2) ? LagKernel::avx2
                                                                          : LagKernel::plain;
    return best;
}

}  // namespace

// When vectors are not compiled in, the vector kernels reach the default case and report false.
bool lag_kernel_available(LagKernel kernel) {
    switch (kernel) {
    case LagKernel::plain:
        return true;
#ifdef TRALMEK_LAG_VECTORS
    case LagKernel::avx2:
        return cpu_has_avx2();
    case LagKernel::avx512:
        return cpu_has_avx512f();
#endif
    default:
        return false;
    }
}

// The kernel must be one that lag_kernel_available accepts, because the switch runs it without
// checking the processor. A kernel with no compiled case runs the plain loops.
void lag_correlation(LagKernel kernel, const double* a, int window, int lag_lo, int lag_hi, double* sums) {
    switch (kernel) {
#ifdef TRALMEK_LAG_VECTORS
    case LagKernel::avx512:
        return avx512_lags(a, window, lag_lo, lag_hi, sums);
    case LagKernel::avx2:
        return avx2_lags(a, window, lag_lo, lag_hi, sums);
#endif
    default:
        return plain_lags(a, window, lag_lo, lag_hi, sums);
    }
}

// Uses the same dispatch rule as lag_correlation, so the lag sums and their normalisation can use
// different kernels.
void normalise_lags(LagKernel kernel, const double* energy, int window, double ea, int lag_lo, int lag_hi,
                    double* sums) {
    switch (kernel) {
#ifdef TRALMEK_LAG_VECTORS
    case LagKernel::avx512:
        return avx512_normalise(energy, window, ea, lag_lo, lag_hi, sums);
    case LagKernel::avx2:
        return avx2_normalise(energy, window, ea, lag_lo, lag_hi, sums);
#endif
    default:
        return plain_normalise(energy, window, ea, lag_lo, lag_hi, sums);
    }
}

// Uses the kernel chosen by best_kernel; by the matching summation order above, its results equal
// the plain ones.
void lag_correlation(const double* a, int window, int lag_lo, int lag_hi, double* sums) {
    lag_correlation(best_kernel(), a, window, lag_lo, lag_hi, sums);
}

void normalise_lags(const double* energy, int window, double ea, int lag_lo, int lag_hi, double* sums) {
    normalise_lags(best_kernel(), energy, window, ea, lag_lo, lag_hi, sums);
}

}  // namespace tralmek::concat
