// The vector kernels of the lane chain and of the frication bank, taken at
// run time where the processor has 512-bit vectors. (Four-lane 256-bit vectors were tried and lost to the
// scalar chain: each step waits on a cross-lane shuffle and a blend more.)
// This file is built with floating-point contraction off: a fused
// multiply-add would round differently from the scalar chain.
#include "synth/klatt_lanes.h"

#include <algorithm>
#include <cstring>

#include "synth/cpu_features.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#if defined(__GNUC__)
#define TRALMEK_LANES_INLINE [[gnu::always_inline]] inline
#define TRALMEK_LANES_LAMBDA __attribute__((always_inline))
#else
#define TRALMEK_LANES_INLINE inline
#define TRALMEK_LANES_LAMBDA
#endif

namespace tralmek::formant::klatt {

void LaneChain::put(int lane, int half, const Resonator& r) {
    coef[half][0][lane] = r.a, coef[half][1][lane] = r.b, coef[half][2][lane] = r.c;
    h1[lane] = r.y1, h2[lane] = r.y2;
    zero &= ~(1u << lane);
}

void LaneChain::put(int lane, int half, const AntiResonator& r) {
    coef[half][0][lane] = r.a, coef[half][1][lane] = r.b, coef[half][2][lane] = r.c;
    h1[lane] = r.x1, h2[lane] = r.x2;
    zero |= 1u << lane;
}

void LaneChain::take(int lane, Resonator& r) const { r.y1 = h1[lane], r.y2 = h2[lane]; }
void LaneChain::take(int lane, AntiResonator& r) const { r.x1 = h1[lane], r.x2 = h2[lane]; }

namespace {

// The frication bank one section at a time: the yardstick of the vector form.
void run_frication_scalar(FricationBank& fb, const double* t, double* x, double* out, int n) {
    LowPass lp0 = fb.lowpass[0], lp1 = fb.lowpass[1];
    for (int k = 0; k < n; ++k) x[k] = lp0.process(x[k]);
    for (int k = 0; k < n; ++k) x[k] = lp1.process(x[k]);
    fb.lowpass[0] = lp0, fb.lowpass[1] = lp1;
    Resonator r0 = fb.res[0], r1 = fb.res[1], r2 = fb.res[2];
    NoisePeak p0 = fb.peak[0], p1 = fb.peak[1], p2 = fb.peak[2];
    const double* g = fb.gain_from;
    const double* d = fb.gain_step;
    for (int k = 0; k < n; ++k) {
        const double tk = t[k];
        const double fr = x[k];
        double par = (g[0] + d[0] * tk) * r0.process(fr);
        par -= (g[1] + d[1] * tk) * r1.process(fr);
        par += (g[2] + d[2] * tk) * r2.process(fr);
        par -= (g[3] + d[3] * tk) * p0.process(fr);
        par += (g[4] + d[4] * tk) * p1.process(fr);
        par -= (g[5] + d[5] * tk) * p2.process(fr);
        par += (g[6] + d[6] * tk) * fr;
        out[k] = par;
    }
    fb.res[0] = r0, fb.res[1] = r1, fb.res[2] = r2;
    fb.peak[0] = p0, fb.peak[1] = p1, fb.peak[2] = p2;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define TRALMEK_LANE_VECTORS 1

// Step i of a run: lane k takes sample i - k when that lies in 0 ... n - 1
// (or below 0, in the previous block, when samples were carried in), with
// the second coefficient set from sample `split` on. The run goes in
// stretches: the steps that fill the chain (masked, first set) or, with
// samples carried in, that cross the block boundary (the carried set for
// the lanes still below it), plain steps of the first set, steps across the
// split (per-lane set), plain steps of the second set and, if the run
// drains, the draining steps (masked, second set).
enum Mode { kFirst = 0, kSecond = 1, kCarried = 2, kAcross = 3, kBoundary = 4 };
enum Mask { kAll, kFill, kDrain };

// The low-pass sections after the lanes run as scalar code in the same
// loop, section j on the sample the lanes finished j + 1 steps before: their
// recurrences then overlap the lanes' step instead of following it. (In the
// lanes, their longer sums would hold up every other section's step.)
template <int T>
struct Tail {
    LowPass lp[T];
    int lo;  // first sample index to take: 0, or below 0 for carried samples
    bool cross;
    TRALMEK_LANES_INLINE void step(double* x, int n, int first) {
#pragma GCC unroll 3
        for (int j = 0; j < T; ++j) {
            const int s = first - j;
            if (s >= lo && s < n) {
                if (cross && s == 0) lp[j].flush_states();
                x[s] = lp[j].process(x[s]);
            }
        }
    }
};

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

// 512-bit vectors: eight lanes a vector, lane masks in mask registers.
template <int NV>
struct Avx512Lanes {
    __m512d c[3][3][NV];  // [first, second, carried][A, B, C][vector]
    __m512d h1[NV], h2[NV], y[NV];
    __mmask8 zr[NV];
    __m512i pick;
    int last_v;
    int last;     // the last lane
    int done_lo;  // first sample index the last lane may finish

    // Lanes of vector v below lane `count` of the chain.
    TRALMEK_LANES_INLINE static __mmask8 below(int count, int v) {
        const int k = count - 8 * v;
        return k <= 0 ? __mmask8(0) : k >= 8 ? __mmask8(0xff) : __mmask8((1u << k) - 1u);
    }

    TRALMEK_LANES_INLINE void open(const LaneChain& ch, bool carried) {
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h)
#pragma GCC unroll 3
                for (int j = 0; j < 3; ++j) c[h][j][v] = _mm512_loadu_pd(ch.coef[h][j] + 8 * v);
#pragma GCC unroll 3
            for (int j = 0; j < 3; ++j) c[kCarried][j][v] = _mm512_loadu_pd(ch.carried[j] + 8 * v);
            h1[v] = _mm512_loadu_pd(ch.h1 + 8 * v), h2[v] = _mm512_loadu_pd(ch.h2 + 8 * v);
            zr[v] = static_cast<__mmask8>(ch.zero >> (8 * v));
            y[v] = carried ? _mm512_loadu_pd(ch.y + 8 * v) : _mm512_setzero_pd();
        }
        last = ch.count - 1;
        last_v = last / 8;
        pick = _mm512_set1_epi64(last % 8);
        done_lo = carried ? -last : 0;
    }

