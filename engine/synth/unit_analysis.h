// Analysis of recorded units: a float copy of each recording, optionally
// resampled by a formant warp, with its useful span, onset and pitch marks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/types.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
class PhonemeData;
}

namespace tralmek::concat {

struct Unit {
    std::vector<float> samples;         // mean removed, scaled to +-1, resampled, edge-faded
    std::vector<std::int32_t> marks;    // pitch marks, strictly increasing
    std::vector<std::int32_t> periods;  // local period per mark (110 when unvoiced)
    std::vector<std::uint8_t> voiced;   // 1 voiced, 0 unvoiced, per mark
    std::int32_t trim_start = 0;        // first sample of the useful span
    std::int32_t trim_end = 0;          // one past its last sample
    std::int32_t onset = 0;             // strongest energy rise, trim_start if none
    float f0 = 0.0f;                    // Hz, mean F0 of the voiced marks (0 if < 2)
    std::uint8_t valid = 0;             // analysed from a non-empty recording
};

// Analyses one recording. warp above 1 shortens it (raising formants and
// pitch); f0_hint in Hz narrows the pitch search, 0 means none. A rate of 0
// means 22050; other rates are held to 8000 ... 48000 Hz, the range the data
// loaders accept, so that a stray value cannot make the search unbounded.
Unit analyse_unit(span<const std::int16_t> samples, std::uint32_t rate, float warp,
                  float f0_hint);

// One recording conditioned (and resampled) once for analyses with several
// hints at one warp; each result equals analyse_unit's with the same
// arguments. The first analysis without a hint keeps what the pitch search
// found over the whole lag range, so that analyses with a hint after it
// search far fewer lags.
class UnitAnalysis {
public:
    UnitAnalysis(span<const std::int16_t> samples, std::uint32_t rate, float warp);
    ~UnitAnalysis();
    UnitAnalysis(UnitAnalysis&&) noexcept;
    UnitAnalysis& operator=(UnitAnalysis&&) noexcept;

    // The unit's F0 with this hint.
    float f0(float f0_hint);
    // The whole unit with this hint; the analysis is spent.
    Unit take(float f0_hint) &&;

    struct Signal;

private:
    std::unique_ptr<Signal> signal_;
};

// The units of a voice at one warp. Each unit is analysed when it is first
// asked for (the vowels at once, for the voice's F0), from its recording as
// the store holds it (the bank shares the store's memory, it copies none),
// so that a voice starts without analysing what it never says;
// a unit is the same whenever it is analysed. Safe to read from several
// threads at once; build() and moves need the bank to themselves.
class UnitBank {
public:
    static constexpr std::size_t kUnitCount = kPhonemeCount;

    UnitBank();
    ~UnitBank();
    UnitBank(UnitBank&&) noexcept;
    UnitBank& operator=(UnitBank&&) noexcept;

    // Rebuilds the bank from the recordings at the warp; returns built.
    // The data need not outlive the bank.
    bool build(const PhonemeData& data, float warp);

    // The unit of a slot; a shared empty unit for a value of 35 or more.
    // References stay valid until the bank is rebuilt or destroyed.
    const Unit& unit(Phoneme phoneme) const;

    float voice_f0 = 0.0f;
    bool built = false;

private:
    struct Units;
    std::unique_ptr<Units> units_;
};

}  // namespace tralmek::concat
