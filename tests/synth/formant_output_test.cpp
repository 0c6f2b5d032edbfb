// The formant back end's last step: the block form against the one-sample
// reference on the values where a vector form could go astray, and the
// reference against a few fixed results.
#include "synth/formant_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using tralmek::formant::output_sample;
using tralmek::formant::output_samples;
using tralmek::formant::soft_limit;
using tralmek::formant::soft_limit_sample;

TEST(FormantOutput, OneSampleClampsRoundsAndSilencesWhatIsNotFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in;
        std::int16_t want;
    } cases[] = {
        {0.0f, 0},         {-0.0f, 0},          {1.0f, 32000},         {-1.0f, -32000},
        {3.0f, 32000},     {-7.5f, -32000},     {inf, 0},              {-inf, 0},
        {std::nanf(""), 0}, {0.5f, 16000},      {0.25f / 32000.0f, 0}, {1.5f / 32000.0f, 2},
        {-1.5f / 32000.0f, -2},                 {0.0001f, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(output_sample(c.in), c.want) << c.in;
}

TEST(FormantOutput, BlocksGiveTheSamplesOneByOne) {
    std::vector<float> edge = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               1.0000001f,
                               -1.0000001f,
                               0.99999994f,
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min()};
    // Products that land on and next to a half step, both signs.
    for (int k = -40; k <= 40; ++k) {
        const float v = (static_cast<float>(k) + 0.5f) / 32000.0f;
        edge.push_back(v);
        edge.push_back(std::nextafter(v, 1.0f));
        edge.push_back(std::nextafter(v, -1.0f));
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> level(-1.3f, 1.3f);
    for (int i = 0; i < 4000; ++i) edge.push_back(level(rng));

    // Every length up to a few blocks, so the tail after the last block is
    // taken too, and the whole set at once.
    for (std::size_t n = 0; n <= 26; ++n) {
        std::vector<std::int16_t> got(n, 123);
        output_samples(edge.data() + 7, n, got.data());
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(got[i], output_sample(edge[7 + i])) << n << " " << i;
    }
    std::vector<std::int16_t> got(edge.size());
    output_samples(edge.data(), edge.size(), got.data());
    for (std::size_t i = 0; i < edge.size(); ++i) ASSERT_EQ(got[i], output_sample(edge[i])) << edge[i];
}

TEST(FormantOutput, SoftLimitBendsOnlyAboveFourFifths) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(soft_limit_sample(0.8f), 0.8f);
    EXPECT_EQ(soft_limit_sample(-0.5f), -0.5f);
    EXPECT_TRUE(std::isnan(soft_limit_sample(nan)));
    EXPECT_GT(soft_limit_sample(0.9f), 0.8f);
    EXPECT_LT(soft_limit_sample(0.9f), 0.9f);
    EXPECT_EQ(soft_limit_sample(-0.9f), -soft_limit_sample(0.9f));
    EXPECT_LE(soft_limit_sample(50.0f), 1.0f);
}

// Runs with one sample over the limit anywhere in them, runs with none, and
// every tail length: the block form gives the samples one by one.
TEST(FormantOutput, SoftLimitBlocksGiveTheSamplesOneByOne) {
    std::vector<float> x;
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 8; ++j) x.push_back(j == k ? 0.95f : 0.5f);
        for (int j = 0; j < 8; ++j) x.push_back(j == k ? -1.7f : -0.79f);
    }
    const float edge[] = {0.8f, std::nextafter(0.8f, 1.0f), -std::nextafter(0.8f, 1.0f), 4.0f, -0.0f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    x.insert(x.end(), std::begin(edge), std::end(edge));
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> level(-1.2f, 1.2f);
    for (int i = 0; i < 2000; ++i) x.push_back(level(rng));
    for (std::size_t start : {std::size_t{0}, std::size_t{3}}) {
        for (std::size_t n = 0; n + start <= x.size(); n += (n < 40 ? 1 : 97)) {
            std::vector<float> got(x.begin() + static_cast<std::ptrdiff_t>(start),
                                   x.begin() + static_cast<std::ptrdiff_t>(start + n));
            soft_limit(got.data(), got.size());
            for (std::size_t i = 0; i < n; ++i) {
                const float want = soft_limit_sample(x[start + i]);
                if (std::isnan(want))
                    ASSERT_TRUE(std::isnan(got[i])) << n << " " << i;
                else
                    ASSERT_EQ(got[i], want) << n << " " << i;
            }
        }
    }
}

}  // namespace
