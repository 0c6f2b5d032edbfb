#include "synth/lag_correlation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tralmek::concat {
namespace {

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
        std::vector<double> sums(static_cast<std::size_t>(c.hi - c.lo + 1), -99.0);
        lag_correlation(x.data() + 17, c.window, c.lo, c.hi, sums.data());
        for (int lag = c.lo; lag <= c.hi; ++lag)
            EXPECT_EQ(sums[static_cast<std::size_t>(lag - c.lo)], reference_sum(x.data() + 17, lag, c.window))
                << "window " << c.window << " lag " << lag;
    }
}

}  // namespace
}  // namespace tralmek::concat
