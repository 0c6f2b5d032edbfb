#include "synth/grain_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tralmek::concat {
namespace {

// Extra output after the planned length, where the last grains ring out.
constexpr std::size_t kTailSamples = 400;
constexpr float kUnvoicedPeriod = 110.0f;

float source_position(const Segment& s, float g) {
    if (s.stretch) {
        const float q = s.duration > 0.0f ? (g - s.start) / s.duration : 0.0f;
        return static_cast<float>(s.src_start) + q * static_cast<float>(s.src_end - s.src_start);
    }
    return static_cast<float>(s.src_start) + (g - s.start);
}

// Index of the unit's mark nearest to source position x, kept within the
// segment's source span (with a period of slack); -1 without marks.
long nearest_mark(const Segment& s, float x) {
    const Unit& u = *s.unit;
    const auto count = static_cast<long>(u.marks.size());
    if (count == 0) return -1;
    const auto lo = static_cast<float>(s.src_start);
    const float h = x < lo ? lo : std::min(x, std::max(static_cast<float>(s.src_end - 1), lo));
    const auto target = static_cast<std::int32_t>(std::lround(h));
    const long n = std::lower_bound(u.marks.begin(), u.marks.end(), target) - u.marks.begin();

    auto inside = [&](long k) {
        if (k < 0 || k >= count) return false;
        const std::int32_t p = u.periods[static_cast<std::size_t>(k)];
        const std::int64_t m = u.marks[static_cast<std::size_t>(k)];
        return m >= std::int64_t{s.src_start} - p && m < std::int64_t{s.src_end} + p;
    };
    auto distance = [&](long k) { return std::fabs(static_cast<float>(u.marks[static_cast<std::size_t>(k)]) - h); };

    const bool left = inside(n - 1);
    const bool right = inside(n);
    if (left && right) return distance(n - 1) <= distance(n) ? n - 1 : n;
    if (left) return n - 1;
    if (right) return n;
    const long r = std::min(n, count - 1);
    if (r > 0 && distance(r - 1) < distance(r)) return r - 1;
    return r;
}

std::int32_t clamped_period(const Unit& u, long k) {
    return std::clamp<std::int32_t>(u.periods[static_cast<std::size_t>(k)], 8, 400);
}

// A grain must fit inside the recording with a margin; when the nearest mark
// sits too close to an edge, a neighbour further inside is used.
long grain_mark(const Unit& u, long k) {
    const auto N = static_cast<std::int64_t>(u.samples.size());
    const auto count = static_cast<long>(u.marks.size());
    auto fits = [&](long j) {
        const std::int64_t m = u.marks[static_cast<std::size_t>(j)];
        const std::int64_t P = clamped_period(u, j);
        return m - P - 44 >= 0 && N - m - P - 44 >= 0;
    };
    if (fits(k)) return k;
    const long dir = u.marks[static_cast<std::size_t>(k)] <= N / 2 ? 1 : -1;
    for (int pass = 0; pass < 2; ++pass) {
        for (long j = 1; j <= 4; ++j) {
            const long c = k + j * dir;
            if (c < 0 || c >= count) continue;
            if (pass == 0 && u.voiced[static_cast<std::size_t>(c)] != u.voiced[static_cast<std::size_t>(k)]) continue;
            if (fits(c)) return c;
        }
    }
    return k;
}

// The rising half of a Hann window of half-length `half` (1 ... 400), as
// w[|i|] = 0.5 (1 + cos(pi i / half)) for |i| < half; the cosine is even, so
// one side serves both. Each length is worked out once per thread, on first use.
const float* hann_half(std::int64_t half) {
    thread_local std::vector<float> tables[401];
    std::vector<float>& t = tables[static_cast<std::size_t>(half)];
    if (t.empty()) {
        t.resize(static_cast<std::size_t>(half));
        for (std::int64_t i = 0; i < half; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(
                0.5 * (1.0 + std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(half))));
    }
    return t.data();
}

// The part of the output that grains may still reach: positions from `base`
// on, of a signal of `size` samples.
struct Window {
    std::vector<float>& data;
    std::int64_t base = 0;
    std::int64_t size = 0;
};

// Adds one Hann-windowed grain of mark k at output index C.
void overlap_add(Window& out, long C, float gain, const Unit& u, long k, bool mirrored,
                 long left_limit) {
    const std::int64_t m = u.marks[static_cast<std::size_t>(k)];
    const std::int64_t P = clamped_period(u, k);
    std::int64_t before = m;
    std::int64_t after = static_cast<std::int64_t>(u.samples.size()) - 1 - m;
    if (mirrored) std::swap(before, after);
    const std::int64_t Lh = std::max<std::int64_t>(1, std::min({before + 1, P, std::int64_t{C} - left_limit + 1}));
    const std::int64_t Rh = std::max<std::int64_t>(1, std::min(after + 1, P));
    const std::int64_t size = out.size;
    const float* const left = hann_half(Lh);
    const float* const right = hann_half(Rh);
    // Offsets i from the centre that land inside the output; the window's
    // left half serves i < 0, its right half the rest.
    // (Never before the open window; no grain reaches that far back.)
    const std::int64_t from = std::max<std::int64_t>({1 - Lh, -std::int64_t{C}, out.base - C});
    const std::int64_t to = std::min<std::int64_t>(Rh - 1, size - 1 - C);
    if (from > to) return;
    const std::int64_t split = std::clamp<std::int64_t>(0, from, to + 1);
    // The window reaches to the grain's last sample, new samples silent.
    const std::int64_t reach = C + to + 1 - out.base;
    if (reach > static_cast<std::int64_t>(out.data.size())) out.data.resize(static_cast<std::size_t>(reach), 0.0f);
    float* __restrict const o = out.data.data() - out.base;
    const float* __restrict const x = u.samples.data();
    const std::int64_t step = mirrored ? -1 : 1;
    for (std::int64_t i = from; i < split; ++i) o[C + i] += left[-i] * gain * x[m + step * i];
    for (std::int64_t i = split; i <= to; ++i) o[C + i] += right[i] * gain * x[m + step * i];
}

float period_gain(float target, const Unit& u, long k) {
    return std::clamp(target / static_cast<float>(u.periods[static_cast<std::size_t>(k)]), 0.5f, 1.6f);
}

}  // namespace

