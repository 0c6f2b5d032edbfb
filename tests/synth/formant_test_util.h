// Helpers of the formant back-end tests: hand-made utterances and a pitch
// measurement on rendered samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frontend/utterance.h"

namespace tralmek::test {

using formant::Ph;
using formant::Phone;
using formant::Utterance;

// A phone of word `word`, syllable `syllable`; nuclei are vowels.
inline Phone phone(Ph ph, std::int16_t syllable = 0, std::uint16_t word = 0) {
    Phone p;
    p.ph = ph;
    p.syllable = syllable;
    p.word = word;
    p.stress_level = 2;
    p.accent = 1;
    const std::uint8_t manner = formant::ph_def(ph).manner;
    p.nucleus = manner == formant::kMannerVowel ? 1 : 0;
    return p;
}

inline Phone stressed(Phone p, bool is_long = false) {
    p.stressed = 1;
    p.is_long = is_long ? 1 : 0;
    return p;
}

// An utterance of these phones; word_initial, word_syllables and the syllable
// count follow from the word and syllable fields.
inline Utterance utterance(std::initializer_list<Phone> phones, std::uint8_t sentence_type = 0) {
    Utterance u;
    u.phones = phones;
    u.sentence_type = sentence_type;
    int max_syllable = -1;
    for (std::size_t i = 0; i < u.phones.size(); ++i) {
        Phone& p = u.phones[i];
        p.word_initial = (i == 0 || u.phones[i - 1].word != p.word) ? 1 : 0;
        if (p.syllable > max_syllable) max_syllable = p.syllable;
    }
    for (Phone& p : u.phones) {
        int lo = 1 << 20, hi = -1;
        for (const Phone& q : u.phones)
            if (q.word == p.word && q.syllable >= 0) {
                lo = std::min<int>(lo, q.syllable);
                hi = std::max<int>(hi, q.syllable);
            }
        p.word_syllables = static_cast<std::uint8_t>(hi >= lo ? hi - lo + 1 : 1);
    }
    u.syllable_count = max_syllable + 1;
    return u;
}

// One long stressed A: the steady vowel the pitch tests measure.
inline Utterance long_a() { return utterance({stressed(phone(Ph::A), true)}); }

// Fundamental frequency of samples[from, to) by normalised autocorrelation:
// the first lag whose correlation is within 10 % of the best one, refined by a
// parabola through its neighbours.
inline double measure_f0(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                         double fmin = 50.0, double fmax = 1000.0, double rate = 22050.0) {
    const auto lo = static_cast<std::size_t>(rate / fmax);
    const auto hi = static_cast<std::size_t>(rate / fmin) + 1;
    if (to > s.size() || to <= from + hi) return 0.0;
    const std::size_t len = to - from - hi;
    std::vector<double> r(hi + 2, 0.0);
    double best = 0.0;
    for (std::size_t lag = lo; lag <= hi + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = from; i < from + len; ++i) {
            const double a = s[i];
            const double b = s[i + lag];
            xy += a * b;
            xx += a * a;
            yy += b * b;
        }
        r[lag] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
        if (lag <= hi) best = std::max(best, r[lag]);
    }
    for (std::size_t lag = lo + 1; lag <= hi; ++lag) {
        if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
        const double den = r[lag - 1] - 2.0 * r[lag] + r[lag + 1];
        const double shift = den != 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / den : 0.0;
        return rate / (static_cast<double>(lag) + shift);
    }
    return 0.0;
}

// Mean of measure_f0 over consecutive windows of `window` samples.
inline double mean_f0(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                      std::size_t window, double fmin = 50.0, double fmax = 1000.0) {
    double sum = 0.0;
    int count = 0;
    for (std::size_t a = from; a + window <= to; a += window) {
        const double f = measure_f0(s, a, a + window, fmin, fmax);
        if (f <= 0.0) continue;
        sum += f;
        ++count;
    }
    return count ? sum / count : 0.0;
}

}  // namespace tralmek::test
