// The phone inventory of the front ends and the fixed acoustic row of each phone.
#pragma once

#include <array>
#include <cstdint>

namespace tralmek::formant {

enum class Ph : std::uint8_t {
    SIL = 0, A, E, I, O, U, SCHWA, EH, OH, EE, OO, AX,
    W, J, V, L, LJ, M, N, NJ, NG, R,
    P, B, T, D, K, G, C, DZ, CH, DZH, TJ, DJ,
    F, S, Z, SH, ZH, SJ, ZJ, H, GH,
};

inline constexpr int kPhoneCount = 43;

// Manner classes of PhDef::manner.
enum Manner : std::uint8_t {
    kMannerSilence = 0,
    kMannerVowel = 1,
    kMannerGlide = 2,
    kMannerLateral = 3,
    kMannerNasal = 4,
    kMannerTrill = 5,
    kMannerStop = 6,
    kMannerAffricate = 7,
    kMannerFricative = 8,
};

using Triple = std::array<float, 3>;

struct PhDef {
    std::uint8_t manner = 0;
    std::uint8_t voiced = 0;
    Triple formant{490.0f, 1340.0f, 2350.0f};
    Triple hold_formant{490.0f, 1340.0f, 2350.0f};
    Triple locus_weight{1.0f, 1.0f, 1.0f};
    Triple bandwidth{70.0f, 100.0f, 160.0f};
    float f4 = 3400.0f;
    float voicing_amp = 0.0f;
    float aspiration_amp = 0.0f;
    float frication_amp = 0.0f;
    float tilt_db = 0.0f;
    float duration_ms = 60.0f;
    float min_duration_ms = 25.0f;
    float transition_ms = 40.0f;
    std::int32_t dominance = 0;
    float coarticulation = 0.0f;
    Triple frication_formant_amp{0.0f, 0.0f, 0.0f};
    Triple noise_freq{2500.0f, 4000.0f, 6000.0f};
    Triple noise_bw{500.0f, 800.0f, 1200.0f};
    Triple noise_amp{0.0f, 0.0f, 0.0f};
    float noise_bypass = 0.0f;
};

// Row of a phone; any value outside the inventory gives the silence row.
const PhDef& ph_def(Ph ph);

// Upper-case name of a phone ("SIL", "A", ... "GH"); "SIL" outside the inventory.
const char* ph_name(Ph ph);

inline bool is_obstruent(Ph ph) {
    const std::uint8_t m = ph_def(ph).manner;
    return m >= kMannerStop && m <= kMannerFricative;
}

}  // namespace tralmek::formant
