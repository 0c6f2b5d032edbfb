// The clause-final punctuation kinds shared by the whole engine.
#pragma once

#include <cstdint>

namespace tralmek {

enum class Punctuation : std::uint8_t {
    None = 0,
    Comma = 1,
    Period = 2,
    Question = 3,
    Exclamation = 4,
    Semicolon = 5,
    Colon = 6,
    Ellipsis = 7,
    LineBreak = 8,
};

}  // namespace tralmek
