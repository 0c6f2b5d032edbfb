/*
 * Turns the utterance's phones and their durations into a list of timed segments. Most phones give
 * one segment; stops and affricates give a closure and then a release, and a trill gives a run of
 * taps and open stretches. When singing, a silent rest can also follow the last phone of a
 * syllable. run calls four stages in a fixed order on the shared segs_ vector: build the segments,
 * set their start times (and the syllable note spans), set formant targets taken from nearby full
 * vowels, then join neighbours with boundary values and transition lengths. Each later stage reads
 * fields that the earlier ones wrote. Each segment's index leads back into phones_, and rests
 * carry -1.
 */
#include "synth/formant_segments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "synth/formant_segment_tables.h"

namespace tralmek::formant {

namespace {

namespace tables = segment_tables;
using Targets = std::array<float, 3>;

std::uint8_t manner_of(Ph ph) { return ph_def(ph).manner; }
bool is_vowel(const Phone& p) { return manner_of(p.ph) == kMannerVowel; }

// Holds references into the FrameBuild and its phone list, so it must not outlive the build;
// build_segments creates one and uses it within a single call.
class SegmentBuilder {
public:
    explicit SegmentBuilder(FrameBuild& b)
        : b_(b), phones_(b.utterance.phones), scale_(b.voice.formant_scale) {}

    std::vector<PhoneSegment> run() {
        // Twice the phone count covers a closure and release pair per phone; trills can need more,
        // and the vector then grows. The move at the end leaves segs_ empty, so run is meant to be
        // called once.
        segs_.reserve(phones_.size() * 2);
        for (std::size_t i = 0; i < phones_.size(); ++i) {
            add_phone(i);
            add_rest_after(i);
        }
        set_times();
        set_targets();
        join_boundaries();
        return std::move(segs_);
    }

private:
    // ---- segments per phone -------------------------------------------------

    PhoneSegment make(std::ptrdiff_t index, Ph phone, float duration, std::uint8_t kind) const {
        const PhDef& def = ph_def(phone);
        PhoneSegment s;
        s.phone = phone;
        s.kind = kind;
        s.index = static_cast<std::int32_t>(index);
        s.duration_ms = std::max(kFrameMs, duration);
        s.voiced = def.voiced;
        s.dominance = def.dominance;
        s.transition_ms = def.transition_ms / b_.rate_root();
        s.f4 = def.f4 * scale_;
        for (int j = 0; j < 3; ++j) s.bandwidth[j] = def.bandwidth[j];
        s.tilt_db = b_.voice.tilt_db;
        return s;
    }

    // Only the noise centre frequencies take the place factor k. The affricates CH and DZH
    // multiply the postalveolar and affricate factors together: for example 1.1 and 0.9 give 0.99.
    // Setting has_noise matters later, because set_other_targets reshapes velar bursts only when
    // it is set.
    void give_noise(PhoneSegment& s, Ph phone) const {
        const PhDef& def = ph_def(phone);
        float k = 1.0f;
        switch (phone) {
            case Ph::TJ:
            case Ph::DJ:
            case Ph::SJ:
            case Ph::ZJ: k = b_.voice.palatal_noise; break;
            case Ph::CH:
            case Ph::DZH: k = b_.voice.postalveolar_noise * b_.voice.affricate_noise; break;
            case Ph::SH:
            case Ph::ZH: k = b_.voice.postalveolar_noise; break;
            default: break;
        }
        for (int j = 0; j < 3; ++j) {
            s.parallel_amp[j] = def.frication_formant_amp[j];
            s.noise_freq[j] = def.noise_freq[j] * k * scale_;
            s.noise_bw[j] = def.noise_bw[j];
            s.noise_amp[j] = def.noise_amp[j];
        }
        s.noise_bypass = def.noise_bypass;
        s.has_noise = 1;
    }

    // Returns nullptr outside the phone list, so callers can ask for i-1 at the first phone or i+1
    // at the last one.
    const Phone* at(std::ptrdiff_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < phones_.size() ? &phones_[i] : nullptr;
    }

