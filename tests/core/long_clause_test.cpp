// A clause with no punctuation for hundreds of words is made a group of words
// at a time: every way out of the engine gives the same samples, which are
// what the back end makes of the clause in one call, and the first group's
// audio is handed on before the rest of the clause is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "api_fixture.h"
#include "core/api_stream.h"
#include "core/handle.h"
#include "core/tts_engine.h"
#include "synth/formant_synthesizer.h"
#include "synth/formant_voices.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// `words` words with no punctuation: words of every length, a number.
std::string long_clause(int words, bool slovenian = false) {
    static const char* const kCroatian[] = {"kuća", "je", "bila", "na", "brdu", "iznad", "rijeke",
                                            "gdje", "su", "djeca", "igrala", "nogomet", "sa", "17",
                                            "prijatelja", "iz", "susjednog", "sela"};
    static const char* const kSlovenian[] = {"jutri", "bo", "na", "vzhodu", "deževno", "in",
                                             "popoldne", "bo", "pihal", "veter", "v", "gorah",
                                             "bo", "snežilo", "ob", "17", "uri", "pa", "vozniki",
                                             "naj", "bodo", "previdni"};
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i > 0) text += ' ';
        text += slovenian ? kSlovenian[i % std::size(kSlovenian)]
                          : kCroatian[i % std::size(kCroatian)];
    }
    return text;
}

using tralmek_test::whole_samples;

// Counts the pieces it is handed and keeps their samples.
class PieceSink final : public tralmek::TTSEngine::AudioSink {
public:
    void expect(std::size_t) override {}
    bool append(const std::vector<std::int16_t>& samples) override {
        ++pieces;
        kept.insert(kept.end(), samples.begin(), samples.end());
        return true;
    }
    int pieces = 0;
    std::vector<int16_t> kept;
};

class LongClause : public ::testing::TestWithParam<const char*> {};

struct Reading {
    const char* voice;
    bool slovenian;
    int words;
};

class EveryWay : public ::testing::TestWithParam<Reading> {};

TEST_P(EveryWay, GivesTheSameSamplesAndTheFirstGroupComesFirst) {
    const Reading& r = GetParam();
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, r.voice);
    if (r.slovenian) {
        ASSERT_EQ(tralmek_set_language(g.h, "sl"), TRALMEK_OK);
    }
    // Seven groups of at most 48 words and more; the Slovenian clause long
    // enough for the stream to prepare it in more than one block.
    const std::string text = long_clause(r.words, r.slovenian);
    const std::vector<int16_t> expected = whole_samples(g.h, text);
    ASSERT_FALSE(expected.empty());

    std::vector<int16_t> buffer(expected.size());
    EXPECT_EQ(tralmek_synthesize_to_buffer(g.h, text.c_str(), buffer.data(), buffer.size(), nullptr),
              static_cast<int32_t>(expected.size()));
    EXPECT_TRUE(buffer == expected) << "caller's buffer";

    PieceSink sink;
    ASSERT_TRUE(g.h->engine.synthesize(text, sink).success);
    EXPECT_TRUE(sink.kept == expected) << "sink";
    EXPECT_GE(sink.pieces, 7) << "one piece per group at least";

    tralmek_stream* s = tralmek_stream_begin(g.h, text.c_str());
    ASSERT_NE(s, nullptr) << tralmek_get_error_message(g.h);
    std::vector<int16_t> streamed(1000);
    ASSERT_EQ(tralmek_stream_read(s, streamed.data(), streamed.size()), 1000);
    // At the first read the stream has made the first group of the clause,
    // not the clause.
    EXPECT_LT(s->total, expected.size() / 4);
    EXPECT_LT(tralmek_stream_progress(s), 0.25f);
    std::vector<int16_t> piece(4096);
    for (int32_t got; (got = tralmek_stream_read(s, piece.data(), piece.size())) > 0;)
        streamed.insert(streamed.end(), piece.begin(), piece.begin() + got);
    EXPECT_TRUE(streamed == expected) << "stream";
    tralmek_stream_destroy(s);
}

INSTANTIATE_TEST_SUITE_P(Voices, EveryWay,
                         ::testing::Values(Reading{"gorjan", false, 300},
                                           Reading{"rovek", false, 300},
                                           Reading{"gorjan", true, 1200},
                                           Reading{"rovek", true, 1200}));
INSTANTIATE_TEST_SUITE_P(Voices, LongClause, ::testing::Values("gorjan", "rovek"));

// Made a group at a time, a long clause is what the back end makes of it in
// one call.
TEST(LongClause, GroupsJoinToTheBackEndsOwnClause) {
    tralmek::TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    const std::string text = long_clause(130);
    const tralmek::SynthesisResult made = engine.synthesize(text);
    ASSERT_TRUE(made.success) << made.error;

    tralmek::formant::FormantSynthesizer back_end(*tralmek::formant::find_formant_voice("gorjan"));
    const std::vector<tralmek::TextSegment> clauses = engine.segment_text(engine.preprocess_text(text));
    ASSERT_EQ(clauses.size(), 1u);
    // The engine's pauses inside a clause at its default rate and comma pause.
    const tralmek::AudioBuffer one_call = back_end.synthesize_clause(
        clauses[0].text, clauses[0].punctuation, tralmek::VoiceParams{}, true, 50, 100);
    EXPECT_TRUE(made.audio.samples == one_call.samples);
}

// A cancel that comes while the first group is handed on stops the clause
// before its next group, in both back ends.
TEST_P(LongClause, ACancelStopsBetweenGroups) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, GetParam());
    tralmek::TTSEngine& engine = g.h->engine;
    // Two groups, the second a single word, so it has no checkpoint of its own
    // between phrase pieces.
    const std::string text = long_clause(49);
    PieceSink all;
    ASSERT_TRUE(engine.synthesize(text, all).success);
    ASSERT_EQ(all.pieces, 2);

    PieceSink sink;
    engine.cancel_state()->checkpoint_observer = [&] {
        if (sink.pieces > 0) engine.cancel();
    };
    const tralmek::SynthesisResult r = engine.synthesize(text, sink);
    engine.cancel_state()->checkpoint_observer = nullptr;
    EXPECT_FALSE(r.success);
    EXPECT_EQ(sink.pieces, 1);
}

}  // namespace
