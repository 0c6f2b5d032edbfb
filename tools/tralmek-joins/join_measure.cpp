/*
 * Measures a mono 16-bit signal for the marks of badly joined sound. It finds runs of exact zero
 * samples with loud sound on both sides (holes, or pauses when long), level jumps between
 * neighbouring 10 ms windows, and how the last sound ends. measure builds one Energy prefix sum,
 * so the loudness checks for holes and steps each cost constant time per window; the ending is
 * judged from sample peaks instead. Every time is reported in milliseconds, derived from the rate,
 * and smooth_ending judges a measured Ending against fall thresholds.
 */
#include "join_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tralmek::joins {
namespace {

constexpr double kFull = 32768.0;

// The floor of 1e-9 turns silence into -180 dB instead of minus infinity.
double to_db(double rms) { return 20.0 * std::log10(std::max(rms, 1e-9)); }

// Mean squares of any stretch from one prefix sum.
class Energy {
public:
    // sums_[k] holds the sum of squared full-scale values of the first k samples, so any stretch's
    // mean square is a difference of two entries.
    explicit Energy(const std::vector<std::int16_t>& x) : sums_(x.size() + 1, 0.0) {
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double v = x[k] / kFull;
            sums_[k + 1] = sums_[k] + v * v;
        }
    }
    std::int64_t size() const { return static_cast<std::int64_t>(sums_.size()) - 1; }
    // RMS of [a, b), clipped to the signal.
    double rms(std::int64_t a, std::int64_t b) const {
        // Clipping lets callers pass windows that reach past either end: rms(-5, 10) reads [0,
        // 10). An empty or inverted range reads as 0.
        a = std::clamp<std::int64_t>(a, 0, size());
        b = std::clamp<std::int64_t>(b, 0, size());
        if (b <= a) return 0.0;
        return std::sqrt(std::max(0.0, sums_[b] - sums_[a]) / static_cast<double>(b - a));
    }

private:
    std::vector<double> sums_;
};

// Is some whole window of w samples inside [from, to) at least this loud?
bool loud_within(const Energy& e, std::int64_t from, std::int64_t to, std::int64_t w, std::int64_t hop,
                 double loud_rms) {
    from = std::max<std::int64_t>(from, 0);
    to = std::min(to, e.size());
    // Windows start at from and move by hop; only windows that fit whole inside the range are
    // tried. A range cut short at the signal's start or end may therefore hold no window at all.
    for (std::int64_t s = from; s + w <= to; s += hop)
        if (e.rms(s, s + w) >= loud_rms) return true;
    return false;
}

Ending measure_ending(const std::vector<std::int16_t>& x, double per_ms, float ending_ms) {
    Ending out;
    // Trailing exact zeros are stepped over. A signal of only zeros returns an Ending with found
    // left unset.
    auto last = static_cast<std::int64_t>(x.size()) - 1;
    while (last >= 0 && x[static_cast<std::size_t>(last)] == 0) --last;
    if (last < 0) return out;
    // The reference peak is taken over the last 300 ms up to the last nonzero sample.
    const auto look = static_cast<std::int64_t>(300.0 * per_ms);
    int peak = 0;
    for (std::int64_t k = std::max<std::int64_t>(0, last - look); k <= last; ++k)
        peak = std::max(peak, std::abs(int(x[static_cast<std::size_t>(k)])));
    // For example, a peak of 8192 gives a floor of 8.192, so samples up to 8 in size are trimmed
    // from the end.
    const double floor = peak / 1000.0;  // 60 dB below
    while (last > 0 && std::abs(int(x[static_cast<std::size_t>(last)])) < floor) --last;
    const std::int64_t end = last + 1;

    // Peaks rather than RMS: a window then holds a pulse of the voice or
    // none, and a low voice's long periods would read as a fall.
    auto peak_db = [&](std::int64_t from, std::int64_t to) {
        int top = 0;
        for (std::int64_t k = std::max<std::int64_t>(from, 0); k < to; ++k)
            top = std::max(top, std::abs(int(x[static_cast<std::size_t>(k)])));
        return to_db(top / kFull);
    };
    const auto stretch = static_cast<std::int64_t>(ending_ms * per_ms);
    // The level is the peak of a 30 ms window that ends ending_ms before the end, which keeps it
    // clear of the fade being judged.
    const double level = peak_db(end - stretch - static_cast<std::int64_t>(30.0 * per_ms), end - stretch);
    out.found = true;
    out.end_ms = static_cast<float>(static_cast<double>(end) / per_ms);
    out.level_db = static_cast<float>(level);
    // These values are relative to level, so a fall is negative. At 22050 Hz the last 10 ms is 220
    // samples and the last 5 ms is 110.
    out.tail_db = static_cast<float>(peak_db(end - static_cast<std::int64_t>(10.0 * per_ms), end) - level);
    out.final_db = static_cast<float>(peak_db(end - static_cast<std::int64_t>(5.0 * per_ms), end) - level);
    return out;
}

}  // namespace

