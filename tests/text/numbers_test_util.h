// Helpers shared by the number-reading tests.
#pragma once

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

}  // namespace tralmek::testing
