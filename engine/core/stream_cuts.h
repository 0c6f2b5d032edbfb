// The places where a stream may end a block of its text, judged from the
// bytes alone: which may end a sentence or a clause, and how good a place
// inside a clause is when the block must end there.
#pragma once

#include <cstddef>
#include <string>

namespace tralmek {

// A cut may follow a line break, or the end of a sentence before a space
// (the space begins the next clause, as it does in the whole text).
bool may_cut_at(const std::string& text, std::size_t at);

// The byte before `at` may end a clause (or a sentence, or a line).
bool may_end_clause_before(const std::string& text, std::size_t at);

// Places inside a clause, best first. A cut inside a run of letters or of
// digits splits a word or a number, so it is only for a run longer than
// anything a block could wait for.
enum class CutPlace {
    AfterSpaceInClause,  // after white space with no clause end before it
    AfterSpace,          // after white space
    AfterMark,           // after the last of punctuation marks: a comma, a closing bracket ...
    BetweenOthers,       // anywhere else but between two letters or two digits
    InsideRun,           // between two letters or two digits
};
constexpr int kCutPlaces = static_cast<int>(CutPlace::InsideRun) + 1;

// The kind of place at `at`, a character's first byte after the text's first.
CutPlace cut_place(const std::string& text, std::size_t at);

}  // namespace tralmek
