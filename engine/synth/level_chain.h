// The output level stage shared by both back ends: an offline look-ahead peak
// limiter with an optional high shelf, de-esser, pre-gain, gain-rise cap and
// soft knee. Both functions work on a complete block and keep no state.
#pragma once

#include <cstdint>
#include <vector>

namespace tralmek {

// sample_rate 0 means 22050. A ceiling or pre_gain that is not positive leaves
// the block unchanged; knee outside (0, 1), rise_db <= 0, shelf_db >= 0 and
// deess_db >= 0 each switch their stage off.
void level_chain(std::vector<float>& samples, std::uint32_t sample_rate, float pre_gain,
                 float ceiling, float knee, float rise_db, float shelf_db, float deess_db);

// Pulls the band above 2 kHz down where it is loud against the band below
// 3 kHz, by at most 24 dB; the part below 2 kHz is never touched. A sample
// rate that is not a positive number is taken as 22050.
void de_ess(std::vector<float>& samples, float sample_rate, float threshold_db);

}  // namespace tralmek