    void add_phone(std::size_t i) {
        const Phone& p = phones_[i];
        const PhDef& def = ph_def(p.ph);
        const float d = b_.durations[i];
        const auto idx = static_cast<std::ptrdiff_t>(i);
        // Manners not listed here, silence among them, add nothing, so segs_ can hold fewer
        // entries than there are phones.
        switch (def.manner) {
            case kMannerVowel: add_vowel(idx, p, def, d); break;
            case kMannerGlide:
            case kMannerLateral: add_glide(idx, p, def, d); break;
            case kMannerNasal: {
                PhoneSegment s = make(idx, p.ph, d, kSegmentPlain);
                s.formant_segment = 1;
                s.nasal = 1;
                s.nasal_amount = 1.0f;
                s.av = def.voicing_amp;
                // Nasals get 4 dB of extra tilt on top of the phone's own tilt.
                s.tilt_db += 4.0f + def.tilt_db;
                segs_.push_back(s);
                break;
            }
            case kMannerTrill: add_trill(idx, p); break;
            case kMannerStop: add_stop(idx, p, def, d); break;
            case kMannerAffricate: add_affricate(idx, p, def, d); break;
            case kMannerFricative: add_fricative(idx, p, def, d); break;
            default: break;  // silence makes no segment
        }
    }

    void add_vowel(std::ptrdiff_t i, const Phone& p, const PhDef& def, float d) {
        PhoneSegment s = make(i, p.ph, d, kSegmentPlain);
        s.formant_segment = 1;
        // Voicing gain is 1.0 for stressed vowels and vowel words, 0.8 at stress level 0 and 0.86
        // otherwise. A syllabic vowel is cut further: 0.8 × 0.45 = 0.36. Singing resets the gain
        // to 1.0 only for vowels that are not syllabic.
        float g = (p.stressed || p.vowel_word) ? 1.0f : (p.stress_level == 0 ? 0.8f : 0.86f);
        if (p.syllabic) g *= 0.45f;
        if (b_.singing && !p.syllabic) g = 1.0f;
        s.av = g * def.voicing_amp;
        if (!p.stressed && !p.vowel_word && !b_.singing) s.tilt_db += 1.5f;
        if (p.ph == Ph::I || p.ph == Ph::U) s.pitch_offset = 0.5f;
        if (p.ph == Ph::A) s.pitch_offset = -0.4f;
        segs_.push_back(s);
    }

    void add_glide(std::ptrdiff_t i, const Phone& p, const PhDef& def, float d) {
        const bool v = p.ph == Ph::V;
        // V as the first phone is capped at 60 ms, so a 90 ms duration becomes 60.
        PhoneSegment s = make(i, p.ph, (v && i == 0) ? std::min(60.0f, d) : d, kSegmentPlain);
        s.formant_segment = 1;
        s.av = def.voicing_amp;
        s.tilt_db += def.tilt_db;
        if (def.frication_amp > 0.0f) {
            s.af = def.frication_amp;
            give_noise(s, p.ph);
        }
        // The V adjustments only scale af, which stays 0 when the glide has no frication. pm is 0
        // when there is no previous phone. After a stop or affricate the frication drops to 0.3×.
        // As the last phone, or after a voiceless fricative, voicing is halved and frication
        // raised to 1.5×.
        if (v) {
            const Phone* prev = at(i - 1);
            const std::uint8_t pm = prev ? manner_of(prev->ph) : 0;
            const bool after_voiceless_fricative =
                prev && pm == kMannerFricative && ph_def(prev->ph).voiced == 0;
            if (pm == kMannerStop || pm == kMannerAffricate) {
                s.af *= 0.3f;
            } else if (static_cast<std::size_t>(i) + 1 == phones_.size() ||
                       after_voiceless_fricative) {
                s.av *= 0.5f;
                s.af *= 1.5f;
            }
        }
        segs_.push_back(s);
    }

    void add_fricative(std::ptrdiff_t i, const Phone& p, const PhDef& def, float d) {
        PhoneSegment s = make(i, p.ph, d, kSegmentPlain);
        give_noise(s, p.ph);
        // H and GH scale both aspiration and frication by the voice's glottal noise factor.
        // Voiceless fricatives keep the av of 0 that make leaves.
        const float k = (p.ph == Ph::H || p.ph == Ph::GH) ? b_.voice.glottal_noise : 1.0f;
        if (def.voiced) {
            s.av = 0.42f;
            s.ah = def.aspiration_amp * 0.45f * k;
            s.af = def.frication_amp * (p.ph == Ph::Z ? 0.4f : 0.5f) * k;
            s.tilt_db += 8.0f;
        } else {
            s.ah = def.aspiration_amp * k;
            s.af = def.frication_amp * k;
        }
        segs_.push_back(s);
    }

