/*
 * Tests the analysis that turns one phoneme recording into a Unit: conditioned float samples, a
 * trimmed span, an onset, pitch marks with periods and voiced flags, and an F0. analyse_unit is
 * checked directly on synthetic vowels, noise and silence. UnitAnalysis, a prepared analysis that
 * can be asked for F0 under several hints and then consumed by take, must reproduce analyse_unit
 * bit for bit. UnitBank is fed through VoiceRecordings, pack_voice and
 * PhonemeData::load_from_memory. Its units must equal analyse_unit at the bank's warp and
 * vowel-derived hint, whether first requested later, after the store is gone, or from several
 * threads at once.
 */
#include "synth/unit_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "synth/voice_test_util.h"

namespace tralmek::concat {
namespace {

constexpr std::uint32_t kRate = 22050;

// Runs analyse_unit on a whole vector; warp 1.0, hint 0 and 22050 Hz are the defaults the other
// tests compare against.
Unit analyse(const std::vector<std::int16_t>& s, float warp = 1.0f, float hint = 0.0f,
             std::uint32_t rate = kRate) {
    return analyse_unit({s.data(), s.size()}, rate, warp, hint);
}

// Invariants every analysis keeps.
void expect_consistent(const Unit& u) {
    // Marks, periods and voiced flags run in parallel, and the marks rise strictly inside
    // [trim_start, trim_end). Unvoiced marks always carry period 110. The span fits within the
    // samples, and the onset never comes before trim_start.
    ASSERT_EQ(u.marks.size(), u.periods.size());
    ASSERT_EQ(u.marks.size(), u.voiced.size());
    for (std::size_t k = 1; k < u.marks.size(); ++k) EXPECT_LT(u.marks[k - 1], u.marks[k]);
    for (std::size_t k = 0; k < u.marks.size(); ++k) {
        EXPECT_GE(u.marks[k], u.trim_start);
        EXPECT_LT(u.marks[k], u.trim_end);
        if (!u.voiced[k]) {
            EXPECT_EQ(u.periods[k], 110);
        }
    }
    EXPECT_LE(u.trim_start, u.trim_end);
    EXPECT_LE(u.trim_end, static_cast<std::int32_t>(u.samples.size()));
    EXPECT_GE(u.onset, u.trim_start);
}

TEST(AnalyseUnit, EmptyRecordingGivesADefaultUnit) {
    // Nothing to analyse: the unit stays default, with valid 0 and no samples or marks.
    const Unit u = analyse({});
    EXPECT_EQ(u.valid, 0);
    EXPECT_TRUE(u.samples.empty());
    EXPECT_TRUE(u.marks.empty());
}

TEST(AnalyseUnit, FlatRecordingsAreValidButHaveNoSpan) {
    // One sample, a constant 1000, and all zeros: once the mean is removed none has any level, so
    // each unit is valid and keeps its samples, but its span is empty.
    const std::vector<std::int16_t> cases[] = {{1234}, std::vector<std::int16_t>(2000, 1000),
                                               std::vector<std::int16_t>(500, 0)};
    for (const auto& rec : cases) {
        const Unit u = analyse(rec);
        EXPECT_EQ(u.valid, 1);
        EXPECT_EQ(u.samples.size(), rec.size());
        EXPECT_EQ(u.trim_start, 0);
        EXPECT_EQ(u.trim_end, 0);
        EXPECT_TRUE(u.marks.empty());
        EXPECT_EQ(u.f0, 0.0f);
    }
}

TEST(AnalyseUnit, ConditioningRemovesTheMeanAndScales) {
    // Worked numbers: the mean is 100 + 16384 / 400 = 140.96, so sample 200 becomes (16484 −
    // 140.96) / 32768 = 0.5 − 0.00125, and every other sample becomes −0.00125.
    std::vector<std::int16_t> rec(400, 100);
    rec[200] = 100 + 16384;
    const Unit u = analyse(rec);
    EXPECT_NEAR(u.samples[200], 0.5f - 16384.0f / 400.0f / 32768.0f, 1e-6f);
    EXPECT_NEAR(u.samples[100], -16384.0f / 400.0f / 32768.0f, 1e-6f);
    // The first and last samples are faded: g = (1 - cos(0.5 pi / 44)) / 2.
    const float g0 = static_cast<float>((1.0 - std::cos(0.5 * std::numbers::pi / 44.0)) / 2.0);
    // Both ends get the same gain, so the fade is symmetric.
    EXPECT_NEAR(u.samples[0], u.samples[100] * g0, 1e-9f);
    EXPECT_NEAR(u.samples[399], u.samples[100] * g0, 1e-9f);
}

TEST(AnalyseUnit, ShortRecordingGetsOneUnvoicedMarkInItsMiddle) {
    // Thirty samples of noise allow only a single mark, placed at the midpoint of the span with
    // the unvoiced period 110.
    const std::vector<std::int16_t> rec = test::noise(30, 10000.0);
    const Unit u = analyse(rec);
    EXPECT_EQ(u.valid, 1);
    ASSERT_LT(u.trim_start, u.trim_end);
    ASSERT_EQ(u.marks.size(), 1u);
    EXPECT_EQ(u.marks[0], (u.trim_start + u.trim_end) / 2);
    EXPECT_EQ(u.voiced[0], 0);
    EXPECT_EQ(u.periods[0], 110);
    EXPECT_EQ(u.f0, 0.0f);
}

TEST(AnalyseUnit, WarpChangesTheLengthOnlyBeyondATolerance) {
    const std::vector<std::int16_t> rec = test::vowel(100.0, kRate, 1401);
    const struct {
        float warp;
        std::size_t length;
    } cases[] = {{1.0f, 1401}, {1.0005f, 1401}, {0.9995f, 1401}, {1.4f, 1001}, {0.5f, 2801}, {2.0f, 701}};
    const Unit plain = analyse(rec);
    for (const auto& c : cases) {
        const Unit u = analyse(rec, c.warp);
        EXPECT_EQ(u.samples.size(), c.length) << c.warp;
        if (c.length == rec.size()) {
            EXPECT_EQ(u.samples, plain.samples) << c.warp;
        }
    }
}

TEST(AnalyseUnit, ResamplingFollowsTheSignal) {
    // A slow sine read at 1.25 times the speed is the same sine at 1.25 times
    // the frequency; away from the faded edges the interpolator must agree.
    const double f = 300.0;
    std::vector<std::int16_t> rec(4000);
    for (std::size_t k = 0; k < rec.size(); ++k) {
        rec[k] = static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * f * k / kRate)));
    }
    for (float warp : {1.25f, 0.8f}) {
        const Unit u = analyse(rec, warp);
        double worst = 0.0;
        // Skips 100 samples at each end, where the fade makes the output differ from the ideal
        // sine.
        for (std::size_t j = 100; j + 100 < u.samples.size(); ++j) {
            const double want = 16000.0 / 32768.0 * std::sin(2.0 * std::numbers::pi * f * j * warp / kRate);
            worst = std::max(worst, std::fabs(u.samples[j] - want));
        }
        // The amplitude is 16000 / 32768 ≈ 0.49, so an error of 0.01 is about 2% of it.
        EXPECT_LT(worst, 0.01) << warp;
    }
}

