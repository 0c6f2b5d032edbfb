// The cascade chain of the formant synthesiser run with its sections as the
// lanes of wide vectors. The work is skewed as in the scalar chain (in step i
// section k takes sample i - k), so one step updates every section at once;
// each lane does its section's own arithmetic in the scalar order, never
// fused, which keeps the samples bit for bit those of the scalar chain.
#pragma once

#include <cstdint>

#include "synth/klatt_filters.h"

namespace tralmek::formant::klatt {

// Ways this machine can run the chain; scalar is always there.
enum class Kernel : std::uint8_t { scalar, avx512 };

bool kernel_available(Kernel k);
// The vector kernel where the processor has it, else scalar.
Kernel best_kernel();

inline constexpr int kMaxLanes = 16;

// A series chain of two-pole and two-zero sections laid out lane by lane.
// Every lane computes y = (A x + B h1) + C h2, where h1, h2 are its last two
// outputs, or in a zero lane its last two inputs: a Resonator and an
// AntiResonator each in the order of its own process(). Lanes past count
// give zeros that nothing reads.
struct LaneChain {
    int count = 0;
    double coef[2][3][kMaxLanes] = {};  // [half][A, B, C][lane]; the kernels load unaligned
    double h1[kMaxLanes] = {}, h2[kMaxLanes] = {};
    std::uint32_t zero = 0;  // bit k set: lane k is an AntiResonator

    // Setting up a lane from a section, states included; `half` picks the
    // coefficient set it fills.
    void put(int lane, int half, const Resonator& r);
    void put(int lane, int half, const AntiResonator& r);
    // Only a lane's coefficients, for the second half's set: the states
    // put with the first stay until the run.
    void put_coefficients(int lane, int half, double a, double b, double c) {
        coef[half][0][lane] = a, coef[half][1][lane] = b, coef[half][2][lane] = c;
    }
    // The states back into the section after a run.
    void take(int lane, Resonator& r) const;
    void take(int lane, AntiResonator& r) const;
};

// Runs n samples of x through the chain and then through tail_count (1 or
// 3) low-pass sections, in place; samples from `split` on take the chain's
// second coefficient set. Needs 1 <= count <= 16,
// count - 1 <= split <= n - count + 1 and an available kernel other than
// scalar.
void run_lanes(Kernel k, LaneChain& chain, LowPass* tail, int tail_count, double* x, int n, int split);

}  // namespace tralmek::formant::klatt
