// The recorded voices rendered at build time: Rovek.bin and Tebor.bin load,
// are complete, survive scrambling, and their units sound like the phonemes
// they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spectrum_util.h"
#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "synth/unit_analysis.h"
#include "voice_test_util.h"

namespace {

using tralmek::Phoneme;
using tralmek::PhonemeData;
using tralmek::concat::UnitBank;
namespace t = tralmek::test;

// Sample rate of both recorded voices (the load test expects 22050 from each file); used to turn
// seconds and hertz into sample counts, e.g. 0.02 s into 441 samples.
constexpr double kRate = 22050.0;

// Joins the resource directory given by the build macro with a file name such as "Rovek.bin".
std::string voice_path(const char* file) { return std::string(TRALMEK_RESOURCES_DIR) + "/" + file; }

// One voice's recordings together with the unit bank built from them at warp 1.0.
struct LoadedVoice {
    PhonemeData data;
    UnitBank bank;
};

// Each voice is loaded and analysed once for the whole program.
const LoadedVoice& voice(const char* file) {
    // Function-local statics: the first call loads both voices and builds both banks, whichever
    // file it asks for, and later calls reuse them.
    static LoadedVoice rovek, tebor;
    static bool ready = false;
    if (!ready) {
        rovek.data.load_from_file(voice_path("Rovek.bin"));
        rovek.bank.build(rovek.data, 1.0f);
        tebor.data.load_from_file(voice_path("Tebor.bin"));
        tebor.bank.build(tebor.data, 1.0f);
        ready = true;
    }
    // Any name other than "Rovek.bin" selects the Tebor voice.
    return std::string(file) == "Rovek.bin" ? rovek : tebor;
}

// A unit's recording converted sample by sample to double without scaling; because the banks are
// built at warp 1.0, indices here line up with the unit's trim_start, trim_end and onset.
std::vector<double> unit_signal(const LoadedVoice& v, Phoneme p) {
    const auto s = v.data.get_phoneme(p);
    return t::to_double(std::vector<std::int16_t>(s.begin(), s.end()));
}

// Formants of 93 ms in the middle of a unit.
std::vector<double> unit_formants(const LoadedVoice& v, Phoneme p) {
    const auto& u = v.bank.unit(p);
    // Midpoint of the trimmed span; e.g. trim_start 400 and trim_end 6000 give 3200, so the window
    // covers samples 2176 to 4224, which is 2048 samples.
    const auto mid = static_cast<std::size_t>(u.trim_start + u.trim_end) / 2;
    return t::lpc_formants(unit_signal(v, p), mid - 1024, mid + 1024, kRate);
}

// Spectrum of the useful span of a unit, 20 ms in from each end.
std::vector<double> unit_spectrum(const LoadedVoice& v, Phoneme p) {
    const auto& u = v.bank.unit(p);
    const std::vector<double> x = unit_signal(v, p);
    // 441 samples at 22050 Hz; the averaged 1024-point spectrum then uses only frames that lie
    // wholly inside the trimmed span minus these margins.
    const auto margin = static_cast<std::size_t>(0.02 * kRate);
    return t::power_spectrum(x, std::size_t(u.trim_start) + margin, std::size_t(u.trim_end) - margin);
}

class RecordedVoice : public ::testing::TestWithParam<const char*> {};

// Loads each file directly rather than through the cached voices, so a load failure shows up here.
TEST_P(RecordedVoice, LoadsCompleteAt22050WithSilentSilence) {
    PhonemeData data;
    ASSERT_TRUE(data.load_from_file(voice_path(GetParam())));
    EXPECT_TRUE(data.is_loaded());
    EXPECT_TRUE(data.is_complete());
    EXPECT_EQ(data.sample_rate(), 22050u);
    // Every phoneme index except the last must have a recording; UNKNOWN is then checked
    // separately for having none.
    for (std::size_t i = 0; i < tralmek::kPhonemeCount - 1; ++i)
        EXPECT_FALSE(data.get_phoneme(static_cast<Phoneme>(i)).empty()) << i;
    EXPECT_TRUE(data.get_phoneme(Phoneme::UNKNOWN).empty());
    const auto silence = data.get_phoneme(Phoneme::SILENCE);
    // SILENCE may be empty or all zeros, but no sample of it may be nonzero.
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_P(RecordedVoice, ScrambledCopyLoadsOnlyWithItsKey) {
    PhonemeData plain;
    ASSERT_TRUE(plain.load_from_file(voice_path(GetParam())));
    // Writes the plain voice back out scrambled with this key, then checks three loads: with no
    // key, with this key, and with a key that differs in one byte.
    const std::vector<std::uint8_t> key = {0x5A, 0x13, 0xC7, 0x80, 0x01};
    t::TempDir dir;
    const std::string path = dir.file("scrambled.bin");
    ASSERT_TRUE(tralmek::write_packed_file(path, tralmek::VoiceRecordings::from_data(plain),
                                           {key.data(), key.size()}));

    PhonemeData without_key;
    // A scrambled file is refused when no key is given.
    EXPECT_FALSE(without_key.load_from_file(path));

    PhonemeData with_key;
    ASSERT_TRUE(with_key.load_from_file(path, {key.data(), key.size()}));
    EXPECT_TRUE(with_key.is_complete());
    // With the right key, every slot, the last one included, matches the plain file sample for
    // sample.
    for (std::size_t i = 0; i < tralmek::kPhonemeCount; ++i) {
        const auto a = plain.get_phoneme(static_cast<Phoneme>(i));
        const auto b = with_key.get_phoneme(static_cast<Phoneme>(i));
        ASSERT_EQ(a.size(), b.size()) << i;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << i;
    }

    const std::vector<std::uint8_t> wrong = {0x5A, 0x13, 0xC7, 0x80, 0x02};
    PhonemeData wrong_key;
    // A wrong key still loads; only the decoded samples differ, as the comparison of the A
    // recording below shows.
    ASSERT_TRUE(wrong_key.load_from_file(path, {wrong.data(), wrong.size()}));
    const auto a = plain.get_phoneme(Phoneme::A);
    const auto b = wrong_key.get_phoneme(Phoneme::A);
    EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin()));
}