TEST(AnalyseUnit, SteadyVowelGivesMarksOnePeriodApart) {
    // Half a second at 100 Hz: the period is 22050 / 100 = 220.5 samples, so each inner step must
    // fall within 1 of that, and about 50 periods fit.
    const std::vector<std::int16_t> rec = test::vowel(100.0, kRate, 11025);
    // Both no hint and a hint equal to the true pitch must lock onto 100 Hz.
    for (float hint : {0.0f, 100.0f}) {
        SCOPED_TRACE(hint);
        const Unit u = analyse(rec, 1.0f, hint);
        expect_consistent(u);
        EXPECT_LE(u.trim_start, 22);
        EXPECT_GE(u.trim_end, 11025 - 44);
        // Away from the faded ends every step is one period.
        int inner = 0;
        for (std::size_t k = 1; k < u.marks.size(); ++k) {
            // Steps touching the first or last 500 samples are skipped; each of the rest, at least
            // 40 of them, must be voiced and one period long.
            if (u.marks[k - 1] < 500 || u.marks[k] > 11025 - 500) continue;
            ASSERT_TRUE(u.voiced[k] && u.voiced[k - 1]) << u.marks[k];
            EXPECT_NEAR(u.marks[k] - u.marks[k - 1], 220.5, 1.0);
            ++inner;
        }
        EXPECT_GE(inner, 40);
        EXPECT_NEAR(u.f0, 100.0f, 1.0f);
        std::size_t voiced = std::count(u.voiced.begin(), u.voiced.end(), 1);
        // At most four marks may be unvoiced.
        EXPECT_GE(voiced, u.marks.size() - 4);
    }
}