    void add_affricate(std::ptrdiff_t i, const Phone& p, const PhDef& def, float d) {
        const bool voiced = def.voiced != 0;
        const float q = voiced ? 0.3f : 0.54f;
        // The closure takes 54% of the duration for a voiceless affricate and 30% for a voiced
        // one, with at least 12 ms. For example d = 100 voiceless gives a 54 ms closure and a 46
        // ms release. Letter sounds use a fixed b_.ms(20, 40) closure instead.
        float closure = b_.utterance.letter_sound ? b_.ms(20.0f, 40.0f) : std::max(12.0f, q * d);
        const float release = std::max(15.0f, d - closure);
        // This cap runs after the release was computed, so shortening a first-phone closure makes
        // the affricate shorter overall and does not lengthen the release.
        if (i == 0) closure = std::min(closure, voiced ? 60.0f : 14.0f);

        PhoneSegment c = make(i, p.ph, closure, kSegmentClosure);
        give_noise(c, p.ph);
        if (voiced) {
            c.av = 0.6f;
            // Tilt is set to 26 dB here, replacing the voice tilt rather than adding to it.
            c.tilt_db = 26.0f;
            c.pitch_offset = -0.8f;
        }
        segs_.push_back(c);

        PhoneSegment r = make(i, p.ph, release, kSegmentRelease);
        give_noise(r, p.ph);
        r.burst = def.frication_amp * (voiced ? 0.5f : 1.0f);
        if (voiced) {
            r.av = 0.3f;
            r.tilt_db += 10.0f;
        }
        segs_.push_back(r);
    }

