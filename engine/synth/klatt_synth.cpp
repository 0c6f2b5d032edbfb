#include "synth/klatt_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

#if defined(__GNUC__)
#define TRALMEK_ALWAYS_INLINE [[gnu::always_inline]] inline
#define TRALMEK_INLINE_LAMBDA __attribute__((always_inline))
#else
#define TRALMEK_ALWAYS_INLINE inline
#define TRALMEK_INLINE_LAMBDA
#endif

namespace tralmek::formant {

namespace {

using klatt::kPi;
using klatt::kT;

constexpr double kTwoPi = 2.0 * kPi;
constexpr double kCos3k = 0.6563278071035182;  // cos(2*pi*3000*T), the tilt reference
constexpr double kFlutterHz[3] = {12.7, 7.1, 4.7};
constexpr std::uint64_t kFlutterAnchorFrames = 32;
constexpr double kParallelBandwidth[3] = {190.0, 260.0, 360.0};
constexpr double kNasalBandwidth = 90.0;
constexpr double kFricationThreshold = 1e-5;

inline double lerp(float p, float f, double t) {
    const double pd = p;
    return pd + (static_cast<double>(f) - pd) * t;
}

// A per-sample parameter over one frame: lerp with the conversions hoisted.
struct Ramp {
    double p = 0.0, d = 0.0;
    Ramp() = default;
    Ramp(float from, float to) : p(from), d(static_cast<double>(to) - static_cast<double>(from)) {}
    double at(double t) const { return p + d * t; }
};

// Band-limited sawtooth (polyBLEP correction at the wrap).
inline double saw(double p, double d) {
    double r = 0.0;
    if (p < d) {
        const double t = p / d;
        r = 2.0 * t - t * t - 1.0;
    } else if (p > 1.0 - d) {
        const double t = (p - 1.0) / d;
        r = t * t + 2.0 * t + 1.0;
    }
    return 2.0 * p - 1.0 - r;
}

// Polynomial glottal flow derivative over the open phase q, with the step at
// closure smoothed over one sample; rq is 1 / q (a product is much cheaper
// than a quotient, and q changes only once a period).
inline double pulse(double p, double d, double q, double rq) {
    double w = 0.0;
    if (p < q) {
        const double t = p * rq;
        w = 2.0 * t - 3.0 * t * t;
    }
    // Within one sample of closure, on either side (one test for most samples).
    const double e = p - q;
    if (std::fabs(e) < d) {
        if (e >= 0.0) {
            const double u = 1.0 - e / d;
            w -= 0.5 * u * u;
        } else {
            const double u = e / d + 1.0;
            w += 0.5 * u * u;
        }
    }
    return w;
}

// Advances a phase by one wrap; anything still outside 0..1 (only possible
// with absurd increments) is folded back so the sources stay bounded.
inline bool advance(double& p, double inc) {
    p += inc;
    if (p >= 1.0) {
        p -= 1.0;
        if (!(p < 1.0)) p = std::isfinite(p) ? p - std::floor(p) : 0.0;
        return true;
    }
    if (!(p >= 0.0)) p = std::isfinite(p) ? p - std::floor(p) : 0.0;
    return false;
}

constexpr int kHalfSamples = 22;

// Position (k + 1) / 44 of sample k within its frame, the interpolation
// weight of the frame's per-sample values; a table spares a division a sample
// (constant evaluation rounds the quotient exactly as the division would).
constexpr auto kSampleTime = [] {
    std::array<double, 44> t{};
    for (int k = 0; k < 44; ++k) t[k] = (k + 1) / 44.0;
    return t;
}();

// The output stage's DC blocker, one sample: a first difference and a leaky
// integrator on the states dc_in and dc_out.
TRALMEK_ALWAYS_INLINE double dc_block(double c, double& dc_in, double& dc_out) {
    const double y = c - dc_in + 0.99 * dc_out;
    dc_in = c;
    dc_out = y;
    return y;
}

// A frication path whose every state is below this adds at most a few 1e-7
// to a sample through its gains, a small part of one 16-bit step; leaving it
// out from there on spares about a third of its runs in speech.
constexpr double kQuietState = 1e-7;

// Without nasality the nasal zero sits on the nasal pole, and the pair passes
// its input through once its output has caught up with it: from a difference
// of this much on, leaving the pair out moves a sample by far less than a
// 16-bit step, even through the cascade's peaks.
constexpr double kPairSettled = 1e-10;

// Runs filter sections in series over a block, in place. The work is skewed:
// in step i section k takes sample i - k, so the sections' recurrences run
// side by side instead of every sample crossing the whole chain before the
// next one may start. Each section still sees its samples in order and does
// the arithmetic of its own process(), so the result is the same as running
// the chain sample by sample.
// The sections are copied into locals for the run (so that the compiler may
// keep their states in registers) and copied back after it.
template <int K, typename Tuple>
TRALMEK_ALWAYS_INLINE void series_step(Tuple& s, double* x, int i) {
    x[i - K] = std::get<K>(s).process(x[i - K]);
}

template <int N, typename... Sections>
TRALMEK_ALWAYS_INLINE void run_series(double* x, Sections&... sections) {
    constexpr int K = static_cast<int>(sizeof...(Sections));
    static_assert(N >= K, "the block must be at least as long as the chain");
    std::tuple<Sections...> s(sections...);
    [&]<int... k>(std::integer_sequence<int, k...>) {
        for (int i = 0; i < K - 1; ++i)  // filling: sections 0 ... i
            ((k <= i ? series_step<k>(s, x, i) : void()), ...);
        for (int i = K - 1; i < N; ++i)  // every section
            (series_step<k>(s, x, i), ...);
        for (int i = N; i < N + K - 1; ++i)  // draining: sections i - N + 1 ... K - 1
            ((k > i - N ? series_step<k>(s, x, i) : void()), ...);
    }(std::make_integer_sequence<int, K>{});
    std::tie(sections...) = s;
}

// cos and sin of the flutter angles advanced by 0 ... 22 samples.
struct FlutterSteps {
    double cos[3][kHalfSamples + 1];
    double sin[3][kHalfSamples + 1];
    FlutterSteps() {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k <= kHalfSamples; ++k) {
                cos[j][k] = std::cos(kTwoPi * kFlutterHz[j] * kT * k);
                sin[j][k] = std::sin(kTwoPi * kFlutterHz[j] * kT * k);
            }
        }
    }
};

