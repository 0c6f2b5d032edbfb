// Song data: the melodies of four traditional songs, as the singing voices
// sing them, written in the note notation read by parse_song.
#pragma once

#include "synth/songs.h"

namespace tralmek::formant::song_tables {

// Each note token is an optional tie mark ~, a letter, an optional # or b, a one-digit octave,
// then / and a divisor with optional dots. Traced through parse_song: F#4/4 is MIDI 66 for one
// beat, D4/8. is MIDI 62 for 0.75 beats, and Bb4/8 is MIDI 70 for half a beat.
inline constexpr Song kSongs[4] = {
    {"Vila Velebita",
     "D4/8. E4/16 F#4/4 F#4/4 F#4/8 F#4/8 E4/8 F#4/8 A4/4 G4/4 G4/8 G4/8. F#4/16 E4/4 A4/4 A4/4 F#4/4. "
     "D4/8. E4/16 F#4/4 F#4/4 F#4/8 F#4/8 E4/8 F#4/8 A4/4 G4/4. G4/8. F#4/16 E4/4 A4/4 A4/8 ~G4/8 F#4/4 "
     "F#4/8 G4/8 A4/8 B4/4. B4/8 B4/4 A4/4 F#4/8 G4/8 A4/8 B4/4. B4/8 B4/4 A4/8. F#4/8. G4/16 A4/4 "
     "F#4/8. G4/16 A4/4 F#4/8. G4/16 A4/4 F#4/8. G4/16 A4/4 B4/8. B4/16 B4/4 D5/4 C#5/8. B4/16 A4/4 "
     "A4/8 B4/8 A4/8 G4/4 E4/4 A4/4 F#4/4.",
     113.0f},
    {"Kreće se lađa francuska",
     "E4/4 E4/4 E4/4 C5/2 C5/4 B4/2 B4/4 A4/2. A4/4 A4/4 A4/4 E5/2 E5/4 D5/2 D5/4 C5/2. "
     "C5/4 C5/4 C5/4 D5/2 D5/4 E5/2 E5/4 D5/2. C5/4 C5/4 C5/4 B4/2 B4/4 G#4/2 G#4/4 A4/2.",
     100.0f},
    {"Kad ja pođoh na Bembašu",
     "A4/4 A4/4 Bb4/8 A4/8 G4/4 F4/8 E4/8 D4/2 G4/4 F4/8 F4/8 E4/4 E4/8 D4/8 D4/2 "
     "A4/4 A4/4 Bb4/8 A4/8 G4/4 F4/8 E4/8 D4/2 F4/4 E4/8 E4/8 D4/4 C#4/8 D4/8 D4/2",
     66.0f},
    {"Bećarac",
     "F4/8 F4/16 ~E4/16 F4/8 C#4/8 F4/8 F4/16 ~G4/16 F4/16 E4/16 ~C#4/16 B3/16 C#4/8. ~B3/16 ~G3/8 "
     "D4/8 D4/16 ~B3/16 C#4/8 C#4/8 B3/8 B3/16 ~C#4/16 E4/16 ~C#4/16 B3/8 D4/8. ~C#4/16 B3/8",
     75.0f},
};

}  // namespace tralmek::formant::song_tables
