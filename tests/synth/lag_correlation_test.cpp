#include "synth/lag_correlation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace tralmek::concat {
namespace {

constexpr LagKernel kKernels[] = {LagKernel::plain, LagKernel::avx2, LagKernel::avx512};

// The sum as the pitch tracker has always formed it.
double reference_sum(const double* a, int lag, int window) {
    const double* b = a + lag;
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

// Pitch marks hang on these sums, so whatever way this machine computes them
// must give exactly the bits of the plain loop, for every window length
// remainder and for runs of lags that do not fill a group of four.
TEST(LagCorrelation, SameBitsAsThePlainLoop) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> x(2000);
    for (double& v : x) v = dist(rng);
    const struct {
        int window, lo, hi;
    } cases[] = {{331, 55, 368}, {331, 112, 288}, {330, 2, 2}, {329, 10, 12}, {328, 3, 9}, {5, 1, 6}, {3, 4, 8}};
    for (const auto& c : cases) {
        for (const LagKernel kernel : kKernels) {
            if (!lag_kernel_available(kernel)) continue;
            std::vector<double> sums(static_cast<std::size_t>(c.hi - c.lo + 1), -99.0);
            lag_correlation(kernel, x.data() + 17, c.window, c.lo, c.hi, sums.data());
            for (int lag = c.lo; lag <= c.hi; ++lag)
                EXPECT_EQ(sums[static_cast<std::size_t>(lag - c.lo)], reference_sum(x.data() + 17, lag, c.window))
                    << "kernel " << static_cast<int>(kernel) << " window " << c.window << " lag " << lag;
        }
        std::vector<double> sums(static_cast<std::size_t>(c.hi - c.lo + 1), -99.0);
        lag_correlation(x.data() + 17, c.window, c.lo, c.hi, sums.data());
        EXPECT_EQ(sums[0], reference_sum(x.data() + 17, c.lo, c.window));
    }
}

// The normalisation as the pitch tracker has always done it.
double reference_normalised(double sum, const double* energy, int window, double ea, int lag) {
    const double eb = std::max(0.0, energy[lag + window] - energy[lag]);
    const double root = std::sqrt(ea * eb);
    return root > 1e-12 ? sum / root : 0.0;
}

// Every kernel divides exactly as the scalar code, also where the lagged
// window is silent, where rounding leaves its running energy falling, and
// where the frame's own energy is zero.
TEST(LagCorrelation, NormalisesWithTheSameBits) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> energy(1200, 0.0);
    for (std::size_t k = 1; k < energy.size(); ++k) {
        const double x = k >= 500 && k < 700 ? 0.0 : dist(rng);
        energy[k] = energy[k - 1] + x * x;
    }
    energy[900] = energy[899] - 1e-9;  // a running sum that dips
    std::vector<double> raw(400);
    for (double& v : raw) v = dist(rng) * 50.0;
    for (const double ea : {energy[331], 0.0, 1e-30}) {
        for (const LagKernel kernel : kKernels) {
            if (!lag_kernel_available(kernel)) continue;
            for (const auto& [lo, hi] : {std::pair{55, 368}, std::pair{160, 167}, std::pair{2, 4}, std::pair{400, 600}}) {
                std::vector<double> sums(raw.begin(), raw.begin() + (hi - lo + 1));
                normalise_lags(kernel, energy.data(), 331, ea, lo, hi, sums.data());
                for (int lag = lo; lag <= hi; ++lag) {
                    const double want = reference_normalised(raw[static_cast<std::size_t>(lag - lo)], energy.data(), 331, ea, lag);
                    EXPECT_EQ(sums[static_cast<std::size_t>(lag - lo)], want)
                        << "kernel " << static_cast<int>(kernel) << " ea " << ea << " lag " << lag;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tralmek::concat
