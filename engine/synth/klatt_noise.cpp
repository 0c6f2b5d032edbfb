// Batches of the formant synthesiser's noise values.
#include "synth/klatt_noise.h"

#include "synth/cpu_features.h"

namespace tralmek::formant::klatt {

namespace {

constexpr int kBatch = NoiseSource::kBatch;

// Step 4n + m + 1 of the generator taken straight from the seed,
// s = A s0 + C, kept as [m][n] so that the four steps of value n lie in
// four rows, one under the other.
struct Jumps {
    std::uint32_t a[4][kBatch]{}, c[4][kBatch]{};
};

constexpr Jumps make_jumps() {
    Jumps j;
    std::uint32_t a = 1u, c = 0u;
    for (int k = 0; k < 4 * kBatch; ++k) {
        a *= kLcgA;
        c = c * kLcgA + kLcgC;
        j.a[k % 4][k / 4] = a;
        j.c[k % 4][k / 4] = c;
    }
    return j;
}

constexpr Jumps kJumps = make_jumps();

// Every uniform is an exact multiple of 2^-23 and so are their partial sums,
// so summing the integers first gives the same double as summing the
// uniforms one by one. The sum is below 2^26, so it converts as a signed
// integer too.
inline double value_of(std::uint32_t sum) {
    return 0.5 * (static_cast<double>(static_cast<std::int32_t>(sum)) * (1.0 / 8388608.0) - 4.0);
}

// One batch; written as plain loops over whole rows, which the compiler turns
// into vector code (the AVX2 copy multiplies eight 32-bit lanes at once).
#define TRALMEK_NOISE_BATCH_BODY                                                                       \
    for (int n = 0; n < kBatch; ++n) {                                                                 \
        std::uint32_t sum = 0;                                                                         \
        for (int m = 0; m < 4; ++m) sum += (kJumps.a[m][n] * seed + kJumps.c[m][n]) >> 8;              \
        out[n] = value_of(sum);                                                                        \
    }

void make_batch(std::uint32_t seed, double* out) { TRALMEK_NOISE_BATCH_BODY }

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void make_batch_avx2(std::uint32_t seed, double* out) { TRALMEK_NOISE_BATCH_BODY }
#endif

}  // namespace

double noise_step(std::uint32_t& seed) {
    std::uint32_t sum = 0;
    for (int k = 0; k < 4; ++k) {
        seed = seed * kLcgA + kLcgC;
        sum += seed >> 8;
    }
    return value_of(sum);
}

void NoiseSource::refill() {
#if defined(__GNUC__) && defined(__x86_64__)
    if (cpu_has_avx2()) {
        make_batch_avx2(seed_, values_);
    } else {
        make_batch(seed_, values_);
    }
#else
    make_batch(seed_, values_);
#endif
    seed_ = kJumps.a[3][kBatch - 1] * seed_ + kJumps.c[3][kBatch - 1];
    next_ = 0;
}

}  // namespace tralmek::formant::klatt