TEST(AnalyseUnit, WarpRaisesTheAnalysedPitch) {
    const std::vector<std::int16_t> rec = test::vowel(100.0, kRate, 11025);
    // Reading the recording 1.4 times faster makes the 100 Hz vowel analyse as about 140 Hz.
    const Unit u = analyse(rec, 1.4f);
    expect_consistent(u);
    EXPECT_NEAR(u.f0, 140.0f, 3.0f);
}

TEST(AnalyseUnit, OtherRatesScaleTheLagRange) {
    const std::vector<std::int16_t> rec = test::vowel(150.0, 16000, 8000);
    // At 16 kHz a 150 Hz period is about 107 samples; voiced periods must stay within the lag
    // range this rate gives, 40 to 267 samples.
    const Unit u = analyse(rec, 1.0f, 0.0f, 16000);
    EXPECT_NEAR(u.f0, 150.0f, 2.0f);
    for (std::size_t k = 0; k < u.marks.size(); ++k) {
        if (u.voiced[k]) {
            EXPECT_GE(u.periods[k], 40);   // 16000 / 400
            EXPECT_LE(u.periods[k], 267);  // ceil(16000 / 60)
        }
    }
}

TEST(AnalyseUnit, NoiseIsUnvoiced) {
    // Noise gives marks on a fixed grid, none of them voiced, and no F0.
    const Unit u = analyse(test::noise(6000, 8000.0));
    expect_consistent(u);
    ASSERT_FALSE(u.marks.empty());
    EXPECT_EQ(std::count(u.voiced.begin(), u.voiced.end(), 1), 0);
    // Unvoiced marks every 110 samples from 55 on.
    EXPECT_EQ(u.marks[0], u.trim_start + 55);
    EXPECT_EQ(u.marks[1] - u.marks[0], 110);
    EXPECT_EQ(u.f0, 0.0f);
}

TEST(AnalyseUnit, SilenceAroundTheSoundIsTrimmed) {
    // 500 zeros, then 4000 samples of vowel, then 700 zeros, so the sound spans samples 500 to
    // 4500.
    std::vector<std::int16_t> rec(500, 0);
    const auto tone = test::vowel(120.0, kRate, 4000);
    rec.insert(rec.end(), tone.begin(), tone.end());
    rec.resize(rec.size() + 700, 0);
    const Unit u = analyse(rec);
    expect_consistent(u);
    // The trimmed edges may reach at most 44 samples into the silence, and trim_start must land on
    // a 22-sample grid.
    EXPECT_GE(u.trim_start, 500 - 44);
    EXPECT_LE(u.trim_start, 500);
    EXPECT_GE(u.trim_end, 4500);
    EXPECT_LE(u.trim_end, 4500 + 44);
    EXPECT_EQ(u.trim_start % 22, 0);
}

