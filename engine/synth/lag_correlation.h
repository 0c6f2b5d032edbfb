// The inner product of a pitch-tracking window with its copies at a run of
// lags, and its normalisation by the energies of both: the bulk of a recorded
// voice's analysis at start-up.
#pragma once

namespace tralmek::concat {

// The ways this machine may compute the sums; each gives the same bits.
enum class LagKernel { plain, avx2, avx512 };

bool lag_kernel_available(LagKernel kernel);

// sums[lag - lag_lo] = sum over l < window of a[l] * a[l + lag], for lag in
// [lag_lo, lag_hi], each summed as four interleaved partial sums
// ((s0 + s1) + (s2 + s3)) with the tail past the last group of four added to
// s0, so that every way of computing it gives the same bits.
void lag_correlation(const double* a, int window, int lag_lo, int lag_hi, double* sums);

// Divides each sum by sqrt(ea * eb), eb the energy of the lagged window,
// max(0, energy[lag + window] - energy[lag]) from running sums of squares;
// 0 where that root is not above 1e-12.
void normalise_lags(const double* energy, int window, double ea, int lag_lo, int lag_hi, double* sums);

// The same with a chosen kernel, which must be available.
void lag_correlation(LagKernel kernel, const double* a, int window, int lag_lo, int lag_hi, double* sums);
void normalise_lags(LagKernel kernel, const double* energy, int window, double ea, int lag_lo,
                    int lag_hi, double* sums);

}  // namespace tralmek::concat