TEST_P(RecordedVoice, VowelsAreVoicedWithTheirFormants) {
    const LoadedVoice& v = voice(GetParam());
    // Tebor's targets are the reference formants scaled down by 7%; e.g. A's F2 target becomes
    // 1230 × 0.93 = 1143.9 Hz, with ±137.3 Hz allowed.
    const double scale = std::string(GetParam()) == "Rovek.bin" ? 1.0 : 0.93;
    struct Case {
        Phoneme p;
        double f1, f2;
    };
    const Case cases[] = {{Phoneme::A, 710, 1230}, {Phoneme::E, 460, 1820}, {Phoneme::I, 290, 2150},
                          {Phoneme::O, 480, 900},  {Phoneme::U, 320, 760}};
    for (const Case& c : cases) {
        SCOPED_TRACE(tralmek::PhonemeMapper::phoneme_name(c.p));
        const auto& u = v.bank.unit(c.p);
        EXPECT_GT(u.f0, 0.0f);
        const long voiced = std::count(u.voiced.begin(), u.voiced.end(), 1);
        // At least 90% of the pitch marks must be voiced; with 57 marks that is 57 × 9 / 10 = 51
        // in integer arithmetic.
        EXPECT_GE(voiced, static_cast<long>(u.voiced.size()) * 9 / 10);
        const std::vector<double> f = unit_formants(v, c.p);
        ASSERT_GE(f.size(), 2u);
        // F1 may be off by 25% of its target, F2 only by 12%.
        EXPECT_NEAR(f[0], c.f1 * scale, 0.25 * c.f1 * scale);
        EXPECT_NEAR(f[1], c.f2 * scale, 0.12 * c.f2 * scale);
    }
}

