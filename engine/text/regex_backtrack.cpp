// Backtracking search for the patterns the linear matcher cannot run
// (backreferences, lookaheads). Choice points live on a heap stack and every
// step is paid from the budget, so a hostile pattern ends in OutOfBudget.
#include <string>

#include "text/regex_engines.h"

namespace tralmek {

namespace {

// Marks a capture slot or loop register that holds no position yet; each search attempt resets
// every slot and register to it.
constexpr std::size_t kNone = std::string::npos;
// Caps the choice stack at 2^20 = 1,048,576 frames; past that, push refuses and the search reports
// OutOfBudget instead of growing further.
constexpr std::size_t kMaxFrames = std::size_t{1} << 20;

// ASCII-only fold used by case-insensitive backreferences: 'Q' becomes 'q', and every other byte,
// including those above 127, is returned unchanged.
unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

}  // namespace

Backtracker::Backtracker(const RegexProgram& prog, std::string_view text)
    : prog_(prog), text_(text) {}

// Returns false instead of pushing once the cap is reached, and each caller turns that into
// OutOfBudget.
bool Backtracker::push(Frame f) {
    if (frames_.size() >= kMaxFrames) return false;
    frames_.push_back(f);
    return true;
}

// Runs from pc0 at pos0 until a Match or LookEnd answers, using only frames above the stack height
// found on entry, so a lookahead can call it recursively on the same stack; on Found the frames it
// pushed stay behind for the caller, on NotFound all of them have been popped and their restores
// applied.
RegexStatus Backtracker::run(std::uint32_t pc0, std::size_t pos0, bool nonempty,
                             RegexBudget& budget, std::size_t& end) {
    const std::size_t base = frames_.size();
    const std::size_t n = text_.size();
    if (!push({Frame::Try, pc0, pos0, 0})) return RegexStatus::OutOfBudget;
    // Frames pop in LIFO order, so undo frames pushed after a choice point are replayed before
    // that choice is retried, putting slots and loop registers back to their values at the Split.
    while (frames_.size() > base) {
        const Frame f = frames_.back();
        frames_.pop_back();
        switch (f.kind) {
            case Frame::RestoreSlot:
                slots_[f.a] = f.b;
                continue;
            case Frame::RestoreLoop:
                loops_[f.a] = f.b;
                continue;
            case Frame::RestoreAll:
                slots_ = std::move(snapshots_.back());
                snapshots_.pop_back();
                continue;
            case Frame::Try:
                break;
        }
        // A Try frame keeps its text position in a.
        std::uint32_t pc = f.pc;
        std::size_t pos = f.a;
        bool alive = true;
        while (alive) {
            // Every instruction executed, including those run again after backtracking, costs one
            // unit, which bounds exponential patterns.
            if (!budget.spend()) return RegexStatus::OutOfBudget;
            const RegexInst& inst = prog_.code[pc];
            switch (inst.op) {
                case RegexOp::Byte:
                case RegexOp::Set: {
                    alive = pos < n;
                    if (alive) {
                        const auto b = static_cast<unsigned char>(text_[pos]);
                        alive = inst.op == RegexOp::Byte ? b == inst.arg
                                                         : byte_set_has(prog_.sets[inst.arg], b);
                    }
                    ++pos;
                    ++pc;
                    break;
                }
                // x is followed now and y is left as a Try frame, so the preferred branch is
                // explored fully before the other; the emitter puts the greedy or leftmost choice
                // in x.
                case RegexOp::Split:
                    if (!push({Frame::Try, inst.y, pos, 0})) return RegexStatus::OutOfBudget;
                    pc = inst.x;
                    break;
                case RegexOp::Jmp:
                    pc = inst.x;
                    break;
                // The old slot value is saved first so that backtracking across this Save puts it
                // back.
                case RegexOp::Save:
                    if (!push({Frame::RestoreSlot, 0, inst.arg, slots_[inst.arg]}))
                        return RegexStatus::OutOfBudget;
                    slots_[inst.arg] = pos;
                    ++pc;
                    break;
                case RegexOp::Assert:
                    alive = regex_assert_holds(static_cast<RegexAssert>(inst.arg), text_, pos);
                    ++pc;
                    break;
                case RegexOp::Backref: {
                    const std::size_t s = slots_[2 * inst.arg];
                    const std::size_t e = slots_[2 * inst.arg + 1];
                    // An unset group, or one that captured nothing, matches the empty string and
                    // leaves pos unchanged. Example: with group 1 spanning 3..5 over "ab", the
                    // text "AB" at pos matches only when the program is case-insensitive.
                    if (s != kNone && e != kNone && e > s) {
                        const std::size_t len = e - s;
                        alive = n - pos >= len;
                        for (std::size_t k = 0; alive && k < len; ++k) {
                            auto x = static_cast<unsigned char>(text_[s + k]);
                            auto y = static_cast<unsigned char>(text_[pos + k]);
                            alive = prog_.icase ? fold(x) == fold(y) : x == y;
                        }
                        pos += len;
                    }
                    ++pc;
                    break;
                }
                // Records where this iteration starts; the restore frame undoes it if the
                // iteration is abandoned.
                case RegexOp::LoopStart:
                    if (!push({Frame::RestoreLoop, 0, inst.arg, loops_[inst.arg]}))
                        return RegexStatus::OutOfBudget;
                    loops_[inst.arg] = pos;
                    ++pc;
                    break;
                case RegexOp::LoopCheck:
                    alive = loops_[inst.arg] != pos;  // an empty iteration ends the loop
                    ++pc;
                    break;
                case RegexOp::Look: {
                    // The lookahead body runs on its own part of the stack; once
                    // it has answered, its choice points are dropped (atomic).
                    const bool negative = inst.arg != 0;
                    // Stack heights are recorded so that everything the lookahead body pushes can
                    // be cut off afterwards; before keeps the captures as they were on entry.
                    const std::size_t frame_base = frames_.size();
                    const std::size_t snap_base = snapshots_.size();
                    RegexSlots before = slots_;
                    std::size_t look_end = 0;
                    // Each nested lookahead recurses into run, so nesting depth is limited to
                    // kRegexMaxDepth.
                    if (look_depth_ >= kRegexMaxDepth) return RegexStatus::OutOfBudget;
                    ++look_depth_;
                    const RegexStatus st = run(pc + 1, pos, false, budget, look_end);
                    --look_depth_;
                    if (st == RegexStatus::OutOfBudget) return st;
                    if (st == RegexStatus::Found) {
                        // Cutting back also discards the body's RestoreSlot frames, which is why a
                        // positive lookahead then pushes a single RestoreAll with the earlier
                        // captures: the captures it set remain for the rest of the match, and
                        // backtracking past it restores the old ones in one step.
                        frames_.resize(frame_base);
                        snapshots_.resize(snap_base);
                        if (negative) {
                            slots_ = std::move(before);
                            alive = false;
                        } else {
                            snapshots_.push_back(std::move(before));
                            if (!push({Frame::RestoreAll, 0, 0, 0})) return RegexStatus::OutOfBudget;
                        }
                    } else {
                        // A body that fails has already popped its frames and undone its captures,
                        // so only the verdict remains: a negative lookahead succeeds, and a
                        // positive one ends the thread.
                        alive = negative;
                    }
                    // x points just past the matching LookEnd, so the body is not run again
                    // inline.
                    pc = inst.x;
                    break;
                }
                case RegexOp::LookEnd:
                    end = pos;
                    return RegexStatus::Found;
                case RegexOp::Match:
                    // For an anchored non-empty search, a match ending where it began is rejected
                    // and the next choice point is tried.
                    if (nonempty && pos == slots_[0]) {
                        alive = false;
                        break;
                    }
                    end = pos;
                    return RegexStatus::Found;
            }
        }
    }
    return RegexStatus::NotFound;
}

// Tries each start from start up to and including the text end, so an empty pattern can match
// there; one budget is shared by all attempts.
RegexStatus Backtracker::search(std::size_t start, bool anchored_nonempty, RegexBudget& budget,
                                RegexSlots& out) {
    const std::size_t nslots = 2 * (std::size_t{prog_.groups} + 1);
    for (std::size_t s = start; s <= text_.size(); ++s) {
        // As in the linear matcher, no match begins where its first byte cannot.
        if (!may_begin_at(prog_, text_, s)) {
            // In anchored mode only the position start is ever tried.
            if (anchored_nonempty) break;
            continue;
        }
        frames_.clear();
        snapshots_.clear();
        // Slots 2g and 2g+1 hold group g, and slots 0 and 1 hold the whole match; slot 0 is set
        // here and slot 1 from end, because the program saves neither.
        slots_.assign(nslots, kNone);
        loops_.assign(prog_.loops, kNone);
        slots_[0] = s;
        std::size_t end = 0;
        const RegexStatus st = run(0, s, anchored_nonempty, budget, end);
        if (st == RegexStatus::OutOfBudget) return st;
        if (st == RegexStatus::Found) {
            out = slots_;
            // Example: an attempt at s = 2 in "aabbc" for "b+" ends at 4, so out[0] = 2 and out[1]
            // = 4.
            out[1] = end;
            return st;
        }
        if (anchored_nonempty) break;
    }
    return RegexStatus::NotFound;
}

}  // namespace tralmek
