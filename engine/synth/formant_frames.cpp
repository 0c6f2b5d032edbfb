/*
 * Turns timed phone segments into the frame grid the Klatt synthesiser reads. GridBuilder samples
 * each segment's formants, amplitudes and noise onto frames, dips voicing at spoken word breaks,
 * copies edge formants into the lead and tail, smooths the tracks with moving averages, carries
 * fricative noise across gaps and packs everything into Frame records. F0 is set last: from the
 * intonation model for speech, or from the syllables' notes with glide and vibrato for singing,
 * which also gets note-shaped amplitude. Every track lives in a FrameGridWork that each run resets
 * to n_ frames, so values from an earlier utterance never reach a later one.
 */
#include "synth/formant_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "synth/intonation.h"

namespace tralmek::formant {

namespace {

using Track = std::vector<float>;
// T is one frame in ms; every conversion between ms and frames below divides or multiplies by it.
constexpr float T = kFrameMs;

// Frame index of a time in ms (rounded, halves away from zero), after the lead.
std::ptrdiff_t frame_at(double ms) {
    // Example: ms = 2.5 T rounds to body frame 3, which is index 3 + kLeadFrames. A negative time
    // gives an index inside or before the lead, which clip then bounds.
    return static_cast<std::ptrdiff_t>(std::llround(ms / T)) + kLeadFrames;
}

// The centre of frame j in ms from the clause start. The first body frame (j = kLeadFrames) sits
// at T/2, and lead frames have negative times.
float frame_time(std::size_t j) {
    return (static_cast<float>(static_cast<std::ptrdiff_t>(j) - kLeadFrames) + 0.5f) * T;
}

// Centred moving average over +-w frames, clipped at the ends, from the
// running sums `prefix` of the track (n + 1 of them, the first 0).
void average(Track& v, int w, const double* prefix) {
    // Only prefix is read and never v, so averaging in place is sound once the sums are taken.
    const std::size_t n = v.size();
    const auto reach = static_cast<std::size_t>(w);
    // Edge frames divide by the number of frames actually inside the window: with w = 2, frame 0
    // averages frames 0..2 over 3, not over 5.
    const auto clipped = [&](std::size_t j) {
        const std::size_t lo = j >= reach ? j - reach : 0;
        const std::size_t hi = std::min(n - 1, j + reach);
        v[j] = static_cast<float>((prefix[hi + 1] - prefix[lo]) / static_cast<double>(hi - lo + 1));
    };
    // Frames whose window is whole, [reach, n - reach), divide by one width;
    // they go in runs of a fixed length, which -O2 vectorises.
    const std::size_t head = std::min(reach, n);
    // tail is n - reach, but never below head. When n <= reach, every frame takes the clipped
    // path.
    const std::size_t tail = std::max(head, n > reach ? n - reach : 0);
    const double width = static_cast<double>(2 * reach + 1);
    constexpr std::size_t kRun = 4;
    std::size_t j = 0;
    for (; j < head; ++j) clipped(j);
    // Whole-window frames left over after the last run of four fall to the final loop. clipped
    // gives them the same value there, because hi - lo + 1 equals width.
    for (; j + kRun <= tail; j += kRun)
        for (std::size_t k = 0; k < kRun; ++k)
            v[j + k] = static_cast<float>((prefix[j + k + reach + 1] - prefix[j + k - reach]) / width);
    for (; j < n; ++j) clipped(j);
}

// The moving average of K tracks of one length with one window; `prefix` is
// working room. Their running sums are taken side by side, so that the K
// chains of additions overlap instead of each waiting on its own.
template <std::size_t K>
void smooth(const std::array<Track*, K>& tracks, int w, std::vector<double>& prefix) {
    const std::size_t n = tracks[0]->size();
    const std::size_t stride = n + 1;
    // All K tracks must have the length of tracks[0]. Each track gets its own n + 1 sums, laid end
    // to end in one buffer.
    prefix.resize(K * stride);
    double* sums[K];
    const float* values[K];
    double running[K];
    for (std::size_t k = 0; k < K; ++k) {
        sums[k] = prefix.data() + k * stride;
        sums[k][0] = running[k] = 0.0;
        values[k] = tracks[k]->data();
    }
    // With k as the inner loop, each running sum advances once per frame, and sums[k][j + 1] is
    // the total of frames 0..j.
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < K; ++k) {
            running[k] += values[k][j];
            sums[k][j + 1] = running[k];
        }
    }
    for (std::size_t k = 0; k < K; ++k) average(*tracks[k], w, sums[k]);
}

