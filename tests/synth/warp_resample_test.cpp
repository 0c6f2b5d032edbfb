#include "synth/warp_resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace tralmek::concat {
namespace {

constexpr ResampleKernel kKernels[] = {ResampleKernel::plain, ResampleKernel::avx2};

std::uint32_t bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A recording's samples are made of these: a warped unit is analysed for
// pitch marks, so every way of resampling must give the plain loop's bits,
// sign of zero included, at the signal's edges (taps outside it), for
// lengths that do not fill a group of four, and across the engine's warps.
TEST(WarpResample, EveryKernelGivesThePlainBits) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> noise(6001);
    for (float& v : noise) v = dist(rng);
    std::vector<float> tone(3000);
    for (std::size_t k = 0; k < tone.size(); ++k) tone[k] = static_cast<float>(0.5 * std::sin(0.05 * double(k)));
    std::vector<float> gappy = tone;
    for (std::size_t k = 1000; k < 2000; ++k) gappy[k] = k % 2 ? 0.0f : -0.0f;

    const std::vector<float> signals[] = {noise, tone, gappy, {0.25f}, {0.5f, -0.5f}, {1.0f, 0.0f, -1.0f},
                                          std::vector<float>(noise.begin(), noise.begin() + 37)};
    for (std::size_t s = 0; s < std::size(signals); ++s) {
        for (const double warp : {0.25, 0.36, 0.8, 0.999, 1.0005, 1.0954451, 1.4, 2.8, 4.0}) {
            const std::vector<float> plain = warp_resample(ResampleKernel::plain, signals[s], warp);
            ASSERT_EQ(plain.size(), static_cast<std::size_t>(std::floor((signals[s].size() - 1) / warp)) + 1);
            for (const ResampleKernel kernel : kKernels) {
                if (!resample_kernel_available(kernel)) continue;
                const std::vector<float> out = warp_resample(kernel, signals[s], warp);
                ASSERT_EQ(out.size(), plain.size());
                for (std::size_t j = 0; j < out.size(); ++j) {
                    ASSERT_EQ(bits(out[j]), bits(plain[j])) << "kernel " << static_cast<int>(kernel) << " signal "
                                                            << s << " warp " << warp << " sample " << j;
                }
            }
            const std::vector<float> chosen = warp_resample(signals[s], warp);
            EXPECT_EQ(chosen, plain);
        }
    }
}

// Resampling by a warp near 1 changes little; a warp of 2 keeps every other
// sample of a slow tone, and a constant stays constant away from the edges.
TEST(WarpResample, FollowsTheSignal) {
    std::vector<float> tone(2000);
    for (std::size_t k = 0; k < tone.size(); ++k) tone[k] = static_cast<float>(std::sin(0.01 * double(k)));
    const std::vector<float> half = warp_resample(tone, 2.0);
    ASSERT_EQ(half.size(), 1000u);
    for (std::size_t j = 20; j < 980; ++j) EXPECT_NEAR(half[j], tone[2 * j], 2e-3) << j;
    const std::vector<float> flat = warp_resample(std::vector<float>(500, 0.3f), 1.3);
    for (std::size_t j = 20; j + 20 < flat.size(); ++j) EXPECT_NEAR(flat[j], 0.3f, 1e-3) << j;
}

}  // namespace
}  // namespace tralmek::concat
