// The vector kernels of the cascade chain against the scalar sections, bit
// for bit: every kernel this machine offers is run; the scalar one is the
// yardstick.
#include "synth/klatt_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "synth/klatt_synth.h"

namespace {

using tralmek::formant::Frame;
using tralmek::formant::KlattSynth;
using tralmek::formant::VoiceQuality;
namespace klatt = tralmek::formant::klatt;

// Only the AVX-512 kernel is probed. Where it is missing the list is empty and the vector tests
// skip; the frication test still runs the scalar kernel.
std::vector<klatt::Kernel> vector_kernels() {
    std::vector<klatt::Kernel> ks;
    if (klatt::kernel_available(klatt::Kernel::avx512)) ks.push_back(klatt::Kernel::avx512);
    return ks;
}

// render(kernel) with the scalar kernel sounds (its peak above min_peak) and
// every vector kernel gives exactly its samples.
template <typename Render>
void expect_kernels_render_the_scalar_samples(const std::vector<klatt::Kernel>& kernels, Render render,
                                              double min_peak, const std::string& what) {
    // The scalar render is the reference; the peak check keeps a silent render from matching
    // trivially.
    const std::vector<float> want = render(klatt::Kernel::scalar);
    double peak = 0.0;
    for (float v : want) peak = std::max(peak, std::fabs(static_cast<double>(v)));
    ASSERT_GT(peak, min_peak) << what;
    for (klatt::Kernel k : kernels) {
        const std::vector<float> got = render(k);
        ASSERT_EQ(got.size(), want.size()) << what;
        // memcmp compares bit patterns, so a last-bit difference, or +0 against -0, fails.
        EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0)
            << "kernel " << static_cast<int>(k) << ", " << what;
    }
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    // The sizes are compared first, so memcmp never reads past the shorter vector.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The scalar kernel must be available everywhere, and so must the best kernel. A new KlattSynth
// starts on the best kernel until set_kernel changes it.
TEST(KlattLanes, ScalarIsAlwaysThereAndBestIsAvailable) {
    EXPECT_TRUE(klatt::kernel_available(klatt::Kernel::scalar));
    EXPECT_TRUE(klatt::kernel_available(klatt::best_kernel()));
    KlattSynth synth;
    EXPECT_EQ(synth.kernel(), klatt::best_kernel());
    EXPECT_TRUE(synth.set_kernel(klatt::Kernel::scalar));
    EXPECT_EQ(synth.kernel(), klatt::Kernel::scalar);
}

// Chains of every length a kernel packs differently (one lane, a full
// vector, one lane into the next, all sixteen), zero sections first and in
// the middle, each tail length, the split anywhere it may lie; three runs in
// a row so that states carry over. Sections run one sample at a time are
// the reference.
TEST(KlattLanes, ChainsOfEveryShapeMatchTheSectionsSampleBySample) {
    const auto kernels = vector_kernels();
    if (kernels.empty()) GTEST_SKIP() << "no vector kernel on this processor";
    // A fixed seed makes a failing combination repeat on every run.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> freq(60.0, 7000.0), bw(40.0, 400.0), sample(-1.0, 1.0);
    for (klatt::Kernel kernel : kernels) {
        for (int count : {1, 2, 7, 8, 9, 10, 13, 16}) {
            for (int tail_count : {1, 3}) {
                const int n = 44;
                // The sample at which the coefficients switch from slot 0 to slot 1 is count - 1 +
                // count % 5, capped at n - count + 1. Count 7 gives 6 + 2 = 8; count 13 gives 12 +
                // 3 = 15; count 16 gives 15 + 1 = 16, within the cap 44 - 16 + 1 = 29.
                const int split = std::min(count - 1 + count % 5, n - count + 1);
                // The sections: an AntiResonator at lane 0 and at lane 5.
                const auto is_zero = [](int k) { return k == 0 || k == 5; };
                // res and anti hold the first-half coefficients of every lane, and is_zero picks
                // which one a lane uses. Lanes 0 and 5 are AntiResonators and the rest Resonators,
                // so a chain of five lanes or fewer has only lane 0 as a zero.
                std::vector<klatt::Resonator> res(count);
                std::vector<klatt::AntiResonator> anti(count);
                klatt::LowPass tail_ref[3], tail_run[3];
                const double qs[3] = {0.52, 0.71, 1.93};
                for (int j = 0; j < 3; ++j) tail_ref[j].set(freq(rng) * 0.5 + 1000.0, qs[j]);
                // The run tail starts as a copy of the reference tail, so their states must stay
                // equal through all three rounds.
                for (int j = 0; j < 3; ++j) tail_run[j] = tail_ref[j];
                // Reference sections whose states persist over the rounds; their coefficients are
                // rewritten at every sample from the half that sample lies in.
                std::vector<klatt::Resonator> res_run = res;
                std::vector<klatt::AntiResonator> anti_run = anti;
                // One chain serves all three rounds, so any state it fails to carry out of a run
                // shows up in the next round.
                klatt::LaneChain chain;
                for (int round = 0; round < 3; ++round) {
                    // Coefficients of both halves; the reference switches at the split.
                    std::vector<klatt::Resonator> res_second(count);
                    std::vector<klatt::AntiResonator> anti_second(count);
                    for (int k = 0; k < count; ++k) {
                        res[k].set(freq(rng), bw(rng));
                        anti[k].set(freq(rng), bw(rng));
                        res_second[k].set(freq(rng), bw(rng));
                        anti_second[k].set(freq(rng), bw(rng));
                    }
                    // run_lanes filters x in place, while want is filtered by the sections below;
                    // the two are compared bit for bit.
                    std::vector<double> x(n);
                    for (double& v : x) v = sample(rng);
                    std::vector<double> want = x;
                    for (int s = 0; s < n; ++s) {
                        double v = want[s];
                        for (int k = 0; k < count; ++k) {
                            if (is_zero(k)) {
                                klatt::AntiResonator& a = anti_run[k];
                                const klatt::AntiResonator& c = s < split ? anti[k] : anti_second[k];
                                // Copying only a, b and c keeps the states of anti_run, so the
                                // switch at split changes the coefficients without a restart.
                                a.a = c.a, a.b = c.b, a.c = c.c;
                                v = a.process(v);
                            } else {
                                klatt::Resonator& r = res_run[k];
                                const klatt::Resonator& c = s < split ? res[k] : res_second[k];
                                r.a = c.a, r.b = c.b, r.c = c.c;
                                v = r.process(v);
                            }
                        }
                        // After the last section, tail_count low-pass sections act on every
                        // sample.
                        for (int j = 0; j < tail_count; ++j) v = tail_ref[j].process(v);
                        want[s] = v;
                    }
                    // The same through the lanes; states come from the previous round's run.
                    for (int k = 0; k < count; ++k) {
                        if (is_zero(k)) {
                            klatt::AntiResonator first = anti[k], second = anti_second[k];
                            // From round 1 on, take reads lane k back from the chain into first,
                            // so the next put resumes where the previous run stopped; in round 0
                            // first has the zero states of a fresh section.
                            if (round > 0) chain.take(k, first);
                            // Slot 1 gets slot 0's states, so both slots hold the same states.
                            second.x1 = first.x1, second.x2 = first.x2;
                            chain.put(k, 0, first);
                            chain.put(k, 1, second);
                        } else {
                            klatt::Resonator first = res[k], second = res_second[k];
                            if (round > 0) chain.take(k, first);
                            second.y1 = first.y1, second.y2 = first.y2;
                            chain.put(k, 0, first);
                            chain.put(k, 1, second);
                        }
                    }
                    // Set after the puts; it tells run_lanes how many lanes are live.
                    chain.count = count;
                    // Samples before split use the slot 0 coefficients and the rest slot 1,
                    // matching the reference loop.
                    klatt::run_lanes(kernel, chain, tail_run, tail_count, x.data(), n, split);
                    ASSERT_TRUE(same_bits(x, want)) << "kernel " << static_cast<int>(kernel) << ", " << count
                                                    << " sections, tail " << tail_count << ", round " << round;
                    // run_lanes updates tail_run itself, so its states must end equal to the
                    // reference tail's.
                    for (int j = 0; j < tail_count; ++j) {
                        EXPECT_EQ(tail_run[j].y1, tail_ref[j].y1);
                        EXPECT_EQ(tail_run[j].x2, tail_ref[j].x2);
                    }
                }
            }
        }
    }
}

// A stream of blocks run without emptying the chain in between, against the
// sections run one sample at a time with every state flushed at each block
// boundary: one to five blocks, chains of one lane to sixteen, both tails,
// the last block draining itself or left to a run of no new samples. The
// first block is so small that states fall under the flush limit at its end,
// and the second, still small, shows whether they were flushed.
TEST(KlattLanes, StreamedBlocksMatchTheSectionsFlushedAtEachBoundary) {
    const auto kernels = vector_kernels();
    if (kernels.empty()) GTEST_SKIP() << "no vector kernel on this processor";
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> freq(60.0, 7000.0), bw(40.0, 400.0), sample(-1.0, 1.0);
    // The input scale of each block: blocks 0 and 1 are small enough for the states to fall under
    // the flush limit at the first boundary. Block 2 is full size and block 3 smaller, and only as
    // many entries as there are blocks are used.
    const double scale[5] = {1e-203, 1e-190, 1.0, 1e-3, 1.0};
    const auto is_zero = [](int k) { return k == 0 || k == 5; };
    // Counts reference lanes whose state a flush actually changed; the final EXPECT_GT shows that
    // the flush path was exercised somewhere.
    int flushed = 0;
    for (klatt::Kernel kernel : kernels) {
        for (int count : {1, 8, 9, 10, 16}) {
            for (int tail_count : {1, 3}) {
                for (int blocks : {1, 2, 3, 5}) {
                    for (bool drain_last : {false, true}) {
                        const int n = 44;
                        std::vector<klatt::Resonator> res(count), res_ref(count);
                        std::vector<klatt::AntiResonator> anti(count), anti_ref(count);
                        klatt::LowPass tail[3], tail_ref[3];
                        const double qs[3] = {0.52, 0.71, 1.93};
                        for (int j = 0; j < 3; ++j) tail[j].set(freq(rng) * 0.5 + 1000.0, qs[j]), tail_ref[j] = tail[j];
                        klatt::LaneChain chain;
                        chain.count = count;
                        // All blocks lie back to back in x; the zero-sample run after the loop
                        // points just past the last block.
                        std::vector<double> x(static_cast<std::size_t>(blocks * n));
                        for (int b = 0; b < blocks; ++b)
                            for (int s = 0; s < n; ++s) x[b * n + s] = sample(rng) * scale[b];
                        std::vector<double> want = x;
                        for (int b = 0; b < blocks; ++b) {
                            // The split of block b is count + (b × 7) % (n - 2 × count + 2), which
                            // stays between count and n - count + 1. With count 16 the modulus is
                            // 14, so blocks 0 to 3 split at 16, 23, 16 and 23.
                            const int split = count + (b * 7) % (n - 2 * count + 2);
                            std::vector<klatt::Resonator> res2(count);
                            std::vector<klatt::AntiResonator> anti2(count);
                            for (int k = 0; k < count; ++k) {
                                res[k].set(freq(rng), bw(rng)), anti[k].set(freq(rng), bw(rng));
                                res2[k].set(freq(rng), bw(rng)), anti2[k].set(freq(rng), bw(rng));
                                // Only block 0 seeds a lane's states. Later blocks replace both
                                // coefficient slots and keep the states the chain carries over
                                // from the previous block.
                                if (is_zero(k)) {
                                    if (b == 0) chain.put(k, 0, anti[k]);
                                    chain.put_coefficients(k, 0, anti[k].a, anti[k].b, anti[k].c);
                                    chain.put_coefficients(k, 1, anti2[k].a, anti2[k].b, anti2[k].c);
                                } else {
                                    if (b == 0) chain.put(k, 0, res[k]);
                                    chain.put_coefficients(k, 0, res[k].a, res[k].b, res[k].c);
                                    chain.put_coefficients(k, 1, res2[k].a, res2[k].b, res2[k].c);
                                }
                            }
                            // The reference, sample by sample, flushed before every block but the first.
                            if (b > 0) {
                                for (int k = 0; k < count; ++k) {
                                    const double before = is_zero(k) ? anti_ref[k].x1 : res_ref[k].y1;
                                    if (is_zero(k)) anti_ref[k].flush_states(); else res_ref[k].flush_states();
                                    const double after = is_zero(k) ? anti_ref[k].x1 : res_ref[k].y1;
                                    if (before != after) ++flushed;
                                }
                                for (int j = 0; j < tail_count; ++j) tail_ref[j].flush_states();
                            }
                            for (int s = 0; s < n; ++s) {
                                double v = want[b * n + s];
                                for (int k = 0; k < count; ++k) {
                                    if (is_zero(k)) {
                                        const klatt::AntiResonator& c = s < split ? anti[k] : anti2[k];
                                        anti_ref[k].a = c.a, anti_ref[k].b = c.b, anti_ref[k].c = c.c;
                                        v = anti_ref[k].process(v);
                                    } else {
                                        const klatt::Resonator& c = s < split ? res[k] : res2[k];
                                        res_ref[k].a = c.a, res_ref[k].b = c.b, res_ref[k].c = c.c;
                                        v = res_ref[k].process(v);
                                    }
                                }
                                for (int j = 0; j < tail_count; ++j) v = tail_ref[j].process(v);
                                want[b * n + s] = v;
                            }
                            const bool last = b == blocks - 1;
                            // The seventh argument is true for every block after the first, which
                            // continues the stream without emptying the chain. The eighth is true
                            // only on the last block, and only in the variant where that block
                            // drains itself.
                            klatt::run_lanes(kernel, chain, tail, tail_count, x.data() + b * n, n, split, b > 0,
                                             last && drain_last);
                        }
                        // In the other variant, a run with no new samples and both flags set ends
                        // the stream, and must leave the same outputs and states as the draining
                        // variant.
                        if (!drain_last) klatt::run_lanes(kernel, chain, tail, tail_count, x.data() + blocks * n, 0, 0, true, true);
                        ASSERT_TRUE(same_bits(x, want)) << "kernel " << static_cast<int>(kernel) << ", " << count
                                                        << " sections, tail " << tail_count << ", " << blocks
                                                        << " blocks" << (drain_last ? ", last drains" : "");
                        // After the stream, the states taken from each lane, and those of the
                        // tails, must equal the reference's, flushes included.
                        for (int k = 0; k < count; ++k) {
                            if (is_zero(k)) {
                                klatt::AntiResonator got;
                                chain.take(k, got);
                                EXPECT_EQ(got.x1, anti_ref[k].x1);
                                EXPECT_EQ(got.x2, anti_ref[k].x2);
                            } else {
                                klatt::Resonator got;
                                chain.take(k, got);
                                EXPECT_EQ(got.y1, res_ref[k].y1);
                                EXPECT_EQ(got.y2, res_ref[k].y2);
                            }
                        }
                        for (int j = 0; j < tail_count; ++j) {
                            EXPECT_EQ(tail[j].y1, tail_ref[j].y1);
                            EXPECT_EQ(tail[j].y2, tail_ref[j].y2);
                            EXPECT_EQ(tail[j].x1, tail_ref[j].x1);
                            EXPECT_EQ(tail[j].x2, tail_ref[j].x2);
                        }
                    }
                }
            }
        }
    }
    // Without at least one flush that changed a state, the comparison above would never have
    // tested the flushing.
    EXPECT_GT(flushed, 0) << "no state fell under the flush limit at a boundary";
}

// The frication bank on every kernel, the scalar one included, against its
// sections run one sample at a time: noise peaks on both sides of 1 kHz (with
// and without their differencing), signed gain ramps, the shortest block and
// a half frame, three runs in a row so that states carry over.
TEST(KlattLanes, FricationBankMatchesItsSectionsSampleBySample) {
    // The scalar kernel joins the list here, so this test runs on every processor.
    std::vector<klatt::Kernel> kernels = vector_kernels();
    kernels.insert(kernels.begin(), klatt::Kernel::scalar);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> freq(200.0, 7000.0), bw(80.0, 900.0), unit(-1.0, 1.0);
    for (klatt::Kernel kernel : kernels) {
        for (int n : {2, 3, 22}) {
            klatt::LowPass lp[2], lp_ref[2];
            // Two low-pass sections in cascade at 8 kHz shape the noise before it reaches the
            // bank.
            lp[0].set(8000.0, 0.5411961);
            lp[1].set(8000.0, 1.3065630);
            klatt::Resonator res[3], res_ref[3];
            klatt::NoisePeak peak[3], peak_ref[3];
            for (int i = 0; i < 2; ++i) lp_ref[i] = lp[i];
            for (int round = 0; round < 3; ++round) {
                // New coefficients each run (the setters leave the states alone).
                for (int i = 0; i < 3; ++i) {
                    const double f = freq(rng), b = bw(rng);
                    res[i].set_bandpass(f, b);
                    res_ref[i].set_bandpass(f, b);
                    // In each round the peak whose index equals the round lands at 300 + 300 × (u
                    // + 1), between 300 and 900 Hz. That is below 1 kHz, where differencing
                    // begins; the other peaks are drawn from 200 to 7000 Hz.
                    const double pf = i == round ? 300.0 + 300.0 * (unit(rng) + 1.0) : freq(rng), pb = bw(rng);
                    peak[i].set(pf, pb);
                    peak_ref[i].set(pf, pb);
                }
                // The bank is given the three filter arrays; gain_from and gain_step start empty
                // and are filled on the next line.
                klatt::FricationBank bank{lp, res, peak, {}, {}};
                // Seven gains: three resonators, three noise peaks and the bypass of the
                // low-passed noise, each ramping from gain_from by gain_step times t.
                for (int i = 0; i < 7; ++i) bank.gain_from[i] = unit(rng), bank.gain_step[i] = unit(rng);
                std::vector<double> t(n), x(n), out(n, 0.0);
                // t runs from 1/44 to n/44, so with n 22 it reaches 0.5, the half frame.
                for (int k = 0; k < n; ++k) t[k] = (k + 1) / 44.0, x[k] = unit(rng);
                std::vector<double> want(n);
                for (int k = 0; k < n; ++k) {
                    const double fr = lp_ref[1].process(lp_ref[0].process(x[k]));
                    const auto g = [&](int i) { return bank.gain_from[i] + bank.gain_step[i] * t[k]; };
                    // The signs alternate from + to - across the six sections before the bypass is
                    // added. The bank must reproduce this sum bit for bit, including the order of
                    // the additions.
                    double par = g(0) * res_ref[0].process(fr);
                    par -= g(1) * res_ref[1].process(fr);
                    par += g(2) * res_ref[2].process(fr);
                    par -= g(3) * peak_ref[0].process(fr);
                    par += g(4) * peak_ref[1].process(fr);
                    par -= g(5) * peak_ref[2].process(fr);
                    par += g(6) * fr;
                    want[k] = par;
                }
                // out starts at zero and receives n results.
                klatt::run_frication(kernel, bank, t.data(), x.data(), out.data(), n);
                ASSERT_TRUE(same_bits(out, want)) << "kernel " << static_cast<int>(kernel) << ", n " << n << ", round " << round;
                for (int i = 0; i < 2; ++i) {
                    EXPECT_EQ(lp[i].y1, lp_ref[i].y1);
                    EXPECT_EQ(lp[i].y2, lp_ref[i].y2);
                    EXPECT_EQ(lp[i].x1, lp_ref[i].x1);
                }
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(res[i].y1, res_ref[i].y1);
                    EXPECT_EQ(res[i].y2, res_ref[i].y2);
                    EXPECT_EQ(peak[i].x2, peak_ref[i].x2);
                    EXPECT_EQ(peak[i].y1, peak_ref[i].y1);
                    EXPECT_EQ(peak[i].y2, peak_ref[i].y2);
                }
            }
        }
    }
}