TEST(RecordedVoices, TwoDistinctSpeakers) {
    const LoadedVoice& rovek = voice("Rovek.bin");
    const LoadedVoice& tebor = voice("Tebor.bin");
    // Pitch of each bank, within 8 Hz: about 118 Hz for Rovek and about 96 Hz for Tebor.
    EXPECT_NEAR(rovek.bank.voice_f0, 118.0f, 8.0f);
    EXPECT_NEAR(tebor.bank.voice_f0, 96.0f, 8.0f);
    // Tebor's larger head lowers the formants.
    for (Phoneme p : {Phoneme::A, Phoneme::E, Phoneme::I}) {
        const std::vector<double> r = unit_formants(rovek, p);
        const std::vector<double> t = unit_formants(tebor, p);
        ASSERT_GE(r.size(), 2u);
        ASSERT_GE(t.size(), 2u);
        // Tebor's F2 must be at least 3% below Rovek's for each of A, E and I.
        EXPECT_LT(t[1], r[1] * 0.97) << tralmek::PhonemeMapper::phoneme_name(p);
    }
}

TEST_P(RecordedVoice, FricativesHaveNoiseInTheirBand) {
    const LoadedVoice& v = voice(GetParam());
    const auto s = unit_spectrum(v, Phoneme::S);
    const auto sh = unit_spectrum(v, Phoneme::SH);
    const auto a = unit_spectrum(v, Phoneme::A);
    // s above 4 kHz, š lower, between 2 and 4 kHz.
    EXPECT_GT(t::band_energy(s, kRate, 4000, 9000), 2.0 * t::band_energy(s, kRate, 0, 4000));
    // The š centroid, measured between 1 and 9 kHz, must lie above 2 kHz and at least 800 Hz below
    // the s centroid.
    const double sh_centroid = t::centroid(sh, kRate, 1000, 9000);
    EXPECT_GT(sh_centroid, 2000.0);
    EXPECT_LT(sh_centroid, t::centroid(s, kRate, 1000, 9000) - 800.0);
    // A vowel has most of its energy below 1 kHz.
    EXPECT_GT(t::band_energy(a, kRate, 0, 1500), 5.0 * t::band_energy(a, kRate, 1500, 9000));
    // Voiceless fricatives must have no F0 estimate, while the voiced Z and ZH must have one.
    for (Phoneme p : {Phoneme::S, Phoneme::SH, Phoneme::F, Phoneme::H})
        EXPECT_EQ(v.bank.unit(p).f0, 0.0f) << tralmek::PhonemeMapper::phoneme_name(p);
    for (Phoneme p : {Phoneme::Z, Phoneme::ZH}) EXPECT_GT(v.bank.unit(p).f0, 0.0f);
}

