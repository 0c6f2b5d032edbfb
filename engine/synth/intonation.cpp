/*
 * Builds a semitone pitch track for one utterance from its syllable timings, then evaluates it at
 * any time. The constructor takes the timed, stressed syllables as accents, may pick one as the
 * focus, and pushes one piecewise-linear contour per accent. It then adds a boundary contour
 * chosen by sentence_type and an optional high onset, and finally sets the declination range. at()
 * adds every contour's value at t to a falling declination line, so contours are independent and
 * their push order does not change the sum.
 */
#include "synth/intonation.h"

#include <algorithm>

namespace tralmek::formant {

namespace {

float length(const Syllable& s) { return s.end_ms - s.start_ms; }
float mid(const Syllable& s) { return s.start_ms + 0.5f * length(s); }

// A boundary movement lasts 60-180 ms, shorter when the utterance ends sooner.
float boundary_end(float x, float duration) { return x + std::clamp(duration - x, 60.0f, 180.0f); }

}  // namespace

Intonation::Intonation(const Utterance& utterance, const std::vector<Syllable>& syllables, float duration,
                       float peak_scale) {
    duration_ms = std::max(1.0f, duration);  // written so a NaN gives 1
    const float dur = duration_ms;
    const int n = static_cast<int>(syllables.size());
    const int type = utterance.sentence_type;

    std::vector<int> accents;
    for (int i = 0; i < n; ++i)
        if (syllables[i].stressed != 0 && syllables[i].start_ms >= 0.0f) accents.push_back(i);
    const int accent_count = static_cast<int>(accents.size());

    float peak = peak_scale * (type == 4 ? 1.35f : 1.0f);
    // A lone syllable gets a smaller movement unless it carries a question.
    if (n == 1 && type != 2 && type != 3) peak *= type == 4 ? 0.7f : 0.45f;

    // The word count is the last phone's word index plus one; with no phones it is 0, which gives
    // q = 1 after the clamp.
    const int words = utterance.phones.empty() ? 0 : utterance.phones.back().word + 1;
    // q is 1.0 up to 5 words, 0.75 at 6 and 0.5 at 7, and 0.4 from 8 words on; it scales only
    // type-3 focus peaks and type 2/3 final rises.
    const float q = std::clamp((9 - words) * 0.25f, 0.4f, 1.0f);

    int focus = -1;
    if (type == 2 && accent_count > 0) {
        focus = accents.back();
        // The loop keeps overwriting focus, so when several accents lie in focus_word the last of
        // them wins.
        if (utterance.focus_word >= 0)
            for (int a : accents)
                if (syllables[a].word == utterance.focus_word) focus = a;
    } else if (type == 3 && accent_count > 0 && accents.back() == n - 1) {
        focus = accents.back();
    }

    const bool initial_high = accent_count >= 2 && utterance.first_piece != 0;

    for (int j = 0; j < accent_count; ++j) {
        const int a = accents[j];
        const Syllable& s = syllables[a];
        const float h = s.start_ms, l = s.end_ms, d = length(s);
        const Syllable* g = nullptr;  // the post-tonic syllable
        if (a + 1 < n && syllables[a + 1].stressed == 0 && syllables[a + 1].start_ms >= 0.0f) g = &syllables[a + 1];

        if (a == focus) {
            // The cap makes the focus height at most 8.4 semitones, whatever peak_scale is.
            float t = std::min(1.2f, peak) * 7.0f;
            if (type == 3) t *= q * (j == 0 ? 1.0f : 0.8f);
            if (g != nullptr) {
                // The contour settles at e by the end: 0.85 t when the post-tonic syllable is the
                // final one, otherwise only 0.3 t.
                const float e = (a + 1 == n - 1) ? 0.85f * t : 0.3f * t;
                contours.push_back({{h - 30.0f, 0.0f}, {h + 0.4f * d, -0.3f * t}, {l, 0.45f * t}, {mid(*g), t}, {dur, e}});
            } else {
                contours.push_back({{h - 60.0f, 0.0f}, {h - 10.0f, -0.3f * t}, {h + 0.15f * d, -0.3f * t},
                                    {h + 0.75f * d, 0.85f * t}, {dur, 0.85f * t}});
            }
            // A focus accent gets only its own contour and skips the level-based heights below.
            continue;
        }

        const bool strong = s.level >= 2;
        float t;
        if (!strong) {
            t = 1.4f;
            // A Slovenian weak accent inside a longer word still rises clearly.
            if (utterance.slovenian != 0 && a > 0 && syllables[a - 1].word == s.word && syllables[a - 1].start_ms >= 0.0f)
                t = (j == 0 && initial_high) ? 3.7f : 2.4f;
        } else if (j == 0) {
            t = utterance.continued != 0 ? 2.6f : (utterance.first_piece != 0 ? 4.5f : 3.4f);
        } else {
            // Later strong accents shrink by 4% per accent: j = 1 gives 2.6, and j = 6 gives 2.08,
            // the floor kept from then on.
            t = 2.6f * std::max(0.8f, 1.0f - 0.04f * static_cast<float>(j - 1));
        }
        float u = (j == 0 && type == 3 && utterance.continued == 0) ? 5.5f : t;
        if (type == 4) {
            if (j == 0) t = u + 1.0f;
            // For type 4 the first accent is raised by 1, and a strong final accent reaches at
            // least 4 semitones.
            u = (j == accent_count - 1 && strong) ? std::max(4.0f, t + 1.5f) : t;
        }
        // Accents after the focus are compressed.
        const float H = ((focus >= 0 && a > focus) ? 0.4f * u : u) * peak;

        // The rising form reads mid(*g) and g->end_ms, so without a post-tonic syllable it falls
        // back to the third form, as do accents 0 and 1.
        const int shape = (s.accent == 3 && g == nullptr) ? 1 : s.accent;
        if (shape == 3) {
            contours.push_back({{h - 25.0f, 0.0f}, {h + 0.15f * d, 0.45f * H}, {h + 0.85f * d, H},
                                {mid(*g), 0.7f * H}, {g->end_ms + 40.0f, 0.0f}});
        } else if (shape == 2) {
            contours.push_back({{h - 40.0f, 0.0f}, {h + 0.25f * d, H}, {l, 0.4f * H},
                                {g != nullptr ? mid(*g) : l + 70.0f, -0.3f},
                                {g != nullptr ? g->end_ms + 20.0f : l + 110.0f, 0.0f}});
        } else {
            contours.push_back({{h - 30.0f, 0.0f}, {h + 0.55f * d, H}, {l, 0.85f * H},
                                {g != nullptr ? mid(*g) : l + 70.0f, 0.2f * H},
                                {g != nullptr ? g->end_ms + 30.0f : l + 120.0f, 0.0f}});
        }
    }

    if (n > 0 && accent_count > 0) {
        const int r = accents.back();
        const Syllable& last_accent = syllables[r];
        const bool accent_is_last = r == n - 1;
        const Syllable& z = syllables[n - 1];
        const bool z_timed = z.start_ms >= 0.0f;
        // Where the final fall starts: inside the last syllable when it is the
        // accent, else right after the accent.
        const float fall_start =
            accent_is_last ? last_accent.start_ms + 0.35f * length(last_accent) : last_accent.end_ms;
        switch (type) {
        case 1: {
            const float k = utterance.ends_at_break != 0 ? 0.45f : 1.0f;
            float v;
            // When the last accent is not the final syllable, the rise starts 20 ms before the
            // final syllable, or 120 ms before the end if that syllable is untimed.
            if (!accent_is_last) {
                // A dip after the last accent and a separate rise at the end:
                // two contours, so the dip's low value carries under the rise.
                contours.push_back({{last_accent.end_ms, 0.0f},
                                    {boundary_end(last_accent.end_ms, dur), -1.5f * k * peak}});
                v = z_timed ? z.start_ms - 20.0f : dur - 120.0f;
            } else {
                v = mid(last_accent);
            }
            contours.push_back({{v, 0.0f}, {dur, 2.5f * k * peak}});
            break;
        }
        case 0:
        case 4:
            contours.push_back({{fall_start, 0.0f},
                                {boundary_end(fall_start, dur), (type == 4 ? -5.5f : -4.5f) * peak}});
            break;
        case 2:
        case 3: {
            // A focus on the last or second-to-last syllable already ends high, so no second rise
            // is stacked on it.
            if (focus >= 0 && focus >= n - 2) break;  // the focus accent already rises at the end
            float v = 3.0f;
            if (type == 3) {
                contours.push_back({{fall_start, 0.0f}, {boundary_end(fall_start, dur), -3.5f * peak}});
                v = 6.5f;
            }
            const float top = v * q * peak;
            if (z_timed)
                contours.push_back({{z.start_ms - 30.0f, 0.0f}, {z.start_ms + 0.75f * length(z), top}, {dur, top}});
            else
                contours.push_back({{dur - 150.0f, 0.0f}, {dur, top}, {dur, top}});
            break;
        }
        default:
            break;
        }
    }

    if (initial_high) {
        const Syllable& first = syllables[accents[0]];
        // Starting at -1 ms lets the onset contour contribute about 1.5 × peak already at t = 0.
        contours.push_back({{-1.0f, 1.5f * peak},
                            {first.start_ms - 40.0f, 1.3f * peak},
                            {first.start_ms + 0.25f * length(first), 0.0f}});
    }

    // Example: 1000 ms gives 0.6, clamped to 1.3; 3000 ms gives 1.8; from about 3334 ms on it is
    // 2.0.
    declination = std::clamp(dur * 0.0006f, 1.3f, 2.0f);
}

float Intonation::at(float t) const {
    const float x = t / duration_ms;
    // The line falls from 0.37 × declination at t = 0 to -0.63 × declination at the end, and holds
    // those values before and after; with 1.3 it runs from 0.481 to -0.819.
    float value = x < 0.0f ? 0.37f * declination : (0.37f - std::min(x, 1.0f)) * declination;
    for (const Contour& c : contours) {
        if (c.empty()) continue;
        // Past its last point a contour keeps its final value, so boundary levels persist beyond
        // duration_ms.
        if (t >= c.back().time_ms) {
            value += c.back().value;
            continue;
        }
        if (t <= c.front().time_ms) continue;
        // Points are taken in the order given, never sorted: the segment is
        // the one that ends at the first point later than t.
        std::size_t i = 1;
        while (i < c.size() && !(c[i].time_ms > t)) ++i;
        if (i == c.size()) continue;  // only reachable with NaN times
        const Point& p0 = c[i - 1];
        const Point& p1 = c[i];
        // Two points at the same time act as a step to the later value, avoiding a division by
        // zero.
        if (p1.time_ms == p0.time_ms)
            value += p1.value;
        else
            value += p0.value + (p1.value - p0.value) * (t - p0.time_ms) / (p1.time_ms - p0.time_ms);
    }
    return value;
}

}  // namespace tralmek::formant
