// The output level stage shared by both back ends: a look-ahead peak limiter
// with an optional high shelf, de-esser, pre-gain, gain-rise cap and soft
// knee. It works as a stream, so that a long utterance needs memory for the
// stage's windows only; the functions below run it over a whole block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "synth/biquad.h"
#include "synth/level/de_esser.h"
#include "synth/level/peak_limiter.h"

namespace tralmek {

// sample_rate 0 means 22050. A ceiling or pre_gain that is not positive leaves
// the samples unchanged; knee outside (0, 1), rise_db <= 0, shelf_db >= 0 and
// deess_db >= 0 each switch their stage off.
struct LevelSettings {
    std::uint32_t sample_rate = 0;
    float pre_gain = 1.0f, ceiling = 1.0f, knee = 0.0f, rise_db = 0.0f, shelf_db = 0.0f, deess_db = 0.0f;
    bool operator==(const LevelSettings&) const = default;
};

class LevelChain {
public:
    explicit LevelChain(const LevelSettings& settings);
    const LevelSettings& settings() const { return settings_; }
    // Ready for a new stream, in the memory it has.
    void restart();

    // Takes n samples and writes those now complete to out, returning their
    // count; out needs room for n + pending() values and may be `in` itself
    // when nothing is pending, or lie behind it in the same array. Whatever
    // the pieces the samples come in, they leave as from one whole block.
    std::size_t push(const float* in, std::size_t n, float* out);
    // The stream has ended: writes the samples still held.
    std::size_t finish(float* out);
    std::size_t pending() const;

private:
    LevelSettings settings_;
    bool on_;
    std::optional<Biquad> shelf_;
    std::optional<level::DeEsser> de_esser_;
    float pre_gain_;
    level::PeakLimiter limiter_;
    std::vector<float> piece_, de_essed_;
};

// A chain for these settings, kept for the thread and restarted, so that a run
// of utterances does not map and fault in fresh memory for each.
LevelChain& thread_level_chain(const LevelSettings& settings);

// Likewise a de-esser.
level::DeEsser& thread_de_esser(float sample_rate, float threshold_db);

void level_chain(std::vector<float>& samples, std::uint32_t sample_rate, float pre_gain,
                 float ceiling, float knee, float rise_db, float shelf_db, float deess_db);

// Pulls the band above 2 kHz down where it is loud against the band below
// 3 kHz, by at most 24 dB; the part below 2 kHz is never touched. A sample
// rate that is not a positive number is taken as 22050.
void de_ess(std::vector<float>& samples, float sample_rate, float threshold_db);

}  // namespace tralmek
