// The two matchers behind regex_search.h. Neither recurses on the text: the
// linear one simulates all paths at once, the backtracker keeps its choice
// points on a heap stack of bounded size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/regex_search.h"

namespace tralmek {

// Leftmost-first search in time proportional to text length times program
// size, for programs without backreferences and lookaheads.
class PikeMatcher {
public:
    // Only the first tracked_groups groups are recorded.
    PikeMatcher(const RegexProgram& prog, std::string_view text, std::uint32_t tracked_groups);

    // With anchored_nonempty, only a non-empty match starting at start counts.
    RegexStatus search(std::size_t start, bool anchored_nonempty, RegexBudget& budget,
                       RegexSlots& out);

private:
    struct ThreadList {
        std::vector<std::uint32_t> dense;
        std::vector<std::uint32_t> sparse;
        std::vector<std::size_t> slots;
        std::uint32_t size = 0;
    };
    struct Pending {
        std::uint32_t pc;
        std::uint32_t slot;
        std::size_t old;
    };

    bool add_thread(ThreadList& list, std::uint32_t pc, std::size_t pos, const std::size_t* slots,
                    RegexBudget& budget);

    const RegexProgram& prog_;
    std::string_view text_;
    std::size_t nslots_;
    ThreadList a_;
    ThreadList b_;
    std::vector<std::size_t> work_;
    std::vector<std::size_t> init_;
    std::vector<Pending> stack_;
};

// Backtracking search for programs with backreferences or lookaheads; every
// step is paid from the budget and the choice stack is capped.
class Backtracker {
public:
    Backtracker(const RegexProgram& prog, std::string_view text);

    RegexStatus search(std::size_t start, bool anchored_nonempty, RegexBudget& budget,
                       RegexSlots& out);

private:
    struct Frame {
        enum Kind : std::uint8_t { Try, RestoreSlot, RestoreLoop, RestoreAll };
        Kind kind;
        std::uint32_t pc;
        std::size_t a;
        std::size_t b;
    };

    RegexStatus run(std::uint32_t pc, std::size_t pos, bool nonempty, RegexBudget& budget,
                    std::size_t& end);
    bool push(Frame f);

    const RegexProgram& prog_;
    std::string_view text_;
    std::vector<Frame> frames_;
    std::vector<RegexSlots> snapshots_;
    RegexSlots slots_;
    std::vector<std::size_t> loops_;
    int look_depth_ = 0;
};

}  // namespace tralmek
