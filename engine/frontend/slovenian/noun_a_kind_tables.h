// The sorted table behind noun_a_kind (noun_a_kind_data.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tralmek::formant::slovenian::tables {

struct NounAKindRow {
    std::string_view word;
    std::uint8_t kind;
};

extern const NounAKindRow kNounAKinds[];
extern const std::size_t kNounAKindsCount;

}  // namespace tralmek::formant::slovenian::tables