// 160 frames with smoothly varying pitch, formants and bandwidths, in runs of 20 frames cycling
// through five settings. Parts 0 and 1 are voiced, and part 2 is voiced with a nasal amount rising
// from 0 to 0.95. Part 3 is frication with aspiration, parallel, noise and bypass amplitudes, and
// part 4 keeps the Frame defaults. Frame 65 falls in part (65 / 20) % 5 = 3.
std::vector<Frame> gliding_phrase() {
    std::vector<Frame> frames;
    for (int i = 0; i < 160; ++i) {
        Frame f;
        const int part = (i / 20) % 5;
        f.f0 = static_cast<float>(100.0 + 40.0 * std::sin(i * 0.07));
        f.formant[0] = static_cast<float>(450.0 + 300.0 * std::sin(i * 0.05));
        f.formant[1] = static_cast<float>(1300.0 + 500.0 * std::cos(i * 0.04));
        f.formant[2] = static_cast<float>(2500.0 + 200.0 * std::sin(i * 0.09));
        f.bandwidth[0] = static_cast<float>(60 + i % 9);
        f.bandwidth[1] = static_cast<float>(90 + i % 4);
        f.tilt_db = static_cast<float>(i % 6);
        if (part <= 1) {
            f.av = 0.8f;
        } else if (part == 2) {
            f.av = 0.6f;
            f.nasal = static_cast<float>(i % 20) / 20.0f;
        } else if (part == 3) {
            f.af = 0.5f;
            f.ah = 0.05f;
            f.parallel_amp[1] = 0.4f;
            f.noise_amp[0] = 0.3f;
            f.noise_amp[1] = 0.7f;
            f.bypass = 0.05f;
        }
        frames.push_back(f);
    }
    return frames;
}