inline double clamp_f0(double f0) {
    // std::max takes its first argument when the second is a NaN, so a NaN
    // falls to the floor instead of poisoning the filters; as selects, not
    // branches, the loops around this stay vector code.
    return std::min(std::max(40.0, f0), 1000.0);
}

}  // namespace

KlattSynth::KlattSynth() {
    for (int i = 0; i < 3; ++i) parallel_radius_[i] = klatt::pole_radius(kParallelBandwidth[i]);
    set_quality(VoiceQuality{});
}

void KlattSynth::set_quality(const VoiceQuality& quality) {
    quality_ = quality;
    forget_coefficient_keys();
    flutter_anchored_ = false;
    detune_ratio_ = std::pow(2.0, static_cast<double>(quality_.detune_cents) / 1200.0);
    extra_phases_ = quality_.detune_level > 0.0f || quality_.sub_level > 0.0f || quality_.source == 1;
    for (int i = 0; i < 4; ++i) high_[i].set(quality_.high_formant[i], quality_.high_bandwidth[i]);
    // Pole and zero at the same place cancel until a frame asks for nasality.
    nasal_pole_.set(quality_.nasal_pole_hz, kNasalBandwidth);
    nasal_zero_.set(quality_.nasal_pole_hz, kNasalBandwidth);
    // Two sections of a 4th-order Butterworth at 8 kHz for the frication noise.
    frication_lowpass_[0].set(8000.0, 0.5411961);
    frication_lowpass_[1].set(8000.0, 1.3065630);
    fallback_lowpass_.set(6000.0, 0.65);
    shelf_on_ = quality_.shelf_db > 0.05f && quality_.shelf_hz > 0.0f;
    if (shelf_on_) shelf_.set_low_shelf(quality_.shelf_hz, quality_.shelf_db);
    // 6th-order Butterworth as three sections.
    lowpass_on_ = quality_.lowpass_hz > 0.0f;
    if (lowpass_on_) {
        output_lowpass_[0].set(quality_.lowpass_hz, 0.51763809);
        output_lowpass_[1].set(quality_.lowpass_hz, 0.70710678);
        output_lowpass_[2].set(quality_.lowpass_hz, 1.93185165);
    }
}

void KlattSynth::reset() {
    for (auto& r : cascade_) r.reset();
    for (auto& r : high_) r.reset();
    nasal_pole_.reset();
    nasal_zero_.reset();
    nasal_live_ = true;
    chain_in_[0] = chain_in_[1] = 0.0;
    for (auto& p : noise_peak_) p.reset();
    for (auto& r : parallel_) r.reset();
    for (auto& l : frication_lowpass_) l.reset();
    fallback_lowpass_.reset();
    shelf_.reset();
    for (auto& l : output_lowpass_) l.reset();
    for (auto& p : phase_) p = 0.0;
    reverb_.clear();
    jitter_factor_ = 1.0;
    shimmer_factor_ = 1.0;
    alternate_ = false;
    tilt_state_ = 0.0;
    radiation_state_ = 0.0;
    flutter_clock_ = 0;
    flutter_anchored_ = false;
    dc_in_ = 0.0;
    dc_out_ = 0.0;
    previous_valid_ = false;
    noise_.reset(kNoiseSeed);
}

