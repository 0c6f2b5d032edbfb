// Unit analysis: conditioning, formant warp, useful span, onset, pitch
// tracking by normalised cross-correlation and pitch-mark placement.
#include "synth/unit_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

#include "synth/lag_correlation.h"
#include "synth/warp_resample.h"


namespace tralmek::concat {
namespace {

constexpr int kSpanFrame = 44;      // useful-span and onset frames
constexpr int kSpanHop = 22;
constexpr int kPitchHop = 110;      // pitch frames
constexpr int kPitchHalf = 55;
constexpr int kWindow = 331;        // correlation window
constexpr int kWindowHalf = 165;
constexpr std::int32_t kUnvoicedPeriod = 110;

constexpr double kPi = std::numbers::pi;

std::uint32_t analysis_rate(std::uint32_t rate) {
    if (rate == 0) return 22050;
    return std::clamp<std::uint32_t>(rate, 8000, 48000);
}

// Mean removal and scaling to full scale +-1.
std::vector<float> condition(span<const std::int16_t> in) {
    double sum = 0.0;
    for (std::int16_t s : in) sum += s;
    const double mean = sum / static_cast<double>(in.size());
    std::vector<float> x(in.size());
    for (std::size_t k = 0; k < in.size(); ++k) {
        x[k] = static_cast<float>((in[k] - mean) * (1.0 / 32768.0));
    }
    return x;
}

void fade_edges(std::vector<float>& x) {
    const std::size_t n = x.size();
    if (n < 2) return;
    const std::size_t m = std::min<std::size_t>(n / 2, 44);
    for (std::size_t j = 0; j < m; ++j) {
        const auto g = static_cast<float>(
            (1.0 - std::cos((static_cast<double>(j) + 0.5) * kPi / static_cast<double>(m))) / 2.0);
        x[j] *= g;
        x[n - 1 - j] *= g;
    }
}

// Prefix sums of squares: energy of [a, b) is p[b] - p[a].
std::vector<double> square_prefix(const std::vector<float>& x) {
    std::vector<double> p(x.size() + 1, 0.0);
    for (std::size_t k = 0; k < x.size(); ++k) p[k + 1] = p[k] + double(x[k]) * x[k];
    return p;
}

double mean_square(const double* p, int a, int b) {
    return b > a ? std::max(0.0, p[b] - p[a]) / (b - a) : 0.0;
}

double mean_square(const std::vector<double>& p, int a, int b) { return mean_square(p.data(), a, b); }

void find_useful_span(const std::vector<double>& energy, int n, Unit& u) {
    std::vector<double> rms;
    for (int s = 0; s < n; s += kSpanHop) {
        rms.push_back(std::sqrt(mean_square(energy, s, std::min(s + kSpanFrame, n))));
    }
    const double loudest = rms.empty() ? 0.0 : *std::max_element(rms.begin(), rms.end());
    const double gate = std::max(1e-4, 0.02 * loudest);
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(rms.size()); ++i) {
        if (rms[i] >= gate) {
            if (first < 0) first = i;
            last = i;
        }
    }
    u.trim_start = first > 0 ? kSpanHop * first : 0;
    u.trim_end = last >= 0 ? std::min(kSpanHop * last + kSpanFrame, n) : 0;
}

// The release of a stop: the largest 4-frame level rise above 10 dB that
// ends within 12 dB of the loudest frame.
std::int32_t find_onset(const std::vector<double>& energy, int start, int end) {
    std::int32_t onset = start;
    if (end - start < kSpanFrame) return onset;
    std::vector<double> level;
    double top = -120.0;
    for (int s = start; s + kSpanFrame <= end; s += kSpanHop) {
        level.push_back(10.0 * std::log10(mean_square(energy, s, s + kSpanFrame) + 1e-10));
        top = std::max(top, level.back());
    }
    if (level.size() < 5) return onset;
    double best = 10.0;
    for (std::size_t j = 4; j < level.size(); ++j) {
        const double rise = level[j] - level[j - 4];
        if (rise > best && level[j] >= top - 12.0) {
            onset = start + kSpanHop * static_cast<int>(j - 3);
            best = rise;
        }
    }
    return onset;
}

struct LagRange {
    int min0 = 0, max0 = 0;  // the range of the voice's rate
    int min = 0, max = 0;    // the range searched
    double target = 0.0;     // period of the hint, 0 without one
    bool hinted = false;
};

LagRange lag_range(std::uint32_t rate, float f0_hint) {
    LagRange r;
    r.max0 = static_cast<int>(std::ceil(rate / 60.0));
    r.min0 = static_cast<int>(rate / 400);
    if (r.min0 < 3) r.min0 = 2;
    r.min = r.min0;
    r.max = r.max0;
    if (f0_hint > 0.0f) {
        r.hinted = true;
        // Held below any lag range so that a tiny hint cannot overflow.
        r.target = std::round(std::min(rate / static_cast<double>(f0_hint), 1e9));
        r.min = std::max(r.min0, static_cast<int>(r.target / 1.6));
        r.max = static_cast<int>(std::min(std::trunc(1.6 * r.target), static_cast<double>(r.max0)));
    }
    return r;
}

struct PitchFrame {
    int lag = 0;
    double corr = 0.0;
    bool voiced = false;
};

int frame_centre(std::size_t i) { return static_cast<int>(i) * kPitchHop + kPitchHalf; }

std::size_t pitch_frame_count(int n) {
    std::size_t count = 0;
    for (int k = 0; k + kPitchHalf < n; k += kPitchHop) ++count;
    return count;
}

// Calls on_frame(f, ncc) for each frame loud enough to search, with ncc[lag]
// the normalised cross-correlation of the frame's window with its copy
// lagged by lag, for lag in [lo, hi], or only for lo and hi when ends_only
// (other entries are not set). A lag's value is the same whichever lags are
// computed with it.
template <class OnFrame>
void correlate_frames(const std::vector<float>& x, int lo, int hi, bool ends_only, OnFrame&& on_frame) {
    const int n = static_cast<int>(x.size());
    if (n <= kPitchHalf || hi < lo) return;

    // Zero-padded copy in double so the inner loop needs no bounds checks.
    // The buffers are given back at the end: kept with the thread, they would
    // hold pages that the rest of a voice's start-up would otherwise reuse.
    // Each is written once, not cleared first.
    const int pad_left = kWindowHalf;
    const int pad_right = kWindowHalf + hi + 1;
    const auto size = static_cast<std::size_t>(pad_left + n + pad_right);
    const std::unique_ptr<double[]> xp(new double[size]), xp_energy(new double[size + 1]);
    std::fill(xp.get(), xp.get() + pad_left, 0.0);
    std::copy(x.begin(), x.end(), xp.get() + pad_left);
    std::fill(xp.get() + pad_left + n, xp.get() + size, 0.0);
    xp_energy[0] = 0.0;
    for (std::size_t k = 0; k < size; ++k) xp_energy[k + 1] = xp_energy[k] + xp[k] * xp[k];
    std::vector<double> ncc(static_cast<std::size_t>(hi) + 2, 0.0);

    // The zeros before the signal add nothing, so from pad_left on the running
    // energy of the padded copy is, bit for bit, the signal's own.
    const double* energy = xp_energy.get() + pad_left;
    std::vector<double> rms;
    for (int k = 0; k + kPitchHalf < n; k += kPitchHop) {
        rms.push_back(std::sqrt(mean_square(energy, k, std::min(k + kPitchHop, n))));
    }
    const double loudest = *std::max_element(rms.begin(), rms.end());

    for (std::size_t f = 0; f < rms.size(); ++f) {
        if (rms[f] < 0.05 * loudest || rms[f] < 1e-4) continue;
        const int a0 = frame_centre(f) - kWindowHalf + pad_left;  // index into xp
        const double* a = xp.get() + a0;
        const double ea = std::max(0.0, xp_energy[a0 + kWindow] - xp_energy[a0]);
        const double* e = xp_energy.get() + a0;
        if (ends_only) {
            for (const int lag : {lo, hi}) {
                lag_correlation(a, kWindow, lag, lag, ncc.data() + lag);
                normalise_lags(e, kWindow, ea, lag, lag, ncc.data() + lag);
            }
        } else {
            lag_correlation(a, kWindow, lo, hi, ncc.data() + lo);
            normalise_lags(e, kWindow, ea, lo, hi, ncc.data() + lo);
        }
        on_frame(f, static_cast<const double*>(ncc.data()));
    }
}

// The first position of the largest value over [lo, hi]. The value found
// so far stays in a register: reading it back through its position would
// make every step wait on a load.
int first_max(const double* v, int lo, int hi) {
    if (hi <= lo) return lo;
    int best = lo;
    double top = v[lo];
    for (int k = lo + 1; k <= hi; ++k) {
        if (v[k] > top) {
            top = v[k];
            best = k;
        }
    }
    return best;
}

// The pitch of one searched frame from its correlations.
PitchFrame pick_lag(const double* ncc, const LagRange& r) {
    int w = first_max(ncc, r.min, r.max);
    bool voiced = false;
    if (!r.hinted) {
        const int half = w / 2;
        if (half >= r.min && ncc[half] >= 0.9 * ncc[w]) w = half;
        voiced = ncc[w] >= 0.6;
    } else {
        // Of the strong local peaks, the one nearest the hinted period.
        int pick = -1;
        double pick_dist = 0.0;
        for (int l = r.min + 1; l <= r.max - 1; ++l) {
            if (ncc[l] >= ncc[l - 1] && ncc[l] >= ncc[l + 1] && ncc[l] >= 0.85 * ncc[w]) {
                const double dist = std::fabs(l - r.target);
                if (pick < 0 || dist < pick_dist) {
                    pick = l;
                    pick_dist = dist;
                }
            }
        }
        if (pick >= 0) w = pick;
        voiced = ncc[w] >= 0.6 && r.target / 1.45 <= w && w <= 1.45 * r.target;
    }
    return {w, ncc[w], voiced};
}

// The local peaks of each searched frame's correlations over the whole lag
// range of a search without a hint. The first largest value over a narrower
// range lies at one of its ends or at a peak inside it, and the search with
// a hint looks at nothing else, so with these it computes only its two ends.
struct LagPeaks {
    std::vector<std::uint32_t> first;  // per frame, its first peak; then the end
    std::vector<std::int32_t> lag;
    std::vector<double> ncc;
};

// Records the lags l in (lo, hi) with ncc[l] at least that of both neighbours.
void add_peaks(const double* ncc, int lo, int hi, LagPeaks& peaks) {
    for (int l = lo + 1; l <= hi - 1; ++l) {
        if (ncc[l] >= ncc[l - 1] && ncc[l] >= ncc[l + 1]) {
            peaks.lag.push_back(l);
            peaks.ncc.push_back(ncc[l]);
        }
    }
}

// pick_lag with a hint, from the values at the ends of r and the frame's
// peaks (in order of lag) over a range that holds r.
PitchFrame pick_hinted_lag(double at_min, double at_max, const std::int32_t* lag, const double* ncc,
                           std::size_t count, const LagRange& r) {
    int w = r.min;
    double best = at_min;
    for (std::size_t k = 0; k < count; ++k) {
        if (lag[k] > r.min && lag[k] < r.max && ncc[k] > best) {
            w = lag[k];
            best = ncc[k];
        }
    }
    if (r.max > r.min && at_max > best) {
        w = r.max;
        best = at_max;
    }
    int pick = -1;
    double pick_ncc = 0.0, pick_dist = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        if (lag[k] <= r.min || lag[k] >= r.max || !(ncc[k] >= 0.85 * best)) continue;
        const double dist = std::fabs(lag[k] - r.target);
        if (pick < 0 || dist < pick_dist) {
            pick = lag[k];
            pick_ncc = ncc[k];
            pick_dist = dist;
        }
    }
    if (pick >= 0) {
        w = pick;
        best = pick_ncc;
    }
    const bool voiced = best >= 0.6 && r.target / 1.45 <= w && w <= 1.45 * r.target;
    return {w, best, voiced};
}

