// Windowed-sinc resampling of a recording by a formant warp: the read
// position of output sample j is j * warp.
#pragma once

#include <vector>

namespace tralmek::concat {

// The ways this machine may compute it; each gives the same bits.
enum class ResampleKernel { plain, avx2 };

bool resample_kernel_available(ResampleKernel kernel);

// floor((n - 1) / warp) + 1 samples (at least 1); warp above 0. Output j is
// the sum over the 32 taps k = floor(j * warp) - 15 ... + 16 inside the
// signal of x[k] times the tap's Hann-windowed sinc (cut-off 0.5 min(1 /
// warp, 1)), in tap order, divided by the sum of all 32 taps' kernels, or 0
// when that sum is not above 1e-6.
std::vector<float> warp_resample(const std::vector<float>& x, double warp);
// The same with a chosen kernel, which must be available.
std::vector<float> warp_resample(ResampleKernel kernel, const std::vector<float>& x, double warp);

}  // namespace tralmek::concat
