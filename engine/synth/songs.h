// Built-in melodies of the singing voices, their note notation and its parser.
#pragma once

#include <cstdint>
#include <vector>

namespace tralmek::formant {

struct Song {
    const char* title = nullptr;
    const char* notation = nullptr;  // may be null (no notes)
    float bpm = 120.0f;              // quarter-note beats per minute
};

struct Note {
    std::uint8_t midi = 0;  // MIDI key number, 0 for a rest
    std::uint8_t tie = 0;   // 1: slurred from the note before
    float beats = 1.0f;     // length in quarter-note beats
};

// Parses the notation: whitespace-separated tokens like "~F#4/8.", "R/4",
// "A4/4t" or "|". A malformed token is dropped, never the whole melody.
std::vector<Note> parse_song(const Song& song);

// Frequency of a (fractional) MIDI note number, A4 = 69 = 440 Hz.
float midi_hz(float note);

}  // namespace tralmek::formant
