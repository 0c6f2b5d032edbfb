// The unit record with which a number followed by %, €, $ or ° is read, and
// the six Slovenian cases a count can stand in. One record type serves every
// dialect: the Croatian, Serbian and Bosnian tables fill the first eight
// fields only, the Slovenian tables all fifteen.
#pragma once

#include <cstdint>
#include <string_view>

namespace tralmek {

enum class SlCase : std::uint8_t {
    nominative = 0,
    accusative = 1,
    genitive = 2,
    dative = 3,
    locative = 4,
    instrumental = 5,
};

struct SlUnit {
    std::string_view symbol;          // the sign as written in the text
    std::uint8_t feminine = 0;        // 1 when the unit noun is feminine
    std::string_view one;             // after one (Slovenian: nominative singular)
    std::string_view few;             // after two to four (Slovenian: nominative dual)
    std::string_view plural;          // Slovenian: nominative plural
    std::string_view accusative_plural;
    std::string_view many;            // after five and more (Slovenian: genitive plural)
    std::string_view after_decimal;   // after a decimal number (Slovenian: genitive singular)
    std::string_view accusative_one;
    std::string_view dative_locative_one;
    std::string_view instrumental_one;
    std::string_view dative_instrumental_two;
    std::string_view dative_many;
    std::string_view locative_many;
    std::string_view instrumental_many;
};

}  // namespace tralmek