// The frames' pitch, searched over r. A search without a hint over the
// whole range may record its peaks; a search with a hint may use them.
std::vector<PitchFrame> track_pitch(const std::vector<float>& x, const LagRange& r, LagPeaks* record,
                                    const LagPeaks* use) {
    std::vector<PitchFrame> frames(pitch_frame_count(static_cast<int>(x.size())));
    if (record) {
        record->first.assign(frames.size() + 1, 0);
        record->lag.clear();
        record->ncc.clear();
    }
    if (frames.empty() || r.max < r.min) return frames;
    if (use) {
        correlate_frames(x, r.min, r.max, true, [&](std::size_t f, const double* ncc) {
            const std::uint32_t k = use->first[f];
            frames[f] = pick_hinted_lag(ncc[r.min], ncc[r.max], use->lag.data() + k, use->ncc.data() + k,
                                        use->first[f + 1] - k, r);
        });
        return frames;
    }
    correlate_frames(x, r.min, r.max, false, [&](std::size_t f, const double* ncc) {
        frames[f] = pick_lag(ncc, r);
        if (record) {
            record->first[f] = static_cast<std::uint32_t>(record->lag.size());
            add_peaks(ncc, r.min, r.max, *record);
            record->first[f + 1] = static_cast<std::uint32_t>(record->lag.size());
        }
    });
    return frames;
}

