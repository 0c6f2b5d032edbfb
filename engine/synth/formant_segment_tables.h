// Per-phone constants of the formant segment builder: the six stops and the
// tap/open patterns of the trill R.
#pragma once

#include <cstddef>

#include "frontend/phone_table.h"

namespace tralmek::formant::segment_tables {

struct StopRow {
    Ph ph;
    float release_cap;       // longest release, ms, when no stop follows
    float first_release_cap; // the same for the first phone of the utterance
    float burst_ms;          // decay of the release burst
    float first_burst_ms;
    float aspiration_tail;   // utterance-final voiceless stop: share of the burst kept alive
    float aspiration_ms;     // and the decay of its aspiration
    float release_ah;        // voiceless release before a vowel, glide, lateral or R
    float f1_share;          // how far a release's F1 moves toward the next hold
    float f1_release_ms;     // longest F1 transition after the release, before rate
    float closure_b1;        // B1 of the closure, 0: the phone's own
};

inline constexpr StopRow kStops[] = {
    {Ph::P, 14.0f, 14.0f, 4.0f, 4.0f, 0.5f, 25.0f, 0.32f, 0.72f, 8.0f, 250.0f},
    {Ph::B, 12.0f, 12.0f, 4.0f, 4.0f, 0.0f, 25.0f, 0.15f, 0.72f, 8.0f, 250.0f},
    {Ph::T, 16.0f, 16.0f, 5.0f, 5.0f, 0.65f, 25.0f, 0.15f, 0.55f, 12.0f, 0.0f},
    {Ph::D, 8.0f, 16.0f, 5.0f, 9.0f, 0.0f, 25.0f, 0.15f, 0.72f, 12.0f, 0.0f},
    {Ph::K, 34.0f, 34.0f, 8.0f, 8.0f, 0.2f, 40.0f, 0.15f, 0.55f, 12.0f, 0.0f},
    {Ph::G, 14.0f, 14.0f, 8.0f, 8.0f, 0.0f, 25.0f, 0.15f, 0.55f, 12.0f, 0.0f},
};

// The row of a stop; the P row for anything else.
inline const StopRow& stop_row(Ph ph) {
    for (const StopRow& row : kStops)
        if (row.ph == ph) return row;
    return kStops[0];
}

// Release caps before another stop or affricate.
inline constexpr float kVoicelessCapBeforeStop = 14.0f;
inline constexpr float kVoicedCapBeforeStop = 7.0f;

// One segment of a trill: a tap (closure) or an open stretch. Lengths are the
// two arguments of FrameBuild::ms.
struct TrillStep {
    bool tap;
    float a, b;
    float av;    // taps only; open stretches take the phone's voicing
    bool noise;  // the tap carries the release noise of R
};

inline constexpr TrillStep kOpen = {false, 10.0f, 18.0f, 0.0f, false};

// Chosen in this order: syllabic; between vowels; a vowel follows after a
// consonant; a vowel follows otherwise; no vowel follows.
inline constexpr TrillStep kTrillSyllabic[] = {kOpen};
inline constexpr TrillStep kTrillBetweenVowels[] = {
    {true, 4.0f, 8.0f, 0.72f, false}, kOpen, {true, 6.0f, 12.0f, 0.72f, true}};
inline constexpr TrillStep kTrillAfterConsonant[] = {
    {true, 10.0f, 20.0f, 0.74f, false}, kOpen, {true, 5.0f, 10.0f, 0.72f, true}};
// First tap after a vowel: 3/6 instead of 4/8.
inline constexpr TrillStep kTrillBeforeVowel[] = {
    {true, 4.0f, 8.0f, 0.7f, false}, kOpen, {true, 8.0f, 16.0f, 0.7f, true}, kOpen,
    {true, 5.0f, 10.0f, 0.72f, true}};
// First tap after a vowel: 5/10 instead of 9/18; as the last phone the final
// tap is 13/26 at 0.45.
inline constexpr TrillStep kTrillBeforeConsonant[] = {
    {true, 9.0f, 18.0f, 0.68f, false}, kOpen, {true, 9.0f, 18.0f, 0.66f, true}, kOpen,
    {true, 8.0f, 16.0f, 0.62f, true}};
inline constexpr TrillStep kTrillBeforeVowelFirstAfterVowel = {true, 3.0f, 6.0f, 0.7f, false};
inline constexpr TrillStep kTrillBeforeConsonantFirstAfterVowel = {true, 5.0f, 10.0f, 0.68f, false};
inline constexpr TrillStep kTrillFinalTap = {true, 13.0f, 26.0f, 0.45f, true};

}  // namespace tralmek::formant::segment_tables
