// The unit bank: the recordings of a voice analysed at one warp, each unit on
// first use, and the voice's F0 estimated from its vowels.
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "synth/phoneme_data.h"
#include "synth/unit_analysis.h"

namespace tralmek::concat {
namespace {

constexpr std::array<Phoneme, 5> kVowels = {Phoneme::A, Phoneme::E, Phoneme::I, Phoneme::O, Phoneme::U};

float median_f0(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0f;
}

}  // namespace

struct UnitBank::Units {
    const Unit& get(std::size_t i) {
        if (!ready[i].load(std::memory_order_acquire)) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!ready[i].load(std::memory_order_relaxed)) {
                if (!recordings[i].empty()) units[i] = analyse_unit(recordings[i], rate, warp, hint);
                ready[i].store(true, std::memory_order_release);
            }
        }
        return units[i];
    }

    // The store's recordings, read where they lie: the owner keeps them
    // alive whatever becomes of the store.
    std::shared_ptr<const void> owner;
    std::array<span<const std::int16_t>, kUnitCount> recordings{};
    std::uint32_t rate = 22050;
    float warp = 1.0f;
    float hint = 0.0f;
    std::array<Unit, kUnitCount> units{};
    std::array<std::atomic<bool>, kUnitCount> ready{};
    std::mutex lock;
};

UnitBank::UnitBank() = default;
UnitBank::~UnitBank() = default;
UnitBank::UnitBank(UnitBank&&) noexcept = default;
UnitBank& UnitBank::operator=(UnitBank&&) noexcept = default;

bool UnitBank::build(const PhonemeData& data, float warp) {
    voice_f0 = 0.0f;
    built = false;
    units_.reset();
    auto units = std::make_unique<Units>();
    units->rate = data.sample_rate() == 0 ? 22050 : data.sample_rate();
    units->warp = warp;
    units->owner = data.sample_owner();
    for (std::size_t i = 0; i < kUnitCount; ++i) {
        units->recordings[i] = data.get_phoneme(static_cast<Phoneme>(i));
        // An analysed recording is always a valid unit.
        if (!units->recordings[i].empty()) built = true;
    }

    // The hint comes from the vowels analysed at the same warp, so that it
    // describes the very signals of the later analysis; each vowel is
    // prepared and correlated once for both.
    std::vector<std::pair<std::size_t, UnitAnalysis>> vowels;
    std::vector<float> found;
    for (Phoneme vowel : kVowels) {
        const auto i = static_cast<std::size_t>(vowel);
        if (units->recordings[i].empty()) continue;
        vowels.emplace_back(i, UnitAnalysis(units->recordings[i], units->rate, warp));
        const float f0 = vowels.back().second.f0(0.0f);
        if (f0 > 0.0f) found.push_back(f0);
    }
    units->hint = median_f0(std::move(found));

    std::vector<float> vowel_f0;
    for (auto& [i, analysis] : vowels) {
        units->units[i] = std::move(analysis).take(units->hint);
        units->ready[i].store(true, std::memory_order_relaxed);
        if (units->units[i].f0 > 0.0f) vowel_f0.push_back(units->units[i].f0);
    }
    voice_f0 = median_f0(std::move(vowel_f0));
    if (!(voice_f0 > 0.0f)) voice_f0 = units->hint > 0.0f ? units->hint : 120.0f;
    units_ = std::move(units);
    return built;
}

const Unit& UnitBank::unit(Phoneme phoneme) const {
    const auto i = static_cast<std::size_t>(phoneme);
    if (i < kUnitCount && units_) return units_->get(i);
    static const Unit empty;
    return empty;
}

}  // namespace tralmek::concat
