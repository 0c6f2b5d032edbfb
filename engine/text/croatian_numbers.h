// Number reader. The conversions are filled in by the number-reading work;
// until then they pass the text through unchanged.
#pragma once

#include <cstdint>
#include <string>

namespace tralmek {

struct CroatianNumbers {
    std::uint32_t dialect = 0;  // 0 Croatian, 1 Serbian, 2 Bosnian, 3 Slovenian

    std::string convert_numbers_in_text(const std::string& text) const;
    std::string convert_digits_in_text(const std::string& text) const;
};

}  // namespace tralmek