std::uint8_t manner_of(Ph ph) { return ph_def(ph).manner; }
bool is_vowel_not_schwa(Ph ph) { return manner_of(ph) == kMannerVowel && ph != Ph::SCHWA; }

// Kappa of the pitch movements: 0 at inflection 0, 2 at inflection 1 and above.
float inflection_scale(float level) {
    // A non-finite level, +inf included, gives the neutral 1 rather than a clamped value. Example:
    // a level of 0.25 gives 0.5, so pitch movements come out at half size.
    if (!std::isfinite(level)) return 1.0f;
    if (level < 0.0f) return 0.0f;
    if (level > 1.0f) return 2.0f;
    return 2.0f * level;
}

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

class GridBuilder {
public:
    // b, segs and w must outlive the builder, which holds references to them and to the tracks
    // inside w.
    GridBuilder(const FrameBuild& b, const std::vector<PhoneSegment>& segs, FrameGridWork& w)
        : b_(b), segs_(segs), phones_(b.utterance.phones), w_(w), f_(w.formant), bw_(w.bandwidth),
          f4_(w.f4), av_(w.av), ah_(w.ah), af_(w.af), burst_(w.burst), tilt_(w.tilt), nasal_(w.nasal),
          factor_(w.factor), seg_of_(w.seg_of), noise_of_(w.noise_of) {
        // total_ is the sum of the durations, and body_ is that sum in frames, at least 1: for
        // example, 37.4 T gives 37. The tail is 125 frames for a sung style with reverb and 14
        // otherwise.
        double sum = 0.0;
        for (const PhoneSegment& s : segs_) sum += s.duration_ms;
        total_ = static_cast<float>(sum);
        body_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(sum / T)));
        const bool long_tail = b_.singing && b_.style && b_.style->reverb_mix > 0.0f;
        n_ = kLeadFrames + body_ + (long_tail ? 125 : 14);
    }

    void run(std::vector<Frame>& frames) {
        for (int j = 0; j < 3; ++j) {
            // Resets every track to n_ frames of defaults: neutral-vowel formants, 100 Hz
            // bandwidths, the voice's tilt, gain 1 and no segment or noise (-1). Frames that no
            // segment reaches keep these values.
            f_[j].assign(n_, kNeutralVowel[j]);
            bw_[j].assign(n_, 100.0f);
        }
        f4_.assign(n_, 0.0f);
        av_.assign(n_, 0.0f);
        ah_.assign(n_, 0.0f);
        af_.assign(n_, 0.0f);
        burst_.assign(n_, 0.0f);
        tilt_.assign(n_, b_.voice.tilt_db);
        nasal_.assign(n_, 0.0f);
        factor_.assign(n_, 1.0f);
        seg_of_.assign(n_, -1);
        noise_of_.assign(n_, -1);

        // The order matters. Word breaks cut av before smoothing, so the dip comes out softened.
        // Edges are copied before smoothing, so the lead and tail don't pull formants toward the
        // neutral vowel. Noise spreads using the final seg_of_. The frames must exist before the
        // amplitude and pitch passes scale them or set their F0.
        sample_segments();
        if (!b_.singing) word_breaks();
        extend_edges();
        smooth_tracks();
        spread_noise();
        assemble(frames);
        if (b_.singing) {
            sung_amplitude(frames);
            sung_pitch(frames);
        } else {
            spoken_pitch(frames);
        }
        // The trace is written on every run while the variable is set, whatever its value.
        if (std::getenv("TRALMEK_TRACE_SEGMENTS") != nullptr) write_segment_trace(stderr, segs_);
    }

