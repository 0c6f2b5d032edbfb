// The interface's malloc buffer sink and a sink that runs out: the engine
// stops at the first refused clause and fails with a clear message, never
// handing back part of the text as if it were all of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/malloc_sink.h"
#include "core/tts_engine.h"

namespace tralmek {
namespace {

// A realloc that refuses any block larger than the limit.
std::size_t g_byte_limit = 0;
void* limited_realloc(void* block, std::size_t bytes) {
    return bytes > g_byte_limit ? nullptr : std::realloc(block, bytes);
}

// Counts what it is handed and refuses from the given append on.
class CountingSink final : public TTSEngine::AudioSink {
public:
    explicit CountingSink(int accepted) : accepted_(accepted) {}
    void expect(std::size_t) override {}
    bool append(const std::vector<std::int16_t>&) override { return ++appends <= accepted_; }
    int appends = 0;

private:
    int accepted_;
};

constexpr const char* kSentences = "Prva rečenica. Druga rečenica. Treća rečenica. Četvrta rečenica.";

TEST(MallocSink, ABufferThatCannotGrowTakesNothingMore) {
    g_byte_limit = 10 * sizeof(std::int16_t);
    MallocSink sink(limited_realloc);
    sink.expect(1000);  // a hint past the limit is no fault
    EXPECT_FALSE(sink.out_of_memory());
    EXPECT_TRUE(sink.append(std::vector<std::int16_t>(6, 1)));
    EXPECT_FALSE(sink.append(std::vector<std::int16_t>(6, 2)));
    EXPECT_TRUE(sink.out_of_memory());
    // Once out, even samples that would fit are refused: the audio would have a hole.
    EXPECT_FALSE(sink.append(std::vector<std::int16_t>(1, 3)));
    ASSERT_EQ(sink.size(), 6u);
    std::int16_t* samples = sink.release();
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples[0], 1);
    EXPECT_EQ(samples[5], 1);
    std::free(samples);
    EXPECT_EQ(sink.size(), 0u);
}

TEST(MallocSink, SynthesisStopsAtTheFirstRefusedClauseAndFails) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));

    CountingSink taking(1000);
    const SynthesisResult whole = engine.synthesize(kSentences, taking);
    ASSERT_TRUE(whole.success) << whole.error;
    ASSERT_GE(taking.appends, 4);  // one clause a sentence at least

    CountingSink refusing(1);
    const SynthesisResult stopped = engine.synthesize(kSentences, refusing);
    EXPECT_FALSE(stopped.success);
    EXPECT_EQ(stopped.error, TTSEngine::kOutOfMemory);
    EXPECT_EQ(refusing.appends, 2);  // nothing made after the refusal

    // A capital-letter phrase goes to the sink in one piece.
    CountingSink none(0);
    const SynthesisResult capital = engine.synthesize("Veliko slovo B", none);
    EXPECT_FALSE(capital.success);
    EXPECT_EQ(capital.error, TTSEngine::kOutOfMemory);
    EXPECT_EQ(none.appends, 1);
}

// A sink that cannot allocate at all says so in the same words.
TEST(MallocSink, ASinkThatThrowsOutOfMemoryFailsWithTheSameMessage) {
    class Throwing final : public TTSEngine::AudioSink {
    public:
        void expect(std::size_t) override {}
        bool append(const std::vector<std::int16_t>&) override { throw std::bad_alloc(); }
    } sink;
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    const SynthesisResult result = engine.synthesize(kSentences, sink);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, TTSEngine::kOutOfMemory);
}

TEST(MallocSink, TheInterfaceBufferRunningOutFailsTheSynthesis) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    const std::size_t first_sentence = engine.synthesize("Prva rečenica.").audio.samples.size();
    ASSERT_GT(first_sentence, 0u);

    // Room for about the first sentence, not for the text.
    g_byte_limit = (first_sentence + first_sentence / 2) * sizeof(std::int16_t);
    MallocSink sink(limited_realloc);
    const SynthesisResult result = engine.synthesize(kSentences, sink);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, TTSEngine::kOutOfMemory);
    EXPECT_TRUE(sink.out_of_memory());
    EXPECT_LE(sink.size() * sizeof(std::int16_t), g_byte_limit);
}

}  // namespace
}  // namespace tralmek
