/*
 * Turns a song's text into notes. parse_song splits the text on spaces, tabs and newlines, skips
 * bar lines, and hands each token to parse_token, dropping any token that does not parse. midi_hz
 * converts a note number to an equal-tempered frequency with MIDI 69 at 440 Hz.
 */
#include "synth/songs.h"

#include <cmath>
#include <string_view>

namespace tralmek::formant {

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int semitone_of(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// One token to a note; false drops the token.
bool parse_token(std::string_view tok, Note& note) {
    note = Note{};
    std::size_t i = 0;
    const std::size_t n = tok.size();
    if (i < n && tok[i] == '~') {
        note.tie = 1;
        ++i;
    }
    if (i >= n) return false;
    const char letter = tok[i++];
    if (letter != 'R' && letter != 'r') {
        int semitone = semitone_of(letter);
        if (semitone < 0) return false;
        if (i < n && (tok[i] == '#' || tok[i] == 'b')) semitone += tok[i++] == '#' ? 1 : -1;
        if (i >= n || tok[i] < '0' || tok[i] > '9') return false;
        const int octave = tok[i++] - '0';
        // Semitone plus 12 per octave, counted from octave -1: C#5 gives 1 + 72 = 73, and Cb4
        // gives -1 + 60 = 59.
        note.midi = static_cast<std::uint8_t>(semitone + 12 * (octave + 1));
    }
    if (i >= n || tok[i] != '/') return false;
    ++i;
    // The divisor is read as a double so that absurdly long digit runs cannot overflow.
    double divisor = 0.0;
    const std::size_t digits_start = i;
    while (i < n && tok[i] >= '0' && tok[i] <= '9') divisor = divisor * 10.0 + (tok[i++] - '0');
    if (i == digits_start || !(divisor > 0.0)) return false;
    // A whole note is 4 beats, and each dot adds half the previous addition: /4.. gives 1 + 0.5 +
    // 0.25 = 1.75. The t suffix scales the total, so /8t gives 1/3.
    double addition = 4.0 / divisor;
    double beats = addition;
    while (i < n && tok[i] == '.') {
        addition *= 0.5;
        beats += addition;
        ++i;
    }
    if (i < n && tok[i] == 't') {
        beats *= 2.0 / 3.0;
        ++i;
    }
    // Any trailing character, such as a second octave digit, rejects the token.
    if (i != n) return false;
    note.beats = static_cast<float>(beats);
    return true;
}

}  // namespace

std::vector<Note> parse_song(const Song& song) {
    std::vector<Note> notes;
    if (song.notation == nullptr) return notes;
    const std::string_view text(song.notation);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && is_separator(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !is_separator(text[pos])) ++pos;
        // Reached only at the end of the text, after trailing separators.
        if (pos == start) break;
        const std::string_view tok = text.substr(start, pos - start);
        if (tok == "|") continue;  // bar line
        Note note;
        if (parse_token(tok, note)) notes.push_back(note);
    }
    return notes;
}

float midi_hz(float note) {
    // Example: 81 gives 880 Hz, and 57 gives 220 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (static_cast<double>(note) - 69.0) / 12.0));
}

}  // namespace tralmek::formant