// Drops isolated voiced frames, then bridges single unvoiced ones.
void smooth_voicing(std::vector<PitchFrame>& frames) {
    const std::size_t count = frames.size();
    if (count < 3) return;
    for (std::size_t i = 1; i + 1 < count; ++i) {
        if (frames[i].voiced && !frames[i - 1].voiced && !frames[i + 1].voiced) frames[i].voiced = false;
    }
    for (std::size_t i = 1; i + 1 < count; ++i) {
        if (!frames[i].voiced && frames[i - 1].voiced && frames[i + 1].voiced && frames[i].lag > 0) {
            frames[i].voiced = true;
        }
    }
}

struct Region {
    int start = 0, end = 0;
};

std::vector<Region> voiced_regions(const std::vector<PitchFrame>& frames, const Unit& u) {
    std::vector<Region> regions;
    std::size_t i = 0;
    while (i < frames.size()) {
        if (!frames[i].voiced) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < frames.size() && frames[j + 1].voiced) ++j;
        const Region r{std::max(u.trim_start, frame_centre(i) - kPitchHalf),
                       std::min(frame_centre(j) + kPitchHalf, u.trim_end)};
        if (r.start < r.end) regions.push_back(r);
        i = j + 1;
    }
    return regions;
}

// Second-order low-pass run forward and then backward, each from rest.
std::vector<double> zero_phase_lowpass(const std::vector<float>& x, double cutoff, double rate) {
    const double w0 = 2.0 * kPi * cutoff / rate;
    const double alpha = std::sin(w0) / (2.0 * (1.0 / std::numbers::sqrt2));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - c) / 2.0 / a0, b1 = (1.0 - c) / a0, b2 = b0;
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    std::vector<double> y(x.begin(), x.end());
    auto run = [&](auto first, auto last) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto it = first; it != last; ++it) {
            const double in = *it;
            const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = out;
            *it = out;
        }
    };
    run(y.begin(), y.end());
    run(y.rbegin(), y.rend());
    return y;
}