    void add_stop(std::ptrdiff_t i, const Phone& p, const PhDef& def, float d) {
        const tables::StopRow& row = tables::stop_row(p.ph);
        const Phone* prev = at(i - 1);
        const Phone* next = at(i + 1);
        const std::uint8_t next_manner = next ? manner_of(next->ph) : 0;
        const bool before_stop = next_manner == kMannerStop || next_manner == kMannerAffricate;
        const bool voiced = def.voiced != 0;
        const bool first = i == 0;
        const bool last = static_cast<std::size_t>(i) + 1 == phones_.size();
        const bool labial = p.ph == Ph::P || p.ph == Ph::B;

        // Before another stop or affricate the fixed 7 or 14 ms caps apply. Otherwise the row's
        // cap applies, with its own value for the first phone of the utterance.
        float cap;
        if (before_stop)
            cap = voiced ? tables::kVoicedCapBeforeStop : tables::kVoicelessCapBeforeStop;
        else
            cap = first ? row.first_release_cap : row.release_cap;
        float release;
        // For P or B not before a stop, the release is the duration minus 12 ms, at least 10 ms,
        // within the cap. For P the cap becomes max(14/rate_root, 24/rate): with both rates at 1
        // and d = 60 this gives release min(48, 24) = 24 and closure 36. Other stops take 45% of
        // d, so T with d = 60 gives min(27, 16) = 16 and closure 44.
        if (labial && !before_stop) {
            if (p.ph == Ph::P) cap = std::max(14.0f / b_.rate_root(), 24.0f / b_.rate);
            release = std::min(std::max(10.0f, d - 12.0f), cap);
        } else {
            release = std::min(0.45f * d, cap);
        }
        float closure = std::max(12.0f, d - release);
        // A voiceless stop after a fricative or affricate gets a closure of at least b_.ms(40,
        // 44).
        if (!voiced && prev) {
            const std::uint8_t pm = manner_of(prev->ph);
            if (pm == kMannerAffricate || pm == kMannerFricative)
                closure = std::max(closure, b_.ms(40.0f, 44.0f));
        }
        // An utterance-final voiceless stop replaces the capped release with b_.ms(36, 56), or
        // b_.ms(36, 64) for K.
        if (!voiced && last) release = b_.ms(36.0f, p.ph == Ph::K ? 64.0f : 56.0f);
        // Applied after the fricative floor, so for the first phone this cap wins: 40 ms for D, 60
        // for other voiced stops, 14 for voiceless ones.
        if (first) closure = std::min(closure, p.ph == Ph::D ? 40.0f : voiced ? 60.0f : 14.0f);

        PhoneSegment c = make(i, p.ph, closure, kSegmentClosure);
        give_noise(c, p.ph);
        // Voiced closures replace tilt rather than add to it. A voiced first phone gets full
        // voicing, 30 dB tilt and B1 200, and D then overrides av. A row B1 above 0 (P and B)
        // replaces B1 in every case, including the first-phone 200.
        if (voiced) {
            c.av = 0.7f;
            c.tilt_db = 22.0f;
            c.pitch_offset = -0.8f;
            if (first) {
                c.av = 1.0f;
                c.tilt_db = 30.0f;
                c.bandwidth[0] = 200.0f;
            }
            if (p.ph == Ph::D) c.av = first ? 0.6428571f : 0.45f;
        }
        if (row.closure_b1 > 0.0f) c.bandwidth[0] = row.closure_b1;
        segs_.push_back(c);

        PhoneSegment r = make(i, p.ph, release, kSegmentRelease);
        give_noise(r, p.ph);
        // D passes both scalings, 1.5 × 0.9 = 1.35. Before another stop or affricate the burst
        // shrinks further, to 0.4× if voiced and 0.7× if voiceless.
        float burst = def.frication_amp;
        if (p.ph == Ph::D) burst *= 1.5f;
        if (voiced && p.ph != Ph::B) burst *= 0.9f;
        if (before_stop) burst *= voiced ? 0.4f : 0.7f;
        r.burst = burst;
        r.burst_ms = first ? row.first_burst_ms : row.burst_ms;
        // A final voiceless stop has no next phone, so the else-if below never overwrites its ah
        // of 0.3.
        if (!voiced && last) {
            r.aspiration_tail = row.aspiration_tail;
            r.aspiration_ms = row.aspiration_ms;
            r.ah = 0.3f;
        }
        if (voiced) {
            r.av = p.ph == Ph::D ? 0.55f : 0.7f;
            r.tilt_db += 3.0f;
            r.pitch_offset = -0.8f;
        } else if (next && (next->ph == Ph::R || next_manner == kMannerVowel ||
                            next_manner == kMannerGlide || next_manner == kMannerLateral)) {
            r.ah = row.release_ah;
        }
        segs_.push_back(r);
    }

    void add_trill(std::ptrdiff_t i, const Phone& p) {
        const Phone* prev = at(i - 1);
        const Phone* next = at(i + 1);
        const bool prev_vowel = prev && is_vowel(*prev);
        const bool next_vowel = next && is_vowel(*next);
        const bool last = static_cast<std::size_t>(i) + 1 == phones_.size();

        // The largest table has five steps. Copying into this local array lets the first or last
        // tap be swapped without touching the constant tables, and only chosen.size() steps are
        // emitted.
        tables::TrillStep steps[5];
        std::span<const tables::TrillStep> chosen;
        // Word-initial R falls through to the before-vowel or before-consonant patterns even
        // between vowels. For example, R between vowels and not word-initial gives tap 4/8, open
        // 10/18, then tap 6/12 with noise: three segments.
        if (p.syllabic)
            chosen = tables::kTrillSyllabic;
        else if (prev_vowel && next_vowel && !p.word_initial)
            chosen = tables::kTrillBetweenVowels;
        else if (next_vowel && prev && !prev_vowel && !p.word_initial)
            chosen = tables::kTrillAfterConsonant;
        else if (next_vowel)
            chosen = tables::kTrillBeforeVowel;
        else
            chosen = tables::kTrillBeforeConsonant;
        std::copy(chosen.begin(), chosen.end(), steps);
        // The tables are told apart by their address, so the substitutions apply only when that
        // exact array was chosen.
        if (chosen.data() == tables::kTrillBeforeVowel && prev_vowel)
            steps[0] = tables::kTrillBeforeVowelFirstAfterVowel;
        if (chosen.data() == tables::kTrillBeforeConsonant) {
            if (prev_vowel) steps[0] = tables::kTrillBeforeConsonantFirstAfterVowel;
            if (last) steps[4] = tables::kTrillFinalTap;
        }

        const PhDef& def = ph_def(Ph::R);
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const tables::TrillStep& step = steps[k];
            PhoneSegment s = make(i, Ph::R, b_.ms(step.a, step.b), kSegmentPlain);
            s.pitch_offset = -0.3f;
            // Taps take their own av and 2 dB tilt, and noisy taps add a 3 ms burst with R's
            // noise. Open stretches take R's voicing and 6 dB tilt.
            if (step.tap) {
                s.av = step.av;
                s.tilt_db += 2.0f;
                if (step.noise) {
                    s.burst = def.frication_amp;
                    s.burst_ms = 3.0f;
                    give_noise(s, Ph::R);
                }
            } else {
                s.av = def.voicing_amp;
                s.tilt_db += 6.0f;
            }
            segs_.push_back(s);
        }
    }

