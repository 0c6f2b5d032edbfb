// A small regular-expression engine for the pronunciation dictionary's
// whole-word entries: ECMAScript syntax over bytes, compiled once into a
// program that is run without recursion on the text (see regex_search.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek {

enum class RegexOp : std::uint8_t {
    Byte,       // arg: the byte
    Set,        // arg: index into sets
    Split,      // try x first, then y
    Jmp,        // continue at x
    Save,       // arg: capture slot (2 g start, 2 g + 1 end)
    Assert,     // arg: RegexAssert
    Backref,    // arg: group number
    LoopStart,  // arg: loop register; remembers the position
    LoopCheck,  // arg: loop register; fails when the iteration consumed nothing
    Look,       // arg: 1 negative; body from the next instruction to its LookEnd; x: after it
    LookEnd,
    Match,
};

enum class RegexAssert : std::uint8_t { TextStart, TextEnd, WordBoundary, NotWordBoundary };

struct RegexInst {
    RegexOp op = RegexOp::Match;
    std::uint32_t arg = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

using ByteSet = std::array<std::uint64_t, 4>;

inline bool byte_set_has(const ByteSet& set, unsigned char b) {
    return (set[b >> 6] >> (b & 63)) & 1u;
}
inline void byte_set_add(ByteSet& set, unsigned char b) { set[b >> 6] |= std::uint64_t{1} << (b & 63); }

// Word characters for \b, \w: ASCII letters, digits and the underscore only.
inline bool is_regex_word_byte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

inline bool regex_assert_holds(RegexAssert kind, std::string_view text, std::size_t pos) {
    switch (kind) {
        case RegexAssert::TextStart: return pos == 0;
        case RegexAssert::TextEnd: return pos == text.size();
        case RegexAssert::WordBoundary:
        case RegexAssert::NotWordBoundary: {
            const bool before = pos > 0 && is_regex_word_byte(static_cast<unsigned char>(text[pos - 1]));
            const bool after = pos < text.size() && is_regex_word_byte(static_cast<unsigned char>(text[pos]));
            return (before != after) == (kind == RegexAssert::WordBoundary);
        }
    }
    return false;
}

struct RegexProgram {
    std::vector<RegexInst> code;
    std::vector<ByteSet> sets;
    std::uint32_t groups = 0;  // capturing groups, the whole match not counted
    std::uint32_t loops = 0;   // loop registers used by LoopStart / LoopCheck
    bool icase = false;
    // Backreferences and lookaheads are run by the bounded backtracker; every
    // other program by the linear-time simulation.
    bool needs_backtracking = false;
    // Bytes at which a match can start; only valid when start_filter is set
    // (the program cannot match the empty string).
    ByteSet first_bytes{};
    bool start_filter = false;
    // Bytes that every match contains in a row (empty when none are known):
    // a text without them has no match and needs no search.
    std::string required;
};

// Whether a match of `prog` can begin at `pos` of `text`, as far as its first
// byte tells: the search of either matcher passes over the positions where not.
inline bool may_begin_at(const RegexProgram& prog, std::string_view text, std::size_t pos) {
    return !prog.start_filter ||
           (pos < text.size() && byte_set_has(prog.first_bytes, static_cast<unsigned char>(text[pos])));
}

// Largest program accepted; counted repetitions are expanded, so a pattern
// such as (a{1000}){1000} is refused like a syntax error.
inline constexpr std::size_t kRegexMaxProgram = 10000;
// Deepest nesting of groups accepted.
inline constexpr int kRegexMaxDepth = 200;

// Compiles an ECMAScript pattern that works on bytes, case-insensitive for
// ASCII letters when icase is set. nullopt for a syntax error (unbalanced
// parenthesis, repetition with nothing to repeat, bad range or brace,
// backreference to an unknown group) or a pattern beyond the limits above.
std::optional<RegexProgram> compile_regex(std::string_view pattern, bool icase);

}  // namespace tralmek
