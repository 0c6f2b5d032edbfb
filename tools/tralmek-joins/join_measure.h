// What a listener hears where recorded units meet: holes of exact digital
// silence between loud stretches, sudden level steps inside loud speech, and
// how the utterance's last sound dies away. Works on 16-bit samples at any
// rate, so it judges any voice's output the same way.
#pragma once

#include <cstdint>
#include <vector>

namespace tralmek::joins {

struct Options {
    float min_hole_ms = 5.0f;    // shorter runs of zeros are not heard as holes
    float pause_ms = 80.0f;      // longer runs are pauses (punctuation, breaks)
    float loud_db = -40.0f;      // a 10 ms window at or above this is loud (dBFS)
    float reach_ms = 30.0f;      // loud sound must lie this close on both sides
    float step_db = 9.0f;        // level changes between adjacent 10 ms windows this big are steps
    float ending_ms = 20.0f;     // the stretch of the ending that must decay smoothly
};

// A run of exact zeros [start, start + length), in ms from the start.
struct Run {
    float start_ms = 0.0f;
    float length_ms = 0.0f;
};

// A change of level between two adjacent loud 10 ms windows.
struct Step {
    float at_ms = 0.0f;   // where the two windows meet
    float db = 0.0f;      // signed: positive rises
};

// How the last sound of the signal dies away. Its end is the last sample
// within 60 dB of the loudest sample of the final 300 ms of sound; levels are
// peaks, so that a window spanning a period of the voice reads steady.
struct Ending {
    bool found = false;
    float end_ms = 0.0f;
    float level_db = -120.0f;  // peak of the 30 ms before the ending stretch (dBFS)
    float tail_db = 0.0f;      // peak of the final 10 ms, relative to level_db
    float final_db = 0.0f;     // peak of the final 5 ms, relative to level_db
};

struct Report {
    std::vector<Run> holes;   // runs of zeros between loud stretches
    std::vector<Run> pauses;  // the same, but pause_ms or longer
    std::vector<Step> steps;  // level changes of step_db or more
    float largest_step_db = 0.0f;  // biggest |change| between loud frames
    Ending ending;

    float longest_hole_ms() const;
};

Report measure(const std::vector<std::int16_t>& samples, std::uint32_t rate, const Options& options = {});

// The ending decays smoothly: its final 10 ms lie at least tail_fall_db and
// its final 5 ms at least final_fall_db below the speech before. A sound cut
// off at full level, or faded over less than a period, fails.
bool smooth_ending(const Ending& e, float tail_fall_db = 9.0f, float final_fall_db = 15.0f);

}  // namespace tralmek::joins
