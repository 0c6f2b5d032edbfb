// How each unit slot of a recorded voice is spoken: a short list of parts
// (silence, steady sound, stop closure, burst and release), each with the
// synthesis parameters it moves to. Every sound that is voiced at an edge of
// its unit is cut out of a longer steady stretch there, so that units join at
// full level on a steady period.
#pragma once

#include <vector>

#include "speakers.h"
#include "synth/klatt_synth.h"
#include "text/phoneme_mapper.h"

namespace tralmek::voicegen {

struct Part {
    float ms = 0.0f;        // length of the part
    float ramp_ms = 0.0f;   // glide from the previous part's values; 0 jumps
    formant::Frame target;  // values held over the part (f0 is set per speaker)
    float burst = 0.0f;     // extra frication at the part's start
    float burst_ms = 0.0f;  // its decay time; 0 holds it over the part
    float aspiration_ms = 0.0f;  // decay time of the aspiration; 0 holds it
    float pitch_offset = 0.0f;   // semitones
    // Rendered, so that the synthesiser is already in its steady state where
    // the kept parts begin and still in it where they end, but not kept.
    bool cut = false;
};

using Recipe = std::vector<Part>;

// The parts of one slot; an empty recipe for UNKNOWN (no recording). The
// SILENCE slot is one part of silence. Cut parts stand only at either end.
Recipe recipe_for(Phoneme slot, const Speaker& speaker);

}  // namespace tralmek::voicegen