TEST_P(RecordedVoice, StopsHaveClosureAndBurst) {
    const LoadedVoice& v = voice(GetParam());
    // Converts a sample count to milliseconds: 66 samples is about 2.99 ms, 838 samples about 38
    // ms.
    const auto ms = [](std::int32_t n) { return 1000.0 * n / kRate; };
    // Voiceless stops start at their burst (their closure is silent) and stay unvoiced.
    for (Phoneme p : {Phoneme::P, Phoneme::T, Phoneme::K, Phoneme::C, Phoneme::CH, Phoneme::TJ}) {
        SCOPED_TRACE(tralmek::PhonemeMapper::phoneme_name(p));
        const auto& u = v.bank.unit(p);
        // The onset may lie at most 3 ms (66 samples) after the start of the trimmed span.
        EXPECT_LE(ms(u.onset - u.trim_start), 3.0);
        EXPECT_EQ(u.f0, 0.0f);
        const std::vector<double> x = unit_signal(v, p);
        // The recording must be exactly zero up to 44 samples before the trimmed span starts.
        EXPECT_TRUE(std::all_of(x.begin(), x.begin() + u.trim_start - 44, [](double s) { return s == 0.0; }));
    }
    // Voiced stops and the voiced affricate keep a voice bar of about 40 ms
    // or more before the burst.
    for (Phoneme p : {Phoneme::B, Phoneme::D, Phoneme::G, Phoneme::DJ}) {
        SCOPED_TRACE(tralmek::PhonemeMapper::phoneme_name(p));
        const auto& u = v.bank.unit(p);
        // At least 38 ms of closure must come before the onset, and at most 60 ms (90 ms for DJ)
        // after it.
        EXPECT_GE(ms(u.onset - u.trim_start), 38.0);
        EXPECT_LE(ms(u.trim_end - u.onset), p == Phoneme::DJ ? 90.0 : 60.0);
        int closure_marks = 0, voiced = 0;
        // Counts the pitch marks that fall before the onset, and how many of them are voiced.
        for (std::size_t i = 0; i < u.marks.size(); ++i) {
            if (u.marks[i] >= u.onset) break;
            ++closure_marks;
            voiced += u.voiced[i];
        }
        EXPECT_GE(closure_marks, 3);
        // At least three closure marks, with at least two thirds of them voiced: 4 voiced of 6
        // passes, 3 of 6 fails.
        EXPECT_GE(voiced * 3, closure_marks * 2);
        EXPECT_GT(u.f0, 0.0f);
    }
    // The release of a voiceless stop is short, so the planner makes its closure.
    for (Phoneme p : {Phoneme::P, Phoneme::T, Phoneme::K}) {
        const auto& u = v.bank.unit(p);
        // At most 40 ms may run from the burst to the end of the span.
        EXPECT_LE(ms(u.trim_end - u.onset), 40.0) << tralmek::PhonemeMapper::phoneme_name(p);
    }
}

TEST_P(RecordedVoice, NasalsLateralsAndTrill) {
    const LoadedVoice& v = voice(GetParam());
    const auto a = unit_spectrum(v, Phoneme::A);
    // Reference ratio of the energy below 400 Hz to the energy from 400 Hz to 4 kHz in the vowel
    // A; each nasal's ratio must exceed it fourfold.
    const double a_ratio = t::band_energy(a, kRate, 0, 400) / t::band_energy(a, kRate, 400, 4000);
    for (Phoneme p : {Phoneme::M, Phoneme::N, Phoneme::NJ}) {
        SCOPED_TRACE(tralmek::PhonemeMapper::phoneme_name(p));
        const auto spectrum = unit_spectrum(v, p);
        // A nasal murmur: its energy sits low, and it is voiced.
        EXPECT_GT(t::band_energy(spectrum, kRate, 0, 400) / t::band_energy(spectrum, kRate, 400, 4000), 4.0 * a_ratio);
        EXPECT_GT(v.bank.unit(p).f0, 0.0f);
    }
    for (Phoneme p : {Phoneme::L, Phoneme::LJ, Phoneme::J, Phoneme::V}) EXPECT_GT(v.bank.unit(p).f0, 0.0f);

    // The trill's level dips at the tongue contacts.
    const auto& r = v.bank.unit(Phoneme::R);
    const std::vector<double> x = unit_signal(v, Phoneme::R);
    // RMS in 88-sample frames, from 220 samples after the span start to 440 samples before its
    // end.
    const auto env = t::frame_rms(x, std::size_t(r.trim_start) + 220, std::size_t(r.trim_end) - 440, 88);
    ASSERT_GE(env.size(), 5u);
    const double top = *std::max_element(env.begin(), env.end());
    int dips = 0;
    // A dip is an interior frame below 45% of the loudest frame and no louder than either
    // neighbour; e.g. levels 0.8, 0.3, 0.9 give one dip, since 0.3 < 0.45 × 0.9 = 0.405.
    for (std::size_t i = 1; i + 1 < env.size(); ++i)
        if (env[i] < 0.45 * top && env[i] <= env[i - 1] && env[i] <= env[i + 1]) ++dips;
    EXPECT_GE(dips, 1);
}

// Runs every TEST_P above once for each voice file, passing the file name as GetParam().
INSTANTIATE_TEST_SUITE_P(BothVoices, RecordedVoice, ::testing::Values("Rovek.bin", "Tebor.bin"));

}  // namespace
