/*
 * Plans one clause for the recorded voices. phone_durations first gives every phone a length in
 * ms. plan_clause then walks the phones once on a sample cursor, turning each into a unit segment
 * or silence, inserting word pauses and splitting stops into a recorded closure and release.
 * Syllable times are gathered in the same walk and drive the intonation curve. That curve is
 * sampled per millisecond, raised where voicing resumes, smoothed and turned into Hz.
 */
#include "synth/clause_plan.h"

#include <algorithm>
#include <cmath>

#include "synth/clause_plan_tables.h"
#include "synth/intonation.h"

namespace tralmek::concat {
namespace {

using formant::Ph;
using formant::Phone;
using formant::Utterance;

// Level of the held vowel in the pause between two vowels of different words.
constexpr float kHiatusGain = 0.2f;

bool is_vowel(const Phone& p) { return formant::ph_def(p.ph).manner == formant::kMannerVowel; }
// Every manner from glide upward counts as a consonant, so this depends on the order of the manner
// constants.
bool is_consonant(const Phone& p) { return formant::ph_def(p.ph).manner >= formant::kMannerGlide; }

// Speaking tempo: speed times acceleration, held to 0.5 ... 4.
float tempo_of(const VoiceParams& params) {
    // A non-finite product falls back to 1. Lengths are divided by the result, so a tempo of 2
    // halves them down to their floors.
    float k = params.speed * params.acceleration;
    if (!std::isfinite(k)) k = 1.0f;
    k = std::clamp(k, 0.25f, 8.0f);
    return std::clamp(k, 0.5f, 4.0f);
}

// Factor of a syllable nucleus on its inherent duration.
float nucleus_factor(const Utterance& u, std::size_t i, float F, float half_F) {
    const Phone& ph = u.phones[i];
    const Phone* prev = i > 0 ? &u.phones[i - 1] : nullptr;
    const Phone* next = i + 1 < u.phones.size() ? &u.phones[i + 1] : nullptr;
    const Phone* after_next = i + 2 < u.phones.size() ? &u.phones[i + 2] : nullptr;

    float f;
    // Example: a stressed long vowel at level 2 in a one-syllable word gets 1.9 × 1.12 = 2.128. As
    // the last syllable of a type-0 clause it gets 2.128 × 1.4 ≈ 2.98.
    if (ph.stressed) {
        if (ph.stress_level >= 2)
            f = ph.is_long ? 1.9f : 1.35f;
        else
            f = ph.is_long ? 1.7f : 1.15f;
        if (ph.is_long && ph.word_syllables == 1) f *= 1.12f;
    } else if (ph.vowel_word) {
        f = 1.3f;
    } else {
        f = ph.is_long ? 1.25f : 1.0f;
        if (ph.stress_level == 0) f *= 0.9f;
    }

    if (ph.word_syllables >= 6)
        f *= 0.88f;
    else if (ph.word_syllables >= 4)
        f *= 0.93f;

    if (next && next->word == ph.word) {
        const auto& nd = formant::ph_def(next->ph);
        if (nd.manner >= formant::kMannerStop && nd.manner <= formant::kMannerFricative && !nd.voiced)
            f *= 0.93f;
    }

    if (!ph.vowel_word) {
        if ((next && is_vowel(*next)) || (prev && is_vowel(*prev))) f *= 0.9f;
        if (next && is_consonant(*next) && (!after_next || is_consonant(*after_next))) f *= 0.93f;
    }

    const std::int32_t S = u.syllable_count;
    if (ph.syllable == S - 1) {
        // Only a short, level-2 stressed final vowel outside sentence types 2 and 3 takes the
        // halved lengthening, e.g. 1.2 instead of 1.4.
        const bool half = ph.stressed && u.sentence_type != 2 && u.sentence_type != 3 && !ph.is_long &&
                          ph.stress_level == 2;
        f *= half ? half_F : F;
    } else if (ph.syllable == S - 2) {
        f *= 1.08f;
    }
    return f;
}

// Factor of any other phone on its inherent duration.
float context_factor(const Utterance& u, std::size_t i, long last_nucleus) {
    const Phone& ph = u.phones[i];
    const Phone* prev = i > 0 ? &u.phones[i - 1] : nullptr;
    const Phone* next = i + 1 < u.phones.size() ? &u.phones[i + 1] : nullptr;
    const int consonant_neighbours = (prev && is_consonant(*prev)) + (next && is_consonant(*next));
    // 0.8096 and 0.736 are 0.92 × 0.88 and 0.92 × 0.8, so each consonant neighbour shortens the
    // phone further.
    float f = consonant_neighbours == 2 ? 0.736f : consonant_neighbours == 1 ? 0.8096f : 0.92f;
    if (ph.word_initial) f *= 1.05f;
    if (next && next->stressed && next->nucleus) f *= 1.08f;
    // With no nucleus in the clause last_nucleus is -1, so every phone gets the 1.2 lengthening.
    if (static_cast<long>(i) > last_nucleus) f *= 1.2f;
    // The second of two identical phones in a row is cut to 0.6.
    if (prev && prev->ph == ph.ph) f *= 0.6f;
    return f;
}

// Letter sounds have fixed lengths by manner.
float letter_sound_base(const formant::PhDef& d, float base) {
    switch (d.manner) {
        case formant::kMannerVowel: return 190.0f;
        case formant::kMannerGlide:
        case formant::kMannerLateral:
        case formant::kMannerNasal: return 85.0f;
        case formant::kMannerTrill: return 60.000004f;
        case formant::kMannerStop:
        case formant::kMannerAffricate: return d.duration_ms * 1.3f;
        case formant::kMannerFricative: return 100.0f;
        default: return base;
    }
}

std::vector<float> phone_durations(const Utterance& u, float k) {
    // F is the final-syllable lengthening and half_F its half, e.g. F = 1.4 gives half_F = 1.2.
    const float F = u.ends_at_break ? 1.15f : (u.sentence_type == 0 || u.sentence_type == 4) ? 1.4f : 1.3f;
    const float half_F = 1.0f + (F - 1.0f) / 2.0f;
    long last_nucleus = -1;
    for (std::size_t i = 0; i < u.phones.size(); ++i)
        if (u.phones[i].nucleus) last_nucleus = static_cast<long>(i);
    // Floors are divided by sqrt(k) rather than k. At k = 4 a 40 ms floor becomes 20 ms while a
    // 120 ms base becomes 30 ms.
    const float root_k = k > 1.0f ? std::sqrt(k) : 1.0f;

    std::vector<float> durations(u.phones.size(), 0.0f);
    for (std::size_t i = 0; i < u.phones.size(); ++i) {
        const Phone& ph = u.phones[i];
        const formant::PhDef& d = formant::ph_def(ph.ph);
        // A schwa stays at zero length unless it is the nucleus of a spoken letter.
        if (ph.ph == Ph::SCHWA) {
            if (u.letter_sound && ph.nucleus) durations[i] = std::max(40.0f / root_k, 120.0f / k);
            continue;
        }
        float minimum;
        float base;
        if (ph.ph == Ph::R) {
            minimum = 22.0f;
            base = 50.0f;
            if (ph.syllabic) {
                base = ph.stressed ? 78.0f : 65.0f;
                if (ph.syllable == u.syllable_count - 1) base *= 1.2f;
            }
        } else {
            minimum = d.min_duration_ms;
            const float factor = ph.nucleus ? nucleus_factor(u, i, F, half_F) : context_factor(u, i, last_nucleus);
            base = ph.glide ? 34.0f : factor * d.duration_ms;
        }
        if (u.letter_sound) base = letter_sound_base(d, base);
        // Example: k = 2, base 80 and minimum 30 give max(21.2, 40) = 40 ms.
        durations[i] = std::max(minimum / root_k, base / k);
    }
    return durations;
}

// A hiatus only starts at the first phone of a new word. It needs either two full vowels, or a
// vowel and J where one of the two phones belongs to a vowel word.
bool is_hiatus(const Phone& prev, const Phone& ph) {
    if (!ph.word_initial || prev.word == ph.word) return false;
    auto full_vowel = [](const Phone& p) { return is_vowel(p) && p.ph != Ph::SCHWA; };
    if (full_vowel(prev) && full_vowel(ph)) return true;
    auto vowel_or_j = [&](const Phone& p) { return full_vowel(p) || p.ph == Ph::J; };
    return (prev.vowel_word || ph.vowel_word) && vowel_or_j(prev) && vowel_or_j(ph);
}

Segment silence(float start, float duration) {
    Segment s;
    s.start = start;
    s.duration = duration;
    return s;
}

// Lengthens the last segment (a unit's) by the word pause; at a hiatus the
// pause is a quiet continuation of it, cross-faded on both sides, so that the
// two vowels stay apart.
void hold_word_gap(std::vector<Segment>& segments, float gap, bool hiatus) {
    // segments must not be empty and its last segment must have a unit. plan_clause only calls
    // this while pending is set, and pending is set right after a unit segment is pushed.
    Segment& last = segments.back();
    if (hiatus && last.unit->f0 > 0.0f) {
        Segment dip = last;
        dip.start = last.start + last.duration;
        dip.duration = gap;
        // The dip replays the last gap samples of the source span, or the whole span if it is
        // shorter, at a fifth of the gain.
        dip.src_start = std::max(last.src_start, last.src_end - static_cast<std::int32_t>(gap));
        dip.stretch = 1;
        dip.gain = kHiatusGain * last.gain;
        dip.fade_prev = 1;
        dip.fade_next = 0;
        last.fade_next = 1;
        segments.push_back(dip);
        return;
    }
    // A one-to-one segment needs more source to fill its longer time, taken up to the unit's
    // trimmed end. A stretched segment just maps its span onto the new duration.
    if (last.stretch == 0)
        last.src_end = std::min(last.unit->trim_end, last.src_end + static_cast<std::int32_t>(gap));
    last.duration += gap;
}

}  // namespace

std::uint8_t unit_for(formant::Ph phone) {
    const auto i = static_cast<std::size_t>(phone);
    // Phones past the end of the table get the no-unit slot.
    return i < plan_tables::kUnitForPhone.size() ? plan_tables::kUnitForPhone[i] : plan_tables::kNoUnit;
}

ClausePlan plan_clause(const Utterance& utterance, const UnitBank& bank, const VoiceParams& params,
                       float f0_base, std::uint32_t rate) {
    ClausePlan plan;
    const float k = tempo_of(params);
    const float root_k = k > 1.0f ? std::sqrt(k) : 1.0f;
    const std::vector<float> durations = phone_durations(utterance, k);

    // m is samples per millisecond. At 22050 Hz and k = 1 the word gap is 22 ms = 485.1 samples
    // and release_limit is 441 samples.
    const float m = static_cast<float>(rate) / 1000.0f;
    const float gap = std::max(5.0f / root_k, 22.0f / k) * m;
    const float release_limit = 20.0f * m;
    // pending is true while the last segment is a unit with no pause after it yet. Word gaps,
    // closure silence and cross-fades all depend on it.
    bool pending = false;
    float cursor = 0.0f;
    const std::int32_t S = std::max<std::int32_t>(utterance.syllable_count, 0);
    std::vector<formant::Syllable> syllables(static_cast<std::size_t>(S));

    for (std::size_t i = 0; i < utterance.phones.size(); ++i) {
        const Phone& ph = utterance.phones[i];
        const formant::PhDef& def = formant::ph_def(ph.ph);
        const float duration = durations[i];

        // Only word-initial phones with a nonzero stress level, or at a hiatus, get a gap. A
        // level-0 word therefore joins the one before without a pause.
        if (i > 0 && ph.word_initial && pending &&
            (ph.stress_level != 0 || is_hiatus(utterance.phones[i - 1], ph))) {
            const bool voiceless_closure =
                (def.manner == formant::kMannerStop || def.manner == formant::kMannerAffricate) && !def.voiced;
            // A gap that is zero or NaN also lands here, which adds no segment and clears pending.
            if (voiceless_closure || !(gap > 0.0f)) {
                // Before a voiceless stop the pause becomes part of its silent closure.
                pending = false;
                if (gap > 0.0f) {
                    plan.segments.push_back(silence(cursor, gap));
                    cursor += gap;
                }
            } else {
                // Silence here would break connected speech: the word's last
                // sound is held instead, more quietly where two vowels meet.
                hold_word_gap(plan.segments, gap, is_hiatus(utterance.phones[i - 1], ph));
                cursor += gap;
            }
        }

        // A schwa with time, which only a spoken letter's nucleus has, plays the E unit at 0.8
        // gain.
        const bool schwa_as_e = ph.ph == Ph::SCHWA && duration > 0.0f;
        const std::uint8_t slot = schwa_as_e ? static_cast<std::uint8_t>(Phoneme::E) : unit_for(ph.ph);
        const Unit* unit = nullptr;
        if (slot < UnitBank::kUnitCount && slot != static_cast<std::uint8_t>(Phoneme::SILENCE)) {
            const Unit& u = bank.unit(static_cast<Phoneme>(slot));
            // Invalid units and units trimmed to nothing make the phone silent for its length.
            if (u.valid && u.trim_end > u.trim_start) unit = &u;
        }

        const float start_ms = cursor / m;
        const float d = duration * m;
        if (unit != nullptr) {
            Segment seg;
            seg.unit = unit;
            seg.src_start = unit->trim_start;
            seg.src_end = unit->trim_end;
            seg.stretch = 1;
            seg.duration = d;
            seg.gain = schwa_as_e ? 0.8f : 1.0f;
            if (def.manner == formant::kMannerStop || def.manner == formant::kMannerAffricate) {
                // Play the burst and what follows as recorded; take what is
                // left of the phone's time from the recorded closure first
                // and fill the rest with silence.
                const float after = static_cast<float>(unit->trim_end - unit->onset);
                const float before = static_cast<float>(unit->onset - unit->trim_start);
                const float H = std::min(after, std::max(release_limit, d));
                const float D = d - H;
                const float I = D < 0.0f ? 0.0f : std::min(before, D);
                const float C = D - I;
                // Closure silence is only added after a unit. At the clause start or after silence
                // the segment stays shorter than d.
                if (C > 0.0f && pending) {
                    plan.segments.push_back(silence(cursor, C));
                    cursor += C;
                    pending = false;
                }
                const auto closure = static_cast<std::int32_t>(I);
                const auto release = static_cast<std::int32_t>(H);
                seg.src_start = unit->onset - closure;
                seg.src_end = unit->onset + release;
                seg.stretch = 0;
                // The whole-sample, one-to-one length replaces d.
                seg.duration = static_cast<float>(closure + release);
            }
            if (pending && !plan.segments.empty()) {
                Segment& last = plan.segments.back();
                // Voiced units meeting without a pause are cross-faded; an unvoiced side keeps its
                // hard edge.
                if (last.unit != nullptr && last.unit->f0 > 0.0f && unit->f0 > 0.0f) {
                    last.fade_next = 1;
                    seg.fade_prev = 1;
                }
            }
            seg.start = cursor;
            plan.segments.push_back(seg);
            cursor += seg.duration;
            pending = true;
        } else if (duration > 0.0f && d > 0.0f) {
            plan.segments.push_back(silence(cursor, d));
            cursor += d;
            pending = false;
        }

        if (ph.syllable >= 0 && ph.syllable < S && (ph.nucleus || ph.syllabic)) {
            formant::Syllable& syl = syllables[static_cast<std::size_t>(ph.syllable)];
            // Each syllable keeps the earliest start and latest end over its nucleus and syllabic
            // phones.
            if (syl.start_ms < 0.0f || syl.start_ms > start_ms) syl.start_ms = start_ms;
            syl.end_ms = std::max(syl.end_ms, cursor / m);
            syl.word = ph.word;
            syl.level = ph.stress_level;
            if (ph.stressed && ph.nucleus) {
                syl.stressed = 1;
                syl.accent = ph.accent;
            }
        }
    }

    plan.total_samples = cursor;
    const float T = cursor / m;
    const formant::Intonation intonation(utterance, syllables, T, 1.0f);
    // n is never below 2, so st[0] and st[n - 1] below always exist.
    const auto n = static_cast<std::size_t>(std::ceil(T)) + 2;
    std::vector<float> st(n);
    for (std::size_t j = 0; j < n; ++j) st[j] = intonation.at(static_cast<float>(j) + 0.5f);

    // F0 rises briefly where voicing resumes after an unvoiced unit.
    for (std::size_t i = 1; i < plan.segments.size(); ++i) {
        const Segment& s = plan.segments[i];
        const Segment& p = plan.segments[i - 1];
        // Only a voiced unit right after an unvoiced unit counts; after silence there is no rise.
        if (s.unit == nullptr || !(s.unit->f0 > 0.0f) || p.unit == nullptr || p.unit->f0 > 0.0f) continue;
        const auto v = static_cast<std::size_t>(s.start / m);
        const std::size_t end = std::min(n, v + 150);
        // The bump starts at 0.9 and falls by a factor of e every 18 ms, e.g. 0.33 at 18 ms, over
        // at most 150 ms.
        for (std::size_t j = 0; v + j < end; ++j) st[v + j] += 0.9f * std::exp(-static_cast<float>(j) / 18.0f);
    }

    // A one-pole low-pass is run forwards and then backwards, which smooths the contour without
    // shifting it in time. a + b is 1, so a flat contour stays flat.
    constexpr float a = 0.9394131f;
    constexpr float b = 0.06058693f;
    float y = st[0];
    for (std::size_t j = 1; j < n; ++j) st[j] = y = a * y + b * st[j];
    y = st[n - 1];
    for (std::size_t j = n - 1; j-- > 0;) st[j] = y = a * y + b * st[j];

    // st is in semitones when inflection is 0.5 (w = 1). Example: base 120 Hz and st = 2 give 120
    // × 2^(2/12) ≈ 134.7 Hz before the 45 to 480 Hz clamp.
    const float base = f0_base * params.pitch * std::clamp(params.user_pitch, 0.5f, 2.0f);
    const float w = 2.0f * std::clamp(params.inflection_level, 0.0f, 1.0f);
    plan.contour.values.resize(n);
    for (std::size_t j = 0; j < n; ++j)
        plan.contour.values[j] = std::clamp(base * std::exp2(st[j] * w / 12.0f), 45.0f, 480.0f);
    return plan;
}

}  // namespace tralmek::concat