struct Mark {
    std::int32_t pos = 0;
    bool voiced = false;
};

class VoicedMarker {
public:
    VoicedMarker(const std::vector<PitchFrame>& frames, const LagRange& r) : range_(r) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].voiced && frames[i].lag > 0) anchors_.push_back({frame_centre(i), frames[i].lag});
        }
    }

    // Lag of the voiced frame nearest to pos (the earlier one on a tie); the
    // anchors are in order of their centres.
    int local_period(int pos) const {
        int period = range_.min0;
        const auto next = std::lower_bound(anchors_.begin(), anchors_.end(), pos,
                                           [](const Anchor& a, int p) { return a.centre < p; });
        if (next == anchors_.begin()) {
            if (next != anchors_.end()) period = next->lag;
        } else {
            const auto before = std::prev(next);
            const bool take_next = next != anchors_.end() && next->centre - pos < pos - before->centre;
            period = take_next ? next->lag : before->lag;
        }
        return std::clamp(period, range_.min0, range_.max0);
    }

    void mark_region(const std::vector<double>& z, Region reg, std::vector<Mark>& out) const {
        const int first = first_max(z.data(), reg.start, reg.end - 1);
        out.push_back({first, true});
        for (int mark = first;;) {
            const int period = local_period(mark);
            const int i = mark + static_cast<int>(0.7 * period);
            if (i >= reg.end) break;
            mark = first_max(z.data(), i, std::min(reg.end - 1, mark + static_cast<int>(1.3 * period)));
            out.push_back({mark, true});
        }
        for (int mark = first;;) {
            const int period = local_period(mark);
            const int i = mark - static_cast<int>(0.7 * period);
            if (i < reg.start) break;
            int best = first_max(z.data(), std::max(reg.start, mark - static_cast<int>(1.3 * period)), i);
            if (z[i] >= z[best]) best = i;  // the nearest candidate wins a tie
            mark = best;
            out.push_back({mark, true});
        }
    }

