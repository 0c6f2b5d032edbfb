#include "unit_recipes.h"

#include <algorithm>

#include "frontend/phone_table.h"

namespace tralmek::voicegen {
namespace {

using formant::Frame;
using formant::Ph;
using formant::PhDef;

// The neutral vowel toward which consonant loci are drawn: each unit is
// spoken on its own, so it has no real vowel neighbour.
constexpr float kNeutral[3] = {500.0f, 1380.0f, 2600.0f};

// Lengths of the steady stretches, long enough for the planner to stretch
// or shorten without repeating grains much.
constexpr float kVowelMs = 270.0f;
constexpr float kSonorantMs = 190.0f;
constexpr float kFricativeMs = 200.0f;
constexpr float kTailMs = 30.0f;
// Steady sound rendered beyond a unit's kept edges and cut off.
constexpr float kSettleMs = 30.0f;

const PhDef& def(Ph ph) { return formant::ph_def(ph); }

// Formants of a vowel or sonorant: its own steady values.
Frame steady_frame(Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    Frame f;
    for (int i = 0; i < 3; ++i) {
        f.formant[i] = d.formant[i] * s.formant_scale;
        f.bandwidth[i] = d.bandwidth[i];
    }
    f.formant[3] = d.f4 * s.formant_scale;
    f.bandwidth[3] = 220.0f;
    f.tilt_db = s.tilt_db + d.tilt_db;
    f.open_quotient = s.open_quotient;
    return f;
}

// Formants of an obstruent: its locus drawn toward the neutral vowel.
Frame locus_frame(Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    Frame f = steady_frame(ph, s);
    for (int i = 0; i < 3; ++i) {
        const float h = d.hold_formant[i] * s.formant_scale;
        f.formant[i] = h + (kNeutral[i] * s.formant_scale - h) * d.locus_weight[i];
    }
    return f;
}

// The frication spectrum of a phone.
void add_noise(Frame& f, Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    for (int i = 0; i < 3; ++i) {
        f.parallel_amp[i] = d.frication_formant_amp[i];
        f.noise_freq[i] = d.noise_freq[i] * s.formant_scale;
        f.noise_bw[i] = d.noise_bw[i];
        f.noise_amp[i] = d.noise_amp[i];
    }
    f.bypass = d.noise_bypass;
}

Frame silent(Frame f) {
    f.av = 0.0f;
    f.ah = 0.0f;
    f.af = 0.0f;
    return f;
}

Part part(float ms, float ramp_ms, const Frame& target) {
    Part p;
    p.ms = ms;
    p.ramp_ms = ramp_ms;
    p.target = target;
    return p;
}

// Steady sound rendered and cut away at a unit's edge.
Part settle(const Frame& target) {
    Part p = part(kSettleMs, 0.0f, target);
    p.cut = true;
    return p;
}

// A sound held steady from edge to edge.
Recipe sustained(const Frame& f, float ms) { return {settle(f), part(ms, 0.0f, f), settle(f)}; }

// Voiced sounds glide into their formants from the neutral vowel's side and
// back out toward it, as they would between neighbours: where two units
// meet, their formants then lie closer together.
constexpr float kEdgeGlideMs = 40.0f;
constexpr float kEdgePull = 0.35f;

Recipe gliding(const Frame& f, float ms, const Speaker& s) {
    Frame edge = f;
    for (int i = 0; i < 3; ++i) edge.formant[i] += (kNeutral[i] * s.formant_scale - f.formant[i]) * kEdgePull;
    return {settle(edge), part(ms - kEdgeGlideMs, kEdgeGlideMs, f), part(kEdgeGlideMs, kEdgeGlideMs, edge),
            settle(edge)};
}

Recipe vowel(Ph ph, const Speaker& s) {
    Frame f = steady_frame(ph, s);
    f.av = def(ph).voicing_amp;
    Recipe r = gliding(f, kVowelMs, s);
    // Close vowels sit a little higher, open ones a little lower.
    const float offset = (ph == Ph::I || ph == Ph::U) ? 0.5f : ph == Ph::A ? -0.4f : 0.0f;
    for (Part& p : r) p.pitch_offset = offset;
    return r;
}

Recipe glide_or_lateral(Ph ph, const Speaker& s) {
    Frame f = steady_frame(ph, s);
    // Sonorants are weaker than vowels: the lateral and the palatal glide
    // by about 3 dB.
    f.av = def(ph).voicing_amp * (ph == Ph::L || ph == Ph::J ? 0.7f : 1.0f);
    if (ph == Ph::V) {
        // A light labiodental approximant: mostly voice, a little friction.
        f.av = 0.6f;
        f.af = 0.06f * s.noise_gain;
        f.tilt_db = s.tilt_db + 6.0f;
        add_noise(f, ph, s);
    }
    return gliding(f, kSonorantMs, s);
}

Recipe nasal(Ph ph, const Speaker& s) {
    Frame f = steady_frame(ph, s);
    // A nasal murmur sits about 6 dB below the vowels.
    f.av = def(ph).voicing_amp * 0.55f;
    f.nasal = 1.0f;
    f.tilt_db = s.tilt_db + 4.0f + def(ph).tilt_db;
    return gliding(f, kSonorantMs, s);
}

Frame fricative_frame(Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    Frame f = locus_frame(ph, s);
    add_noise(f, ph, s);
    float ah = d.aspiration_amp;
    float af = d.frication_amp;
    if (ph == Ph::H || ph == Ph::GH) {
        // The velar fricative of these languages is rougher than a breath.
        ah = 0.22f;
        af = 0.12f;
    }
    if (d.voiced) {
        f.av = 0.42f;
        f.ah = ah * 0.45f * s.noise_gain;
        f.af = af * (ph == Ph::Z ? 0.4f : 0.5f) * s.noise_gain;
        f.tilt_db += 8.0f;
    } else {
        f.ah = ah * s.noise_gain;
        f.af = af * s.noise_gain;
    }
    return f;
}

Recipe fricative(Ph ph, const Speaker& s) { return sustained(fricative_frame(ph, s), kFricativeMs); }

float burst_decay_ms(Ph ph) {
    switch (ph) {
        case Ph::K:
        case Ph::G: return 8.0f;
        case Ph::T:
        case Ph::D: return 5.0f;
        default: return 4.0f;
    }
}

// Closure and release of a stop. A voiceless closure is silent (the analysis
// starts the unit at its burst); a voiced one carries a low voice bar, so
// that the burst is the strongest rise of the unit.
Recipe stop(Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    const bool voiced = d.voiced != 0;
    const bool labial = ph == Ph::P || ph == Ph::B;
    Frame hold = locus_frame(ph, s);
    add_noise(hold, ph, s);

    Frame closure = silent(hold);
    if (voiced) {
        // More than 12 dB below the release, so that the analysis finds the
        // burst (not the start of the voice bar) as the unit's onset.
        // The source tilt does not reach the breath noise, so a moderate
        // tilt keeps the bar periodic in a breathy voice too.
        closure.av = ph == Ph::D ? 0.14f : 0.18f;
        closure.tilt_db = s.tilt_db + 18.0f;
        closure.formant[0] = 200.0f * s.formant_scale;
        closure.bandwidth[0] = labial ? 250.0f : 200.0f;
    }

    Frame release = silent(hold);
    Part rel;
    rel.target = release;
    rel.burst = d.frication_amp * (ph == Ph::D ? 1.5f : 1.0f) * (voiced && ph != Ph::B ? 0.9f : 1.6f) *
                s.noise_gain;
    rel.burst_ms = burst_decay_ms(ph);
    if (voiced) {
        rel.target.av = ph == Ph::D ? 0.55f : 0.7f;
        rel.target.tilt_db = s.tilt_db + 3.0f;
        rel.ms = 22.0f;
        rel.pitch_offset = -0.8f;
    } else {
        // Aspiration through the formants carries the place of the stop.
        // Unaspirated, as in these languages: a short stretch of aspiration
        // through the formants carries the place of the stop.
        rel.target.ah = (labial ? 0.32f : 0.2f) * s.noise_gain;
        rel.aspiration_ms = ph == Ph::K ? 14.0f : 9.0f;
        rel.ms = ph == Ph::K ? 24.0f : labial ? 16.0f : 18.0f;
    }

    Recipe r;
    if (voiced) {
        // The voice bar hums through the whole closure, and the release ends
        // in full voice: the unit joins its neighbours without a break.
        Part c = part(90.0f, 0.0f, closure);
        c.pitch_offset = -0.8f;
        Part lead = settle(closure);
        lead.pitch_offset = c.pitch_offset;
        r.push_back(lead);
        r.push_back(c);
        r.push_back(rel);
        Part tail = settle(rel.target);
        tail.pitch_offset = rel.pitch_offset;
        r.push_back(tail);
    } else {
        r.push_back(part(50.0f, 0.0f, closure));
        r.push_back(rel);
        r.push_back(part(kTailMs, 6.0f, silent(release)));
    }
    return r;
}

// Closure then a stretch of frication; the frication starts with the
// strongest rise of the unit.
Recipe affricate(Ph ph, const Speaker& s) {
    const PhDef& d = def(ph);
    const bool voiced = d.voiced != 0;
    Frame hold = locus_frame(ph, s);
    add_noise(hold, ph, s);
    Frame closure = silent(hold);
    if (voiced) {
        closure.av = 0.1f;
        closure.tilt_db = s.tilt_db + 18.0f;
    }
    Part rel;
    rel.target = silent(hold);
    rel.ms = voiced ? 60.0f : 72.0f;
    rel.target.af = d.frication_amp * (voiced ? 0.5f : 1.0f) * s.noise_gain;
    rel.burst = d.frication_amp * 0.6f * s.noise_gain;
    rel.burst_ms = 6.0f;
    if (voiced) {
        rel.target.av = 0.3f;
        rel.target.tilt_db = s.tilt_db + 10.0f;
    }
    Recipe r;
    if (voiced) {
        Part c = part(70.0f, 0.0f, closure);
        c.pitch_offset = -0.8f;
        Part lead = settle(closure);
        lead.pitch_offset = c.pitch_offset;
        r.push_back(lead);
        r.push_back(c);
        r.push_back(rel);
        r.push_back(settle(rel.target));
    } else {
        r.push_back(part(45.0f, 0.0f, closure));
        r.push_back(rel);
        r.push_back(part(kTailMs, 15.0f, silent(rel.target)));
    }
    return r;
}

// An alveolar trill: voiced stretches broken by two brief tongue contacts,
// short enough that the planner's grains still fall into the contacts.
Recipe trill(const Speaker& s) {
    Frame open = steady_frame(Ph::R, s);
    open.av = 0.72f;
    open.tilt_db = s.tilt_db + 2.0f;
    Frame contact = open;
    contact.av = 0.12f;
    contact.tilt_db = s.tilt_db + 10.0f;
    contact.formant[0] = 250.0f * s.formant_scale;
    add_noise(contact, Ph::R, s);
    add_noise(open, Ph::R, s);

    Recipe r = {settle(open), part(15.0f, 0.0f, open), part(11.0f, 3.0f, contact)};
    Part after = part(15.0f, 2.0f, open);
    after.burst = def(Ph::R).frication_amp * s.noise_gain;
    after.burst_ms = 3.0f;
    r.push_back(after);
    r.push_back(part(10.0f, 3.0f, contact));
    r.push_back(after);
    r.push_back(settle(open));
    for (Part& p : r) p.pitch_offset = -0.3f;
    return r;
}

// Two sounds in a row (the letters q and x), the second one without its
// own lead-in.
Recipe joined(Recipe first, const Recipe& second) {
    if (!first.empty()) first.pop_back();  // drop the tail
    first.insert(first.end(), second.begin() + 1, second.end());
    return first;
}

}  // namespace

Recipe recipe_for(Phoneme slot, const Speaker& s) {
    switch (slot) {
        case Phoneme::A: return vowel(Ph::A, s);
        case Phoneme::E: return vowel(Ph::E, s);
        case Phoneme::I: return vowel(Ph::I, s);
        case Phoneme::O: return vowel(Ph::O, s);
        case Phoneme::U: return vowel(Ph::U, s);
        case Phoneme::Y: return vowel(Ph::I, s);  // read as i in these languages
        case Phoneme::B: return stop(Ph::B, s);
        case Phoneme::D: return stop(Ph::D, s);
        case Phoneme::G: return stop(Ph::G, s);
        case Phoneme::P: return stop(Ph::P, s);
        case Phoneme::T: return stop(Ph::T, s);
        case Phoneme::K: return stop(Ph::K, s);
        case Phoneme::C: return affricate(Ph::C, s);
        case Phoneme::CH: return affricate(Ph::CH, s);
        case Phoneme::TJ: return affricate(Ph::TJ, s);
        case Phoneme::DJ: return affricate(Ph::DJ, s);
        case Phoneme::F: return fricative(Ph::F, s);
        case Phoneme::H: return fricative(Ph::H, s);
        case Phoneme::S: return fricative(Ph::S, s);
        case Phoneme::Z: return fricative(Ph::Z, s);
        case Phoneme::SH: return fricative(Ph::SH, s);
        case Phoneme::ZH: return fricative(Ph::ZH, s);
        case Phoneme::J: return glide_or_lateral(Ph::J, s);
        case Phoneme::V: return glide_or_lateral(Ph::V, s);
        case Phoneme::W: return glide_or_lateral(Ph::W, s);
        case Phoneme::L: return glide_or_lateral(Ph::L, s);
        case Phoneme::LJ: return glide_or_lateral(Ph::LJ, s);
        case Phoneme::M: return nasal(Ph::M, s);
        case Phoneme::N: return nasal(Ph::N, s);
        case Phoneme::NJ: return nasal(Ph::NJ, s);
        case Phoneme::R: return trill(s);
        case Phoneme::Q: return joined(stop(Ph::K, s), glide_or_lateral(Ph::V, s));
        case Phoneme::X: return joined(stop(Ph::K, s), fricative(Ph::S, s));
        case Phoneme::SILENCE: return {part(120.0f, 0.0f, silent(Frame{}))};
        default: return {};
    }
}

}  // namespace tralmek::voicegen
