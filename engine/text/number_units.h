// Unit records for numbers followed by a unit sign (%, €, $, °) or a unit
// abbreviation (kg, km/h, min): the noun forms that a count, a decimal
// number or a case asks for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tralmek {

// Grammatical case of a counted unit noun (used by the Slovenian counts).
enum class SlCase : std::uint8_t {
    Nominative = 0,
    Accusative = 1,
    Genitive = 2,
    Dative = 3,
    Locative = 4,
    Instrumental = 5,
};

// One unit sign with its noun forms. The Croatian, Serbian and Bosnian
// records fill `one`, `few`, `many` and `after_decimal` (with `plural` and
// `accusative_plural` repeating `few`) and leave the last seven empty; the
// Slovenian records use every field.
struct SlUnit {
    std::string_view symbol;          // the sign as written
    std::uint8_t feminine = 0;        // 1 when the unit noun is feminine
    std::string_view one;             // after 1, 21, 31 ... (not 11)
    std::string_view few;             // after 2-4, 22-24 ... (not 12-14)
    std::string_view plural;
    std::string_view accusative_plural;
    std::string_view many;            // after every other number
    std::string_view after_decimal;   // after a decimal number
    std::string_view accusative_one;
    std::string_view dative_locative_one;
    std::string_view instrumental_one;
    std::string_view dative_instrumental_two;
    std::string_view dative_many;
    std::string_view locative_many;
    std::string_view instrumental_many;
};

// The four sign records lead every table in this order.
inline constexpr std::size_t kUnitPercent = 0;
inline constexpr std::size_t kUnitEuro = 1;
inline constexpr std::size_t kUnitDollar = 2;
inline constexpr std::size_t kUnitDegree = 3;

using UnitTable = std::array<SlUnit, 4>;
using UnitRecords = std::span<const SlUnit>;

// Croatian (0), Serbian (1) and Bosnian (2) records: the four signs, then the
// abbreviations read as unit nouns; any other dialect value gives the
// Croatian ones.
UnitRecords hr_unit_table(std::uint32_t dialect);

// A unit sign found after a number: the record (null when none), the
// position after it, and a text that follows the noun (" Celzija").
struct UnitMatch {
    const SlUnit* unit = nullptr;
    std::size_t end = 0;
    std::string suffix;
};

// A record whose symbol begins with a letter (kg, min), read only as a
// whole word.
bool is_unit_abbreviation(const SlUnit& unit);

// The longest symbol of `units` after the spaces at pos. After the degree
// sign a scale letter C or F (not followed by a word byte) is taken too, and
// read after the noun as `celsius` or " Fahrenheita". No match when a letter
// follows the symbol, nor when an abbreviation (a symbol that begins with a
// letter) runs on into a digit or into "/" and a letter (kg/m is no unit of
// the table).
UnitMatch match_unit_sign(std::string_view text, std::size_t pos, UnitRecords units,
                          std::string_view celsius);

}  // namespace tralmek
