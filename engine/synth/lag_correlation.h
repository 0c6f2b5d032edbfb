// The inner product of a pitch-tracking window with its copies at a run of
// lags, the bulk of a recorded voice's analysis at start-up.
#pragma once

namespace tralmek::concat {

// sums[lag - lag_lo] = sum over l < window of a[l] * a[l + lag], for lag in
// [lag_lo, lag_hi], each summed as four interleaved partial sums
// ((s0 + s1) + (s2 + s3)) with the tail past the last group of four added to
// s0, so that every way of computing it gives the same bits.
void lag_correlation(const double* a, int window, int lag_lo, int lag_hi, double* sums);

}  // namespace tralmek::concat