private:
    struct Anchor {
        int centre;
        int lag;
    };
    LagRange range_;
    std::vector<Anchor> anchors_;
};

void add_gap_marks(int d, int e, std::vector<Mark>& out) {
    if (e - d < kPitchHalf + 1) {
        out.push_back({(d + e) / 2, false});
        return;
    }
    for (int p = d + kPitchHalf; p < e; p += kPitchHop) out.push_back({p, false});
}

double median(std::vector<std::int32_t> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (static_cast<double>(v[m - 1]) + v[m]) / 2.0;
}

}  // namespace

// The part of an analysis that no hint changes: the conditioned signal with
// its useful span and onset. Its running energy is made again for each use
// rather than kept, so that a kept signal holds no more than its unit.
struct UnitAnalysis::Signal {
    Unit unit;  // without marks
    std::uint32_t rate = 0;
    LagPeaks peaks;  // of the search without a hint, once it has run
    bool searched = false;
};

namespace {

void prepare(span<const std::int16_t> samples, std::uint32_t rate, float warp, UnitAnalysis::Signal& s) {
    Unit& u = s.unit;
    if (samples.empty()) return;
    s.rate = analysis_rate(rate);

    std::vector<float> x = condition(samples);
    // A warp far outside the engine's range (0.36 ... 2.8) would only make a
    // huge or empty signal; such values are held to 0.25 ... 4.
    if (std::isfinite(warp) && std::fabs(warp - 1.0f) > 0.001f) {
        x = warp_resample(x, std::clamp(static_cast<double>(warp), 0.25, 4.0));
    }
    fade_edges(x);
    const int n = static_cast<int>(x.size());
    const std::vector<double> energy = square_prefix(x);

    find_useful_span(energy, n, u);
    u.samples = std::move(x);
    u.valid = 1;
    if (u.trim_start >= u.trim_end) {
        u.trim_start = u.trim_end = 0;
        return;
    }
    u.onset = find_onset(energy, u.trim_start, u.trim_end);
}

bool has_span(const Unit& u) { return u.valid && u.trim_start < u.trim_end; }

// Pitch marks, their periods and voicing, and the F0 of a prepared signal
// with a span, into out (whose other fields are left alone). A search
// without a hint records its peaks in s when asked to; one with a hint uses
// them when they are there.
void place_marks(UnitAnalysis::Signal& s, float f0_hint, Unit& out, bool record_peaks) {
    const Unit& u = s.unit;
    const std::uint32_t rate = s.rate;
    const LagRange range = lag_range(rate, f0_hint);
    LagPeaks* record = nullptr;
    const LagPeaks* use = nullptr;
    if (!range.hinted && record_peaks) {
        record = &s.peaks;
        s.searched = true;
    } else if (range.hinted && s.searched) {
        use = &s.peaks;
    }
    std::vector<PitchFrame> frames = track_pitch(u.samples, range, record, use);
    smooth_voicing(frames);
    const std::vector<Region> regions = voiced_regions(frames, u);
    std::vector<Mark> marks;
    const VoicedMarker marker(frames, range);
    if (!regions.empty()) {
        const double cutoff = range.hinted ? std::clamp(2.5 * f0_hint, 250.0, 600.0) : 400.0;
        std::vector<double> z = zero_phase_lowpass(u.samples, cutoff, rate);
        double pos = 0.0, neg = 0.0;
        for (const Region& reg : regions) {
            for (int k = reg.start; k < reg.end; ++k) (z[k] > 0 ? pos : neg) += z[k] * z[k];
        }
        if (pos < neg) {
            for (double& v : z) v = -v;
        }
        for (const Region& reg : regions) marker.mark_region(z, reg, marks);
    }

    int cursor = u.trim_start;
    for (const Region& reg : regions) {
        if (cursor < reg.start) add_gap_marks(cursor, reg.start, marks);
        cursor = std::max(cursor, reg.end);
    }
    if (cursor < u.trim_end) add_gap_marks(cursor, u.trim_end, marks);

    // Sort by position; a voiced mark wins over an unvoiced one at the same place.
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
        return a.pos != b.pos ? a.pos < b.pos : a.voiced > b.voiced;
    });
    marks.erase(std::unique(marks.begin(), marks.end(),
                            [](const Mark& a, const Mark& b) { return a.pos == b.pos; }),
                marks.end());

    const std::size_t count = marks.size();
    out.marks.resize(count);
    out.periods.resize(count);
    out.voiced.resize(count);
    std::vector<std::int32_t> voiced_periods;
    for (std::size_t k = 0; k < count; ++k) {
        out.marks[k] = marks[k].pos;
        out.voiced[k] = marks[k].voiced ? 1 : 0;
        if (!marks[k].voiced) {
            out.periods[k] = kUnvoicedPeriod;
            continue;
        }
        const bool before = k > 0 && marks[k - 1].voiced;
        const bool after = k + 1 < count && marks[k + 1].voiced;
        int period;
        if (before && after) {
            period = (marks[k + 1].pos - marks[k - 1].pos) / 2;
        } else if (after) {
            period = marks[k + 1].pos - marks[k].pos;
        } else if (before) {
            period = marks[k].pos - marks[k - 1].pos;
        } else {
            period = marker.local_period(marks[k].pos);
        }
        out.periods[k] = std::clamp(period, range.min0, range.max0);
        voiced_periods.push_back(out.periods[k]);
    }
    if (voiced_periods.size() >= 2) {
        const double med = median(std::move(voiced_periods));
        out.f0 = med > 0.0 ? static_cast<float>(rate / med) : 0.0f;
    }
}

}  // namespace