    // Only when singing. The rest goes after the last phone of a syllable, is skipped for syllable
    // numbers outside syllable_notes, and needs a rest_ms of at least one frame.
    void add_rest_after(std::size_t i) {
        if (!b_.singing) return;
        const int syl = phones_[i].syllable;
        if (syl < 0 || static_cast<std::size_t>(syl) >= b_.syllable_notes.size()) return;
        if (i + 1 < phones_.size() && phones_[i + 1].syllable == syl) return;
        const float rest = b_.syllable_notes[static_cast<std::size_t>(syl)].rest_ms;
        if (rest >= kFrameMs) segs_.push_back(make(-1, Ph::SIL, rest, kSegmentPlain));
    }

    // ---- timing ---------------------------------------------------------------

    int syllable_of(const PhoneSegment& s) const {
        return s.index >= 0 ? phones_[static_cast<std::size_t>(s.index)].syllable : -1;
    }

    // Times are summed in double, so float rounding does not build up over long utterances.
    void set_times() {
        double t = 0.0;
        for (PhoneSegment& s : segs_) {
            s.start_ms = static_cast<float>(t);
            t += s.duration_ms;
        }
        if (!b_.singing) return;
        // A syllable's start is that of its first segment. Its end is the largest end among its
        // non-silent segments, so rests are not counted.
        std::vector<std::uint8_t> seen(b_.syllable_notes.size(), 0);
        for (const PhoneSegment& s : segs_) {
            const int syl = syllable_of(s);
            if (syl < 0 || static_cast<std::size_t>(syl) >= seen.size()) continue;
            SyllableNotes& notes = b_.syllable_notes[static_cast<std::size_t>(syl)];
            if (!seen[syl]) {
                seen[syl] = 1;
                notes.start_ms = s.start_ms;
            }
            if (s.phone != Ph::SIL) notes.end_ms = std::max(notes.end_ms, s.end_ms());
        }
        // after_rest tests rest_ms > 0, while a rest segment needs at least one frame, so a very
        // short rest sets the flag without adding a segment.
        for (std::size_t k = 1; k < b_.syllable_notes.size(); ++k)
            b_.syllable_notes[k].after_rest = b_.syllable_notes[k - 1].rest_ms > 0.0f ? 1 : 0;
    }

    // ---- formant targets ------------------------------------------------------

    bool is_full_vowel(const PhoneSegment& s) const {
        return s.kind == kSegmentPlain && s.index >= 0 && manner_of(s.phone) == kMannerVowel &&
               s.phone != Ph::SCHWA;
    }

    Targets neutral() const {
        return {kNeutralVowel[0] * scale_, kNeutralVowel[1] * scale_, kNeutralVowel[2] * scale_};
    }

    Targets vowel_targets(const PhoneSegment& v) const {
        // rho pulls a vowel toward the neutral vowel: by 0 when stressed, for vowel words or when
        // singing, by 0.15 at stress level 0, otherwise by 0.11. For example a formant of 700 and
        // a neutral one of 500 at rho 0.15 give 670 before scaling.
        float rho = b_.singing ? 0.0f : 0.11f;
        if (v.index >= 0) {
            const Phone& p = phones_[static_cast<std::size_t>(v.index)];
            if (p.stressed || p.vowel_word || b_.singing)
                rho = 0.0f;
            else
                rho = p.stress_level == 0 ? 0.15f : 0.11f;
        }
        const PhDef& def = ph_def(v.phone);
        Targets t;
        for (int j = 0; j < 3; ++j)
            t[j] = (def.formant[j] + (kNeutralVowel[j] - def.formant[j]) * rho) * scale_;
        return t;
    }

