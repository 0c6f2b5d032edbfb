/*
 * Runs each input sample through four comb delay lines in parallel, averages them, then passes the
 * mix through two allpass stages in series. Each line advances one slot per tick, so the whole
 * state is the lines, their indices and one damping value per comb. A sample first reappears from
 * a comb exactly its length in ticks later, 558 to 678.
 */
#include "synth/reverb.h"

#include <cmath>

namespace tralmek::formant::klatt {

namespace {

// Below this a damping state is inaudible; flushing it keeps the float lines
// out of the slow subnormal range once the input has gone quiet.
constexpr double kDampFlush = 1e-30;

template <std::size_t N>
inline double comb_step(std::array<float, N>& line, std::size_t& idx, double& damp, double x) {
    const double y = line[idx];
    damp = 0.7 * y + 0.3 * damp;
    if (std::fabs(damp) < kDampFlush) damp = 0.0;
    line[idx] = static_cast<float>(damp * 0.82 + x);
    if (++idx == N) idx = 0;
    return y;
}

template <std::size_t N>
inline double allpass_step(std::array<float, N>& line, std::size_t& idx, double x) {
    const double b = line[idx];
    line[idx] = static_cast<float>(0.5 * b + x);
    if (++idx == N) idx = 0;
    return b - x;
}

}  // namespace

Reverb::Reverb() { clear(); }

void Reverb::clear() {
    comb0_.fill(0.0f);
    comb1_.fill(0.0f);
    comb2_.fill(0.0f);
    comb3_.fill(0.0f);
    allpass0_.fill(0.0f);
    allpass1_.fill(0.0f);
    comb_index_.fill(0);
    allpass_index_.fill(0);
    damp_.fill(0.0);
}

double Reverb::tick(double x) {
    double sum = comb_step(comb0_, comb_index_[0], damp_[0], x);
    sum += comb_step(comb1_, comb_index_[1], damp_[1], x);
    sum += comb_step(comb2_, comb_index_[2], damp_[2], x);
    sum += comb_step(comb3_, comb_index_[3], damp_[3], x);
    double out = 0.25 * sum;
    out = allpass_step(allpass0_, allpass_index_[0], out);
    out = allpass_step(allpass1_, allpass_index_[1], out);
    return out;
}

}  // namespace tralmek::formant::klatt