    TRALMEK_LANES_INLINE void close(LaneChain& ch) const {
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            _mm512_storeu_pd(ch.h1 + 8 * v, h1[v]), _mm512_storeu_pd(ch.h2 + 8 * v, h2[v]);
            _mm512_storeu_pd(ch.y + 8 * v, y[v]);
        }
    }

    // Cross: lane i takes the first sample of a block that follows a carried
    // one, so its states are flushed first. A state that small is rare, so
    // the test branches: predicted, it stays off the lane's recurrence.
    template <Mask M, int Mode, bool Cross>
    TRALMEK_LANES_INLINE void step(double* x, int n, int split, int i) {
        __m512d in[NV];
        __m512d carry = _mm512_set1_pd(i < n ? x[i] : 0.0);
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            // y shifted up one lane, the carry's top lane into lane 0 (the
            // masked form with every lane set: the plain one trips a false
            // uninitialised-value warning in the compiler's headers)
            const __m512i hi = _mm512_castpd_si512(y[v]);
            in[v] = _mm512_castsi512_pd(_mm512_mask_alignr_epi64(hi, 0xff, hi, _mm512_castpd_si512(carry), 7));
            carry = y[v];
        }
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            if (Cross) {
                const __mmask8 lane = below(i + 1, v) & static_cast<__mmask8>(~below(i, v));
                const __m512d limit = _mm512_set1_pd(kFlushLimit);
                const __mmask8 tiny1 = _mm512_mask_cmp_pd_mask(lane, _mm512_abs_pd(h1[v]), limit, _CMP_LT_OQ);
                const __mmask8 tiny2 = _mm512_mask_cmp_pd_mask(lane, _mm512_abs_pd(h2[v]), limit, _CMP_LT_OQ);
                if (__builtin_expect((tiny1 | tiny2) != 0, 0)) {
                    h1[v] = _mm512_mask_mov_pd(h1[v], tiny1, _mm512_setzero_pd());
                    h2[v] = _mm512_mask_mov_pd(h2[v], tiny2, _mm512_setzero_pd());
                }
            }
            __m512d A, B, C;
            if (Mode == kAcross || Mode == kBoundary) {
                // Across: lanes at or past the split take the second set.
                // Boundary: lanes already in this block take the first set,
                // the others still the carried one.
                const int from = Mode == kAcross ? 0 : kCarried, to = Mode == kAcross ? 1 : 0;
                const __mmask8 next = Mode == kAcross ? below(i - split + 1, v) : below(i + 1, v);
                A = _mm512_mask_blend_pd(next, c[from][0][v], c[to][0][v]);
                B = _mm512_mask_blend_pd(next, c[from][1][v], c[to][1][v]);
                C = _mm512_mask_blend_pd(next, c[from][2][v], c[to][2][v]);
            } else {
                A = c[Mode][0][v], B = c[Mode][1][v], C = c[Mode][2][v];
            }
            const __m512d xin = in[v];
            const __m512d out =
                _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(A, xin), _mm512_mul_pd(B, h1[v])), _mm512_mul_pd(C, h2[v]));
            const __m512d hist = _mm512_mask_blend_pd(zr[v], out, xin);
            if (M != kAll) {
                const __mmask8 active =
                    M == kFill ? below(i + 1, v) : static_cast<__mmask8>(~below(i - n + 1, v));
                h2[v] = _mm512_mask_mov_pd(h2[v], active, h1[v]);
                h1[v] = _mm512_mask_mov_pd(h1[v], active, hist);
                y[v] = _mm512_mask_mov_pd(y[v], active, out);
            } else {
                h2[v] = h1[v], h1[v] = hist;
                y[v] = out;
            }
        }
        const int done = i - last;
        if (done >= done_lo && done < n)
            x[done] = _mm512_cvtsd_f64(_mm512_mask_permutexvar_pd(y[last_v], 0xff, pick, y[last_v]));
    }

    template <int T>
    TRALMEK_LANES_INLINE void run(LaneChain& ch, LowPass* tail, double* x, int n, int split, bool carried,
                                  bool drain) {
        open(ch, carried);
        Tail<T> t;
#pragma GCC unroll 3
        for (int j = 0; j < T; ++j) t.lp[j] = tail[j];
        t.lo = carried ? -(ch.count + T) : 0;
        t.cross = carried;
        const int k = ch.count;
        int i = 0;
        if (n == 0) {
            // Only the carried samples, all with the carried set.
            for (; i < k - 1; ++i) step<kDrain, kCarried, false>(x, n, split, i), t.step(x, n, i - k);
        } else {
            if (carried) {
                for (; i < k - 1; ++i) step<kAll, kBoundary, true>(x, n, split, i), t.step(x, n, i - k);
                step<kAll, kFirst, true>(x, n, split, i), t.step(x, n, i - k), ++i;
            } else {
                for (; i < k - 1; ++i) step<kFill, kFirst, false>(x, n, split, i);
            }
            for (; i < split; ++i) step<kAll, kFirst, false>(x, n, split, i), t.step(x, n, i - k);
            for (; i < split + k - 1; ++i) step<kAll, kAcross, false>(x, n, split, i), t.step(x, n, i - k);
            for (; i < n; ++i) step<kAll, kSecond, false>(x, n, split, i), t.step(x, n, i - k);
            if (drain)
                for (; i < n + k - 1; ++i) step<kDrain, kSecond, false>(x, n, split, i), t.step(x, n, i - k);
        }
        if (drain)
            for (; i < n + k + T - 1; ++i) t.step(x, n, i - k);
        close(ch);
#pragma GCC unroll 3
        for (int j = 0; j < T; ++j) tail[j] = t.lp[j];
    }
};