// Whole renders: the speaking voice with its output low-pass, the fixed
// low-pass of the singing voices, every source mode, in two calls.
TEST(KlattLanes, EveryKernelRendersTheScalarSamples) {
    const auto kernels = vector_kernels();
    if (kernels.empty()) GTEST_SKIP() << "no vector kernel on this processor";
    const std::vector<Frame> frames = gliding_phrase();
    for (int source = 0; source <= 4; ++source) {
        for (bool singing : {false, true}) {
            VoiceQuality q;
            q.source = static_cast<std::uint8_t>(source);
            // Breathiness only for source 0 in the speaking voice.
            q.breathy = source == 0 && !singing ? 0.3f : 0.0f;
            // Singing adds detune, a sub level and reverb, sets the shelf to 0 dB and sets
            // lowpass_hz to 0, the fixed low-pass named above.
            if (singing) {
                q.detune_level = 0.4f;
                q.sub_level = 0.3f;
                q.reverb_mix = 0.15f;
                q.shelf_db = 0.0f;
                q.lowpass_hz = 0.0f;
            }
            // A fresh synthesiser for each kernel, so every render starts from the same reset
            // state. The phrase goes in as 70 frames and then the other 90, crossing a call
            // boundary.
            const auto render = [&](klatt::Kernel k) {
                KlattSynth synth;
                EXPECT_TRUE(synth.set_kernel(k));
                synth.set_quality(q);
                synth.reset();
                std::vector<float> out;
                synth.render(frames.data(), 70, out);
                synth.render(frames.data() + 70, frames.size() - 70, out);
                return out;
            };
            expect_kernels_render_the_scalar_samples(
                kernels, render, 0.01, "source " + std::to_string(source) + (singing ? ", singing" : ""));
        }
    }
}

