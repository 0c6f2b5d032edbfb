// tralmek_cancel from another thread: each synthesis call stops at the piece
// where the cancel is seen, fails with -7 and leaves nothing behind; a cancel
// with nothing running changes nothing. The test cancels at a chosen
// checkpoint (the engine's own clause and piece counter), not after a time.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "api_fixture.h"
#include "core/handle.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// Many short sentences: one clause each.
std::string sentences(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Ovo je rečenica broj " + std::to_string(i + 1) + ". ";
    return text;
}

using tralmek_test::whole_samples;

// Counts the engine's checkpoints; at the chosen one another thread cancels
// while this one waits, as a caller's stop would come.
struct CancelAt {
    tralmek_handle* h;
    int at;
    int seen = 0;

    void arm() {
        h->engine.cancel_state()->checkpoint_observer = [this] {
            if (++seen == at) std::thread([h = h] { tralmek_cancel(h); }).join();
        };
    }
    void disarm() { h->engine.cancel_state()->checkpoint_observer = nullptr; }
};

TEST(ApiCancel, WholeTextStopsAtTheCheckpointWhereTheCancelIsSeen) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::string text = sentences(40);
    // A cancel where each call finds it: whole text, caller's buffer, spelled.
    struct Case {
        const char* name;
        int32_t (*call)(tralmek_handle*, const char*);
    };
    const Case cases[] = {
        {"whole text",
         [](tralmek_handle* h, const char* t) {
             int16_t* samples = reinterpret_cast<int16_t*>(1);
             const int32_t n = tralmek_synthesize(h, t, &samples, nullptr);
             EXPECT_EQ(samples, reinterpret_cast<int16_t*>(1)) << "no buffer is handed out";
             return n;
         }},
        {"caller's buffer",
         [](tralmek_handle* h, const char* t) { return tralmek_synthesize_to_buffer(h, t, nullptr, 0, nullptr); }},
        {"spelled",
         [](tralmek_handle* h, const char* t) {
             uint32_t pause = 7;
             int16_t* samples = nullptr;
             const int32_t n = tralmek_synthesize_spelled_ex(h, t, 1, &pause, &samples, nullptr);
             EXPECT_EQ(pause, 0u);
             EXPECT_EQ(samples, nullptr);
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancelAt cancel{g.h, 5};
        cancel.arm();
        EXPECT_EQ(c.call(g.h, text.c_str()), TRALMEK_ERR_CANCELLED);
        cancel.disarm();
        // Stopped where the cancel came, not at the end of the text.
        EXPECT_EQ(cancel.seen, 5);
        EXPECT_STREQ(tralmek_get_error_message(g.h), "Operation cancelled");
    }
}

TEST(ApiCancel, APhraseBreakInsideOneLongClauseIsACheckpoint) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    // One clause (no punctuation) long enough for the front end to break it
    // into phrases.
    std::string clause;
    for (int i = 0; i < 60; ++i) clause += "dobar dan dragi prijatelji ";
    CancelAt count{g.h, -1};
    count.arm();
    whole_samples(g.h, clause.c_str());
    count.disarm();
    ASSERT_GT(count.seen, 2) << "the clause was made as one piece";

    CancelAt cancel{g.h, 2};
    cancel.arm();
    int16_t* samples = nullptr;
    EXPECT_EQ(tralmek_synthesize(g.h, clause.c_str(), &samples, nullptr), TRALMEK_ERR_CANCELLED);
    cancel.disarm();
    EXPECT_EQ(cancel.seen, 2);
}