float PitchContour::at(float position, std::uint32_t rate) const {
    if (values.empty()) return 120.0f;
    const float r = rate == 0 ? 22050.0f : static_cast<float>(rate);
    const float t = position * 1000.0f / r;
    if (!(t > 0.0f)) return values.front();
    const float e = std::floor(t);
    if (e + 1.0f >= static_cast<float>(values.size())) return values.back();
    const auto i = static_cast<std::size_t>(e);
    return values[i] + (values[i + 1] - values[i]) * (t - e);
}

std::size_t rendered_length(float total) {
    const float planned = std::isfinite(total) ? std::max(std::ceil(total), 0.0f) : 0.0f;
    return static_cast<std::size_t>(planned) + kTailSamples;
}

std::vector<float> render(const std::vector<Segment>& segments, const PitchContour& contour,
                          std::uint32_t rate, float total) {
    std::vector<float> out;
    out.reserve(rendered_length(total));
    std::vector<float> window;
    render(segments, contour, rate, total, window,
           [&out](const float* x, std::size_t n) { out.insert(out.end(), x, x + n); });
    return out;
}

void render(const std::vector<Segment>& segments, const PitchContour& contour, std::uint32_t rate,
            float total, std::vector<float>& window, const SignalSink& sink) {
    window.clear();
    Window out{window, 0, static_cast<std::int64_t>(rendered_length(total))};
    // Hands on the samples before `end`, which no grain reaches any more.
    const auto pass_on = [&](std::int64_t end) {
        end = std::min(end, out.size);
        if (end <= out.base) return;
        const auto n = static_cast<std::size_t>(end - out.base);
        if (window.size() < n) window.resize(n, 0.0f);
        sink(window.data(), n);
        window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(n));
        out.base = end;
    };
    if (rate == 0) rate = 22050;
    // A segment's grains lie at or after its start or the grain before, and
    // reach at most 400 samples back from their centre, so what lies well
    // before both is done.
    std::vector<float> earliest(segments.size() + 1, std::numeric_limits<float>::infinity());
    for (std::size_t i = segments.size(); i-- > 0;) earliest[i] = std::min(earliest[i + 1], segments[i].start);

    const float G = 14.0f * static_cast<float>(rate) / 1000.0f;  // cross-fade length
    const float H = G / 2.0f;
    float c = 0.0f;

    for (std::size_t i = 0; i < segments.size(); ++i) {
        const float open_from = std::min(earliest[i], c) - 402.0f;
        if (open_from > static_cast<float>(out.base)) pass_on(static_cast<std::int64_t>(open_from));
        const Segment& s = segments[i];
        const float d = s.start;
        const float e = s.duration;
        const float f = d + e;
        if (s.unit == nullptr || !(e > 0.0f)) {
            c = std::max(c, f);
            continue;
        }
        const Unit& unit = *s.unit;
        long left_limit = 0;
        if (d >= c) {
            const long k = nearest_mark(s, source_position(s, d));
            const float P = k < 0 ? kUnvoicedPeriod : static_cast<float>(unit.periods[static_cast<std::size_t>(k)]);
            c = d + std::min(e / 2.0f, P);
            left_limit = static_cast<long>(std::ceil(d));
        }

        bool first = true;
        long previous = -1;
        do {
            if (first && c >= f) c = d + e / 2.0f;
            const float g = c;
            const long k = nearest_mark(s, source_position(s, g));
            if (k < 0) {
                c = g;
                break;
            }
            const long B = grain_mark(unit, k);
            const long C = std::lround(g);
            float E;
            float weight;
            bool mirrored = false;
            if (!unit.voiced[static_cast<std::size_t>(B)]) {
                E = kUnvoicedPeriod;
                weight = 1.0f;
                mirrored = B == previous;
            } else {
                E = static_cast<float>(rate) / std::clamp(contour.at(g, rate), 40.0f, 600.0f);
                float share = 1.0f;
                // Inside a cross-fade the neighbour's grain fades out (or in)
                // while this unit's grain fades in (or out).
                const Segment* other = nullptr;
                float w = 0.0f;
                bool fading_in = false;
                if (i > 0 && s.fade_prev && g < d + H && segments[i - 1].unit != nullptr) {
                    other = &segments[i - 1];
                    w = std::clamp((g - (d - H)) / G, 0.0f, 1.0f);
                    fading_in = true;
                } else if (s.fade_next && i + 1 < segments.size() && g > f - H && segments[i + 1].unit != nullptr) {
                    other = &segments[i + 1];
                    w = std::clamp((g - (f - H)) / G, 0.0f, 1.0f);
                }
                if (other != nullptr) {
                    const long ok = nearest_mark(*other, source_position(*other, g));
                    if (ok >= 0 && other->unit->voiced[static_cast<std::size_t>(ok)]) {
                        const long ob = grain_mark(*other->unit, ok);
                        const float og = period_gain(E, *other->unit, ob);
                        overlap_add(out, C, og * (fading_in ? 1.0f - w : w), *other->unit, ob, false, 0);
                        share = fading_in ? w : 1.0f - w;
                    }
                }
                weight = period_gain(E, unit, B) * share;
            }
            overlap_add(out, C, weight * s.gain, unit, B, mirrored, first ? left_limit : 0);
            c = g + E;
            previous = B;
            first = false;
        } while (c < f);
    }
    pass_on(out.size);
}

}  // namespace tralmek::concat