template <int NV>
void run_avx512_lanes(LaneChain& ch, LowPass* tail, int tail_count, double* x, int n, int split, bool carried,
                      bool drain) {
    Avx512Lanes<NV> lanes;
    if (tail_count == 3) return lanes.template run<3>(ch, tail, x, n, split, carried, drain);
    lanes.template run<1>(ch, tail, x, n, split, carried, drain);
}

void run_avx512(LaneChain& ch, LowPass* tail, int tail_count, double* x, int n, int split, bool carried, bool drain) {
    if (ch.count <= 8) return run_avx512_lanes<1>(ch, tail, tail_count, x, n, split, carried, drain);
    run_avx512_lanes<2>(ch, tail, tail_count, x, n, split, carried, drain);
}

// The frication bank with its six sections as the lanes of one vector (two
// lanes idle). Each lane does its section's arithmetic in the scalar order;
// the subtracted terms carry negated gains, which gives the same bits as a
// subtraction. The low-pass sections run ahead as scalar code, skewed: the
// bank takes sample i - 2 while they take i - 1 and i.
void run_frication_avx512(FricationBank& fb, const double* t, double* x, double* out, int n) {
    alignas(64) double a[8] = {}, b[8] = {}, c[8] = {}, diff[8] = {}, x1[8] = {}, x2[8] = {}, y1[8] = {}, y2[8] = {};
    alignas(64) double gf[8] = {}, gs[8] = {};
    for (int i = 0; i < 3; ++i) {
        const Resonator& r = fb.res[i];
        a[i] = r.a, b[i] = r.b, c[i] = r.c, y1[i] = r.y1, y2[i] = r.y2;
        const NoisePeak& p = fb.peak[i];
        a[3 + i] = p.a, b[3 + i] = p.b, c[3 + i] = p.c, diff[3 + i] = p.diff;
        x1[3 + i] = p.x1, x2[3 + i] = p.x2, y1[3 + i] = p.y1, y2[3 + i] = p.y2;
    }
    for (int i = 0; i < 6; ++i) {
        const bool minus = i % 2 == 1;
        gf[i] = minus ? -fb.gain_from[i] : fb.gain_from[i];
        gs[i] = minus ? -fb.gain_step[i] : fb.gain_step[i];
    }
    const double bypass_from = fb.gain_from[6], bypass_step = fb.gain_step[6];
    const __m512d A = _mm512_load_pd(a), B = _mm512_load_pd(b), C = _mm512_load_pd(c), D = _mm512_load_pd(diff);
    const __m512d GF = _mm512_load_pd(gf), GS = _mm512_load_pd(gs);
    __m512d X1 = _mm512_load_pd(x1), X2 = _mm512_load_pd(x2), Y1 = _mm512_load_pd(y1), Y2 = _mm512_load_pd(y2);
    constexpr __mmask8 kPeaks = 0x38;
    LowPass lp0 = fb.lowpass[0], lp1 = fb.lowpass[1];

    const auto bank = [&](int k) TRALMEK_LANES_LAMBDA {
        const double fr = x[k];
        const __m512d xb = _mm512_set1_pd(fr);
        // NoisePeak lanes difference their input (x - diff * x2); Resonator lanes take x.
        const __m512d xin = _mm512_mask_blend_pd(kPeaks, xb, _mm512_sub_pd(xb, _mm512_mul_pd(D, X2)));
        const __m512d y = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(A, xin), _mm512_mul_pd(B, Y1)), _mm512_mul_pd(C, Y2));
        X2 = X1, X1 = xb, Y2 = Y1, Y1 = y;
        const double tk = t[k];
        alignas(64) double term[8];
        _mm512_store_pd(term, _mm512_mul_pd(_mm512_add_pd(GF, _mm512_mul_pd(GS, _mm512_set1_pd(tk))), y));
        double par = term[0];
        par += term[1];
        par += term[2];
        par += term[3];
        par += term[4];
        par += term[5];
        par += (bypass_from + bypass_step * tk) * fr;
        out[k] = par;
    };
    x[0] = lp0.process(x[0]);
    x[1] = lp0.process(x[1]);
    x[0] = lp1.process(x[0]);
    for (int i = 2; i < n; ++i) {
        x[i] = lp0.process(x[i]);
        x[i - 1] = lp1.process(x[i - 1]);
        bank(i - 2);
    }
    x[n - 1] = lp1.process(x[n - 1]);
    bank(n - 2);
    bank(n - 1);

    fb.lowpass[0] = lp0, fb.lowpass[1] = lp1;
    _mm512_store_pd(x1, X1), _mm512_store_pd(x2, X2), _mm512_store_pd(y1, Y1), _mm512_store_pd(y2, Y2);
    for (int i = 0; i < 3; ++i) {
        Resonator& r = fb.res[i];
        r.y1 = y1[i], r.y2 = y2[i];
        NoisePeak& p = fb.peak[i];
        p.x1 = x1[3 + i], p.x2 = x2[3 + i], p.y1 = y1[3 + i], p.y2 = y2[3 + i];
    }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

}  // namespace