TEST(ApiCancel, StreamEndsAtTheNextPieceAndReadsNothingMore) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::string text = sentences(20);
    tralmek_stream* stream = tralmek_stream_begin(g.h, text.c_str());
    ASSERT_NE(stream, nullptr);
    std::vector<int16_t> buffer(512);
    ASSERT_GT(tralmek_stream_read(stream, buffer.data(), buffer.size()), 0);
    const float before = tralmek_stream_progress(stream);
    ASSERT_LT(before, 0.5f);

    // Between reads, from another thread.
    std::thread([h = g.h] { tralmek_cancel(h); }).join();
    EXPECT_EQ(tralmek_stream_read(stream, buffer.data(), buffer.size()), TRALMEK_ERR_CANCELLED);
    EXPECT_EQ(tralmek_stream_is_complete(stream), 1);
    EXPECT_EQ(tralmek_stream_read(stream, buffer.data(), buffer.size()), TRALMEK_ERR_CANCELLED);
    tralmek_stream_destroy(stream);

    // While a read makes a clause: the read hands out what it had and the
    // stream ends there.
    stream = tralmek_stream_begin(g.h, text.c_str());
    ASSERT_NE(stream, nullptr);
    CancelAt cancel{g.h, 1};
    cancel.arm();
    int reads = 0;
    int32_t n = 0;
    while ((n = tralmek_stream_read(stream, buffer.data(), buffer.size())) > 0 && reads < 100000) ++reads;
    cancel.disarm();
    EXPECT_EQ(n, TRALMEK_ERR_CANCELLED);
    EXPECT_EQ(cancel.seen, 1);
    EXPECT_EQ(tralmek_stream_is_complete(stream), 1);
    tralmek_stream_destroy(stream);

    // The handle is free at once for the next text.
    EXPECT_FALSE(whole_samples(g.h, "Dobar dan.").empty());
}

TEST(ApiCancel, ACancelWithNothingRunningChangesNothing) {
    HandleGuard reference;
    TRALMEK_REQUIRE_SPEECH(reference.h);
    const char* text = "Dobar dan, dragi prijatelji. Kako ste danas?";
    const std::vector<int16_t> expected = whole_samples(reference.h, text);
    int16_t* spelled = nullptr;
    const int32_t spelled_count = tralmek_synthesize_spelled(reference.h, "abc", &spelled, nullptr);
    ASSERT_GT(spelled_count, 0);
    const std::vector<int16_t> expected_spelled(spelled, spelled + spelled_count);
    tralmek_free_buffer(spelled);

    HandleGuard g;
    tralmek_cancel(g.h);  // before a voice
    tralmek_cancel(nullptr);
    TRALMEK_REQUIRE_SPEECH(g.h);
    tralmek_cancel(g.h);  // before the call
    EXPECT_EQ(whole_samples(g.h, text), expected);
    tralmek_cancel(g.h);  // after it
    std::thread([h = g.h] { tralmek_cancel(h); }).join();
    EXPECT_EQ(whole_samples(g.h, text), expected);
    int16_t* again = nullptr;
    ASSERT_EQ(tralmek_synthesize_spelled(g.h, "abc", &again, nullptr), spelled_count);
    EXPECT_EQ(std::vector<int16_t>(again, again + spelled_count), expected_spelled);
    tralmek_free_buffer(again);

    // A cancelled call leaves the next one whole too.
    CancelAt cancel{g.h, 1};
    cancel.arm();
    int16_t* samples = nullptr;
    EXPECT_EQ(tralmek_synthesize(g.h, text, &samples, nullptr), TRALMEK_ERR_CANCELLED);
    cancel.disarm();
    EXPECT_EQ(whole_samples(g.h, text), expected);
}

TEST(ApiCancel, CancelsFromAnotherThreadAtAnyTimeAreSafe) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::string text = sentences(6);
    std::atomic<bool> done{false};
    std::thread canceller([&] {
        while (!done.load()) {
            tralmek_cancel(g.h);
            std::this_thread::yield();
        }
    });
    // Every call ends as a whole result or as a cancel, never otherwise.
    for (int i = 0; i < 20; ++i) {
        int16_t* samples = nullptr;
        const int32_t n = tralmek_synthesize(g.h, text.c_str(), &samples, nullptr);
        EXPECT_TRUE(n > 0 || n == TRALMEK_ERR_CANCELLED) << n;
        tralmek_free_buffer(samples);
        if (tralmek_stream* s = tralmek_stream_begin(g.h, text.c_str())) {
            int16_t buffer[256];
            int32_t got = 0;
            while ((got = tralmek_stream_read(s, buffer, 256)) > 0) {
            }
            EXPECT_TRUE(got == 0 || got == TRALMEK_ERR_CANCELLED) << got;
            EXPECT_EQ(tralmek_stream_is_complete(s), 1);
            tralmek_stream_destroy(s);
        }
    }
    done = true;
    canceller.join();
}

}  // namespace