    void set_targets() {
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(segs_.size());
        // next_full[k] is the nearest full vowel at or after k, and prev_full[k] the nearest
        // before k. The extra last entry of next_full is the -1 sentinel for the backward pass.
        std::vector<std::ptrdiff_t> next_full(n + 1, -1), prev_full(n, -1);
        for (std::ptrdiff_t k = n - 1; k >= 0; --k)
            next_full[k] = is_full_vowel(segs_[k]) ? k : next_full[k + 1];
        for (std::ptrdiff_t k = 1; k < n; ++k)
            prev_full[k] = is_full_vowel(segs_[k - 1]) ? k - 1 : prev_full[k - 1];

        // Runs backwards so that a stop can read the hold of the segment after its phone, which is
        // already set.
        for (std::ptrdiff_t k = n - 1; k >= 0; --k) {
            PhoneSegment& s = segs_[k];
            const PhDef& def = ph_def(s.phone);
            // The reference prefers the following full vowel. A full vowel refers to itself and
            // gets neutral, but its own branch below ignores t.
            const std::ptrdiff_t ref = next_full[k] >= 0 ? next_full[k] : prev_full[k];
            Targets t = (ref >= 0 && ref != k) ? vowel_targets(segs_[ref]) : neutral();

            // Both the closure and the release of a stop look past their phone's segments. If the
            // next segment is a formant segment or a trill step and not a full vowel, the stop
            // aims at that segment's hold instead of a vowel.
            if (s.index >= 0 && def.manner == kMannerStop) {
                std::ptrdiff_t m = k + 1;
                while (m < n && segs_[m].index == s.index) ++m;
                if (m < n) {
                    const PhoneSegment& o = segs_[m];
                    const bool trill = manner_of(o.phone) == kMannerTrill && o.index >= 0;
                    if ((o.formant_segment || trill) && !is_full_vowel(o))
                        t = {o.hold[0], o.hold[1], o.hold[2]};
                }
            }

            if (is_full_vowel(s)) {
                const Targets own = vowel_targets(s);
                for (int j = 0; j < 3; ++j) {
                    s.steady[j] = s.locus[j] = s.hold[j] = own[j];
                    s.locus_weight[j] = def.locus_weight[j];
                }
            } else {
                Targets h;
                for (int j = 0; j < 3; ++j) h[j] = def.hold_formant[j] * scale_;
                if (s.phone == Ph::NG || s.phone == Ph::K || s.phone == Ph::G) {
                    // Velars move their locus with the vowel: front before front vowels.
                    if (ref >= 0 && ref < k && segs_[ref].index != s.index - 1) t = neutral();
                    // Velar F2 follows the vowel: 0.55 × (F2 − 700) + 1500, kept within 1450–2350,
                    // scaled. A vowel F2 of 2000 gives 2215 with F3 at 2665; an F2 of 1000 gives
                    // 1665 with F3 at 2050.
                    const float v2 = t[1];
                    h[1] = std::clamp(0.55f * (v2 - 700.0f * scale_) + 1500.0f * scale_,
                                      1450.0f * scale_, 2350.0f * scale_);
                    h[2] = v2 > 1500.0f * scale_ ? h[1] + 450.0f * scale_ : 2050.0f * scale_;
                }
                if (s.formant_segment)
                    set_formant_targets(s, def, k, ref, t, h);
                else
                    set_other_targets(s, def, t, h);
            }
            if (k > 0 && s.index >= 0 && def.manner == kMannerVowel && segs_[k - 1].phone == Ph::NJ)
                s.after_nj = 1;
        }
    }

