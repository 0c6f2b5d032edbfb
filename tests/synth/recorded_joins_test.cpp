// The recorded voices as a listener hears them at the joins of their units:
// connected voiced speech without holes of exact silence, silence only in
// the closures of voiceless stops, and endings that fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "join_measure.h"
#include "tralmek.h"

namespace {

namespace j = tralmek::joins;

const char* const kVoices[] = {"rovek", "tebor", "detence", "baba", "djedo"};

struct HandleCloser {
    void operator()(tralmek_handle* h) const { tralmek_destroy(h); }
};

struct Spoken {
    std::vector<std::int16_t> samples;
    std::uint32_t rate = 0;
};

Spoken speak(const char* voice, const char* text) {
    std::unique_ptr<tralmek_handle, HandleCloser> h(tralmek_create());
    Spoken out;
    if (!h || tralmek_set_voice(h.get(), voice, TRALMEK_RESOURCES_DIR) != TRALMEK_OK) return out;
    std::int16_t* samples = nullptr;
    tralmek_audio_format format{};
    const std::int32_t count = tralmek_synthesize(h.get(), text, &samples, &format);
    if (count > 0) out.samples.assign(samples, samples + count);
    tralmek_free_buffer(samples);
    out.rate = format.sample_rate;
    return out;
}

class RecordedJoins : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedJoins, VoicedSpeechHasNoHolesAndEndsInAFade) {
    // Texts without stops or affricates: every run of exact silence between
    // loud stretches would be a hole.
    const char* const texts[] = {
        "Moja mama voli more. Neven i Ivana vole mene, a ja volim njih.",
        "Zima je, a u Zagrebu snijeg. Ljiljana i Ivan vole zimu.",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Spoken s = speak(GetParam(), text);
        ASSERT_FALSE(s.samples.empty());
        const j::Report r = j::measure(s.samples, s.rate);
        for (const j::Run& hole : r.holes) ADD_FAILURE() << "hole at " << hole.start_ms << " ms, " << hole.length_ms << " ms";
        // The sentence and comma pauses are still there.
        EXPECT_GE(r.pauses.size(), 1u);
        EXPECT_TRUE(j::smooth_ending(r.ending))
            << "final 10 ms " << r.ending.tail_db << " dB, final 5 ms " << r.ending.final_db << " dB";
    }
}

TEST_P(RecordedJoins, SilenceOnlyInVoicelessStopClosures) {
    const struct {
        const char* text;
        std::size_t most_holes;  // the voiceless stops and affricates after a sound
        std::size_t fewest_holes;
    } cases[] = {
        {"Baba i deda dugo gledaju grad.", 0, 0},           // voiced stops hum through their closures
        {"Mama peče kolač, a tata pije kavu.", 8, 5},  // p, č, k, č, t, t, p, k
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Spoken s = speak(GetParam(), c.text);
        ASSERT_FALSE(s.samples.empty());
        const j::Report r = j::measure(s.samples, s.rate);
        EXPECT_LE(r.holes.size(), c.most_holes);
        EXPECT_GE(r.holes.size(), c.fewest_holes);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveVoices, RecordedJoins, ::testing::ValuesIn(kVoices));

}  // namespace
