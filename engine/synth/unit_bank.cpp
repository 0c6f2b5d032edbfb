// The unit bank: every recording of a voice analysed at one warp, and the
// voice's F0 estimated from its vowels.
#include <algorithm>
#include <array>
#include <vector>

#include "synth/phoneme_data.h"
#include "synth/unit_analysis.h"

namespace tralmek::concat {
namespace {

constexpr std::array<Phoneme, 5> kVowels = {Phoneme::A, Phoneme::E, Phoneme::I, Phoneme::O, Phoneme::U};

bool is_vowel(Phoneme p) { return std::find(kVowels.begin(), kVowels.end(), p) != kVowels.end(); }

float median_f0(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0f;
}

}  // namespace

UnitBank::UnitBank() = default;

bool UnitBank::build(const PhonemeData& data, float warp) {
    voice_f0 = 0.0f;
    built = false;
    for (Unit& u : units) u = Unit{};
    const std::uint32_t rate = data.sample_rate() == 0 ? 22050 : data.sample_rate();

    // The hint comes from the vowels analysed at the same warp, so that it
    // describes the very signals of the second pass.
    std::vector<float> found;
    for (Phoneme vowel : kVowels) {
        const span<const std::int16_t> rec = data.get_phoneme(vowel);
        if (rec.empty()) continue;
        const float f0 = analyse_unit(rec, rate, warp, 0.0f).f0;
        if (f0 > 0.0f) found.push_back(f0);
    }
    const float hint = median_f0(std::move(found));

    std::vector<float> vowel_f0;
    for (std::size_t i = 0; i < kUnitCount; ++i) {
        const auto phoneme = static_cast<Phoneme>(i);
        const span<const std::int16_t> rec = data.get_phoneme(phoneme);
        if (rec.empty()) continue;
        units[i] = analyse_unit(rec, rate, warp, hint);
        if (units[i].valid) built = true;
        if (is_vowel(phoneme) && units[i].f0 > 0.0f) vowel_f0.push_back(units[i].f0);
    }
    voice_f0 = median_f0(std::move(vowel_f0));
    if (!(voice_f0 > 0.0f)) voice_f0 = hint > 0.0f ? hint : 120.0f;
    return built;
}

const Unit& UnitBank::unit(Phoneme phoneme) const {
    const auto i = static_cast<std::size_t>(phoneme);
    if (i < kUnitCount) return units[i];
    static const Unit empty;
    return empty;
}

}  // namespace tralmek::concat
