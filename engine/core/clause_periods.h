// Which single periods end a clause: the segmenter's tests for abbreviations,
// initials, file and object names and numbers.
#pragma once

#include <cstddef>
#include <string>

namespace tralmek {

// A single "." at i, with the next character (at j) neither whitespace nor a
// closing mark: is it part of an abbreviation, an initial, a number or a
// name such as "gschemas.compiled" rather than a clause end?
bool glued_period_stays_inside(const std::u32string& t, std::size_t i, std::size_t j);

// A single "." at i followed by whitespace, in the clause that begins at
// `start`: true when it is the period of an initial before a name
// ("J. R. R. Tolkien", "Ivan V. Horvat") or of a short lower-case
// abbreviation before a lower-case word, a number, "=" or a bracket.
bool spaced_period_stays_inside(const std::u32string& t, std::size_t start, std::size_t i);

}  // namespace tralmek
