#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <new>
#include <vector>

#include "api_fixture.h"
#include "core/api_stream.h"
#include "core/handle.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// A stream holding count samples 0, 1, 2, ... without any synthesis.
tralmek_stream* make_stream(std::size_t count) {
    auto* s = new tralmek_stream();
    for (std::size_t i = 0; i < count; ++i) s->samples.push_back(static_cast<int16_t>(i));
    s->total = count;
    return s;
}

TEST(ApiSynthesis, NullHandle) {
    int16_t* samples = nullptr;
    int16_t buffer[4];
    EXPECT_EQ(tralmek_synthesize(nullptr, "a", &samples, nullptr), TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_synthesize_to_buffer(nullptr, "a", buffer, 4, nullptr),
              TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_stream_begin(nullptr, "a"), nullptr);
}

TEST(ApiSynthesis, BeforeAnyVoice) {
    HandleGuard g;
    int16_t* samples = nullptr;
    int16_t buffer[4];
    // The engine check comes before the argument checks.
    const int32_t results[] = {
        tralmek_synthesize(g.h, "Dobar dan.", &samples, nullptr),
        tralmek_synthesize(g.h, nullptr, nullptr, nullptr),
        tralmek_synthesize_to_buffer(g.h, "Dobar dan.", buffer, 4, nullptr),
        tralmek_synthesize_to_buffer(g.h, nullptr, nullptr, 0, nullptr),
    };
    for (int32_t r : results) EXPECT_EQ(r, TRALMEK_ERR_NOT_INITIALIZED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Engine not initialized");
    EXPECT_EQ(samples, nullptr);
    EXPECT_EQ(tralmek_stream_begin(g.h, "Dobar dan."), nullptr);
}

TEST(ApiSynthesis, StreamBeginGivesNoMessageForArguments) {
    HandleGuard g;
    EXPECT_EQ(tralmek_set_language(g.h, "xx"), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_stream_begin(g.h, nullptr), nullptr);
    EXPECT_EQ(tralmek_stream_begin(g.h, "text"), nullptr);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Unknown language: xx");
}

TEST(ApiSynthesis, StreamReadsInPieces) {
    tralmek_stream* s = make_stream(1000);
    std::vector<int16_t> buffer(300, -1);
    EXPECT_EQ(tralmek_stream_is_complete(s), 0);
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 0.0f);

    const int32_t expected[] = {300, 300, 300, 100, 0};
    std::vector<int16_t> all;
    for (int i = 0; i < 5; ++i) {
        const int32_t n = tralmek_stream_read(s, buffer.data(), buffer.size());
        ASSERT_EQ(n, expected[i]) << "read " << i;
        all.insert(all.end(), buffer.begin(), buffer.begin() + n);
        if (i == 0) {
            EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 0.3f);
        }
        EXPECT_EQ(tralmek_stream_is_complete(s), i >= 3 ? 1 : 0) << "read " << i;
    }
    ASSERT_EQ(all.size(), 1000u);
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<int16_t>(i));
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 1.0f);
    tralmek_stream_destroy(s);
}

TEST(ApiSynthesis, EmptyStream) {
    tralmek_stream* s = make_stream(0);
    int16_t buffer[8];
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 1.0f);
    EXPECT_EQ(tralmek_stream_is_complete(s), 0);
    EXPECT_EQ(tralmek_stream_read(s, buffer, 8), 0);
    EXPECT_EQ(tralmek_stream_is_complete(s), 1);
    tralmek_stream_destroy(s);
}

TEST(ApiSynthesis, StreamArgumentChecks) {
    tralmek_stream* s = make_stream(10);
    int16_t buffer[8];
    EXPECT_EQ(tralmek_stream_read(s, buffer, 0), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_stream_read(s, nullptr, 8), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_stream_read(nullptr, buffer, 8), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_FLOAT_EQ(tralmek_stream_progress(nullptr), 1.0f);
    EXPECT_EQ(tralmek_stream_is_complete(nullptr), 1);
    tralmek_stream_destroy(nullptr);
    // A failed read moves nothing.
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 0.0f);
    tralmek_stream_destroy(s);
}

// From here on the tests need a voice that speaks.

TEST(ApiSynthesis, EmptyText) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    int16_t* samples = reinterpret_cast<int16_t*>(&g);  // must be overwritten
    tralmek_audio_format f{1, 2, 3};
    EXPECT_EQ(tralmek_synthesize(g.h, "", &samples, &f), 0);
    EXPECT_EQ(samples, nullptr);
    EXPECT_EQ(f.sample_rate, 22050u);
    EXPECT_EQ(f.bits_per_sample, 16);
    EXPECT_EQ(f.channels, 1);

    tralmek_stream* s = tralmek_stream_begin(g.h, "");
    ASSERT_NE(s, nullptr);
    int16_t buffer[4];
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 1.0f);
    EXPECT_EQ(tralmek_stream_read(s, buffer, 4), 0);
    EXPECT_EQ(tralmek_stream_is_complete(s), 1);
    tralmek_stream_destroy(s);
}

