// First stages of the formant frame builder: melody notes to syllables, the
// duration of every phone, and the fitting of sung syllables to their notes.
#pragma once

#include "synth/formant_build.h"

namespace tralmek::formant {

// Sets `singing`, `ms_per_beat` and `syllable_notes` from the melody handed
// over, and moves the song position on past the notes used. Without a melody
// that has a pitched note the utterance is spoken.
void assign_melody(FrameBuild& build);

// Fills `durations`: the length of each phone in ms at the build's rate.
void phone_durations(FrameBuild& build);

// Singing only: stretches or squeezes each nucleus so that the syllable, with
// the onset of the next one, fills its notes.
void fit_to_notes(FrameBuild& build);

}  // namespace tralmek::formant