TEST(AnalyseUnit, OnsetFindsTheRelease) {
    // A quiet murmur, then a burst 30 dB louder at sample 1000.
    std::vector<std::int16_t> rec = test::noise(1000, 300.0, 7);
    const auto burst = test::noise(1000, 10000.0, 9);
    rec.insert(rec.end(), burst.begin(), burst.end());
    const Unit u = analyse(rec);
    expect_consistent(u);
    EXPECT_LE(u.trim_start, 22);  // only the faded first frame may fall below the gate
    // The onset must lie within four 22-sample steps before the burst, on the same 22-sample grid
    // as trim_start.
    EXPECT_GE(u.onset, 1000 - 88);
    EXPECT_LE(u.onset, 1000);
    EXPECT_EQ((u.onset - u.trim_start) % 22, 0);
}

TEST(AnalyseUnit, StrayArgumentsStayBounded) {
    const std::vector<std::int16_t> rec = test::vowel(100.0, kRate, 3000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::uint32_t rate;
        float warp, hint;
    };
    // Rates of 0, 1 and one billion; warps that are NaN, infinite, tiny, huge or negative; and
    // hints that are NaN, negative, tiny or infinite. Each must still give a valid unit that keeps
    // its invariants and whose length stays within a factor of four of the 3000 input samples.
    const Case cases[] = {{0, 1.0f, 0.0f},     {1000000000u, 1.0f, 0.0f}, {1, 1.0f, 0.0f},
                          {kRate, nan, 0.0f},  {kRate, inf, 0.0f},        {kRate, 1e-9f, 0.0f},
                          {kRate, 1e9f, 0.0f}, {kRate, -2.0f, 0.0f},      {kRate, 1.0f, nan},
                          {kRate, 1.0f, -50.0f}, {kRate, 1.0f, 1e-30f},   {kRate, 1.0f, inf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.warp << " " << c.hint);
        const Unit u = analyse(rec, c.warp, c.hint, c.rate);
        EXPECT_EQ(u.valid, 1);
        EXPECT_GE(u.samples.size(), 3000u / 4);
        EXPECT_LE(u.samples.size(), 3000u * 4);
        expect_consistent(u);
    }
    // Rate 0 is 22050.
    const Unit zero = analyse(rec, 1.0f, 0.0f, 0);
    const Unit standard = analyse(rec);
    EXPECT_EQ(zero.marks, standard.marks);
    EXPECT_EQ(zero.f0, standard.f0);
}

// A store holding the given slots, each a vowel at f0 (or noise for f0 0).
PhonemeData voice_data(const std::vector<std::pair<std::size_t, double>>& slots, std::uint32_t rate = kRate) {
    // Each slot gets 6000 samples of vowel at its F0, or, when F0 is 0, 3000 samples of noise
    // seeded with the slot index; the recordings are then packed into an image and loaded from
    // memory.
    VoiceRecordings v;
    v.sample_rate = rate;
    for (const auto& [slot, f0] : slots) {
        v.slots[slot] = f0 > 0 ? test::vowel(f0, rate, 6000) : test::noise(3000, 6000.0, static_cast<std::uint32_t>(slot));
    }
    const auto image = pack_voice(v);
    PhonemeData d;
    EXPECT_TRUE(d.load_from_memory(image.data(), image.size()));
    return d;
}

// Compares every field exactly, F0 included, because the prepared and lazy paths must reproduce
// analyse_unit's bits, not merely close values.
void expect_same_unit(const Unit& a, const Unit& b, const std::string& what) {
    EXPECT_EQ(a.samples, b.samples) << what;
    EXPECT_EQ(a.marks, b.marks) << what;
    EXPECT_EQ(a.periods, b.periods) << what;
    EXPECT_EQ(a.voiced, b.voiced) << what;
    EXPECT_EQ(a.trim_start, b.trim_start) << what;
    EXPECT_EQ(a.trim_end, b.trim_end) << what;
    EXPECT_EQ(a.onset, b.onset) << what;
    EXPECT_EQ(a.f0, b.f0) << what;
    EXPECT_EQ(a.valid, b.valid) << what;
}