    void set_formant_targets(PhoneSegment& s, const PhDef& def, std::ptrdiff_t k,
                             std::ptrdiff_t ref, Targets t, const Targets& h) const {
        // When a vowel follows and a full vowel directly precedes, the target blends in the
        // preceding vowel at weight 0.5, or 0.7 for L.
        if (ref > k && k > 0 && is_full_vowel(segs_[k - 1])) {
            const float w = s.phone == Ph::L ? 0.7f : 0.5f;
            const Targets before = vowel_targets(segs_[k - 1]);
            for (int j = 0; j < 3; ++j) t[j] = (1.0f - w) * t[j] + w * before[j];
        }
        for (int j = 0; j < 3; ++j) {
            // The steady values move from the phone's own formants toward the target by the
            // coarticulation amount, and by half of it for F1. For example an own F2 of 1000, a
            // target of 2000 and coarticulation 0.4 give 1400.
            const float c = j == 0 ? 0.5f * def.coarticulation : def.coarticulation;
            const float own = def.formant[j] * scale_;
            s.steady[j] = own + (t[j] - own) * c;
        }
        if (s.phone == Ph::L && s.index >= 0 &&
            static_cast<std::size_t>(s.index) + 1 == phones_.size())
            s.steady[0] = 420.0f * scale_;
        // Nasals keep their own formants as steady values and take their locus and hold from h,
        // with the hold pulled toward the target by the locus weight. Every other formant segment
        // uses the steady value for all three.
        for (int j = 0; j < 3; ++j) {
            if (def.manner == kMannerNasal) {
                s.steady[j] = def.formant[j] * scale_;
                s.locus[j] = h[j];
                s.hold[j] = h[j] + (t[j] - h[j]) * def.locus_weight[j];
            } else {
                s.locus[j] = s.hold[j] = s.steady[j];
            }
            s.locus_weight[j] = def.locus_weight[j];
        }
    }

    void set_other_targets(PhoneSegment& s, const PhDef& def, const Targets& t,
                           const Targets& h) const {
        for (int j = 0; j < 3; ++j) {
            s.locus[j] = h[j];
            s.locus_weight[j] = def.locus_weight[j];
            // For example h 1800, t 1200 and weight 0.25 give a hold of 1650.
            s.hold[j] = h[j] + (t[j] - h[j]) * s.locus_weight[j];
        }
        if ((s.phone == Ph::K || s.phone == Ph::G) && s.has_noise) {
            // The burst spectrum follows the velar's front or back place.
            const float f2 = t[1];
            // Above 1500 Hz the second amplitude is set to 0.3 and then every amplitude is scaled
            // by 0.8, so it ends at 0.24. Between 1100 and 1500 Hz all are raised 1.6×, and at or
            // below 1100 Hz they stay unchanged.
            if (f2 > 1500.0f * scale_) {
                s.parallel_amp[1] = 0.3f;
                for (float& a : s.parallel_amp) a *= 0.8f;
            } else if (f2 > 1100.0f * scale_) {
                for (float& a : s.parallel_amp) a *= 1.6f;
            }
        }
    }

    // ---- boundaries -----------------------------------------------------------

    float own_share(const PhoneSegment& s) const {
        // A segment's side of a boundary is 45% of its length, or 25% for a vowel-word full vowel
        // when not singing.
        const bool short_side = !b_.singing && is_full_vowel(s) &&
                                phones_[static_cast<std::size_t>(s.index)].vowel_word;
        return (short_side ? 0.25f : 0.45f) * s.duration_ms;
    }