// Renders of every length the chain streams over, one frame included, in
// calls of uneven sizes one after another: each kernel gives the scalar
// samples, and so does a second synthesiser that continues from the states
// the first left (which must hold the whole chain once a call returns).
TEST(KlattLanes, RendersOfAnyLengthMatchTheScalarKernel) {
    const auto kernels = vector_kernels();
    if (kernels.empty()) GTEST_SKIP() << "no vector kernel on this processor";
    const std::vector<Frame> frames = gliding_phrase();
    // After each call one more frame is rendered, so {3, 1, 7} uses 3 + 1 + 1 + 1 + 7 + 1 = 14
    // frames.
    const std::vector<int> call_sizes[] = {{1}, {2}, {1, 1, 1}, {3, 1, 7}, {45, 1, 2}, {160}};
    for (bool lowpass : {true, false}) {
        VoiceQuality q;
        // lowpass_hz 0 selects the fixed low-pass in place of the speaking voice's output
        // low-pass.
        if (!lowpass) q.lowpass_hz = 0.0f;
        for (const auto& sizes : call_sizes) {
            const auto render = [&](klatt::Kernel k) {
                KlattSynth synth;
                EXPECT_TRUE(synth.set_kernel(k));
                synth.set_quality(q);
                synth.reset();
                std::vector<float> out;
                std::size_t at = 0;
                for (int size : sizes) {
                    synth.render(frames.data() + at, static_cast<std::uint64_t>(size), out);
                    at += static_cast<std::size_t>(size);
                    // A kernel switch between calls continues from the states the call left.
                    if (k != klatt::Kernel::scalar) {
                        EXPECT_TRUE(synth.set_kernel(klatt::Kernel::scalar));
                        synth.render(frames.data() + at, 1, out);
                        EXPECT_TRUE(synth.set_kernel(k));
                    } else {
                        synth.render(frames.data() + at, 1, out);
                    }
                    ++at;
                }
                return out;
            };
            expect_kernels_render_the_scalar_samples(
                kernels, render, 0.001,
                "first call " + std::to_string(sizes[0]) + " frames" + (lowpass ? "" : ", fixed low-pass"));
        }
    }
}

}  // namespace
