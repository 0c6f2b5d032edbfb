// A stream prepares its text a block at a time, so the memory taken before
// its first audio does not grow with the text's length: not for a long
// clause in Croatian, nor in Slovenian, whose clauses take marks from the
// clauses after them, nor for sentences. Nor does the memory taken over the
// whole stream of a text that has no clean cut where a block could end. The
// program's own operator new counts the bytes held.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "api_fixture.h"
#include "core/clause_stream.h"
#include "core/handle.h"
#include "tralmek.h"

namespace {

std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_most{0};  // the most held since it was last set

void* take(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = g_held += malloc_usable_size(p);
    std::size_t most = g_most.load();
    while (now > most && !g_most.compare_exchange_weak(most, now)) {
    }
    return p;
}

void* take_or_null(std::size_t size) noexcept {
    try {
        return take(size);
    } catch (...) {
        return nullptr;
    }
}

void give(void* p) noexcept {
    if (p == nullptr) return;
    g_held -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take_or_null(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take_or_null(size);
}
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }

namespace {

using tralmek_test::HandleGuard;

// The most memory, past what was held before, that beginning a stream of
// `text` (handed over, not copied) and making its first audio takes.
std::size_t first_audio_memory(tralmek::TTSEngine& engine, std::string text) {
    const std::size_t before = g_held;
    g_most = before;
    {
        tralmek::ClauseStream stream(engine, std::move(text));
        tralmek::AudioBuffer first;
        EXPECT_TRUE(stream.next(first)) << stream.error();
        EXPECT_FALSE(first.samples.empty());
    }
    return g_most - before;
}

// Words of `kWords`, `period` words to a sentence (0: none), up to `bytes`.
std::string text_of(std::size_t bytes, int period) {
    static const char* const kWords[] = {"jutri", "bo", "na", "vzhodu", "deževno", "in",
                                         "popoldne", "bo", "pihal", "veter", "v", "gorah",
                                         "snežilo", "ob", "17", "uri", "pa", "vozniki"};
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        std::string word = kWords[i % std::size(kWords)];
        if (i > 0 && period > 0 && i % period == 0) {
            text += ". ";
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        } else if (i > 0) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

struct Shape {
    const char* name;
    const char* language;
    int period;
};

class StreamMemory : public ::testing::TestWithParam<Shape> {};

TEST_P(StreamMemory, FirstAudioOfALongTextTakesNoMoreThanOfAShortOne) {
    const Shape& shape = GetParam();
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, "gorjan");
    ASSERT_EQ(tralmek_set_language(g.h, shape.language), TRALMEK_OK);
    tralmek::TTSEngine& engine = g.h->engine;
    // The short text is a few blocks of the long one's start, so both give
    // the same first audio; the first run makes the back end's own buffers.
    const std::string longer = text_of(200 * 1024, shape.period);
    const std::string shorter = longer.substr(0, longer.find(' ', 6 * 1024));
    first_audio_memory(engine, shorter);
    const std::size_t small = first_audio_memory(engine, shorter);
    const std::size_t large = first_audio_memory(engine, longer);
    // Preparing the whole long text would take megabytes.
    EXPECT_LT(large, small + 128 * 1024) << shape.name << ": " << large << " bytes against "
                                         << small << " for " << shorter.size() << " bytes of text";
}

// Bytes that are not UTF-8 are cut like any text: a long run of stray
// continuation bytes soon after the start is not taken into a block whole.
TEST(StreamMemory, BytesThatAreNotUtf8AreCutLikeText) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, "gorjan");
    tralmek::TTSEngine& engine = g.h->engine;
    std::string longer;
    for (int i = 0; i < 100; ++i) longer += "ovo je sad. ";
    longer += std::string(1 << 20, '\x80') + " kraj.";
    const std::string shorter = longer.substr(0, 6 * 1024);
    first_audio_memory(engine, shorter);
    const std::size_t small = first_audio_memory(engine, shorter);
    const std::size_t large = first_audio_memory(engine, longer);
    EXPECT_LT(large, small + 128 * 1024) << large << " bytes against " << small;
}

// The most memory, past what was held before, that reading a stream of
// `text` to its end takes, its samples handed back as they are read. Blocks
// of 1 KB let a short text hold a few of them.
std::size_t whole_stream_memory(tralmek::TTSEngine& engine, std::string text) {
    const std::size_t before = g_held;
    g_most = before;
    {
        tralmek::ClauseStream stream(engine, std::move(text), 1024);
        for (tralmek::AudioBuffer piece; stream.next(piece);) stream.recycle(std::move(piece.samples));
        EXPECT_FALSE(stream.failed()) << stream.error();
    }
    return g_most - before;
}

struct Uncuttable {
    const char* language;
    // Repeated: 16 of them make one group of 48 words where they make one
    // clause, so that texts of whole groups end in alike groups.
    const char* piece;
};

class UncuttableText : public ::testing::TestWithParam<Uncuttable> {};

TEST_P(UncuttableText, TakesNoMoreMemoryOverTheWholeStreamWhenLonger) {
    const Uncuttable& u = GetParam();
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, "gorjan");
    ASSERT_EQ(tralmek_set_language(g.h, u.language), TRALMEK_OK);
    // The fastest speech keeps the test short; the text is prepared alike.
    ASSERT_EQ(tralmek_set_speed(g.h, 4.0f), TRALMEK_OK);
    tralmek::TTSEngine& engine = g.h->engine;
    std::string shorter;
    for (int i = 0; i < 22 * 16; ++i) shorter += u.piece;
    std::string longer;
    for (int i = 0; i < 8; ++i) longer += shorter;
    // The first run makes the back end's buffers as large as the groups need.
    whole_stream_memory(engine, shorter);
    const std::size_t small = whole_stream_memory(engine, shorter);
    const std::size_t large = whole_stream_memory(engine, longer);
    // Preparing the rest of the longer text at once takes over 100 KB more.
    EXPECT_LT(large, small + 64 * 1024) << u.language << " \"" << u.piece << "\": " << large
                                        << " bytes against " << small << " for "
                                        << shorter.size() << " bytes of text";
}

// "sad." keeps its period inside the sentence before a word in lower case, so
// no cut after one of these periods reads as the whole text does: the
// sentence is cut inside. Slovenian comma clauses of a word or two, with no
// sentence end, have no clean cut at all.
INSTANTIATE_TEST_SUITE_P(Texts, UncuttableText,
                         ::testing::Values(Uncuttable{"hr", "ovo je sad. "},
                                           Uncuttable{"sl", "ovo je sad. "},
                                           Uncuttable{"sl", "ena, dve, tri, "}));

INSTANTIATE_TEST_SUITE_P(Shapes, StreamMemory,
                         ::testing::Values(Shape{"Croatian clause", "hr", 0},
                                           Shape{"Slovenian clause", "sl", 0},
                                           Shape{"Slovenian sentences", "sl", 12},
                                           Shape{"Croatian sentences", "hr", 12}));

}  // namespace