    void join_pair(PhoneSegment& a, PhoneSegment& b, int j) const {
        // Equal dominance meets halfway between the two holds, each side using its own share.
        if (a.dominance == b.dominance) {
            const float v = 0.5f * (a.hold[j] + b.hold[j]);
            a.end_value[j] = b.start_value[j] = v;
            a.out_ms[j] = own_share(a);
            b.in_ms[j] = own_share(b);
            return;
        }
        const bool a_wins = a.dominance > b.dominance;
        const PhoneSegment& d = a_wins ? a : b;
        const PhoneSegment& o = a_wins ? b : a;
        // Otherwise the boundary value is the dominant side's locus pulled toward the other side's
        // hold by the locus weight. The dominant side uses at most 35 ms, the other side the
        // dominant's transition time, which is 0.6× for F1 and halved when a dominant L is on the
        // right.
        float v = d.locus[j] + (o.hold[j] - d.locus[j]) * d.locus_weight[j];
        const float d_side = std::min(35.0f, 0.45f * d.duration_ms);
        float other_side = d.transition_ms * (j == 0 ? 0.6f : 1.0f);
        if (!a_wins && b.phone == Ph::L) other_side *= 0.5f;
        if (j == 0) {
            const bool labial = [](Ph ph) { return ph == Ph::P || ph == Ph::B; }(d.phone);
            // For F1 after a winning stop release, the row's f1_share replaces the locus weight
            // and its f1_release_ms bounds the time. For example a locus of 300, a next hold of
            // 700 and a share of 0.55 give 520.
            if (a_wins && a.kind == kSegmentRelease && manner_of(a.phone) == kMannerStop) {
                const tables::StopRow& row = tables::stop_row(a.phone);
                v = a.locus[0] + (b.hold[0] - a.locus[0]) * row.f1_share;
                other_side = std::min(row.f1_release_ms / b_.rate_root(), other_side);
            } else if (!a_wins && b.kind == kSegmentClosure && labial) {
                other_side = std::min(14.0f / b_.rate_root(), other_side);
            }
        }
        a.end_value[j] = b.start_value[j] = v;
        if (a_wins) {
            a.out_ms[j] = d_side;
            b.in_ms[j] = other_side;
        } else {
            b.in_ms[j] = d_side;
            a.out_ms[j] = other_side;
        }
    }

    // A segment beside silence starts or ends flat on its steady value (formant segments) or its
    // hold, with no transition. The silent segment copies that value on the shared edge.
    static void edge_toward_silence(PhoneSegment& s, bool at_end, PhoneSegment& sil) {
        for (int j = 0; j < 3; ++j) {
            const float v = s.formant_segment ? s.steady[j] : s.hold[j];
            if (at_end) {
                s.end_value[j] = v;
                s.out_ms[j] = 0.0f;
                sil.start_value[j] = v;
            } else {
                s.start_value[j] = v;
                s.in_ms[j] = 0.0f;
                sil.end_value[j] = v;
            }
        }
    }

    void join_boundaries() {
        // Every end starts at the hold, so the outer edges of the first and last segments keep it
        // when no pair touches them.
        for (PhoneSegment& s : segs_)
            for (int j = 0; j < 3; ++j) s.start_value[j] = s.end_value[j] = s.hold[j];
        for (std::size_t k = 0; k + 1 < segs_.size(); ++k)
            for (int j = 0; j < 3; ++j) join_pair(segs_[k], segs_[k + 1], j);
        for (PhoneSegment& s : segs_) {
            // Nasals put both ends back on their steady values after the joins, while their
            // neighbours keep the joined value.
            if (s.nasal)
                for (int j = 0; j < 3; ++j) s.start_value[j] = s.end_value[j] = s.steady[j];
            // The in and out times are scaled together to fit 95% of the segment. For example 20
            // ms with in 15 and out 10 gives room 19 and factor 0.76, so 11.4 and 7.6.
            const float room = 0.95f * s.duration_ms;
            for (int j = 0; j < 3; ++j) {
                const float used = s.in_ms[j] + s.out_ms[j];
                if (used > room) {
                    const float k = room / used;
                    s.in_ms[j] *= k;
                    s.out_ms[j] *= k;
                }
            }
        }
        // Silence edges run last, so they override the joins and the nasal reset on that side.
        for (std::size_t k = 0; k + 1 < segs_.size(); ++k) {
            PhoneSegment& a = segs_[k];
            PhoneSegment& b = segs_[k + 1];
            const bool a_sil = a.phone == Ph::SIL;
            const bool b_sil = b.phone == Ph::SIL;
            if (b_sil && !a_sil) edge_toward_silence(a, true, b);
            if (a_sil && !b_sil) edge_toward_silence(b, false, a);
        }
    }

    // Not const, because set_times writes syllable_notes in the build.
    FrameBuild& b_;
    const std::vector<Phone>& phones_;
    const float scale_;
    std::vector<PhoneSegment> segs_;
};

}  // namespace

std::vector<PhoneSegment> build_segments(FrameBuild& build) { return SegmentBuilder(build).run(); }

}  // namespace tralmek::formant