// A prepared analysis, asked with several hints, gives analyse_unit's bits
// for each, whether resampled or not; so do its degenerate cases.
TEST(UnitAnalysis, EqualsAnalyseUnitForEveryHint) {
    // A low vowel, a high vowel, noise, an empty recording and silence, each analysed at three
    // warps.
    const std::vector<std::int16_t> recordings[] = {
        test::vowel(110.0, kRate, 6000), test::vowel(190.0, kRate, 4000), test::noise(3000, 6000.0, 3),
        {}, std::vector<std::int16_t>(500, 0)};
    for (std::size_t r = 0; r < std::size(recordings); ++r) {
        const auto& rec = recordings[r];
        for (const float warp : {1.0f, 1.3f, 0.8f}) {
            UnitAnalysis prepared({rec.data(), rec.size()}, kRate, warp);
            // One prepared analysis is queried with every hint in turn, so no hint may change the
            // answer for the next.
            for (const float hint : {0.0f, 105.0f, 150.0f, 60.0f}) {
                const std::string what = "recording " + std::to_string(r) + " warp " + std::to_string(warp) +
                                         " hint " + std::to_string(hint);
                EXPECT_EQ(prepared.f0(hint), analyse(rec, warp, hint).f0) << what;
            }
            // take consumes the prepared analysis, so it comes last; hint 120 is one the loop
            // above did not ask for.
            expect_same_unit(std::move(prepared).take(120.0f), analyse(rec, warp, 120.0f), "taken");
        }
    }
}

// After an analysis without a hint, one with a hint reads the peaks the
// first found and computes only the ends of its own lag range; it still
// gives analyse_unit's bits: when its largest value lies at its upper end
// (58 Hz, above the longest lag, with a hint of 45 Hz), when two peaks lie
// equally near the hinted period (190 Hz with 126.975479 Hz), and when its
// range is a single lag (37.44 Hz at 22050 Hz) or empty (20 and 1000 Hz).
TEST(UnitAnalysis, HintedAfterUnhintedEqualsAnalyseUnit) {
    const std::vector<std::int16_t> recordings[] = {
        test::vowel(110.0, kRate, 6000), test::vowel(190.0, kRate, 4000), test::vowel(58.0, kRate, 6000),
        test::noise(3000, 6000.0, 3)};
    for (std::size_t r = 0; r < std::size(recordings); ++r) {
        const auto& rec = recordings[r];
        for (const float warp : {1.0f, 1.3f}) {
            for (const float hint : {105.0f, 126.975479f, 400.0f, 64.0f, 45.0f, 37.44f, 20.0f, 1000.0f}) {
                const std::string what = "recording " + std::to_string(r) + " warp " + std::to_string(warp) +
                                         " hint " + std::to_string(hint);
                // A fresh prepared analysis for each hint, so each hinted query follows exactly
                // one unhinted query.
                UnitAnalysis prepared({rec.data(), rec.size()}, kRate, warp);
                EXPECT_EQ(prepared.f0(0.0f), analyse(rec, warp, 0.0f).f0) << what;
                EXPECT_EQ(prepared.f0(hint), analyse(rec, warp, hint).f0) << what;
                expect_same_unit(std::move(prepared).take(hint), analyse(rec, warp, hint), what);
            }
        }
    }
}

// The hint a bank analyses its other units with: the median of its vowels'
// F0 found without one.
float bank_hint(const PhonemeData& data, float warp) {
    std::vector<float> f0;
    for (const Phoneme v : {Phoneme::A, Phoneme::E, Phoneme::I, Phoneme::O, Phoneme::U}) {
        const span<const std::int16_t> rec = data.get_phoneme(v);
        if (rec.empty()) continue;
        const float f = analyse_unit(rec, data.sample_rate(), warp, 0.0f).f0;
        if (f > 0.0f) f0.push_back(f);
    }
    std::sort(f0.begin(), f0.end());
    const std::size_t m = f0.size() / 2;
    // Worked: A at 100, E at 112 and O at 96 sort to 96, 100, 112, giving a median of 100; two
    // vowels at 100 and 112 would give 106. Empty slots and vowels without an F0 are skipped, and
    // none at all gives 0.
    return f0.empty() ? 0.0f : f0.size() % 2 ? f0[m] : (f0[m - 1] + f0[m]) / 2.0f;
}