// Returns 0 when there are no holes.
float Report::longest_hole_ms() const {
    float longest = 0.0f;
    for (const Run& r : holes) longest = std::max(longest, r.length_ms);
    return longest;
}

Report measure(const std::vector<std::int16_t>& x, std::uint32_t rate, const Options& o) {
    Report report;
    // A zero rate or an empty signal returns a report left at its defaults.
    if (rate == 0 || x.empty()) return report;
    const double per_ms = rate / 1000.0;
    const Energy e(x);
    // Turns the loud threshold from dB to a linear RMS: -40 dB would give 0.01.
    const double loud_rms = std::pow(10.0, o.loud_db / 20.0);
    const auto w10 = static_cast<std::int64_t>(10.0 * per_ms);
    // At 22050 Hz, per_ms is 22.05, so windows are 220 samples and the hop is 22 samples. A rate
    // below 1000 Hz still gets a hop of 1.
    const auto hop = std::max<std::int64_t>(1, static_cast<std::int64_t>(per_ms));
    const auto reach = static_cast<std::int64_t>(o.reach_ms * per_ms);
    const auto n = static_cast<std::int64_t>(x.size());

    // Runs of exact zeros with loud sound close on both sides.
    for (std::int64_t k = 0; k < n;) {
        if (x[static_cast<std::size_t>(k)] != 0) {
            ++k;
            continue;
        }
        std::int64_t j = k;
        while (j < n && x[static_cast<std::size_t>(j)] == 0) ++j;
        const double length_ms = static_cast<double>(j - k) / per_ms;
        // Loud sound must lie within reach plus one window before the run's first zero and after
        // its last. A run at the signal's start or end has nothing on one side, so it never
        // counts.
        if (length_ms >= o.min_hole_ms && loud_within(e, k - reach - w10, k, w10, hop, loud_rms) &&
            loud_within(e, j, j + reach + w10, w10, hop, loud_rms)) {
            const Run run{static_cast<float>(static_cast<double>(k) / per_ms), static_cast<float>(length_ms)};
            (length_ms >= o.pause_ms ? report.pauses : report.holes).push_back(run);
        }
        k = j;
    }

    // Level changes between adjacent 10 ms windows that are both loud.
    const auto half = std::max<std::int64_t>(1, w10 / 2);
    std::int64_t last_step = 0;
    // The boundary s moves by half a window, so each window pair overlaps the pair before it.
    for (std::int64_t s = w10; s + w10 <= n; s += half) {
        const double before = e.rms(s - w10, s);
        const double after = e.rms(s, s + w10);
        // Both windows must be loud, so onsets out of silence and fades into it are not counted as
        // steps.
        if (before < loud_rms || after < loud_rms) continue;
        const auto db = static_cast<float>(to_db(after) - to_db(before));
        report.largest_step_db = std::max(report.largest_step_db, std::fabs(db));
        // Jumps below step_db only raise largest_step_db.
        if (!(std::fabs(db) >= o.step_db)) continue;
        // Overlapping window pairs see one step several times: keep its peak.
        const Step step{static_cast<float>(static_cast<double>(s) / per_ms), db};
        // A step of the same sign within half a window of the last counted one is the same jump.
        // Only the larger of the two is kept, so one jump yields one Step.
        if (!report.steps.empty() && s - last_step <= half && (report.steps.back().db > 0) == (db > 0)) {
            if (std::fabs(db) > std::fabs(report.steps.back().db)) report.steps.back() = step;
        } else {
            report.steps.push_back(step);
        }
        last_step = s;
    }

    report.ending = measure_ending(x, per_ms, o.ending_ms);
    return report;
}

// Both falls are given as positive dB. With tail_fall_db 6, a tail_db of -8 passes and -4 fails;
// final_db is held against final_fall_db the same way.
bool smooth_ending(const Ending& e, float tail_fall_db, float final_fall_db) {
    return e.found && e.tail_db <= -tail_fall_db && e.final_db <= -final_fall_db;
}

}  // namespace tralmek::joins