private:
    // Frames [from, to) of a time span, clipped to the grid.
    std::pair<std::size_t, std::size_t> clip(std::ptrdiff_t from, std::ptrdiff_t to,
                                             std::size_t limit) const {
        // Returns an empty range rather than a reversed one: from -3 to 5 gives [0, 5), and from
        // 10 to 4 gives [10, 10).
        const auto lo = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, from));
        const auto hi = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(to, 0, static_cast<std::ptrdiff_t>(limit)));
        return {lo, std::max(lo, hi)};
    }

    const Phone* phone_of(const PhoneSegment& s) const {
        // A segment index outside the phone list gives null, and every caller skips such segments.
        return s.index >= 0 && static_cast<std::size_t>(s.index) < phones_.size()
                   ? &phones_[static_cast<std::size_t>(s.index)]
                   : nullptr;
    }

    // The syllable of a frame's segment within syllable_notes, -1 for none.
    std::ptrdiff_t sung_syllable(std::size_t j) const {
        // Also returns -1 when the phone has no syllable, or when its syllable has no entry in
        // syllable_notes.
        if (seg_of_[j] < 0) return -1;
        const Phone* p = phone_of(segs_[static_cast<std::size_t>(seg_of_[j])]);
        if (!p || p->syllable < 0 || static_cast<std::size_t>(p->syllable) >= b_.syllable_notes.size())
            return -1;
        return p->syllable;
    }

    static float aspiration_envelope(const PhoneSegment& s, float tau) {
        // Zero when the segment has no aspiration tail. Otherwise the value decays with time
        // constant aspiration_ms and fades linearly over the last 8 ms; 4 ms before the end, that
        // fade factor is 0.5.
        if (s.aspiration_tail <= 0.0f) return 0.0f;
        return std::exp(-tau / s.aspiration_ms) * std::min(1.0f, (s.duration_ms - tau) / 8.0f);
    }

    void sample_segments() {
        const std::size_t body_end = kLeadFrames + body_;
        const int last_syllable = b_.utterance.syllable_count - 1;
        const bool final_syllable_softer = b_.utterance.sentence_type == 0 && last_syllable >= 1;
        // Segments are written in order, so where two share a frame the later one wins, for
        // seg_of_ and noise_of_ as well. No frame past the body is written.
        for (std::size_t k = 0; k < segs_.size(); ++k) {
            const PhoneSegment& s = segs_[k];
            const auto [from, to] =
                clip(frame_at(s.start_ms), frame_at(static_cast<double>(s.start_ms) + s.duration_ms),
                     body_end);
            const Phone* p = phone_of(s);
            const std::uint8_t manner = manner_of(s.phone);
            const bool voiced_stop_closure =
                s.kind == kSegmentClosure && manner == kMannerStop && s.voiced;
            const float dur = s.duration_ms;
            for (std::size_t j = from; j < to; ++j) {
                // tau is the frame centre's time within the segment. It is clamped, so a frame
                // whose centre falls just outside still reads an end value.
                const float tau = std::clamp(frame_time(j) - s.start_ms, 0.0f, dur);
                for (int f = 0; f < 3; ++f) {
                    f_[f][j] = formant_at(s, f, tau);
                    bw_[f][j] = s.bandwidth[f];
                }
                f4_[j] = s.f4;

                float av = s.av;
                if (voiced_stop_closure) {
                    // In a voiced stop closure, voicing fades over the second half: x runs from 0
                    // at mid-closure to 1 at the end. At three quarters of the closure, B keeps
                    // 82.5% of av and other stops keep 72.5%.
                    const float x = std::clamp(2.0f * tau / dur - 1.0f, 0.0f, 1.0f);
                    av *= 1.0f - (s.phone == Ph::B ? 0.35f : 0.55f) * x;
                    if (s.phone == Ph::D) {
                        // D fades by a further 60% over the last rho ms, where rho is at most half
                        // the closure.
                        const float rho = std::min(0.5f * dur, b_.ms(9.0f, 15.0f));
                        if (tau > dur - rho) av *= 1.0f - 0.6f * std::min(1.0f, (tau - dur + rho) / rho);
                    }
                }
                av_[j] = av;
                const float asp = aspiration_envelope(s, tau);
                // The tail check keeps the full ah for segments without a tail, whose envelope is
                // 0.
                ah_[j] = s.aspiration_tail > 0.0f ? s.ah * asp : s.ah;
                af_[j] = s.af;
                tilt_[j] = s.tilt_db;
                nasal_[j] = s.nasal_amount;
                if (s.burst > 0.0f) {
                    // The burst either decays with time constant burst_ms, never below
                    // aspiration_tail times the envelope, or it holds and ramps to 0 over the last
                    // c ms. A held burst is 15% stronger in its first 6 ms. With dur 20, c = 6, so
                    // at tau 17 the burst is half.
                    if (s.burst_ms > 0.0f) {
                        burst_[j] = s.burst * std::max(s.aspiration_tail * asp, std::exp(-tau / s.burst_ms));
                    } else {
                        const float c = std::min(0.3f * dur, 12.0f);
                        burst_[j] = s.burst * (tau < 6.0f ? 1.15f : 1.0f) * std::min(1.0f, (dur - tau) / c);
                    }
                } else {
                    burst_[j] = 0.0f;
                }
                if (s.has_noise) noise_of_[j] = static_cast<std::int32_t>(k);
                seg_of_[j] = static_cast<std::int32_t>(k);

                // Spoken gain falls 12% from start to end, to 0.94 halfway. In a statement with at
                // least two syllables, the last syllable is 16% softer and has 3 dB more tilt. If
                // the last segment is voiced, its second half fades: the gain is multiplied by 0.4
                // at 90% of it. Sung frames keep gain 1.
                if (!b_.singing) {
                    float g = 1.0f - 0.12f * (s.start_ms + tau) / std::max(1.0f, total_);
                    if (final_syllable_softer && p && p->syllable == last_syllable) {
                        g *= 0.84f;
                        tilt_[j] += 3.0f;
                    }
                    if (k + 1 == segs_.size() && s.av > 0.0f && tau / dur > 0.5f)
                        g *= 1.0f - 1.5f * (tau / dur - 0.5f);
                    factor_[j] = g;
                }
            }
        }
    }

    static float formant_at(const PhoneSegment& s, int f, float tau) {
        const float dur = s.duration_ms;
        // Other segments interpolate linearly from start_value to end_value.
        if (!s.formant_segment)
            return s.start_value[f] + (s.end_value[f] - s.start_value[f]) * tau / dur;
        const float steady = s.steady[f];
        // On the way into the steady value, after_nj segments ease in and out (smoothstep). Others
        // move fast at first, leaving (1 - x)^2 of the start: at x = 0.5, that is half the start
        // versus a quarter.
        if (tau < s.in_ms[f]) {
            const float x = tau / s.in_ms[f];
            if (s.after_nj) return s.start_value[f] + (steady - s.start_value[f]) * x * x * (3.0f - 2.0f * x);
            return steady + (s.start_value[f] - steady) * (1.0f - x) * (1.0f - x);
        }
        // On the way out, the departure grows as y^2 and starts slow. An out_ms of 0 means there
        // is no exit transition.
        if (s.out_ms[f] > 0.0f && tau > dur - s.out_ms[f]) {
            const float y = (tau - dur + s.out_ms[f]) / s.out_ms[f];
            return steady + (s.end_value[f] - steady) * y * y;
        }
        return steady;
    }

    // A glottal stop-like dip between two vowels of different words.
    void word_breaks() {
        // h is half of the build's ms(8, 18), and the dip spans h on each side of the second
        // word's first segment.
        const float h = 0.5f * b_.ms(8.0f, 18.0f);
        for (std::size_t k = 0; k + 1 < segs_.size(); ++k) {
            const PhoneSegment& a = segs_[k];
            const PhoneSegment& b = segs_[k + 1];
            if (a.kind != kSegmentPlain || b.kind != kSegmentPlain) continue;
            const Phone* pa = phone_of(a);
            const Phone* pb = phone_of(b);
            // Only plain segments of different words qualify, and the second must start its word.
            // Either both are full vowels (schwa excluded), or a vowel word is involved and each
            // side is a full vowel or J.
            if (!pa || !pb || pa->word == pb->word || !pb->word_initial) continue;
            const bool both_vowels = is_vowel_not_schwa(pa->ph) && is_vowel_not_schwa(pb->ph);
            const auto vowel_or_j = [](Ph ph) { return is_vowel_not_schwa(ph) || ph == Ph::J; };
            const bool vowel_word = (pa->vowel_word || pb->vowel_word) && vowel_or_j(pa->ph) &&
                                    vowel_or_j(pb->ph);
            if (!both_vowels && !vowel_word) continue;
            const auto [from, to] = clip(frame_at(static_cast<double>(b.start_ms) - h),
                                         frame_at(static_cast<double>(b.start_ms) + h), n_);
            // Voicing keeps 15% across the dip, before smoothing spreads it.
            for (std::size_t j = from; j < to; ++j) av_[j] *= 0.15f;
        }
    }

    void extend_edges() {
        const std::size_t first = kLeadFrames;
        const std::size_t last = kLeadFrames + body_ - 1;
        // Lead and tail frames copy the formants, bandwidths and F4 of the first and last body
        // frames. Their amplitudes stay 0.
        for (std::size_t j = 0; j < n_; ++j) {
            if (j >= first && j <= last) continue;
            const std::size_t src = j < first ? first : last;
            for (int f = 0; f < 3; ++f) {
                f_[f][j] = f_[f][src];
                bw_[f][j] = bw_[f][src];
            }
            f4_[j] = f4_[src];
        }
    }

    bool voiceless_closure(std::size_t j) const {
        if (seg_of_[j] < 0) return false;
        const PhoneSegment& s = segs_[static_cast<std::size_t>(seg_of_[j])];
        return s.kind == kSegmentClosure && !s.voiced;
    }

    template <std::size_t K>
    void smooth(const std::array<Track*, K>& tracks, int w) {
        formant::smooth(tracks, w, w_.prefix);
    }

    void smooth_tracks() {
        // Tracks with one window are smoothed together.
        smooth<4>({&f_[0], &f_[1], &f_[2], &av_}, 2);
        smooth<6>({&bw_[0], &bw_[1], &bw_[2], &ah_, &af_, &nasal_}, 3);
        smooth<1>({&f4_}, 6);
        // After smoothing, any frication or aspiration that leaked into a voiceless closure is cut
        // back to 0.
        for (std::size_t j = 0; j < n_; ++j)
            if (voiceless_closure(j)) af_[j] = ah_[j] = 0.0f;

        // A voiced closure sounds with the tilt of what follows it.
        Track& ahead = w_.ahead;
        // ahead is the tilt track with each voiced closure already set to the next segment's tilt.
        // The last segment is never treated as a closure here. handover collects the frame where
        // each such closure ends.
        ahead = tilt_;
        std::vector<std::size_t>& handover = w_.handover;
        handover.clear();
        for (std::size_t k = 0; k + 1 < segs_.size(); ++k) {
            const PhoneSegment& s = segs_[k];
            // The test !(av > 0) also skips a NaN av.
            if (s.kind != kSegmentClosure || !(s.av > 0.0f)) continue;
            const auto [from, to] = clip(frame_at(s.start_ms), frame_at(segs_[k + 1].start_ms), n_);
            for (std::size_t j = from; j < to; ++j) ahead[j] = segs_[k + 1].tilt_db;
            handover.push_back(to);
        }
        smooth<3>({&tilt_, &ahead, &factor_}, 4);
        // For four frames from each closure end, tilt_ takes the smoothed ahead, which has no step
        // at the boundary to average across.
        for (std::size_t e : handover)
            for (std::size_t j = e; j < std::min(e + 4, n_); ++j) tilt_[j] = ahead[j];
    }

    // The noise spectrum of a fricative lingers a few frames into the silence
    // or closure after it, unless another noise is about to start.
    void spread_noise() {
        const auto closure_frame = [&](std::size_t j) {
            return seg_of_[j] >= 0 && segs_[static_cast<std::size_t>(seg_of_[j])].kind == kSegmentClosure;
        };
        // In the forward pass, held is the noise last seen in a noise frame outside a closure. Up
        // to 4 following gap or closure frames take it, unless a different noise starts within the
        // next 2 frames. A noise frame inside a closure counts as a gap and keeps its own index
        // when nothing is held.
        std::int32_t held = -1;
        int taken = 0;
        for (std::size_t j = 0; j < n_; ++j) {
            const bool closure = closure_frame(j);
            if (noise_of_[j] >= 0 && !closure) {
                held = noise_of_[j];
                taken = 0;
                continue;
            }
            bool other_ahead = false;
            for (std::size_t a = j + 1; a <= j + 2 && a < n_; ++a)
                if (noise_of_[a] >= 0 && noise_of_[a] != held && !closure_frame(a)) other_ahead = true;
            if (held >= 0 && taken < 4 && !other_ahead) {
                noise_of_[j] = held;
                ++taken;
            } else {
                held = -1;
            }
        }
        // Any frame still without noise then copies the nearest later index, and frames after the
        // last noise copy the one before them. So if any segment has noise, every frame gets an
        // index; otherwise all stay -1.
        for (std::size_t j = n_ - 1; j-- > 0;)
            if (noise_of_[j] < 0) noise_of_[j] = noise_of_[j + 1];
        for (std::size_t j = 1; j < n_; ++j)
            if (noise_of_[j] < 0) noise_of_[j] = noise_of_[j - 1];
    }

    void assemble(std::vector<Frame>& frames) const {
        grow_for(frames, n_);
        // Earlier contents are dropped, and each frame starts from Frame{}.
        frames.assign(n_, Frame{});
        for (std::size_t j = 0; j < n_; ++j) {
            Frame& fr = frames[j];
            for (int f = 0; f < 3; ++f) {
                fr.formant[f] = f_[f][j];
                fr.bandwidth[f] = bw_[f][j];
            }
            // These lines keep the formants apart and in order: F1 700 with F2 800 gives F2 900.
            // F4 is raised the same way, so an F4 of 0 becomes F3 + 300.
            fr.formant[1] = std::max(fr.formant[1], fr.formant[0] + 200.0f);
            fr.formant[2] = std::max(fr.formant[2], fr.formant[1] + 250.0f);
            fr.formant[3] = std::max(f4_[j], fr.formant[2] + 300.0f);
            fr.bandwidth[3] = b_.singing ? 180.0f : 220.0f;
            // The gain scales all three sources, and the burst rides on frication.
            const float g = factor_[j];
            fr.av = av_[j] * g;
            fr.ah = ah_[j] * g;
            fr.af = (af_[j] + burst_[j]) * g;
            fr.tilt_db = tilt_[j];
            fr.nasal = nasal_[j];
            fr.open_quotient = b_.voice.open_quotient;
            // Frames with no noise index keep Frame{}'s noise fields.
            if (noise_of_[j] >= 0) {
                const PhoneSegment& s = segs_[static_cast<std::size_t>(noise_of_[j])];
                for (int k = 0; k < 3; ++k) {
                    fr.parallel_amp[k] = s.parallel_amp[k];
                    fr.noise_freq[k] = s.noise_freq[k];
                    fr.noise_bw[k] = s.noise_bw[k];
                    fr.noise_amp[k] = s.noise_amp[k];
                }
                fr.bypass = s.noise_bypass;
            }
        }
    }

    void sung_amplitude(std::vector<Frame>& frames) const {
        // Singing needs a style, and it is dereferenced without a check.
        const SingingStyle& st = *b_.style;
        const std::size_t count = b_.syllable_notes.size();
        for (std::size_t j = 0; j < n_; ++j) {
            const std::ptrdiff_t s = sung_syllable(j);
            if (s < 0) continue;
            const SyllableNotes& sn = b_.syllable_notes[static_cast<std::size_t>(s)];
            const float t = frame_time(j);
            const float offset = t - sn.start_ms;
            const float remaining = sn.end_ms - t;
            float g = st.gain;
            // The attack ramp applies only to a syllable that follows a rest.
            if (st.attack_ms > 0.0f && sn.after_rest) g *= std::clamp(offset / st.attack_ms, 0.0f, 1.0f);
            // A syllable before a rest releases over release_ms, and the last syllable over at
            // most 40 ms. With a release of 80 and 20 ms left, the gain is 0.25.
            float release = 0.0f;
            if (sn.rest_ms > 0.0f)
                release = st.release_ms;
            else if (static_cast<std::size_t>(s) + 1 == count)
                release = std::min(st.release_ms, 40.0f);
            if (release > 0.0f) g *= std::clamp(remaining / release, 0.0f, 1.0f);
            // The pluck decay restarts every period ms: 0.5 beats at 500 ms a beat gives 250 ms.
            // Without a period, it runs from the syllable start. The gain never drops below 0.02,
            // and tilt rises toward +9 dB as the pluck decays.
            if (st.pluck_decay_ms > 0.0f) {
                const float period = st.pluck_period_beats * b_.ms_per_beat;
                const float u = period > 0.0f ? std::fmod(offset, period) : offset;
                const float e = std::exp(-u / st.pluck_decay_ms);
                g *= std::max(0.02f, e);
                frames[j].tilt_db += 9.0f * (1.0f - e);
            }
            frames[j].av *= g;
            frames[j].ah *= g;
        }
    }

    void spoken_pitch(std::vector<Frame>& frames) const {
        const Utterance& u = b_.utterance;
        // Syllable spans come only from nucleus or syllabic segments, taking the earliest start
        // and latest end. Word and level come from the last such segment; stress and accent come
        // only from a stressed nucleus.
        std::vector<Syllable> syllables(static_cast<std::size_t>(std::max(0, u.syllable_count)));
        for (const PhoneSegment& s : segs_) {
            const Phone* p = phone_of(s);
            if (!p || !(p->nucleus || p->syllabic)) continue;
            if (p->syllable < 0 || p->syllable >= u.syllable_count) continue;
            Syllable& syl = syllables[static_cast<std::size_t>(p->syllable)];
            // A negative start_ms counts as not yet set.
            if (syl.start_ms < 0.0f || syl.start_ms > s.start_ms) syl.start_ms = s.start_ms;
            syl.end_ms = std::max(syl.end_ms, s.end_ms());
            syl.word = p->word;
            syl.level = p->stress_level;
            if (p->stressed && p->nucleus) {
                syl.stressed = 1;
                syl.accent = p->accent;
            }
        }
        const Intonation intonation(u, syllables, total_, b_.voice.intonation_range);
        Track& pitch = w_.pitch;
        pitch.resize(n_);
        for (std::size_t j = 0; j < n_; ++j) {
            pitch[j] = intonation.at(frame_time(j));
            // Track values are semitones from the base F0: the intonation curve plus each
            // segment's own offset.
            if (seg_of_[j] >= 0) pitch[j] += segs_[static_cast<std::size_t>(seg_of_[j])].pitch_offset;
        }
        // kPole + kRest is 1, so a flat track passes through unchanged. Run forward and then
        // backward, the one-pole smoother adds no net delay.
        constexpr float kPole = 0.8827470541f;
        constexpr float kRest = 0.1172529459f;
        for (std::size_t j = 1; j < n_; ++j) pitch[j] = kPole * pitch[j - 1] + kRest * pitch[j];
        for (std::size_t j = n_ - 1; j >= 1; --j) pitch[j - 1] = kPole * pitch[j] + kRest * pitch[j - 1];

        // F0 starts a little high on a vowel after a voiceless consonant.
        for (std::size_t k = 1; k < segs_.size(); ++k) {
            const PhoneSegment& s = segs_[k];
            const PhoneSegment& prev = segs_[k - 1];
            // A voiced segment that follows one neither voiced nor sounding gets a bump of 0.9
            // semitone. The bump decays with an 18 ms time constant over 30 frames, so it is about
            // 0.33 after 18 ms.
            if (!(s.av > 0.0f) || prev.voiced || prev.av > 0.0f) continue;
            const auto [from, to] = clip(frame_at(s.start_ms), frame_at(s.start_ms) + 30, n_);
            for (std::size_t j = from; j < to; ++j)
                pitch[j] += 0.9f * std::exp(-static_cast<float>(j - from) * T / 18.0f);
        }

        const float kappa = inflection_scale(b_.params.inflection_level);
        // If the product of the pitch factors is not finite, the voice's F0 is used instead.
        const float base =
            finite_or(b_.voice.f0 * b_.params.pitch * b_.params.user_pitch, b_.voice.f0);
        for (std::size_t j = 0; j < n_; ++j) {
            // kappa scales the movement: with kappa 1, 12 semitones doubles F0. The result is
            // clamped to 45-480 Hz.
            const float f0 = base * std::exp2(kappa * pitch[j] / 12.0f);
            frames[j].f0 = std::clamp(finite_or(f0, base), 45.0f, 480.0f);
        }
    }

    void sung_pitch(std::vector<Frame>& frames) const {
        const SingingStyle& st = *b_.style;
        float shift = st.transpose;
        // For register 1, the melody shifts by whole semitones so its midpoint sits 5 above the
        // voice's F0 as a MIDI note. F0 220 gives 57 + 5 = 62, and notes spanning 60 to 72 have
        // midpoint 66, so the shift moves by -4. Notes with midi 0 are skipped, and a melody made
        // only of them shifts nothing.
        if (st.voice_register == 1 && b_.melody) {
            int lo = 1000, hi = -1;
            for (const Note& note : *b_.melody) {
                if (note.midi == 0) continue;
                lo = std::min<int>(lo, note.midi);
                hi = std::max<int>(hi, note.midi);
            }
            if (hi >= 0) {
                const float centre = 12.0f * std::log2(b_.voice.f0 / 440.0f) + 69.0f + 5.0f -
                                     static_cast<float>(lo + hi) / 2.0f;
                shift += std::round(centre);
            }
        }

        Track pitch(n_);
        Track depth(n_, 0.0f);
        const float kappa = inflection_scale(b_.params.inflection_level);
        // Pitch is in semitones from 440 Hz (MIDI 69). Before the first sung frame, it holds
        // middle C plus the shift.
        float held = 60.0f + shift - 69.0f;
        for (std::size_t j = 0; j < n_; ++j) {
            const std::ptrdiff_t s = sung_syllable(j);
            if (s >= 0) {
                const SyllableNotes& sn = b_.syllable_notes[static_cast<std::size_t>(s)];
                const float t = frame_time(j);
                const float offset = t - sn.start_ms;
                int midi = 60;
                float sum = 0.0f;
                // Finds the note sounding at offset by summing durations until they pass it. A
                // time past all the notes keeps the last note, and an empty list gives 60.
                for (const Note& note : sn.notes) {
                    midi = note.midi;
                    sum += note.beats * b_.ms_per_beat;
                    if (sum > offset) break;
                }
                // held changes only before the syllable's end, so later frames and frames without
                // a syllable keep the last note.
                if (t < sn.end_ms) held = static_cast<float>(midi) + shift - 69.0f;
                const float ramp = st.vibrato_onset_ms > 0.0f
                                       ? std::clamp(offset / st.vibrato_onset_ms, 0.0f, 1.0f)
                                       : 1.0f;
                // Vibrato depth grows with the square of the onset ramp and scales with kappa.
                // Unsung frames have no vibrato.
                depth[j] = kappa * st.vibrato_cents * ramp * ramp;
            }
            pitch[j] = held;
        }
        // Glide smoothing uses a = exp(-T / glide_ms), with glide_ms floored at 1, run forward and
        // then backward again.
        const float a = std::exp(-T / std::max(1.0f, st.glide_ms));
        for (std::size_t j = 1; j < n_; ++j) pitch[j] = a * pitch[j - 1] + (1.0f - a) * pitch[j];
        for (std::size_t j = n_ - 1; j >= 1; --j) pitch[j - 1] = a * pitch[j] + (1.0f - a) * pitch[j - 1];

        const float base = finite_or(440.0f * b_.params.pitch * b_.params.user_pitch, 440.0f);
        // Each frame, the phase advances by the vibrato rate, which a slow sine varies by up to
        // 3%. Depth is in cents, so 100 cents is one semitone.
        double phase = 0.0;
        for (std::size_t j = 0; j < n_; ++j) {
            const float cents = depth[j] * static_cast<float>(std::sin(phase));
            const float f0 = base * std::exp2((pitch[j] + cents / 100.0f) / 12.0f);
            // Sung F0 may reach 1000 Hz, above the spoken limit.
            frames[j].f0 = std::clamp(finite_or(f0, base), 45.0f, 1000.0f);
            const double wobble = 1.0 + 0.03 * std::sin(frame_time(j) * 2.576106 / 1000.0);
            phase += 2.0 * std::numbers::pi * st.vibrato_hz * wobble * T / 1000.0;
        }
    }

    const FrameBuild& b_;
    const std::vector<PhoneSegment>& segs_;
    const std::vector<Phone>& phones_;
    FrameGridWork& w_;
    float total_ = 0.0f;
    std::size_t body_ = 1;
    std::size_t n_ = 0;
    // f_ and bw_ point at the work's arrays of three formant tracks and three bandwidth tracks.
    Track* f_;
    Track* bw_;
    Track &f4_, &av_, &ah_, &af_, &burst_, &tilt_, &nasal_, &factor_;
    std::vector<std::int32_t>&seg_of_, &noise_of_;
};

