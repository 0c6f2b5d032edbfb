/*
 * Checks the phone definition table through ph_def and ph_name. Values past the enumeration must
 * fall back to the silence row, and the enumeration numbering is pinned. Rules that hold across
 * all phones are checked class by class: only nasals have separate hold formants, dominance
 * follows manner, and schwa is the shortest vowel. Single rows are spot-checked against written
 * values, and obstruent pairs are checked for voicing.
 */
#include <gtest/gtest.h>

#include "frontend/phone_table.h"

namespace tralmek::formant {
namespace {

// Casts any int to Ph, including values past the enumeration, to probe the fallback in ph_def.
Ph ph(int v) { return static_cast<Ph>(v); }

TEST(PhoneTable, OutOfRangeGivesSilence) {
    // GH is 42, so 43, 100 and 255 are all out of range; the fallback hands back the SIL row
    // itself, which is why its address is the same.
    for (int v : {43, 100, 255}) {
        const PhDef& d = ph_def(ph(v));
        EXPECT_EQ(&d, &ph_def(Ph::SIL)) << v;
        EXPECT_EQ(d.manner, 0);
        EXPECT_EQ(d.duration_ms, 0.0f);
        EXPECT_STREQ(ph_name(ph(v)), "SIL");
    }
}

TEST(PhoneTable, NamesFollowTheEnumeration) {
    EXPECT_STREQ(ph_name(Ph::SCHWA), "SCHWA");
    EXPECT_STREQ(ph_name(Ph::AX), "AX");
    EXPECT_STREQ(ph_name(Ph::DZH), "DZH");
    EXPECT_STREQ(ph_name(Ph::GH), "GH");
    EXPECT_EQ(static_cast<int>(Ph::GH), 42);
    EXPECT_EQ(static_cast<int>(Ph::R), 21);
    EXPECT_EQ(static_cast<int>(Ph::DJ), 33);
}

// For every phone below kPhoneCount, a hold formant different from the main formant appears
// exactly for M, N, NJ and NG, and these are exactly the phones of kMannerNasal.
TEST(PhoneTable, OnlyNasalsHaveOwnHoldFormants) {
    for (int v = 0; v < kPhoneCount; ++v) {
        const PhDef& d = ph_def(ph(v));
        const bool nasal = ph(v) == Ph::M || ph(v) == Ph::N || ph(v) == Ph::NJ || ph(v) == Ph::NG;
        EXPECT_EQ(d.hold_formant != d.formant, nasal) << ph_name(ph(v));
        EXPECT_EQ(d.manner == kMannerNasal, nasal) << ph_name(ph(v));
    }
}

// Stops and affricates dominate with 8, fricatives with 7 except H and GH with 2, and vowels with
// 1. All other manners may take any value but 8, and silence has 0.
TEST(PhoneTable, DominanceByClass) {
    for (int v = 0; v < kPhoneCount; ++v) {
        const PhDef& d = ph_def(ph(v));
        const Ph p = ph(v);
        if (d.manner == kMannerStop || d.manner == kMannerAffricate) {
            EXPECT_EQ(d.dominance, 8) << ph_name(p);
        } else if (d.manner == kMannerFricative) {
            EXPECT_EQ(d.dominance, (p == Ph::H || p == Ph::GH) ? 2 : 7) << ph_name(p);
        } else if (d.manner == kMannerVowel) {
            EXPECT_EQ(d.dominance, 1) << ph_name(p);
        } else {
            EXPECT_NE(d.dominance, 8) << ph_name(p);
        }
    }
    EXPECT_EQ(ph_def(Ph::SIL).dominance, 0);
}

// Schwa is 40 ms with a 12 ms floor; every other vowel must be strictly longer on both counts.
TEST(PhoneTable, SchwaIsTheShortestVowel) {
    const PhDef& schwa = ph_def(Ph::SCHWA);
    EXPECT_EQ(schwa.duration_ms, 40.0f);
    EXPECT_EQ(schwa.min_duration_ms, 12.0f);
    for (int v = 0; v < kPhoneCount; ++v) {
        const PhDef& d = ph_def(ph(v));
        if (d.manner != kMannerVowel || ph(v) == Ph::SCHWA) continue;
        EXPECT_GT(d.duration_ms, schwa.duration_ms) << ph_name(ph(v));
        EXPECT_GT(d.min_duration_ms, schwa.min_duration_ms) << ph_name(ph(v));
    }
}

// Spot checks of whole rows against the written table, one per kind of row.
TEST(PhoneTable, RowsHoldTheWrittenValues) {
    const PhDef& a = ph_def(Ph::A);
    EXPECT_EQ(a.manner, 1);
    EXPECT_EQ(a.voiced, 1);
    EXPECT_EQ(a.formant, (Triple{710.0f, 1230.0f, 2500.0f}));
    EXPECT_EQ(a.locus_weight, (Triple{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(a.bandwidth, (Triple{105.0f, 110.0f, 140.0f}));
    EXPECT_EQ(a.f4, 3600.0f);
    EXPECT_EQ(a.voicing_amp, 1.0f);
    EXPECT_EQ(a.duration_ms, 80.0f);
    EXPECT_EQ(a.noise_freq, (Triple{2500.0f, 4000.0f, 6000.0f}));
    EXPECT_EQ(a.noise_bw, (Triple{500.0f, 800.0f, 1200.0f}));

    const PhDef& nj = ph_def(Ph::NJ);
    EXPECT_EQ(nj.hold_formant, (Triple{280.0f, 2400.0f, 2850.0f}));
    EXPECT_EQ(nj.locus_weight, (Triple{0.7f, 0.1f, 0.3f}));
    EXPECT_EQ(nj.transition_ms, 55.0f);

    const PhDef& v = ph_def(Ph::V);
    EXPECT_EQ(v.manner, 2);
    EXPECT_EQ(v.voicing_amp, 0.3f);
    EXPECT_EQ(v.frication_amp, 0.12f);
    EXPECT_EQ(v.tilt_db, 12.0f);
    EXPECT_EQ(v.coarticulation, 0.2f);
    EXPECT_EQ(v.frication_formant_amp, (Triple{0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(v.noise_freq, (Triple{2500.0f, 4500.0f, 7000.0f}));
    EXPECT_EQ(v.noise_amp, (Triple{0.7f, 1.0f, 0.35f}));
    EXPECT_EQ(v.noise_bypass, 0.1f);

    const PhDef& h = ph_def(Ph::H);
    EXPECT_EQ(h.aspiration_amp, 0.16f);
    EXPECT_EQ(h.frication_amp, 0.032f);
    EXPECT_EQ(h.bandwidth, (Triple{160.0f, 160.0f, 240.0f}));
    EXPECT_EQ(h.noise_amp, (Triple{0.0f, 0.0f, 0.3f}));
    EXPECT_EQ(h.noise_bypass, 0.01f);

    const PhDef& k = ph_def(Ph::K);
    EXPECT_EQ(k.duration_ms, 81.0f);
    EXPECT_EQ(k.frication_amp, 0.85f);
    EXPECT_EQ(k.noise_bw, (Triple{350.0f, 1000.0f, 2000.0f}));

    const PhDef& lj = ph_def(Ph::LJ);
    EXPECT_EQ(lj.tilt_db, 6.0f);
    EXPECT_EQ(lj.coarticulation, 0.05f);
    EXPECT_EQ(lj.noise_bypass, 0.0f);

    const PhDef& sil = ph_def(Ph::SIL);
    EXPECT_EQ(sil.formant, (Triple{490.0f, 1340.0f, 2350.0f}));
    EXPECT_EQ(sil.locus_weight, (Triple{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(sil.min_duration_ms, 0.0f);
    EXPECT_EQ(sil.transition_ms, 40.0f);
}

// In each pair the first phone is voiceless and the second voiced, and both are obstruents. V is
// not an obstruent even though its row has frication.
TEST(PhoneTable, VoicingOfObstruentPairs) {
    const Ph pairs[][2] = {{Ph::P, Ph::B}, {Ph::T, Ph::D}, {Ph::K, Ph::G}, {Ph::C, Ph::DZ},
                           {Ph::CH, Ph::DZH}, {Ph::TJ, Ph::DJ}, {Ph::S, Ph::Z},
                           {Ph::SH, Ph::ZH}, {Ph::SJ, Ph::ZJ}, {Ph::H, Ph::GH}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(ph_def(pair[0]).voiced, 0) << ph_name(pair[0]);
        EXPECT_EQ(ph_def(pair[1]).voiced, 1) << ph_name(pair[1]);
        EXPECT_TRUE(is_obstruent(pair[0]));
        EXPECT_TRUE(is_obstruent(pair[1]));
    }
    EXPECT_FALSE(is_obstruent(Ph::V));
    EXPECT_FALSE(is_obstruent(Ph::R));
}

}  // namespace
}  // namespace tralmek::formant
