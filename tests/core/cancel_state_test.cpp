// Which operation a cancel reaches: the one running when it was made, and
// never a later one; a canceller that read an operation just before it ended
// cannot undo a cancel another thread made since for the next operation.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/cancel_state.h"

namespace {

using tralmek::CancelState;

TEST(CancelState, ACancelMarksTheRunningOperationOnly) {
    CancelState state;
    state.cancel();  // nothing runs: nothing to mark
    const std::uint64_t first = state.begin();
    EXPECT_FALSE(state.cancelled(first));
    state.cancel();
    EXPECT_TRUE(state.cancelled(first));
    EXPECT_TRUE(state.running_cancelled());
    state.end();

    const std::uint64_t second = state.begin();
    EXPECT_FALSE(state.cancelled(second)) << "an earlier cancel does not reach a later operation";
    EXPECT_FALSE(state.running_cancelled());
    state.end();
}

TEST(CancelState, ALateCancelOfAnEndedOperationKeepsTheNextOnesCancel) {
    CancelState state;
    // Canceller A reads operation one as running and is delayed; one ends,
    // two begins, canceller B cancels two; then A's cancel of one lands.
    const std::uint64_t one = state.begin();
    state.end();
    const std::uint64_t two = state.begin();
    state.cancel();
    state.cancel(one);
    EXPECT_TRUE(state.cancelled(two));
    EXPECT_TRUE(state.running_cancelled());
    EXPECT_NO_THROW(state.end());
}

TEST(CancelState, ALateCancelOfAnEndedOperationIsNotTakenByTheNext) {
    CancelState state;
    const std::uint64_t one = state.begin();
    state.end();
    const std::uint64_t two = state.begin();
    state.cancel(one);
    EXPECT_FALSE(state.cancelled(two));
    EXPECT_FALSE(state.running_cancelled());
    state.end();
}

}  // namespace