// Segment kinds other than closure and release print as plain.
const char* trace_kind(std::uint8_t kind) {
    switch (kind) {
        case kSegmentClosure: return "closure";
        case kSegmentRelease: return "release";
        default: return "plain";
    }
}

}  // namespace

void build_frame_grid(const FrameBuild& build, const std::vector<PhoneSegment>& segments,
                      FrameGridWork& work, std::vector<Frame>& frames) {
    // The builder lives only for this call, while work keeps the storage of the tracks.
    GridBuilder(build, segments, work).run(frames);
}

std::vector<Frame> build_frame_grid(const FrameBuild& build,
                                    const std::vector<PhoneSegment>& segments) {
    // A fresh work is made on each call; the other overload reuses the caller's.
    FrameGridWork work;
    std::vector<Frame> frames;
    build_frame_grid(build, segments, work, frames);
    return frames;
}

void write_segment_trace(std::FILE* out, const std::vector<PhoneSegment>& segments) {
    if (out == nullptr) return;
    // Starts are printed shifted by the lead's length in ms, so they read as times on the grid.
    const double lead = kLeadFrames * static_cast<double>(T);
    std::fprintf(out, "segments (ms from the clause start; lead %.0f ms):\n", lead);
    std::fprintf(out,
                 "  start   dur  phone   kind     av    af  burst    ah  tilt  noise f/bw/a + bypass\n");
    for (const PhoneSegment& s : segments) {
        const auto ph = static_cast<std::uint8_t>(s.phone);
        // A phone code out of range prints as ?.
        const char* name = ph < kPhoneCount ? ph_name(s.phone) : "?";
        std::fprintf(out, "  %5.0f %5.0f  %-6s  %-7s %5.2f %5.2f  %5.2f %5.2f %5.1f",
                     s.start_ms + lead, static_cast<double>(s.duration_ms), name,
                     trace_kind(s.kind), static_cast<double>(s.av), static_cast<double>(s.af),
                     static_cast<double>(s.burst), static_cast<double>(s.ah),
                     static_cast<double>(s.tilt_db));
        if (s.has_noise) {
            for (int k = 0; k < 3; ++k)
                std::fprintf(out, "  %.0f/%.0f/%.2f", static_cast<double>(s.noise_freq[k]),
                             static_cast<double>(s.noise_bw[k]), static_cast<double>(s.noise_amp[k]));
            std::fprintf(out, " +%.2f fa %.2f/%.2f/%.2f", static_cast<double>(s.noise_bypass),
                         static_cast<double>(s.parallel_amp[0]), static_cast<double>(s.parallel_amp[1]),
                         static_cast<double>(s.parallel_amp[2]));
        }
        std::fprintf(out, "\n");
    }
}

}  // namespace tralmek::formant