// Each unit, the vowels analysed at build and the others on first use, is
// what analyse_unit makes of its recording at the bank's warp and hint.
TEST(UnitBank, UnitsOnFirstUseEqualAnalyseUnit) {
    // Three vowels, the nasal M, and noise in slots 18 and 33; the other slots stay empty, and
    // those must match analyse_unit's default unit too.
    const PhonemeData data = voice_data({{static_cast<std::size_t>(Phoneme::A), 100.0},
                                         {static_cast<std::size_t>(Phoneme::E), 112.0},
                                         {static_cast<std::size_t>(Phoneme::O), 96.0},
                                         {static_cast<std::size_t>(Phoneme::M), 104.0},
                                         {18, 0.0}, {33, 0.0}});
    for (const float warp : {1.0f, 1.25f}) {
        UnitBank bank;
        ASSERT_TRUE(bank.build(data, warp));
        // Computed apart from the bank; a positive value shows the vowels were found.
        const float hint = bank_hint(data, warp);
        ASSERT_GT(hint, 0.0f);
        for (std::size_t i = 0; i < UnitBank::kUnitCount; ++i) {
            const auto p = static_cast<Phoneme>(i);
            expect_same_unit(bank.unit(p), analyse_unit(data.get_phoneme(p), kRate, warp, hint),
                             "slot " + std::to_string(i) + " warp " + std::to_string(warp));
        }
    }
}

// The bank reads the store's recordings where they lie, so a unit first
// asked for after the store is gone is still analysed from them.
TEST(UnitBank, OutlivesItsStore) {
    auto data = std::make_unique<PhonemeData>(
        voice_data({{static_cast<std::size_t>(Phoneme::A), 100.0}, {static_cast<std::size_t>(Phoneme::M), 104.0}}));
    // Copied before the store is destroyed, so the comparison does not depend on it; the hint is
    // also taken while the store still exists.
    const std::vector<std::int16_t> m(data->get_phoneme(Phoneme::M).begin(), data->get_phoneme(Phoneme::M).end());
    UnitBank bank;
    ASSERT_TRUE(bank.build(*data, 1.0f));
    const float hint = bank_hint(*data, 1.0f);
    // M has not been requested yet, so its analysis has to run after this point.
    data.reset();
    expect_same_unit(bank.unit(Phoneme::M), analyse(m, 1.0f, hint), "M");
}

// Threads asking for the same units at once, each in its own order, all get
// the one analysis of each unit, equal to a bank used from one thread.
TEST(UnitBank, ConcurrentFirstUseGivesTheSameUnits) {
    const PhonemeData data = voice_data({{static_cast<std::size_t>(Phoneme::A), 100.0},
                                         {static_cast<std::size_t>(Phoneme::M), 104.0},
                                         {static_cast<std::size_t>(Phoneme::L), 99.0},
                                         {static_cast<std::size_t>(Phoneme::N), 101.0},
                                         {18, 0.0}, {21, 0.0}, {33, 0.0}});
    // Two banks from the same data and warp: one is read from a single thread as the reference,
    // the other is shared by all threads.
    UnitBank single;
    ASSERT_TRUE(single.build(data, 1.1f));
    UnitBank shared;
    ASSERT_TRUE(shared.build(data, 1.1f));

    constexpr int kThreads = 6;
    std::vector<std::vector<const Unit*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            seen[t].assign(UnitBank::kUnitCount, nullptr);
            for (std::size_t k = 0; k < UnitBank::kUnitCount; ++k) {
                // 11 is prime to the slot count, so every thread visits every slot.
                const std::size_t i = (k * 11 + static_cast<std::size_t>(t) * 5) % UnitBank::kUnitCount;
                // e.g. thread 1 starts at slot 5 and thread 2 at slot 10, so the threads first
                // touch different slots.
                seen[t][i] = &shared.unit(static_cast<Phoneme>(i));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < UnitBank::kUnitCount; ++i) {
        // The same address in every thread shows there is one stored unit per slot rather than a
        // copy per thread.
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t][i], seen[0][i]) << "slot " << i;
        expect_same_unit(*seen[0][i], single.unit(static_cast<Phoneme>(i)), "slot " + std::to_string(i));
    }
}

