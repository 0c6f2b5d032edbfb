// Helpers shared by the number-reading tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/croatian_numbers.h"

namespace tralmek::testing {

inline constexpr std::uint32_t kHr = 0, kSr = 1, kBs = 2, kSl = 3;

// Writes the part separator as ⟨S⟩ and collapses runs of spaces, so that
// expected texts can be written plainly.
inline std::string normalise(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\xEF\xB7\x90") {
            out += "<S>";
            i += 2;
            continue;
        }
        if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
        out += text[i];
    }
    return out;
}

inline std::string words(std::uint32_t dialect, std::string_view text) {
    return normalise(CroatianNumbers{dialect}.convert_numbers_in_text(text));
}

inline std::string digits(std::uint32_t dialect, std::string_view text) {
    return normalise(CroatianNumbers{dialect}.convert_digits_in_text(text));
}

// A text in one dialect and what it reads as (part separators as <S>, spaces
// collapsed).
struct TextCase {
    std::uint32_t dialect;
    const char* text;
    const char* expected;
};

// Every case read in words mode.
inline void expect_words(std::span<const TextCase> cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(words(c.dialect, c.text), c.expected)
            << "dialect " << c.dialect << " text " << c.text;
}

// Every case read in digits mode.
inline void expect_digits(std::span<const TextCase> cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(digits(c.dialect, c.text), c.expected)
            << "dialect " << c.dialect << " text " << c.text;
}

}  // namespace tralmek::testing
