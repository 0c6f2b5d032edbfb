/*
 * Tests RenderState and the render block made from it by calling the block as a host would. Each
 * render uses a fresh Call whose buffer starts full of a marker, so frames the block leaves alone
 * can be told apart from frames it writes. Audio arrives either whole through deliver or in pieces
 * through append and finish, always under the id that begin returned. The tests cover zero
 * padding, the completion flag set only once, cancel and overtaken ids, back-pressure through
 * waitForRoom, and the block's refusal of missing or non-mono buffers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "extension/render_block.h"
#include "extension/render_state.h"

namespace {

using namespace tralmek;
using voices::RenderState;

// A value no render writes, so any frame still holding it was left untouched by the block.
constexpr float kUntouched = 7.0f;

// One render call as a host makes it, into a buffer pre-filled with a marker.
struct Call {
    platform::OSStatus status;
    // Starts at 0xFFFF, so a test can tell a stored completion flag from a call that left the
    // flags alone.
    platform::RenderActionFlags flags;
    // The dataByteSize the block reports after the call, for example 16 for 4 float frames.
    std::uint32_t byteSize;
    std::vector<float> out;
};

// frames is what the host asks for and capacity is the room in the buffer; they can differ so that
// clamping to the buffer can be tested.
Call render(const platform::RenderBlock& block, std::uint32_t frames, std::size_t capacity,
            std::uint32_t channels = 1) {
    Call c{0, 0xFFFF, 0, std::vector<float>(capacity, kUntouched)};
    platform::AudioBufferList list;
    // The byte size is the capacity in floats times 4, so a capacity of 3 gives 12 bytes.
    list.buffers.push_back({channels, static_cast<std::uint32_t>(capacity * sizeof(float)), c.out.data()});
    c.status = block(&c.flags, nullptr, frames, 0, &list, nullptr, nullptr);
    // Read back from the list because the block may rewrite dataByteSize.
    c.byteSize = list.buffers[0].dataByteSize;
    return c;
}

// Gives 0.01, 0.02 up to n/100, for example ramp(3) is {0.01, 0.02, 0.03}; no value is zero, so
// audio cannot be mistaken for padding.
std::vector<float> ramp(int n) {
    std::vector<float> v;
    for (int i = 1; i <= n; ++i) v.push_back(i / 100.0f);
    return v;
}

// The block shares ownership of the same state, so state calls and renders act on one object.
struct Fixture {
    std::shared_ptr<RenderState> state = std::make_shared<RenderState>();
    platform::RenderBlock block = voices::makeRenderBlock(state);
};

// The first render pads with zeros and stores the flag; the second render leaves the flags at the
// sentinel, so completion is reported only once.
TEST(RenderState, EmptyDeliveryFlagsCompletionOnce) {
    Fixture f;
    f.state->deliver({}, f.state->begin());
    Call first = render(f.block, 4, 4);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.flags, platform::renderActionOfflineComplete);  // a plain store, not an OR
    EXPECT_EQ(first.out, std::vector<float>(4, 0.0f));
    Call second = render(f.block, 4, 4);
    EXPECT_EQ(second.flags, 0xFFFFu);
    EXPECT_EQ(second.out, std::vector<float>(4, 0.0f));
}

// A render of zero frames reports no bytes, leaves the buffer and flags untouched, and keeps
// completion pending for the next render that asks for frames.
TEST(RenderState, ZeroFramesWriteNothingAndNeverFlag) {
    Fixture f;
    f.state->deliver({}, f.state->begin());
    Call c = render(f.block, 0, 4);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.byteSize, 0u);
    EXPECT_EQ(c.flags, 0xFFFFu);
    EXPECT_EQ(c.out, std::vector<float>(4, kUntouched));
    EXPECT_EQ(render(f.block, 2, 2).flags, platform::renderActionOfflineComplete);
}

// With ramp(6) and 4 frames a call, the first render gives samples 1 to 4 without the flag, and
// the second gives 5 and 6 with two zeros and the flag.
TEST(RenderState, PartialLastBufferIsZeroPaddedAndFlagged) {
    Fixture f;
    f.state->deliver(ramp(6), f.state->begin());
    Call first = render(f.block, 4, 4);
    EXPECT_EQ(first.flags, 0xFFFFu);
    EXPECT_EQ(first.byteSize, 16u);
    EXPECT_EQ(first.out, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));
    Call last = render(f.block, 4, 4);
    EXPECT_EQ(last.flags, platform::renderActionOfflineComplete);
    EXPECT_EQ(last.out, (std::vector<float>{0.05f, 0.06f, 0.0f, 0.0f}));
    EXPECT_EQ(render(f.block, 4, 4).flags, 0xFFFFu);
}

// While another thread holds the state's lock, render does not wait: it writes zeros and consumes
// nothing, so the next render still gets all three samples.
TEST(RenderState, BusyLockGivesZerosWithoutConsuming) {
    Fixture f;
    f.state->deliver(ramp(3), f.state->begin());
    std::promise<void> held, release;
    std::thread other([&] {
        std::lock_guard guard(f.state->lockForTesting());
        held.set_value();
        release.get_future().wait();
    });
    // Render only once the lock is surely held; otherwise render could take it first.
    held.get_future().wait();
    Call busy = render(f.block, 3, 3);
    release.set_value();
    other.join();
    EXPECT_EQ(busy.out, std::vector<float>(3, 0.0f));
    EXPECT_EQ(busy.flags, 0xFFFFu);
    Call next = render(f.block, 3, 3);
    EXPECT_EQ(next.out, ramp(3));
    EXPECT_EQ(next.flags, platform::renderActionOfflineComplete);
}

// Cancelling after 2 of 8 frames were consumed drops the remaining 6, and no completion is
// flagged.
TEST(RenderState, CancelAndStaleDeliveries) {
    Fixture f;
    std::int64_t first = f.state->begin();
    f.state->deliver(ramp(8), first);
    render(f.block, 2, 2);
    f.state->cancel();
    Call afterCancel = render(f.block, 4, 4);
    EXPECT_EQ(afterCancel.out, std::vector<float>(4, 0.0f));
    EXPECT_EQ(afterCancel.flags, 0xFFFFu);

    // A request overtaken by a cancel or a newer request delivers nothing.
    std::int64_t overtaken = f.state->begin();
    f.state->cancel();
    // The id was overtaken by the cancel, so this delivery is ignored.
    f.state->deliver(ramp(2), overtaken);
    EXPECT_EQ(render(f.block, 2, 2).out, std::vector<float>(2, 0.0f));

    std::int64_t playing = f.state->begin();
    f.state->deliver(ramp(4), playing);
    std::int64_t older = f.state->begin();
    std::int64_t newer = f.state->begin();
    // The previous delivery plays on until the newer one arrives.
    EXPECT_EQ(render(f.block, 2, 2).out, (std::vector<float>{0.01f, 0.02f}));
    // The older id was overtaken by newer, so this delivery is dropped and the playing audio
    // continues with 0.03.
    f.state->deliver({0.5f}, older);
    EXPECT_EQ(render(f.block, 1, 1).out, (std::vector<float>{0.03f}));
    f.state->deliver({0.9f}, newer);
    // The newer delivery replaces what was playing, dropping 0.04: 0.9 is followed by one zero of
    // padding and the flag.
    Call replaced = render(f.block, 2, 2);
    EXPECT_EQ(replaced.out, (std::vector<float>{0.9f, 0.0f}));
    EXPECT_EQ(replaced.flags, platform::renderActionOfflineComplete);
}

// The completion flag waits for finish, not just for the queued pieces to run out.
TEST(RenderState, PiecesPlayBackToBackAndTheEndWaitsForTheLast) {
    Fixture f;
    const std::int64_t request = f.state->begin();
    f.state->append({0.01f, 0.02f, 0.03f}, request);
    f.state->append({0.04f}, request);
    // Across the join of two pieces, and nothing made up after them.
    Call first = render(f.block, 5, 5);
    EXPECT_EQ(first.out, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f, 0.0f}));
    // 16 bytes are 4 real samples; the fifth, padded frame is not counted.
    EXPECT_EQ(first.byteSize, 16u);
    EXPECT_EQ(first.flags, 0xFFFFu);
    // Waiting for the next piece: zeros that are not the request's.
    Call waiting = render(f.block, 2, 2);
    // Zero bytes tell the host that the zeros written are not the request's audio.
    EXPECT_EQ(waiting.byteSize, 0u);
    EXPECT_EQ(waiting.flags, 0xFFFFu);
    f.state->append({0.05f, 0.06f}, request);
    f.state->finish(request);
    Call last = render(f.block, 4, 4);
    EXPECT_EQ(last.out, (std::vector<float>{0.05f, 0.06f, 0.0f, 0.0f}));
    EXPECT_EQ(last.byteSize, 8u);
    EXPECT_EQ(last.flags, platform::renderActionOfflineComplete);
    EXPECT_EQ(render(f.block, 4, 4).byteSize, 0u);
}

// With 100 samples queued, waitForRoom with n of 100 returns at once. With n of 10 it blocks until
// rendering 95 frames leaves 5 queued.
TEST(RenderState, WaitingForRoomEndsAsRenderingMakesItOrACancelComes) {
    Fixture f;
    const std::int64_t request = f.state->begin();
    f.state->append(std::vector<float>(100, 0.5f), request);
    EXPECT_TRUE(f.state->waitForRoom(request, 100));
    std::promise<bool> done;
    std::thread waiter([&] { done.set_value(f.state->waitForRoom(request, 10)); });
    auto result = done.get_future();
    // A 50 ms timeout shows the waiter is still blocked before any rendering.
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    render(f.block, 95, 95);
    EXPECT_TRUE(result.get());
    waiter.join();

    f.state->append(std::vector<float>(100, 0.5f), request);
    std::promise<bool> cancelled;
    std::thread other([&] { cancelled.set_value(f.state->waitForRoom(request, 10)); });
    // The cancel wakes the blocked waiter, which then returns false.
    f.state->cancel();
    EXPECT_FALSE(cancelled.get_future().get());
    other.join();
    // An overtaken request appends nothing.
    EXPECT_FALSE(f.state->append({0.5f}, request));
}

// Only the first buffer receives audio; the second keeps its marker and its byte size of 8.
TEST(RenderBlock, OnlyTheFirstBufferIsFilled) {
    Fixture f;
    f.state->deliver(ramp(2), f.state->begin());
    std::vector<float> a(2, kUntouched), b(2, kUntouched);
    platform::AudioBufferList list;
    list.buffers.push_back({1, 8, a.data()});
    list.buffers.push_back({1, 8, b.data()});
    platform::RenderActionFlags flags = 0;
    EXPECT_EQ(f.block(&flags, nullptr, 2, 0, &list, nullptr, nullptr), 0);
    EXPECT_EQ(a, ramp(2));
    EXPECT_EQ(b, std::vector<float>(2, kUntouched));
    EXPECT_EQ(list.buffers[1].dataByteSize, 8u);
}

// An empty list, a null data pointer and a null list each return statusNoConnection, with the
// flags unchanged and nothing consumed.
TEST(RenderBlock, MissingBufferIsNoConnectionAndLeavesTheStateAlone) {
    Fixture f;
    f.state->deliver(ramp(2), f.state->begin());
    platform::AudioBufferList none;
    platform::RenderActionFlags flags = 0xFFFF;
    EXPECT_EQ(f.block(&flags, nullptr, 2, 0, &none, nullptr, nullptr), platform::statusNoConnection);
    platform::AudioBufferList nullData;
    nullData.buffers.push_back({1, 8, nullptr});
    EXPECT_EQ(f.block(&flags, nullptr, 2, 0, &nullData, nullptr, nullptr), platform::statusNoConnection);
    EXPECT_EQ(f.block(&flags, nullptr, 2, 0, nullptr, nullptr, nullptr), platform::statusNoConnection);
    EXPECT_EQ(flags, 0xFFFFu);
    EXPECT_EQ(render(f.block, 2, 2).out, ramp(2));
}

TEST(RenderBlock, WritesNoMoreThanTheBufferHolds) {
    Fixture f;
    f.state->deliver(ramp(5), f.state->begin());
    // Asked for 4 frames into room for 3: 3 written, 3 consumed.
    Call small = render(f.block, 4, 3);
    EXPECT_EQ(small.byteSize, 12u);
    EXPECT_EQ(small.out, ramp(3));
    EXPECT_EQ(small.flags, 0xFFFFu);
    Call rest = render(f.block, 4, 4);
    EXPECT_EQ(rest.out, (std::vector<float>{0.04f, 0.05f, 0.0f, 0.0f}));
    EXPECT_EQ(rest.flags, platform::renderActionOfflineComplete);

    // A buffer that is not mono is refused untouched.
    Fixture g;
    g.state->deliver(ramp(2), g.state->begin());
    // Two channels with room for 4 floats: refused with statusFormatNotSupported, the buffer
    // untouched, and nothing consumed.
    Call stereo = render(g.block, 2, 4, 2);
    EXPECT_EQ(stereo.status, platform::statusFormatNotSupported);
    EXPECT_EQ(stereo.out, std::vector<float>(4, kUntouched));
    EXPECT_EQ(render(g.block, 2, 2).out, ramp(2));
}

}  // namespace