TEST(UnitBank, StartsEmpty) {
    // A default bank is not built, has no voice pitch, and answers with invalid units.
    const UnitBank bank;
    EXPECT_FALSE(bank.built);
    EXPECT_EQ(bank.voice_f0, 0.0f);
    EXPECT_EQ(bank.unit(static_cast<Phoneme>(0)).valid, 0);
}

TEST(UnitBank, BuildsEveryRecordedSlotAndTheVoicePitch) {
    // Vowels at 100, 104 and 98 Hz in slots 0, 4 and 8, and noise in slots 18 and 33.
    const PhonemeData data = voice_data({{0, 100.0}, {4, 104.0}, {8, 98.0}, {18, 0.0}, {33, 0.0}});
    UnitBank bank;
    ASSERT_TRUE(bank.build(data, 1.0f));
    EXPECT_TRUE(bank.built);
    EXPECT_NEAR(bank.voice_f0, 100.0f, 2.0f);
    for (std::size_t i : {0u, 4u, 8u, 18u, 33u}) EXPECT_EQ(bank.unit(static_cast<Phoneme>(i)).valid, 1) << i;
    for (std::size_t i : {1u, 14u, 20u, 34u}) EXPECT_EQ(bank.unit(static_cast<Phoneme>(i)).valid, 0) << i;
    // Indices 35 and 200 resolve to the same reference, an empty invalid unit.
    EXPECT_EQ(&bank.unit(static_cast<Phoneme>(35)), &bank.unit(static_cast<Phoneme>(200)));
    EXPECT_EQ(bank.unit(static_cast<Phoneme>(35)).valid, 0);
    EXPECT_TRUE(bank.unit(static_cast<Phoneme>(35)).samples.empty());

    // A warped build raises the estimate; rebuilding replaces every unit.
    ASSERT_TRUE(bank.build(data, 1.4f));
    EXPECT_NEAR(bank.voice_f0, 140.0f, 3.0f);
    // Slot 0's 6000 samples at warp 1.4 become 5999 × 5 / 7 + 1 = 4285 + 1 = 4286.
    EXPECT_EQ(bank.unit(static_cast<Phoneme>(0)).samples.size(), (6000u - 1) * 5 / 7 + 1);
}

TEST(UnitBank, VoiceWithoutVowelsGets120Hz) {
    // Only noise, so there is no vowel pitch to take and the bank falls back to 120 Hz.
    const PhonemeData data = voice_data({{18, 0.0}, {1, 0.0}});
    UnitBank bank;
    EXPECT_TRUE(bank.build(data, 1.0f));
    EXPECT_EQ(bank.voice_f0, 120.0f);
}

TEST(UnitBank, EmptyStoreBuildsNothing) {
    UnitBank bank;
    // The first build fills the bank, so the failed build below must clear it: built becomes
    // false, voice_f0 returns to 120, and slot 0 is invalid again.
    ASSERT_TRUE(bank.build(voice_data({{0, 100.0}}), 1.0f));
    const PhonemeData empty;
    EXPECT_FALSE(bank.build(empty, 1.0f));
    EXPECT_FALSE(bank.built);
    EXPECT_EQ(bank.voice_f0, 120.0f);
    EXPECT_EQ(bank.unit(static_cast<Phoneme>(0)).valid, 0);
}

}  // namespace
}  // namespace tralmek::concat