Unit analyse_unit(span<const std::int16_t> samples, std::uint32_t rate, float warp, float f0_hint) {
    UnitAnalysis::Signal s;
    prepare(samples, rate, warp, s);
    if (has_span(s.unit)) place_marks(s, f0_hint, s.unit, false);
    return std::move(s.unit);
}

UnitAnalysis::UnitAnalysis(span<const std::int16_t> samples, std::uint32_t rate, float warp)
    : signal_(std::make_unique<Signal>()) {
    prepare(samples, rate, warp, *signal_);
}

UnitAnalysis::~UnitAnalysis() = default;
UnitAnalysis::UnitAnalysis(UnitAnalysis&&) noexcept = default;
UnitAnalysis& UnitAnalysis::operator=(UnitAnalysis&&) noexcept = default;

float UnitAnalysis::f0(float f0_hint) {
    if (!signal_ || !has_span(signal_->unit)) return 0.0f;
    Unit marks;
    place_marks(*signal_, f0_hint, marks, !signal_->searched);
    return marks.f0;
}

Unit UnitAnalysis::take(float f0_hint) && {
    if (!signal_) return Unit{};
    if (has_span(signal_->unit)) place_marks(*signal_, f0_hint, signal_->unit, false);
    Unit u = std::move(signal_->unit);
    signal_.reset();
    return u;
}

}  // namespace tralmek::concat