void KlattSynth::flush_cascade_states() {
    for (auto& r : cascade_) r.flush_states();
    for (auto& r : high_) r.flush_states();
    nasal_pole_.flush_states();
    nasal_zero_.flush_states();
    fallback_lowpass_.flush_states();
    for (auto& l : output_lowpass_) l.flush_states();
}

void KlattSynth::flush_states(bool cascade) {
    if (cascade) flush_cascade_states();
    for (auto& p : noise_peak_) p.flush_states();
    for (auto& r : parallel_) r.flush_states();
    for (auto& l : frication_lowpass_) l.flush_states();
    shelf_.flush_states();
    klatt::flush(tilt_state_);
    klatt::flush(radiation_state_);
}

void KlattSynth::forget_coefficient_keys() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto& k : keys_.cascade) k[0] = k[1] = nan;
    keys_.nasal_zero = nan;
    for (auto& k : keys_.noise_peak) k[0] = k[1] = nan;
    for (auto& k : keys_.parallel) k = nan;
    keys_.tilt = nan;
}

void KlattSynth::update_coefficients(const Frame& frame) { set_coefficients(frame, true); }

void KlattSynth::set_coefficients(const Frame& frame, bool frication_path) {
    const double breathy = quality_.breathy;
    // The pole radius and the cosine of each cascade formant are kept apart,
    // so a formant that glides at a steady bandwidth costs one cos, not an exp too.
    for (int i = 0; i < 4; ++i) {
        const double f = frame.formant[i];
        double bw = frame.bandwidth[i];
        // A breathy voice loses energy through the open glottis: wider F1.
        if (i == 0 && breathy > 0.0) bw += 150.0 * breathy;
        const bool new_f = f != keys_.cascade[i][0];
        const bool new_bw = bw != keys_.cascade[i][1];
        if (!new_f && !new_bw) continue;
        if (new_f) cascade_cos_[i] = klatt::pole_cos(f);
        if (new_bw) cascade_radius_[i] = klatt::pole_radius(bw);
        cascade_[i].set_pole(cascade_radius_[i], cascade_cos_[i]);
        keys_.cascade[i][0] = f;
        keys_.cascade[i][1] = bw;
    }
    const double nasal = std::clamp(static_cast<double>(frame.nasal), 0.0, 1.0);
    const double pole = quality_.nasal_pole_hz;
    const double zero = pole + (static_cast<double>(quality_.nasal_zero_hz) - pole) * nasal;
    if (zero != keys_.nasal_zero) {
        nasal_zero_.set(zero, kNasalBandwidth);
        keys_.nasal_zero = zero;
    }
    // The frication path's sections matter only while it runs; their keys
    // stay behind, so they catch up as soon as it runs again.
    if (frication_path) set_frication_coefficients(frame);

    double x = frame.tilt_db;
    if (breathy > 0.0) x += 10.0 * breathy;
    if (quality_.tense > 0.0f) x -= 8.0 * static_cast<double>(quality_.tense);
    x = std::clamp(x, 0.0, 40.0);
    if (x == keys_.tilt) return;
    keys_.tilt = x;
    if (x < 0.05) {
        tilt_coef_ = 0.0;
    } else {
        const double g = std::pow(10.0, -x / 10.0);
        const double beta = 1.0 - g * kCos3k;
        const double one_g = 1.0 - g;
        tilt_coef_ = (beta - std::sqrt(std::max(0.0, beta * beta - one_g * one_g))) / one_g;
    }
}

