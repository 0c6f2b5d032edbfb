// Four lags at once on processors with 256-bit vectors: one vector holds the
// four partial sums of a lag in the order of the plain loop (a multiply, then
// an add, never fused), and a[] is loaded once for the four lags.
#include "synth/lag_correlation.h"

namespace tralmek::concat {
namespace {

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

void plain_lags(const double* a, int window, int lag_lo, int lag_hi, double* sums) {
    for (int lag = lag_lo; lag <= lag_hi; ++lag) sums[lag - lag_lo] = plain_sum(a, a + lag, window);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define TRALMEK_LAG_VECTORS 1

typedef double Quad __attribute__((vector_size(32)));

__attribute__((target("avx2"))) inline Quad load(const double* p) {
    Quad v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

__attribute__((target("avx2"))) inline double finish(Quad s, const double* a, const double* b,
                                                     int from, int window) {
    double s0 = s[0];
    for (int l = from; l < window; ++l) s0 += a[l] * b[l];
    return (s0 + s[1]) + (s[2] + s[3]);
}

__attribute__((target("avx2"))) void vector_lags(const double* a, int window, int lag_lo,
                                                 int lag_hi, double* sums) {
    const int full = window - window % 4;
    int lag = lag_lo;
    for (; lag + 3 <= lag_hi; lag += 4) {
        const double* b = a + lag;
        Quad s0 = {0.0, 0.0, 0.0, 0.0}, s1 = s0, s2 = s0, s3 = s0;
        for (int l = 0; l < full; l += 4) {
            const Quad x = load(a + l);
            Quad p0 = x * load(b + l);
            Quad p1 = x * load(b + l + 1);
            Quad p2 = x * load(b + l + 2);
            Quad p3 = x * load(b + l + 3);
            // Kept apart from the additions, so that no multiply-add is fused.
            __asm__("" : "+x"(p0), "+x"(p1), "+x"(p2), "+x"(p3));
            s0 += p0;
            s1 += p1;
            s2 += p2;
            s3 += p3;
        }
        sums[lag - lag_lo] = finish(s0, a, b, full, window);
        sums[lag + 1 - lag_lo] = finish(s1, a, b + 1, full, window);
        sums[lag + 2 - lag_lo] = finish(s2, a, b + 2, full, window);
        sums[lag + 3 - lag_lo] = finish(s3, a, b + 3, full, window);
    }
    if (lag <= lag_hi) plain_lags(a, window, lag, lag_hi, sums + (lag - lag_lo));
}

bool has_vectors() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace

void lag_correlation(const double* a, int window, int lag_lo, int lag_hi, double* sums) {
#ifdef TRALMEK_LAG_VECTORS
    if (has_vectors()) {
        vector_lags(a, window, lag_lo, lag_hi, sums);
        return;
    }
#endif
    plain_lags(a, window, lag_lo, lag_hi, sums);
}

}  // namespace tralmek::concat
