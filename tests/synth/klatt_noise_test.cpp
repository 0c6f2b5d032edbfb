// The batched noise source against the one-at-a-time generator.
#include <gtest/gtest.h>

#include <cstdint>

#include "synth/klatt_noise.h"

namespace {

namespace klatt = tralmek::formant::klatt;

TEST(KlattNoise, BatchesGiveTheGeneratorsValuesInOrder) {
    for (const std::uint32_t seed : {0u, 1u, 0x2545F491u, 0xFFFFFFFFu}) {
        klatt::NoiseSource batched(seed);
        std::uint32_t plain = seed;
        // Several batches, so values across each refill are compared too.
        for (int i = 0; i < 5 * klatt::NoiseSource::kBatch + 7; ++i) {
            const double want = klatt::noise_step(plain);
            ASSERT_EQ(batched.draw(), want) << "seed " << seed << ", value " << i;
            ASSERT_GE(want, -2.0);
            ASSERT_LT(want, 2.0);
        }
    }
}

TEST(KlattNoise, ResetStartsTheSequenceAgainMidBatch) {
    klatt::NoiseSource source(7u);
    for (int i = 0; i < 10; ++i) source.draw();
    source.reset(42u);
    std::uint32_t plain = 42u;
    for (int i = 0; i < klatt::NoiseSource::kBatch + 3; ++i) ASSERT_EQ(source.draw(), klatt::noise_step(plain)) << i;
}

TEST(KlattNoise, StepMatchesTheGeneratorsDefinition) {
    // Four steps of seed * 1664525 + 1013904223, each contributing its top 24 bits.
    std::uint32_t seed = 0x2545F491u, s = seed;
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
        s = s * 1664525u + 1013904223u;
        sum += static_cast<double>(s >> 8) / 8388608.0;
    }
    EXPECT_EQ(klatt::noise_step(seed), 0.5 * (sum - 4.0));
    EXPECT_EQ(seed, s);
}

}  // namespace