bool kernel_available(Kernel k) {
    switch (k) {
    case Kernel::scalar:
        return true;
#ifdef TRALMEK_LANE_VECTORS
    case Kernel::avx512:
        return cpu_has_avx512f();
#endif
    default:
        return false;
    }
}

Kernel best_kernel() {
    return kernel_available(Kernel::avx512) ? Kernel::avx512 : Kernel::scalar;
}

void run_lanes(Kernel k, LaneChain& chain, LowPass* tail, int tail_count, double* x, int n, int split) {
    run_lanes(k, chain, tail, tail_count, x, n, split, false, true);
}

void run_lanes([[maybe_unused]] Kernel k, LaneChain& chain, [[maybe_unused]] LowPass* tail,
               [[maybe_unused]] int tail_count, [[maybe_unused]] double* x, int n, [[maybe_unused]] int split,
               bool carried, bool drain) {
    if (n == 0 && !carried) return;
#ifdef TRALMEK_LANE_VECTORS
    if (k == Kernel::avx512) run_avx512(chain, tail, tail_count, x, n, split, carried, drain);
#endif
    if (!drain) std::memcpy(chain.carried, chain.coef[1], sizeof chain.carried);
}

void run_frication(Kernel k, FricationBank& bank, const double* t, double* x, double* out, int n) {
#ifdef TRALMEK_LANE_VECTORS
    if (k == Kernel::avx512) return run_frication_avx512(bank, t, x, out, n);
#endif
    (void)k;
    run_frication_scalar(bank, t, x, out, n);
}

}  // namespace tralmek::formant::klatt
