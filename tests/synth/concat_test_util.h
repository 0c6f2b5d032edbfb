// Helpers shared by the concatenative back-end tests: a synthetic voice,
// hand-made units and hand-made utterances.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/utterance.h"
#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "synth/unit_analysis.h"
#include "voice_test_util.h"

namespace tralmek::test {

inline bool is_voiceless_slot(Phoneme p) {
    switch (p) {
        case Phoneme::F: case Phoneme::H: case Phoneme::S: case Phoneme::SH: case Phoneme::X:
        case Phoneme::P: case Phoneme::T: case Phoneme::K: case Phoneme::C: case Phoneme::CH:
        case Phoneme::TJ: case Phoneme::Q:
            return true;
        default:
            return false;
    }
}

inline bool is_stop_slot(Phoneme p) {
    switch (p) {
        case Phoneme::P: case Phoneme::T: case Phoneme::K: case Phoneme::C: case Phoneme::CH:
        case Phoneme::TJ: case Phoneme::Q: case Phoneme::B: case Phoneme::D: case Phoneme::G:
        case Phoneme::DJ:
            return true;
        default:
            return false;
    }
}

// Every slot but UNKNOWN: steady vowel-like tones at f0 for voiced sounds,
// noise for voiceless ones, and stops made of a closure (silent or a quiet
// tone) followed by a loud burst.
inline PhonemeData synthetic_voice(double f0 = 110.0, double amplitude = 8000.0,
                                   std::uint32_t rate = 22050) {
    VoiceRecordings v;
    v.sample_rate = rate;
    for (std::size_t i = 0; i < kPhonemeCount - 1; ++i) {
        const auto p = static_cast<Phoneme>(i);
        auto& s = v.slots[i];
        if (p == Phoneme::SILENCE) {
            s.assign(2000, 0);
        } else if (is_stop_slot(p)) {
            const bool voiceless = is_voiceless_slot(p);
            s = voiceless ? std::vector<std::int16_t>(1100, 0) : vowel(f0, rate, 1100, amplitude / 12.0);
            const auto burst = voiceless ? noise(700, amplitude, std::uint32_t(i + 1))
                                         : vowel(f0, rate, 700, amplitude);
            s.insert(s.end(), burst.begin(), burst.end());
        } else if (is_voiceless_slot(p)) {
            s = noise(4410, amplitude / 3.0, std::uint32_t(i + 1));
        } else {
            s = vowel(f0, rate, 4410, amplitude);
        }
    }
    const auto image = pack_voice(v);
    PhonemeData data;
    data.load_from_memory(image.data(), image.size());
    return data;
}

// A unit made by hand: one spike of `height` on every mark, `period` apart.
inline concat::Unit spike_unit(std::int32_t period, std::size_t length, float height = 1.0f,
                               bool voiced = true) {
    concat::Unit u;
    u.samples.assign(length, 0.0f);
    for (std::int32_t m = period; m + period < static_cast<std::int32_t>(length); m += period) {
        u.samples[static_cast<std::size_t>(m)] = height;
        u.marks.push_back(m);
        u.periods.push_back(period);
        u.voiced.push_back(voiced ? 1 : 0);
    }
    u.trim_start = 0;
    u.trim_end = static_cast<std::int32_t>(length);
    u.onset = 0;
    u.f0 = voiced ? 22050.0f / static_cast<float>(period) : 0.0f;
    u.valid = 1;
    return u;
}

struct PhonePlan {
    formant::Ph ph;
    std::uint16_t word = 0;
    std::int16_t syllable = 0;
    std::uint8_t nucleus = 0;
    std::uint8_t stressed = 0;
    std::uint8_t is_long = 0;
    std::uint8_t stress_level = 2;
    std::uint8_t word_syllables = 1;
};

// An utterance of the given phones; word_initial is set on the first phone
// of each word.
inline formant::Utterance make_utterance(const std::vector<PhonePlan>& plans, std::int32_t syllables,
                                         std::uint8_t sentence_type = 0) {
    formant::Utterance u;
    u.sentence_type = sentence_type;
    u.syllable_count = syllables;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const PhonePlan& s = plans[i];
        formant::Phone p;
        p.ph = s.ph;
        p.word = s.word;
        p.syllable = s.syllable;
        p.nucleus = s.nucleus;
        p.stressed = s.stressed;
        p.is_long = s.is_long;
        p.stress_level = s.stress_level;
        p.word_syllables = s.word_syllables;
        p.word_initial = (i == 0 || plans[i - 1].word != s.word) ? 1 : 0;
        if (s.stressed && s.nucleus) p.accent = 1;
        u.phones.push_back(p);
    }
    return u;
}

}  // namespace tralmek::test
