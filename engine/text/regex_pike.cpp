// Linear-time regular-expression search: every alive path advances one byte
// at a time in order of preference, so no input can make it backtrack.
#include <algorithm>
#include <string>

#include "text/regex_engines.h"

namespace tralmek {

namespace {

// A pc value no instruction can have, since programs stay under kRegexMaxProgram entries; on the
// stack it marks an entry that puts a capture slot back instead of starting a path.
constexpr std::uint32_t kRestore = 0xFFFFFFFFu;
// Marks a capture slot that no position has been written to.
constexpr std::size_t kNone = std::string::npos;

}  // namespace

// Only the whole match and the groups up to tracked_groups get slots. For example, tracked_groups
// 1 and prog.groups 3 give 2 * (1 + 1) = 4 slots, and Save instructions for groups 2 and 3 are
// then skipped.
PikeMatcher::PikeMatcher(const RegexProgram& prog, std::string_view text,
                         std::uint32_t tracked_groups)
    : prog_(prog), text_(text), nslots_(2 * (std::size_t{std::min(tracked_groups, prog.groups)} + 1)) {
    const std::size_t n = prog.code.size();
    // Both lists are sized to the program so that any pc can be a member. Each dense index owns
    // one row of nslots_ capture slots.
    for (ThreadList* list : {&a_, &b_}) {
        // Setting size to 0 empties a list at once: a pc counts as present only when sparse and
        // dense point at each other below size.
        list->dense.assign(n, 0);
        list->sparse.assign(n, 0);
        list->slots.assign(n * nslots_, kNone);
    }
    // work_ holds the captures of the path being followed; init_ holds those of a path that starts
    // fresh, with only slot 0 set before each use.
    work_.assign(nslots_, kNone);
    init_.assign(nslots_, kNone);
}

// Follows every empty-width step from pc at pos and records the threads that
// wait for a byte (or a match) in list, keeping the order of preference.
bool PikeMatcher::add_thread(ThreadList& list, std::uint32_t pc0, std::size_t pos,
                             const std::size_t* slots, RegexBudget& budget) {
    std::copy(slots, slots + nslots_, work_.begin());
    stack_.clear();
    stack_.push_back({pc0, 0, 0});
    while (!stack_.empty()) {
        const Pending e = stack_.back();
        stack_.pop_back();
        // Runs after everything the Save's branch led to has been followed. A Split's second
        // branch was pushed before the Save's entry, so it sees the slot as it was before the
        // Save.
        if (e.pc == kRestore) {
            work_[e.slot] = e.old;
            continue;
        }
        std::uint32_t pc = e.pc;
        bool follow = true;
        while (follow) {
            // Every state visited costs one step, so the whole search stays within the shared
            // allowance.
            if (!budget.spend()) return false;
            const std::uint32_t at = list.sparse[pc];
            // This check bounds the work at one position to the program's length, and it also ends
            // empty loop iterations.
            if (at < list.size && list.dense[at] == pc) break;  // a preferred path is here already
            list.sparse[pc] = list.size;
            list.dense[list.size] = pc;
            const std::uint32_t idx = list.size++;
            const RegexInst& inst = prog_.code[pc];
            switch (inst.op) {
                case RegexOp::Jmp:
                    pc = inst.x;
                    break;
                // x is followed at once and y only later, so x's threads sit earlier in the list
                // and win over y's.
                case RegexOp::Split:
                    stack_.push_back({inst.y, 0, 0});
                    pc = inst.x;
                    break;
                case RegexOp::Save:
                    if (inst.arg < nslots_) {
                        stack_.push_back({kRestore, inst.arg, work_[inst.arg]});
                        work_[inst.arg] = pos;
                    }
                    ++pc;
                    break;
                case RegexOp::Assert:
                    follow = regex_assert_holds(static_cast<RegexAssert>(inst.arg), text_, pos);
                    ++pc;
                    break;
                case RegexOp::LoopStart:
                case RegexOp::LoopCheck:
                    ++pc;  // revisiting a state at the same position is cut above
                    break;
                case RegexOp::Byte:
                case RegexOp::Set:
                case RegexOp::Match:
                    // Only threads that wait for a byte or a match keep a copy of the captures;
                    // the other visited pcs are recorded only to block re-entry.
                    std::copy(work_.begin(), work_.end(), list.slots.begin() + idx * nslots_);
                    follow = false;
                    break;
                default:
                    follow = false;  // backreferences and lookaheads never reach this matcher
                    break;
            }
        }
    }
    return true;
}

RegexStatus PikeMatcher::search(std::size_t start, bool anchored_nonempty, RegexBudget& budget,
                                RegexSlots& out) {
    ThreadList* cur = &a_;
    ThreadList* next = &b_;
    cur->size = 0;
    next->size = 0;
    const std::size_t n = text_.size();
    bool matched = false;
    std::size_t p = start;
    while (true) {
        // A new start at p is added after the threads that are still alive, so an earlier start
        // always has priority. In anchored mode a new start happens only at `start`.
        if (!matched && (p == start || !anchored_nonempty)) {
            // Positions are skipped only while no thread is alive. For example, with first_bytes
            // {a} and text "xxa", p moves from 0 to 2. With the filter set, the end of the text
            // cannot match, so the search returns NotFound there.
            if (cur->size == 0 && prog_.start_filter) {
                while (!may_begin_at(prog_, text_, p)) {
                    if (anchored_nonempty || p >= n) return RegexStatus::NotFound;
                    ++p;
                }
            }
            init_[0] = p;
            if (!add_thread(*cur, 0, p, init_.data(), budget)) return RegexStatus::OutOfBudget;
        }
        // The search ends once no thread is alive and none can start.
        if (cur->size == 0 && (matched || anchored_nonempty || p >= n)) break;
        for (std::uint32_t i = 0; i < cur->size; ++i) {
            const std::uint32_t pc = cur->dense[i];
            const RegexInst& inst = prog_.code[pc];
            const std::size_t* ts = &cur->slots[i * nslots_];
            if (inst.op == RegexOp::Match) {
                // In anchored mode an empty match at start is refused, so the caller gets a
                // non-empty match there or none.
                if (anchored_nonempty && p == start) continue;
                // Groups that are not tracked stay npos in out.
                out.assign(2 * (std::size_t{prog_.groups} + 1), kNone);
                std::copy(ts, ts + nslots_, out.begin());
                out[1] = p;
                matched = true;
                // Threads after the match are dropped, but threads already moved to next came from
                // more preferred paths. A match found by one of them later overwrites out.
                break;  // paths after this one are less preferred
            }
            // At the end of the text only Match threads count.
            if (p >= n) continue;
            const auto b = static_cast<unsigned char>(text_[p]);
            bool ok = false;
            if (inst.op == RegexOp::Byte) ok = b == inst.arg;
            else if (inst.op == RegexOp::Set) ok = byte_set_has(prog_.sets[inst.arg], b);
            if (!ok) continue;
            // The transition itself also costs a step, before the new thread's empty-width steps
            // are followed.
            if (!budget.spend() || !add_thread(*next, pc + 1, p + 1, ts, budget))
                return RegexStatus::OutOfBudget;
        }
        if (p >= n) break;
        std::swap(cur, next);
        next->size = 0;
        ++p;
    }
    return matched ? RegexStatus::Found : RegexStatus::NotFound;
}

}  // namespace tralmek
