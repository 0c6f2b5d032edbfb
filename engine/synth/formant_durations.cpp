/*
 * Times one utterance for the formant voices in three steps on a shared FrameBuild. assign_melody
 * hands each syllable its notes and rests from the song. phone_durations then sets every phone's
 * length in ms, and fit_to_notes reshapes those lengths so each sung syllable fills its notes.
 * fit_to_notes reads both syllable_notes and durations, and does nothing unless assign_melody set
 * singing. assign_melody also moves song_position on, so the next utterance picks up the melody
 * where this one stopped.
 */
#include "synth/formant_durations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/phone_table.h"

namespace tralmek::formant {

float FrameBuild::rate_root() const { return rate > 1.0f ? std::sqrt(rate) : 1.0f; }

// Example at rate 4: max(a / 2, b / 4).
float FrameBuild::ms(float a, float b) const { return std::max(a / rate_root(), b / rate); }

namespace {

std::uint8_t manner_of(const Phone& p) { return ph_def(p.ph).manner; }
bool is_vowel(const Phone& p) { return manner_of(p) == kMannerVowel; }
bool is_consonant(const Phone& p) { return manner_of(p) >= kMannerGlide; }
bool is_voiceless_obstruent(const Phone& p) {
    const PhDef& d = ph_def(p.ph);
    return d.voiced == 0 && d.manner >= kMannerStop && d.manner <= kMannerFricative;
}

float letter_sound_duration(const Phone& p) {
    const PhDef& def = ph_def(p.ph);
    if (p.ph == Ph::SCHWA) return 120.0f;
    switch (def.manner) {
        case kMannerVowel: return 190.0f;
        case kMannerGlide:
        case kMannerLateral:
        case kMannerNasal: return 80.0f;
        case kMannerStop: return 1.2f * def.duration_ms;
        case kMannerAffricate: return 110.0f;
        case kMannerFricative: return 90.0f;
        default: return def.duration_ms;  // trill and silence
    }
}

}  // namespace

void assign_melody(FrameBuild& b) {
    b.singing = false;
    b.syllable_notes.clear();
    // Without a melody, style or song the build stays spoken, with singing false and no syllable
    // notes.
    if (b.melody == nullptr || b.style == nullptr || b.style->song == nullptr) return;
    // A song without a usable tempo cannot be timed; it is spoken instead.
    const float beats_per_minute = b.style->song->bpm * b.tempo;
    if (!(beats_per_minute > 0.0f) || !std::isfinite(beats_per_minute)) return;
    const std::vector<Note>& melody = *b.melody;
    const bool pitched = std::any_of(melody.begin(), melody.end(),
                                     [](const Note& n) { return n.midi > 0; });
    if (!pitched) return;
    b.singing = true;
    // At 120 beats a minute a beat lasts 500 ms.
    b.ms_per_beat = 60000.0f / beats_per_minute;

    const std::size_t n = melody.size();
    // n is at least 1 here because a pitched note was found, and the stored position wraps onto
    // the melody.
    std::size_t p = b.song_position ? static_cast<std::size_t>(*b.song_position % n) : 0;
    const auto next = [n](std::size_t i) { return (i + 1) % n; };
    b.syllable_notes.resize(static_cast<std::size_t>(std::max(0, b.utterance.syllable_count)));
    for (SyllableNotes& entry : b.syllable_notes) {
        while (melody[p].midi == 0) p = next(p);
        Note first = melody[p];
        first.tie = 0;
        entry.notes.push_back(first);
        p = next(p);
        // A melody made only of tied notes would tie forever: one round at most.
        for (std::size_t k = 0; k < n && melody[p].tie && melody[p].midi > 0; ++k) {
            entry.notes.push_back(melody[p]);
            p = next(p);
        }
        // Untied rests after the notes add to rest_ms. The walk stops once it wraps back to the
        // first note.
        while (melody[p].midi == 0 && !melody[p].tie) {
            entry.rest_ms += melody[p].beats * b.ms_per_beat;
            p = next(p);
            if (p == 0) break;
        }
        // Example at 500 ms a beat: a 1-beat note tied to a 0.5-beat note sings 750 ms, and one
        // following rest beat adds 500 ms of rest.
        for (const Note& note : entry.notes) entry.sung_ms += note.beats * b.ms_per_beat;
    }
    if (b.song_position) *b.song_position = p;
}

void phone_durations(FrameBuild& b) {
    const Utterance& u = b.utterance;
    const std::vector<Phone>& ph = u.phones;
    const std::size_t n = ph.size();
    b.durations.assign(n, 0.0f);

    // The last syllable is lengthened by 1.15 at a break, 1.4 for sentence types 0 and 4, and 1.3
    // otherwise. final_half is half of that lengthening, e.g. 1.2 for 1.4.
    float final_factor = 1.3f;
    if (u.ends_at_break)
        final_factor = 1.15f;
    else if (u.sentence_type == 0 || u.sentence_type == 4)
        final_factor = 1.4f;
    const float final_half = (final_factor - 1.0f) / 2.0f + 1.0f;
    std::ptrdiff_t last_nucleus = -1;
    for (std::size_t i = 0; i < n; ++i)
        if (ph[i].nucleus) last_nucleus = static_cast<std::ptrdiff_t>(i);
    const int last_syl = u.syllable_count - 1;

    for (std::size_t i = 0; i < n; ++i) {
        const Phone& p = ph[i];
        const PhDef& def = ph_def(p.ph);
        const Phone* prev = i > 0 ? &ph[i - 1] : nullptr;
        const Phone* next = i + 1 < n ? &ph[i + 1] : nullptr;
        const Phone* after_next = i + 2 < n ? &ph[i + 2] : nullptr;
        float d;
        if (p.syllabic && p.ph == Ph::R) {
            d = def.duration_ms;
        } else if (p.ph == Ph::SCHWA || p.syllabic) {
            // Schwas and syllabic consonants get fixed lengths. A syllabic one is cut to three
            // quarters, e.g. an unstressed one to 38 × 0.75 = 28.5 ms, and a last syllable adds
            // 1.2 more.
            d = p.stressed ? (p.is_long ? 60.0f : 46.0f) : 38.0f;
            if (p.syllabic) d *= 0.75f;
            if (p.syllable >= 0 && p.syllable == last_syl) d *= 1.2f;
        } else if (p.nucleus) {
            float f;
            if (p.stressed) {
                f = p.stress_level >= 2 ? 1.35f : 1.15f;
                if (p.is_long) {
                    f = p.stress_level >= 2 ? 1.9f : 1.7f;
                    if (p.word_syllables == 1) f *= 1.12f;
                }
            } else if (p.vowel_word) {
                f = 1.3f;
            } else {
                // Unstressed long vowels take the voice's own accent_length.
                f = p.is_long ? b.voice.accent_length : 1.0f;
                if (p.stress_level == 0) f *= 0.9f;
            }
            if (p.word_syllables >= 6)
                f *= 0.88f;
            else if (p.word_syllables >= 4)
                f *= 0.93f;
            if (next && next->word == p.word && is_voiceless_obstruent(*next)) f *= 0.93f;
            if (!p.vowel_word) {
                if ((next && is_vowel(*next)) || (prev && is_vowel(*prev))) f *= 0.9f;
                if (next && is_consonant(*next) && (!after_next || is_consonant(*after_next)))
                    f *= 0.93f;
            }
            if (p.syllable >= 0 && p.syllable == last_syl) {
                const bool half = p.stressed && u.sentence_type != 2 && u.sentence_type != 3 &&
                                  !p.is_long && p.stress_level == 2;
                f *= half ? final_half : final_factor;
            } else if (p.syllable >= 0 && p.syllable == last_syl - 1) {
                f *= 1.08f;
            }
            d = f * def.duration_ms;
        } else {
            const int consonant_neighbours =
                (prev && is_consonant(*prev) ? 1 : 0) + (next && is_consonant(*next) ? 1 : 0);
            float f = consonant_neighbours == 2 ? 0.736f : consonant_neighbours == 1 ? 0.8096f : 0.92f;
            if (p.word_initial) f *= 1.05f;
            if (next && next->stressed && next->nucleus) f *= 1.08f;
            // With no nucleus at all, no phone counts as following it.
            if (last_nucleus >= 0 && static_cast<std::ptrdiff_t>(i) > last_nucleus) f *= 1.2f;
            if (prev && prev->ph == p.ph) f *= 0.6f;
            d = p.glide ? 34.0f : f * def.duration_ms;
            // R keeps its inherent length whatever the context, even as a glide.
            if (p.ph == Ph::R) d = def.duration_ms;
        }
        // A spoken letter overrides every context factor but still goes through the floor and rate
        // below.
        if (u.letter_sound) d = letter_sound_duration(p);
        const float floor_ms = def.min_duration_ms / b.rate_root();
        // Example at rate 4 with a 40 ms floor and d = 100 ms: max(20, 25) = 25 ms.
        b.durations[i] = std::max(floor_ms, d / b.rate);
    }
}

void fit_to_notes(FrameBuild& b) {
    if (!b.singing) return;
    const std::vector<Phone>& ph = b.utterance.phones;
    const std::size_t count = b.syllable_notes.size();
    // For each syllable this records its first nucleus phone, the time before it (onset) and the
    // time after it (coda). Phones whose syllable is outside the note list are skipped.
    std::vector<std::ptrdiff_t> nucleus(count, -1);
    std::vector<float> onset(count, 0.0f), coda(count, 0.0f);
    for (std::size_t i = 0; i < ph.size(); ++i) {
        const int s = ph[i].syllable;
        if (s < 0 || static_cast<std::size_t>(s) >= count) continue;
        if (nucleus[s] < 0 && ph[i].nucleus)
            nucleus[s] = static_cast<std::ptrdiff_t>(i);
        else if (nucleus[s] < 0)
            onset[s] += b.durations[i];
        else
            coda[s] += b.durations[i];
    }
    const auto in_syllable = [&](std::size_t i, std::size_t s) {
        return ph[i].syllable >= 0 && static_cast<std::size_t>(ph[i].syllable) == s;
    };

    for (std::size_t s = 0; s < count; ++s) {
        if (nucleus[s] < 0) continue;
        SyllableNotes& notes = b.syllable_notes[s];
        const bool has_next = s + 1 < count;
        float next_onset = has_next ? onset[s + 1] : 0.0f;
        const float target = notes.sung_ms;
        // The vowel keeps at least 35% of the note, and at least 40 ms.
        const float minimum = std::max(0.35f * target, 40.0f);
        if (notes.rest_ms > 0.0f) {
            // The next syllable's onset is sung into the rest.
            const float take = std::min(notes.rest_ms, next_onset);
            notes.rest_ms -= take;
            next_onset -= take;
        }
        const float consonants = coda[s] + next_onset;
        float vowel = target - consonants;
        // When the consonants leave the vowel too little, coda and next onset are scaled by k so
        // that exactly the minimum is left. Example: a 300 ms note with coda 150 and onset 200
        // gives minimum 105 and k = 195 / 350 ≈ 0.557, so the coda becomes 83.6 and the onset
        // 111.4.
        if (consonants > 0.0f && vowel < minimum) {
            const float k = std::max(0.0f, target - minimum) / consonants;
            const std::size_t a = static_cast<std::size_t>(nucleus[s]);
            for (std::size_t i = a + 1; i < ph.size(); ++i)
                if (in_syllable(i, s)) b.durations[i] *= k;
            if (has_next) {
                for (std::size_t i = 0; i < ph.size(); ++i) {
                    if (!in_syllable(i, s + 1)) continue;
                    // Scaling stops at the next nucleus, so only the next syllable's onset
                    // shrinks. That syllable then works from the scaled onset in its own turn.
                    if (nucleus[s + 1] >= 0 && static_cast<std::ptrdiff_t>(i) >= nucleus[s + 1])
                        break;
                    b.durations[i] *= k;
                }
                onset[s + 1] *= k;
            }
            coda[s] *= k;
            vowel = minimum;
        }
        // With no consonants the vowel takes the whole note, even below the minimum.
        b.durations[static_cast<std::size_t>(nucleus[s])] = vowel;
    }
}

}  // namespace tralmek::formant
