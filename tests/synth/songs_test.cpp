/*
 * Checks parse_song, which turns whitespace-separated note tokens into Note values holding a MIDI
 * number, a tie flag and a length in beats, and midi_hz, which maps MIDI numbers to equal-tempered
 * frequencies. A token reads as an optional ~ tie mark, a capital note letter with an optional #
 * or b, an octave digit, a slash, and a note value with dots or a triplet mark; rests use R or r.
 * Malformed tokens and bar lines are dropped, and the remaining notes keep their order. The
 * built-in song tables are checked against fixed counts and totals, so editing a song's notation
 * means updating its expected figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "synth/song_tables.h"
#include "synth/songs.h"

namespace {

using tralmek::formant::midi_hz;
using tralmek::formant::Note;
using tralmek::formant::parse_song;
using tralmek::formant::Song;

// Wraps bare notation in a Song; the title "t" and the 120 bpm play no part in these checks.
std::vector<Note> parse(const char* text) { return parse_song(Song{"t", text, 120.0f}); }

TEST(ParseSong, ReadsOneNotePerToken) {
    struct Case {
        const char* token;
        int midi;
        int tie;
        float beats;
    };
    // The number comes from 12 × (octave + 1) plus the pitch class, so C0 is 12, Cb0 is 11 and B#9
    // is 132. A value /n lasts 4 / n beats; a dot multiplies that by 1.5, two dots by 1.75 and t
    // by 2/3, so A4/2.t lasts 2 × 1.5 × 2/3 = 2 beats. The leading zero in /04 is accepted.
    const Case cases[] = {
        {"C4/4", 60, 0, 1.0f},     {"F#4/8.", 66, 0, 0.75f},  {"Bb4/8", 70, 0, 0.5f},
        {"~G4/8", 67, 1, 0.5f},    {"R/4", 0, 0, 1.0f},       {"r/2", 0, 0, 2.0f},
        {"A4/4t", 69, 0, 2.0f / 3.0f}, {"D4/4..", 62, 0, 1.75f}, {"A4/1", 69, 0, 4.0f},
        {"C0/4", 12, 0, 1.0f},     {"Cb0/4", 11, 0, 1.0f},    {"B#9/4", 132, 0, 1.0f},
        {"~R/8.", 0, 1, 0.75f},    {"E5/16", 76, 0, 0.25f},   {"G3/04", 55, 0, 1.0f},
        {"A4/2.t", 69, 0, 2.0f},
    };
    for (const Case& c : cases) {
        const std::vector<Note> notes = parse(c.token);
        ASSERT_EQ(notes.size(), 1u) << c.token;
        EXPECT_EQ(notes[0].midi, c.midi) << c.token;
        EXPECT_EQ(notes[0].tie, c.tie) << c.token;
        EXPECT_FLOAT_EQ(notes[0].beats, c.beats) << c.token;
    }
}

TEST(ParseSong, DropsMalformedTokens) {
    // These are rejected: H and lowercase note letters (only rests may be lowercase), a missing
    // octave or value, a value of 0 or 00, trailing text or a carriage return, doubled accidentals
    // or ties, octave 10, an octave or accidental on a rest, and t placed before a dot.
    const char* bad[] = {"H4/4", "c4/4", "C/4",  "C4",    "C4/0",  "C4/4x", "C4/",  "C#b4/4", "~~C4/4",
                         "C10/4", "R4/4", "Rb/4", "C4//4", "C4/4t.", "~",     "C4/-4", "C4/00", "C4\r"};
    for (const char* token : bad) EXPECT_TRUE(parse(token).empty()) << token;
    // A space splits one note into two broken tokens.
    EXPECT_TRUE(parse("C4 /4").empty());
}

TEST(ParseSong, SkipsBarLinesAndKeepsOrder) {
    // Bar lines, tabs and blank lines only separate tokens; the bad H4/4 is dropped without losing
    // the note after it.
    const std::vector<Note> notes = parse(" C4/4 |\tD4/8\n\n| H4/4 E4/2 ");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_EQ(notes[1].midi, 62);
    EXPECT_EQ(notes[2].midi, 64);
    EXPECT_FLOAT_EQ(notes[2].beats, 2.0f);
}

TEST(ParseSong, NullOrEmptyNotationHasNoNotes) {
    EXPECT_TRUE(parse_song(Song{"none", nullptr, 90.0f}).empty());
    EXPECT_TRUE(parse("").empty());
    EXPECT_TRUE(parse(" \t\n").empty());
}

TEST(ParseSong, EveryBuiltInSongParsesCompletely) {
    struct Expect {
        std::size_t notes;
        float beats;
        int ties;
        int first_midi;
        int last_midi;
        float last_beats;
    };
    const Expect expected[] = {
        {74, 55.25f, 1, 62, 66, 1.5f},  // Vila Velebita: D4/8. ... F#4/4.
        {32, 48.0f, 0, 64, 69, 3.0f},   // Kreće se lađa francuska: E4/4 ... A4/2.
        {30, 26.0f, 0, 69, 62, 2.0f},   // Kad ja pođoh na Bembašu: A4/4 ... D4/2
        {29, 11.0f, 9, 65, 59, 0.5f},   // Bećarac: F4/8 ... B3/8
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Song& song = tralmek::formant::song_tables::kSongs[i];
        std::istringstream words(song.notation);
        std::size_t tokens = 0;
        // Counts whitespace-separated words, so matching the note count also means these notations
        // hold no bar lines.
        for (std::string w; words >> w;) ++tokens;
        const std::vector<Note> notes = parse_song(song);
        EXPECT_EQ(notes.size(), tokens) << song.title;  // nothing dropped
        EXPECT_EQ(notes.size(), expected[i].notes) << song.title;
        float beats = 0.0f;
        int ties = 0;
        for (const Note& n : notes) {
            beats += n.beats;
            ties += n.tie;
            EXPECT_GT(n.midi, 0) << song.title;  // no rests in these songs
        }
        EXPECT_FLOAT_EQ(beats, expected[i].beats) << song.title;
        EXPECT_EQ(ties, expected[i].ties) << song.title;
        EXPECT_EQ(notes.front().midi, expected[i].first_midi) << song.title;
        EXPECT_EQ(notes.back().midi, expected[i].last_midi) << song.title;
        EXPECT_FLOAT_EQ(notes.back().beats, expected[i].last_beats) << song.title;
    }
    // Tempos of the first and last tables, compared exactly.
    EXPECT_EQ(tralmek::formant::song_tables::kSongs[0].bpm, 113.0f);
    EXPECT_EQ(tralmek::formant::song_tables::kSongs[3].bpm, 75.0f);
}

TEST(MidiHz, IsEqualTemperedAroundA440) {
    // midi_hz follows 440 × 2^((m − 69) / 12): 81 is one octave up, 57 one octave down, 60 gives
    // 261.6256 Hz, and the fractional 69.5 is a quarter tone above A4.
    EXPECT_FLOAT_EQ(midi_hz(69.0f), 440.0f);
    EXPECT_FLOAT_EQ(midi_hz(81.0f), 880.0f);
    EXPECT_FLOAT_EQ(midi_hz(57.0f), 220.0f);
    EXPECT_NEAR(midi_hz(60.0f), 261.6256f, 1e-3f);
    EXPECT_NEAR(midi_hz(69.5f), 440.0f * std::pow(2.0f, 1.0f / 24.0f), 1e-3f);
}

}  // namespace