void KlattSynth::set_frication_coefficients(const Frame& frame) {
    for (int i = 0; i < 3; ++i) {
        const double f = frame.noise_freq[i];
        const double bw = frame.noise_bw[i];
        if (f != keys_.noise_peak[i][0] || bw != keys_.noise_peak[i][1]) {
            noise_peak_[i].set(f, bw);
            keys_.noise_peak[i][0] = f;
            keys_.noise_peak[i][1] = bw;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double f = frame.formant[i + 1];
        if (f == keys_.parallel[i]) continue;
        if (f >= 50.0 && f <= klatt::kMaxHz) {
            // Same centre as cascade formant i + 1, whose cosine is at hand.
            parallel_[i].set_bandpass_pole(parallel_radius_[i], cascade_cos_[i + 1]);
        } else {
            parallel_[i].set_bandpass(f, kParallelBandwidth[i]);
        }
        keys_.parallel[i] = f;
    }
}

double KlattSynth::noise() { return noise_.draw(); }

// The source's per-sample state, held in locals while a block renders so
// that its recurrences need not go through memory; loaded from and stored
// back to the members around each block.
struct KlattSynth::SourceState {
    double phase[4];
    double jitter_factor;
    double shimmer_factor;
    double open_quotient;
    double open_reciprocal;  // 1 / open_quotient
    bool alternate;
};

KlattSynth::SourceState KlattSynth::load_source() const {
    return {{phase_[0], phase_[1], phase_[2], phase_[3]}, jitter_factor_, shimmer_factor_, open_quotient_, 1.0 / open_quotient_, alternate_};
}

void KlattSynth::store_source(const SourceState& st) {
    for (int i = 0; i < 4; ++i) phase_[i] = st.phase[i];
    jitter_factor_ = st.jitter_factor;
    shimmer_factor_ = st.shimmer_factor;
    open_quotient_ = st.open_quotient;
    alternate_ = st.alternate;
}

// One sample of the voice source on a local copy of its state; inlined into
// the render loop, which passes local copies of the quality and its derived
// values too (members would be read again after every store of a sample).
// Plain: the quality is known to be source 0 without detuned or sub-octave
// pulses and without breathiness, so their tests can be left out.
template <bool Plain>
TRALMEK_ALWAYS_INLINE double KlattSynth::source_step(SourceState& st, const VoiceQuality& vq, double ratio,
                                                    bool extra_phases, double f0, double open_quotient, double drive,
                                                    bool& open) {
    const double inc = f0 * kT;
    const double detune = vq.detune_level;
    const double sub = vq.sub_level;
    const double q = st.open_quotient;
    const double rq = st.open_reciprocal;
    double* p = st.phase;

    double s = 0.0;
    if (Plain) {
        s = pulse(p[0], inc, q, rq);
    } else switch (vq.source) {
    case 0:
        s = pulse(p[0], inc, q, rq);
        if (detune > 0.0) s += detune * (pulse(p[1], inc * ratio, q, rq) + pulse(p[2], inc / ratio, q, rq));
        if (sub > 0.0) s += sub * pulse(p[3], inc / 2.0, q, rq);
        break;
    case 1: {
        // The partials from one sincos by double- and sum-angle steps, which
        // keeps the dependency chain short.
        const double theta = kTwoPi * p[3];
        const double s1 = std::sin(theta), c1 = std::cos(theta);
        const double s2 = 2.0 * s1 * c1, c2 = 1.0 - 2.0 * s1 * s1;
        const double s4 = 2.0 * s2 * c2, c4 = 1.0 - 2.0 * s2 * s2;
        const double s8 = 2.0 * s4 * c4, c8 = 1.0 - 2.0 * s4 * s4;
        const double s6 = s4 * c2 + c4 * s2;
        const double s10 = s8 * c2 + c8 * s2;
        const double s12 = s8 * c4 + c8 * s4;
        const double s16 = 2.0 * s8 * c8;
        double sum = 0.0;
        if (sub > 0.0) sum += sub * s1;
        sum += 0.45 * s2;
        sum += 0.9 * s4;
        sum += 0.7 * s6;
        sum += 0.8 * s8;
        sum += 0.4 * s10;
        sum += 0.35 * s12;
        sum += 0.22 * s16;
        s = 0.3 * sum;
        break;
    }
    case 2:
    case 3:
    case 4:
        s = saw(p[0], inc);
        if (detune > 0.0) {
            s += detune * saw(p[1], inc * ratio);
            if (vq.source != 4) s += detune * saw(p[2], inc / ratio);
        }
        if (sub > 0.0) s += sub * saw(p[3], inc / 2.0);
        if (vq.source == 3) {
            // Soft saturation that grows with the drive, normalised to unit peak.
            const double g = drive < 0.0 ? 1.0 : 1.0 + 4.0 * std::min(1.0, drive);
            if (g != drive_gain_) {  // the drive is steady over most frames
                drive_gain_ = g;
                drive_norm_ = std::tanh(g);
            }
            s = std::tanh(g * s) / drive_norm_;
        }
        s *= 0.45;
        break;
    default:
        break;
    }

    open = q > p[0];
    if (!Plain && extra_phases) {
        advance(p[1], inc * ratio);
        advance(p[2], inc / ratio);
        advance(p[3], inc / 2.0);
    }
    if (advance(p[0], inc)) {
        st.alternate = !st.alternate;
        st.jitter_factor = 1.0 + 2.0 * vq.jitter * noise_.draw();
        st.shimmer_factor = 1.0 + 2.0 * vq.shimmer * noise_.draw();
        if (st.alternate && vq.alternation > 0.0f) {
            st.jitter_factor *= 1.0 + 0.1 * vq.alternation;
            st.shimmer_factor *= 1.0 - 0.8 * vq.alternation;
        }
        double oq = open_quotient;
        oq += (0.85 - oq) * vq.breathy;
        oq += (0.3 - oq) * vq.tense;
        st.open_quotient = std::clamp(oq, 0.3, 0.9);
        st.open_reciprocal = 1.0 / st.open_quotient;
    }
    return s;
}

double KlattSynth::source_sample(double f0, double open_quotient, double drive, bool& open) {
    SourceState st = load_source();
    const double s = source_step<false>(st, quality_, detune_ratio_, extra_phases_, f0, open_quotient, drive, open);
    store_source(st);
    return s;
}

bool KlattSynth::set_kernel(klatt::Kernel k) {
    if (!klatt::kernel_available(k)) return false;
    kernel_ = k;
    return true;
}

// Calls f(lane, section) for each cascade section in lane order: the nasal
// zero and pole while the lanes hold them, F8 ... F5, then F4 ... F1.
template <typename F>
void KlattSynth::each_lane(F&& f) {
    int lane = 0;
    if (lanes_nasal_) {
        f(lane++, nasal_zero_);
        f(lane++, nasal_pole_);
    }
    for (int i = 3; i >= 0; --i) f(lane++, high_[i]);
    for (int i = 3; i >= 0; --i) f(lane++, cascade_[i]);
}

void KlattSynth::load_lanes(int half, bool states) {
    klatt::LaneChain& ch = lanes_;
    int count = 0;
    each_lane([&](int lane, const auto& section) {
        if (states) {
            ch.put(lane, half, section);
        } else {
            ch.put_coefficients(lane, half, section.a, section.b, section.c);
        }
        count = lane + 1;
    });
    if (states) ch.count = count;
}

void KlattSynth::store_lanes() {
    each_lane([this](int lane, auto& section) { lanes_.take(lane, section); });
}

bool KlattSynth::nasal_pair_settled() const {
    return std::fabs(nasal_pole_.y1 - nasal_zero_.x1) <= kPairSettled &&
           std::fabs(nasal_pole_.y2 - nasal_zero_.x2) <= kPairSettled;
}

void KlattSynth::revive_nasal_pair() {
    // While it was out the pair passed its input through unchanged, so both
    // its input and its output history are the chain's last inputs.
    nasal_zero_.x1 = nasal_pole_.y1 = chain_in_[1];
    nasal_zero_.x2 = nasal_pole_.y2 = chain_in_[0];
    nasal_live_ = true;
}

bool KlattSynth::settle_frication_path() {
    double peak = 0.0;
    const auto take = [&peak](double v) { peak = std::max(peak, std::fabs(v)); };
    for (const auto& l : frication_lowpass_) {
        take(l.x1), take(l.x2), take(l.y1), take(l.y2);
    }
    for (const auto& r : parallel_) take(r.y1), take(r.y2);
    for (const auto& p : noise_peak_) take(p.x1), take(p.x2), take(p.y1), take(p.y2);
    if (!(peak < kQuietState)) return false;
    for (auto& l : frication_lowpass_) l.reset();
    for (auto& r : parallel_) r.reset();
    for (auto& p : noise_peak_) p.reset();
    return true;
}

void KlattSynth::render(const Frame* frames, std::uint64_t count, std::vector<float>& out) {
    if (frames == nullptr || count == 0) return;
    const std::size_t start = out.size();
    if (count > (out.max_size() - start) / kFrameSamples) throw std::length_error("KlattSynth::render: too many frames");
    out.resize(start + static_cast<std::size_t>(count) * kFrameSamples);
    render(frames, count, out.data() + start);
}

void KlattSynth::render(const Frame* frames, std::uint64_t count, float* dst) {
    if (frames == nullptr || count == 0 || dst == nullptr) return;

    const VoiceQuality vq = quality_;
    const double detune_ratio = detune_ratio_;
    const bool extra_phases = extra_phases_;
    const double radiation = vq.radiation;
    const double radiation_gain = 1.0 / (1.0 - radiation);
    const bool plain_voice = vq.source == 0 && !(vq.detune_level > 0.0f) && !(vq.sub_level > 0.0f) && !(vq.breathy > 0.0f);
    const double flutter = vq.flutter;
    const double breath_gain = vq.breath;
    const double breathy = vq.breathy;
    const double reverb_mix = vq.reverb_mix;
    const bool shelf_on = shelf_on_;
    // The flutter sines advance by a fixed angle per sample. Each sample of a
    // half frame takes its sines straight from the half's first ones by a
    // table of angle steps, so the samples do not wait on one another; the
    // half's last step carries them on to the next half. They are anchored
    // afresh on the clock every kFlutterAnchorFrames frames (the carrying
    // drifts by about one rounding a half, far below anything audible).
    static const FlutterSteps steps;

    // One half frame at a time the source and noise fill the excitation and
    // frication blocks sample by sample, then the filter chains run over the
    // blocks; the output stage takes the whole frame. The vector kernels run
    // the cascade over the whole frame at once, each lane switching to the
    // second half's coefficients as its sample crosses over, and they run on
    // from frame to frame without emptying the chain: a frame's last samples
    // then leave it during the next frame's run, and its output stage follows
    // one frame later. The chain drains once, at the end of the call.
    const klatt::Kernel kernel = kernel_;
    const bool lanes = kernel != klatt::Kernel::scalar;
    klatt::LowPass* const lanes_tail = lowpass_on_ ? output_lowpass_ : &fallback_lowpass_;
    const int lanes_tail_count = lowpass_on_ ? 3 : 1;
    double excitation_blocks[2 * kFrameSamples];  // the previous frame's, then this frame's
    double* const excitation = excitation_blocks + kFrameSamples;
    double* const excitation_previous = excitation_blocks;
    double frication[kHalfSamples];
    double parallel_blocks[2][kFrameSamples];
    double* parallel = parallel_blocks[0];
    double* parallel_previous = parallel_blocks[1];
    bool parallel_previous_on = false;
    // Without reverb the output stage of a frame (a recurrence that would
    // mostly wait on itself) runs inside the next frame's source loop, whose
    // work then fills its waits; `pending` holds the frame's sums until then.
    const bool delay_output = !(reverb_mix > 0.0);
    double pending[kFrameSamples];
    float* pending_dst = nullptr;
    double dc_in = dc_in_, dc_out = dc_out_;

    // The output stage of a finished frame: sum, reverb and DC blocker.
    // (Inlined, so the states it shares with the loop stay in registers.)
    const auto emit = [&](const double* ex, const double* par, bool par_on) TRALMEK_INLINE_LAMBDA {
        if (delay_output) {
            for (std::uint32_t k = 0; k < kFrameSamples; ++k) {
                double c = ex[k];
                if (par_on) c += par[k];
                pending[k] = c;
            }
            pending_dst = dst;
            dst += kFrameSamples;
        } else {
            for (std::uint32_t k = 0; k < kFrameSamples; ++k) {
                double c = ex[k];
                if (par_on) c += par[k];
                if (reverb_mix > 0.0) c += reverb_mix * reverb_.tick(c);
                *dst++ = static_cast<float>(dc_block(c, dc_in, dc_out));
            }
            klatt::flush(dc_in);
            klatt::flush(dc_out);
        }
    };
    const auto finish_pending = [&]() TRALMEK_INLINE_LAMBDA {
        if (pending_dst == nullptr) return;
        for (std::uint32_t k = 0; k < kFrameSamples; ++k)
            pending_dst[k] = static_cast<float>(dc_block(pending[k], dc_in, dc_out));
        pending_dst = nullptr;
        klatt::flush(dc_in);
        klatt::flush(dc_out);
    };

    for (std::uint64_t n = 0; n < count; ++n) {
        const Frame& F = frames[n];
        if (!previous_valid_) {
            previous_ = F;
            open_quotient_ = F.open_quotient;
        }
        const Frame P = previous_;
        // The interpolated af lies between P's and F's, so this decides every
        // sample of the frame.
        const bool fric_frame = P.af > kFricationThreshold || F.af > kFricationThreshold;
        // Without frication input a frication path whose states have died
        // away gives exact zeros; it is then left out for the whole frame.
        const bool parallel_on = fric_frame || !settle_frication_path();
        // The nasal pair leaves the cascade once it has settled on a frame
        // without nasality and comes back with the next nasal frame; for the
        // vector kernel the chain then fits one vector of lanes instead of
        // two. The lanes empty before they change shape (and before the
        // pair's states are read).
        const bool nasal_frame = !(P.nasal <= 0.0f && F.nasal <= 0.0f);
        bool restart_lanes = n == 0;
        if (nasal_live_ != nasal_frame) {
            if (lanes && n > 0) {
                klatt::run_lanes(kernel, lanes_, lanes_tail, lanes_tail_count, excitation, 0, 0, true, true);
                store_lanes();
                restart_lanes = true;
            }
            if (nasal_frame) {
                revive_nasal_pair();
            } else if (nasal_pair_settled()) {
                nasal_live_ = false;
            }
        }
        if (restart_lanes) lanes_nasal_ = nasal_live_;
        const Ramp r_f0(P.f0, F.f0), r_av(P.av, F.av), r_ah(P.ah, F.ah), r_af(P.af, F.af);
        const Ramp r_oq(P.open_quotient, F.open_quotient), r_bypass(P.bypass, F.bypass);
        const Ramp r_par[3] = {{P.parallel_amp[0], F.parallel_amp[0]},
                               {P.parallel_amp[1], F.parallel_amp[1]},
                               {P.parallel_amp[2], F.parallel_amp[2]}};
        const Ramp r_noise[3] = {{P.noise_amp[0], F.noise_amp[0]},
                                 {P.noise_amp[1], F.noise_amp[1]},
                                 {P.noise_amp[2], F.noise_amp[2]}};

        double fs[3] = {flutter_sin_[0], flutter_sin_[1], flutter_sin_[2]};
        double fc[3] = {flutter_cos_[0], flutter_cos_[1], flutter_cos_[2]};
        if (flutter == 0.0) {
            flutter_anchored_ = false;
        } else if (!flutter_anchored_ || flutter_clock_ % (kFlutterAnchorFrames * kFrameSamples) == 0) {
            const double tau = static_cast<double>(flutter_clock_) / klatt::kSampleRate;
            for (int j = 0; j < 3; ++j) {
                fs[j] = std::sin(kTwoPi * kFlutterHz[j] * tau);
                fc[j] = std::cos(kTwoPi * kFlutterHz[j] * tau);
            }
            flutter_anchored_ = true;
        }

        for (int half = 0; half < 2; ++half) {
            const double tc = (22.0 * half + 11.0) / 44.0;
            Frame cf;
            for (int i = 0; i < 4; ++i) {
                cf.formant[i] = static_cast<float>(lerp(P.formant[i], F.formant[i], tc));
                cf.bandwidth[i] = static_cast<float>(lerp(P.bandwidth[i], F.bandwidth[i], tc));
            }
            cf.nasal = static_cast<float>(lerp(P.nasal, F.nasal, tc));
            cf.tilt_db = static_cast<float>(lerp(P.tilt_db, F.tilt_db, tc));
            for (int i = 0; i < 3; ++i) {
                cf.noise_freq[i] = static_cast<float>(lerp(P.noise_freq[i], F.noise_freq[i], tc));
                cf.noise_bw[i] = static_cast<float>(lerp(P.noise_bw[i], F.noise_bw[i], tc));
            }
            set_coefficients(cf, parallel_on);
            if (lanes) load_lanes(half, half == 0 && restart_lanes);
            const double tilt = tilt_coef_;

            // The per-sample parameters first, in loops of their own: the
            // flutter rotation and the ramps do not wait on the source, and
            // out of its loop they leave it the registers.
            double f0_at[kHalfSamples], av_at[kHalfSamples], oq_at[kHalfSamples], ah_at[kHalfSamples];
            for (int kk = 0; kk < kHalfSamples; ++kk) {
                const double t = kSampleTime[kHalfSamples * half + kk];
                f0_at[kk] = clamp_f0(r_f0.at(t));
                av_at[kk] = r_av.at(t);
                oq_at[kk] = r_oq.at(t);
                ah_at[kk] = r_ah.at(t);
            }
            if (flutter != 0.0) {
                // The depth goes into the anchors: six products a sample then
                // make the whole sum, in plain vector lanes.
                const double depth = 0.012 * flutter;
                const double s0 = depth * fs[0], s1 = depth * fs[1], s2 = depth * fs[2];
                const double c0 = depth * fc[0], c1 = depth * fc[1], c2 = depth * fc[2];
                const double(&C)[3][kHalfSamples + 1] = steps.cos;
                const double(&S)[3][kHalfSamples + 1] = steps.sin;
                for (int kk = 0; kk < kHalfSamples; ++kk) {
                    const double sum = (s0 * C[0][kk] + c0 * S[0][kk]) + (s1 * C[1][kk] + c1 * S[1][kk]) +
                                       (s2 * C[2][kk] + c2 * S[2][kk]);
                    f0_at[kk] *= 1.0 + sum;
                }
                for (int j = 0; j < 3; ++j) {
                    const double c = steps.cos[j][kHalfSamples], s = steps.sin[j][kHalfSamples];
                    const double next_sin = fs[j] * c + fc[j] * s;
                    fc[j] = fc[j] * c - fs[j] * s;
                    fs[j] = next_sin;
                }
            }

            // Source, tilt, radiation, shelf and the two noise sources.
            SourceState st = load_source();
            double tilt_state = tilt_state_, radiation_state = radiation_state_;
            Biquad shelf = shelf_;
            // The loop in a copy for each set of flags that hold over the whole
            // block, so that the common voice runs without their tests.
            const auto source_block = [&]<bool Plain, bool Fric, bool Pending>() TRALMEK_INLINE_LAMBDA {
                for (int kk = 0; kk < kHalfSamples; ++kk) {
                    const int k = kHalfSamples * half + kk;
                    const double t = kSampleTime[k];

                    const double f0 = f0_at[kk] * st.jitter_factor;
                    const double av = av_at[kk];
                    bool open = false;
                    const double g = source_step<Plain>(st, vq, detune_ratio, extra_phases, f0, oq_at[kk], av, open);

                    // Spectral tilt, then lip radiation (a normalised first difference).
                    const double s = (1.0 - tilt) * g + tilt * tilt_state;
                    tilt_state = s;
                    double v = (s - radiation * radiation_state) * radiation_gain;
                    radiation_state = s;
                    if (shelf_on) v = shelf.process(v);

                    // Aspiration is gated by the glottal cycle when voiced.
                    const double nz = noise_.draw();
                    const bool voiced_closed = !(av <= 0.01 || open);
                    double m = voiced_closed ? 0.35 : 1.0;
                    double voice = v * av * st.shimmer_factor;
                    double breath = breath_gain * av;
                    if (!Plain && breathy > 0.0) {
                        if (voiced_closed) m = 0.35 + 0.65 * breathy;
                        voice *= 1.0 - breathy * breathy;
                        breath += 0.6 * breathy * av;
                    }
                    excitation[k] = voice + nz * (ah_at[kk] + breath) * m;

                    double fr = 0.0;
                    if (Fric) {
                        const double nu = noise_.draw();
                        const double mf = (av <= 0.05 || open) ? 1.0 : 0.45;
                        fr = r_af.at(t) * nu * mf * 3.0;
                    }
                    frication[kk] = fr;

                    if (Pending) {
                        pending_dst[k] = static_cast<float>(dc_block(pending[k], dc_in, dc_out));
                    }
                }
            };
            const bool plain = plain_voice, pend = pending_dst != nullptr;
            if (plain && fric_frame && pend) source_block.template operator()<true, true, true>();
            else if (plain && fric_frame) source_block.template operator()<true, true, false>();
            else if (plain && pend) source_block.template operator()<true, false, true>();
            else if (plain) source_block.template operator()<true, false, false>();
            else if (fric_frame && pend) source_block.template operator()<false, true, true>();
            else if (fric_frame) source_block.template operator()<false, true, false>();
            else if (pend) source_block.template operator()<false, false, true>();
            else source_block.template operator()<false, false, false>();
            flutter_clock_ += kHalfSamples;
            store_source(st);
            tilt_state_ = tilt_state;
            radiation_state_ = radiation_state;
            shelf_ = shelf;

            // Cascade: nasal zero, nasal pole, F8 ... F5, F4 ... F1, output
            // low-pass. Without vectors in two runs: each run's states then
            // fit the registers better than the whole chain's would.
            double* block = excitation + kHalfSamples * half;
            if (!lanes) {
                const double in0 = block[kHalfSamples - 2], in1 = block[kHalfSamples - 1];
                if (nasal_live_) {
                    run_series<kHalfSamples>(block, nasal_zero_, nasal_pole_, high_[3], high_[2], high_[1], high_[0]);
                } else {
                    run_series<kHalfSamples>(block, high_[3], high_[2], high_[1], high_[0]);
                }
                chain_in_[0] = in0, chain_in_[1] = in1;
                if (lowpass_on_) {
                    run_series<kHalfSamples>(block, cascade_[3], cascade_[2], cascade_[1], cascade_[0],
                                             output_lowpass_[0], output_lowpass_[1], output_lowpass_[2]);
                } else {
                    run_series<kHalfSamples>(block, cascade_[3], cascade_[2], cascade_[1], cascade_[0],
                                             fallback_lowpass_);
                }
            }

            // Parallel path on the low-passed frication noise.
            if (parallel_on) {
                klatt::FricationBank bank{frication_lowpass_, parallel_, noise_peak_, {}, {}};
                const Ramp* gains[7] = {&r_par[0], &r_par[1], &r_par[2], &r_noise[0], &r_noise[1], &r_noise[2], &r_bypass};
                for (int i = 0; i < 7; ++i) bank.gain_from[i] = gains[i]->p, bank.gain_step[i] = gains[i]->d;
                klatt::run_frication(kernel, bank, kSampleTime.data() + kHalfSamples * half, frication,
                                     parallel + kHalfSamples * half, kHalfSamples);
            }
        }
        if (lanes) {
            // The low-pass sections follow the lanes as scalar code: as lanes,
            // their longer sums would hold up every other section's step.
            // After the first frame the run finishes the previous frame too.
            chain_in_[0] = excitation[kFrameSamples - 2], chain_in_[1] = excitation[kFrameSamples - 1];
            klatt::run_lanes(kernel, lanes_, lanes_tail, lanes_tail_count, excitation, static_cast<int>(kFrameSamples),
                             kHalfSamples, !restart_lanes, false);
        }

        if (pending_dst != nullptr) {  // the previous frame's output is done
            pending_dst = nullptr;
            klatt::flush(dc_in);
            klatt::flush(dc_out);
        }

        if (!lanes) {
            emit(excitation, parallel, parallel_on);
        } else {
            if (n > 0) emit(excitation_previous, parallel_previous, parallel_previous_on);
            // This frame's samples, some still in the chain, move below the next frame's.
            std::copy(excitation, excitation + kFrameSamples, excitation_previous);
            std::swap(parallel, parallel_previous);
            parallel_previous_on = parallel_on;
        }
        for (int j = 0; j < 3; ++j) {
            flutter_sin_[j] = fs[j];
            flutter_cos_[j] = fc[j];
        }
        previous_ = F;
        previous_valid_ = true;
        // The lanes flush the cascade's states themselves as each section
        // crosses into the next frame.
        flush_states(!lanes);
    }
    if (lanes) {
        klatt::run_lanes(kernel, lanes_, lanes_tail, lanes_tail_count, excitation, 0, 0, true, true);
        store_lanes();
        flush_cascade_states();
        finish_pending();
        emit(excitation_previous, parallel_previous, parallel_previous_on);
    }
    finish_pending();
    dc_in_ = dc_in;
    dc_out_ = dc_out;
}

}  // namespace tralmek::formant
