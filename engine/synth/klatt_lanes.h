// The cascade chain of the formant synthesiser run with its sections as the
// lanes of wide vectors. The work is skewed as in the scalar chain (in step i
// section k takes sample i - k), so one step updates every section at once;
// each lane does its section's own arithmetic in the scalar order, never
// fused, which keeps the samples bit for bit those of the scalar chain.
// The frication path's parallel bank runs the same way, its six sections
// side by side on one input.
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
    // The second set of a run that left samples in flight, for those samples.
    double carried[3][kMaxLanes] = {};
    double h1[kMaxLanes] = {}, h2[kMaxLanes] = {};
    // Each lane's last output, on its way into the next lane while samples are in flight.
    double y[kMaxLanes] = {};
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

// The frication path after its noise: two low-pass sections in series on x
// (in place), then a bank of three Resonators and three NoisePeaks that all
// take the low-passed sample. Sample k's output is the sum, in this order, of
// +res[0], -res[1], +res[2], -peak[0], +peak[1], -peak[2] and the low-passed
// sample itself, each times its gain gain_from[i] + gain_step[i] * t[k]
// (i = 0 ... 6). Needs n >= 2; any kernel, the vector one where available.
struct FricationBank {
    LowPass* lowpass;  // 2
    Resonator* res;    // 3
    NoisePeak* peak;   // 3
    double gain_from[7];
    double gain_step[7];
};
void run_frication(Kernel k, FricationBank& bank, const double* t, double* x, double* out, int n);

// Runs n samples of x through the chain and then through tail_count (1 or
// 3) low-pass sections, in place; samples from `split` on take the chain's
// second coefficient set. Needs 1 <= count <= 16,
// count - 1 <= split <= n - count + 1 and an available kernel other than
// scalar.
void run_lanes(Kernel k, LaneChain& chain, LowPass* tail, int tail_count, double* x, int n, int split);

// The same run as one block of a stream whose blocks follow one another in
// memory: the chain need not empty between blocks, so the next block's first
// samples enter while the previous block's last ones are still on their way.
// Each section keeps the coefficients of its own sample's block and half, and
// its states are flushed (as klatt::flush) just before its first sample of a
// block that follows a carried one.
// carried: the previous run was a block of this stream that did not drain;
// its last count - 1 + tail_count samples, just below x, are then finished
// here. drain: finish every sample before returning; otherwise the last
// count - 1 + tail_count samples of x stay unfinished (still in memory) and
// the chain keeps this run's second set as its carried set.
// n == 0 with carried and drain only finishes the previous block (x then
// points just past it). With carried and n > 0 the split must lie in
// count ... n - count + 1.
void run_lanes(Kernel k, LaneChain& chain, LowPass* tail, int tail_count, double* x, int n, int split, bool carried,
               bool drain);

}  // namespace tralmek::formant::klatt
