// Which recorded unit slot plays each front-end phone. Phones without a slot
// of their own borrow the nearest one (the Slovenian vowel qualities, the
// palatal fricatives, the voiced velar fricative); SCHWA has none.
#pragma once

#include <array>

#include "frontend/phone_table.h"
#include "text/phoneme_mapper.h"

namespace tralmek::concat::plan_tables {

inline constexpr std::uint8_t kNoUnit = 35;

constexpr std::uint8_t slot(Phoneme p) { return static_cast<std::uint8_t>(p); }

// Indexed by formant::Ph.
inline constexpr std::array<std::uint8_t, formant::kPhoneCount> kUnitForPhone = {
    slot(Phoneme::SILENCE),  // SIL
    slot(Phoneme::A),        // A
    slot(Phoneme::E),        // E
    slot(Phoneme::I),        // I
    slot(Phoneme::O),        // O
    slot(Phoneme::U),        // U
    kNoUnit,                 // SCHWA
    slot(Phoneme::E),        // EH
    slot(Phoneme::O),        // OH
    slot(Phoneme::E),        // EE
    slot(Phoneme::O),        // OO
    slot(Phoneme::E),        // AX
    slot(Phoneme::U),        // W
    slot(Phoneme::J),        // J
    slot(Phoneme::V),        // V
    slot(Phoneme::L),        // L
    slot(Phoneme::LJ),       // LJ
    slot(Phoneme::M),        // M
    slot(Phoneme::N),        // N
    slot(Phoneme::NJ),       // NJ
    slot(Phoneme::N),        // NG
    slot(Phoneme::R),        // R
    slot(Phoneme::P),        // P
    slot(Phoneme::B),        // B
    slot(Phoneme::T),        // T
    slot(Phoneme::D),        // D
    slot(Phoneme::K),        // K
    slot(Phoneme::G),        // G
    slot(Phoneme::C),        // C
    slot(Phoneme::C),        // DZ
    slot(Phoneme::CH),       // CH
    slot(Phoneme::DJ),       // DZH
    slot(Phoneme::TJ),       // TJ
    slot(Phoneme::DJ),       // DJ
    slot(Phoneme::F),        // F
    slot(Phoneme::S),        // S
    slot(Phoneme::Z),        // Z
    slot(Phoneme::SH),       // SH
    slot(Phoneme::ZH),       // ZH
    slot(Phoneme::SH),       // SJ
    slot(Phoneme::ZH),       // ZJ
    slot(Phoneme::H),        // H
    slot(Phoneme::H),        // GH
};

}  // namespace tralmek::concat::plan_tables