TEST(ApiSynthesis, ArgumentChecksOnAReadyEngine) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    int16_t* samples = nullptr;
    EXPECT_EQ(tralmek_synthesize(g.h, nullptr, &samples, nullptr), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Text is NULL");
    EXPECT_EQ(tralmek_synthesize(g.h, "a", nullptr, nullptr), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Output samples pointer is NULL");
    EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, nullptr, nullptr, 0, nullptr),
              TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Text is NULL");
    EXPECT_EQ(tralmek_stream_begin(g.h, nullptr), nullptr);
}

TEST(ApiSynthesis, SentencePauseEndsTheAudio) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    ASSERT_EQ(tralmek_set_sentence_pause(g.h, 2000), TRALMEK_OK);
    int16_t* samples = nullptr;
    tralmek_audio_format f{};
    const int32_t n = tralmek_synthesize(g.h, "Dobar dan.", &samples, &f);
    ASSERT_GT(n, 44100);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(f.sample_rate, 22050u);
    EXPECT_TRUE(std::all_of(samples + n - 44100, samples + n, [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(std::any_of(samples, samples + n - 44100, [](int16_t v) { return v != 0; }));
    tralmek_free_buffer(samples);
}

TEST(ApiSynthesis, CallerBufferAndStreamGiveTheSameSamples) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    // Clauses short and long after one another: a stream makes the later ones
    // in the memory of earlier ones, which must not show in the samples.
    const char* text = "Dobar dan, kako ste? Dugo se nismo vidjeli, a vrijeme leti kao da ga netko tjera. Da. "
                       "Hvala, dobro sam.";
    int16_t* whole = nullptr;
    const int32_t n = tralmek_synthesize(g.h, text, &whole, nullptr);
    ASSERT_GT(n, 0);

    // A size query, a buffer one sample short, and a buffer that fits.
    std::vector<int16_t> buffer(static_cast<std::size_t>(n), 7);
    EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, text, nullptr, 0, nullptr), n);
    EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, text, buffer.data(), buffer.size() - 1, nullptr), n);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](int16_t v) { return v == 7; }));
    tralmek_audio_format f{};
    EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, text, buffer.data(), buffer.size(), &f), n);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), whole));
    EXPECT_EQ(f.sample_rate, 22050u);

    tralmek_stream* s = tralmek_stream_begin(g.h, text);
    ASSERT_NE(s, nullptr);
    std::vector<int16_t> streamed;
    int16_t slice[333];
    for (int32_t got; (got = tralmek_stream_read(s, slice, 333)) > 0;)
        streamed.insert(streamed.end(), slice, slice + got);
    EXPECT_EQ(tralmek_stream_is_complete(s), 1);
    ASSERT_EQ(streamed.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(std::equal(streamed.begin(), streamed.end(), whole));
    tralmek_free_buffer(whole);

    // The stream owns its samples: it outlives its handle.
    tralmek_stream* orphan = tralmek_stream_begin(g.h, text);
    ASSERT_NE(orphan, nullptr);
    tralmek_destroy(g.h);
    g.h = nullptr;
    EXPECT_EQ(tralmek_stream_read(orphan, slice, 333), std::min<int32_t>(n, 333));
    tralmek_stream_destroy(orphan);
    tralmek_stream_destroy(s);
}

// The buffer handed out for a whole text is filled as the clauses come: it
// must hold the same samples as the caller's buffer when the audio outgrows
// the room reserved for it at the start (a slow rate), for a capital-letter
// phrase, and for an ordinary text; and it must be free()-able.
TEST(ApiSynthesis, HandedOutBufferHoldsTheWholeAudio) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const struct {
        const char* text;
        float speed;
    } cases[] = {
        {"Dobar dan, kako ste? Lijepo je vrijeme.", 0.25f},
        {"Veliko slovo Ž", 1.0f},
        {"Jedan. Dva, tri.", 1.0f},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(tralmek_set_speed(g.h, c.speed), TRALMEK_OK);
        int16_t* whole = nullptr;
        tralmek_audio_format f{};
        const int32_t n = tralmek_synthesize(g.h, c.text, &whole, &f);
        ASSERT_GT(n, 0) << c.text;
        EXPECT_EQ(f.sample_rate, 22050u) << c.text;
        std::vector<int16_t> buffer(static_cast<std::size_t>(n));
        EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, c.text, buffer.data(), buffer.size(), nullptr), n)
            << c.text;
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), whole)) << c.text;
        std::free(whole);
    }
}

// A text with nothing to say gives no buffer and a count of 0 (the spelled
// call's empty result once reached memcpy with no buffer behind it).
TEST(ApiSynthesis, SilentTextHandsOutNoBuffer) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    for (const char* text : {"", " ", "\n\t"}) {
        int16_t* samples = reinterpret_cast<int16_t*>(&g);
        EXPECT_EQ(tralmek_synthesize(g.h, text, &samples, nullptr), 0) << '"' << text << '"';
        EXPECT_EQ(samples, nullptr) << '"' << text << '"';
    }
    int16_t* spelled = reinterpret_cast<int16_t*>(&g);
    uint32_t pause = 9;
    EXPECT_EQ(tralmek_synthesize_spelled_ex(g.h, "", 0, &pause, &spelled, nullptr), 0);
    EXPECT_EQ(spelled, nullptr);
    EXPECT_EQ(pause, 0u);
}

// Audio longer than a 32-bit count can say is refused as soon as it passes the
// limit, not after gigabytes of it were made; the limit is lowered here so a
// short text reaches it. Every synthesis call says so the same way.
TEST(ApiSynthesis, AudioPastTheResultLimitIsRefusedEarly) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    int16_t* one = nullptr;
    const int32_t short_count = tralmek_synthesize(g.h, "a", &one, nullptr);
    ASSERT_GT(short_count, 0);
    tralmek_free_buffer(one);
    g.h->engine.set_result_sample_limit(static_cast<std::size_t>(short_count) * 2);

    const char* text = "Dobar dan, kako ste? Lijepo je vrijeme, idemo van.";
    int16_t* samples = nullptr;
    uint32_t pause = 9;
    struct Call {
        const char* name;
        int32_t result;
    };
    const Call calls[] = {
        {"synthesize", tralmek_synthesize(g.h, text, &samples, nullptr)},
        {"to_buffer", tralmek_synthesize_to_buffer(g.h, text, nullptr, 0, nullptr)},
        {"spelled", tralmek_synthesize_spelled_ex(g.h, "abcdefgh", 0, &pause, &samples, nullptr)},
        {"capital", tralmek_synthesize(g.h, "Veliko slovo Ž", &samples, nullptr)},
    };
    for (const Call& c : calls) {
        EXPECT_EQ(c.result, TRALMEK_ERR_OUT_OF_MEMORY) << c.name;
    }
    EXPECT_EQ(samples, nullptr);
    EXPECT_EQ(pause, 0u);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Audio data too large");
    EXPECT_EQ(tralmek_stream_begin(g.h, text), nullptr);

    // Within the limit, and with the full limit back, the engine speaks on.
    EXPECT_EQ(tralmek_synthesize(g.h, "a", &samples, nullptr), short_count);
    tralmek_free_buffer(samples);
    g.h->engine.set_result_sample_limit(tralmek::TTSEngine::kMaxResultSamples);
    EXPECT_GT(tralmek_synthesize(g.h, text, &samples, nullptr), 2 * short_count);
    tralmek_free_buffer(samples);
}

// Memory that runs out part way through a stream ends it after the audio made
// before, with the out-of-memory status on this and every later read and the
// reason on the handle, as whole-text synthesis reports it.
TEST(ApiSynthesis, StreamOutOfMemoryPartWaySaysWhy) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const char* text = "Dobar dan, kako ste? Lijepo je vrijeme, idemo van.";
    int16_t* whole = nullptr;
    const int32_t count = tralmek_synthesize(g.h, text, &whole, nullptr);
    ASSERT_GT(count, 0);
    const std::vector<int16_t> expected(whole, whole + count);
    tralmek_free_buffer(whole);

    tralmek_stream* s = tralmek_stream_begin(g.h, text);
    ASSERT_NE(s, nullptr);
    const std::size_t first = s->samples.size();
    ASSERT_LT(first, expected.size());
    // The second clause runs out of memory at its first checkpoint.
    g.h->engine.cancel_state()->checkpoint_observer = [] { throw std::bad_alloc(); };
    std::vector<int16_t> read;
    std::vector<int16_t> buffer(4096);
    int32_t got;
    while ((got = tralmek_stream_read(s, buffer.data(), buffer.size())) > 0)
        read.insert(read.end(), buffer.begin(), buffer.begin() + got);
    g.h->engine.cancel_state()->checkpoint_observer = nullptr;
    EXPECT_EQ(got, TRALMEK_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(tralmek_stream_read(s, buffer.data(), buffer.size()), TRALMEK_ERR_OUT_OF_MEMORY);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Out of memory");
    EXPECT_EQ(read, std::vector<int16_t>(expected.begin(), expected.begin() + first));
    tralmek_stream_destroy(s);
}

}  // namespace
