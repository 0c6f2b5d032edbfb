// The interface's stream makes its audio clause by clause as it is read: the
// samples equal whole-text synthesis for every kind of voice and language
// where the text reads alike around each cut of a block (a question or
// exclamation mark farther than the stream looks past a cut does not reach
// back over it, nor does a cut made where none is clean make up a pause, a
// sentence end or a word boundary), memory holds one clause, and the stream
// stays independent of its handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "api_fixture.h"
#include "core/api_stream.h"
#include "core/clause_stream.h"
#include "core/handle.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

const char* const kClauses =
    "Dobar dan, kako ste? Danas je 16. prosinca 2026, a sastanak počinje u 9:30; "
    "dođite na vrijeme!\nNovi red: jabuke, kruške, šljive... i to je sve. "
    "Pošaljite mail na info@primjer.hr ili nazovite 01 234 5678. Hvala.";

const char* const kFewClauses = "Jedan, dva. Tri, četiri! Pet?";

// A text may give no audio here.
std::vector<int16_t> whole(tralmek_handle* h, const std::string& text) {
    return tralmek_test::whole_samples(h, text, 0);
}

// Reads a stream to its end in pieces of `piece` samples; `between` runs
// after the first read. The read that ends it returns `end`: 0 at the end of
// the text, else the status of what ended it.
std::vector<int16_t> read_all(tralmek_stream* s, std::size_t piece,
                              std::function<void()> between = {}, int32_t end = 0) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(piece);
    int32_t got;
    while ((got = tralmek_stream_read(s, buffer.data(), buffer.size())) > 0) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
        if (between) {
            between();
            between = nullptr;
        }
    }
    EXPECT_EQ(got, end);
    EXPECT_EQ(tralmek_stream_is_complete(s), 1);
    // The end stays as it was found.
    EXPECT_EQ(tralmek_stream_read(s, buffer.data(), buffer.size()), end);
    return out;
}

// Equal samples, or where they first differ (a long text's samples are too
// many to print).
::testing::AssertionResult same_samples(const std::vector<int16_t>& streamed,
                                        const std::vector<int16_t>& expected) {
    if (streamed == expected) return ::testing::AssertionSuccess();
    const auto first = std::mismatch(streamed.begin(), streamed.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << streamed.size() << " samples streamed against " << expected.size()
           << " whole, the first different at " << (first.first - streamed.begin());
}

struct Case {
    const char* voice;
    const char* language;  // null: the voice's own
    const char* text;
    int spelling_mode;  // -1: left as it is
};

// Formant and recorded voices, a singing voice whose melody runs on across
// clauses, the four languages, many clauses with every kind of pause,
// numbers, acronyms spelled inside the text, a capital-letter phrase.
const Case kCases[] = {
    {"gorjan", nullptr, kClauses, -1},
    {"prevan", nullptr, "Добар дан, како сте? Идемо: један, два, три. Крај!", -1},
    {"kemlin", nullptr, "Sabah hajrli; kako ste, komšija? Evo, stiglo je 25 paketa.", -1},
    {"orguljas", nullptr, "Jedan, dva, tri, četiri. Pet, šest; sedam! Osam?", -1},
    {"gorjan", "sl", "Ali prideš, Janez? Jutri bo lepo vreme; pridi ob 10. uri!", -1},
    {"rovek", nullptr, kClauses, -1},
    {"tebor", nullptr, "Dobar dan, kako ste? NATO i EU, pa USB: sve spelovano. Kraj.", 0},
    {"rovek", "sl", "Dober dan, gospa. Kako ste? Hvala, dobro.", 1},
    {"gorjan", nullptr, "Veliko slovo Ž", -1},
};

class StreamCases : public ::testing::TestWithParam<Case> {};

TEST_P(StreamCases, StreamedSamplesEqualWholeTextSynthesis) {
    const Case& c = GetParam();
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, c.voice);
    if (c.language) {
        ASSERT_EQ(tralmek_set_language(g.h, c.language), TRALMEK_OK);
    }
    if (c.spelling_mode >= 0) {
        ASSERT_EQ(tralmek_set_spelling_mode(g.h, c.spelling_mode), TRALMEK_OK);
    }
    const std::vector<int16_t> expected = whole(g.h, c.text);
    ASSERT_FALSE(expected.empty());

    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{777}}) {
        tralmek_stream* s = tralmek_stream_begin(g.h, c.text);
        ASSERT_NE(s, nullptr) << tralmek_get_error_message(g.h);
        const std::vector<int16_t> streamed = read_all(s, piece);
        EXPECT_EQ(streamed, expected) << c.voice << " in pieces of " << piece;
        EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 1.0f);
        tralmek_stream_destroy(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Voices, StreamCases, ::testing::ValuesIn(kCases));

// The stream holds the clause being read, not the text: after the first
// clause (and while reading) its buffer stays well below the whole audio,
// and progress only grows.
TEST(ClauseStream, HoldsOneClauseAtATime) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::vector<int16_t> expected = whole(g.h, kClauses);
    tralmek_stream* s = tralmek_stream_begin(g.h, kClauses);
    ASSERT_NE(s, nullptr);
    EXPECT_LT(s->samples.size(), expected.size() / 4);
    EXPECT_NE(s->clauses, nullptr);

    std::size_t largest = 0;
    float progress = 0.0f;
    int16_t buffer[1000];
    std::size_t read = 0;
    for (int32_t got; (got = tralmek_stream_read(s, buffer, 1000)) > 0;) {
        read += static_cast<std::size_t>(got);
        largest = std::max(largest, s->samples.size());
        const float now = tralmek_stream_progress(s);
        EXPECT_GE(now, progress);
        if (read < expected.size()) {
            EXPECT_LT(now, 1.0f);
        }
        progress = now;
    }
    EXPECT_EQ(read, expected.size());
    EXPECT_LT(largest, expected.size() / 4);
    EXPECT_FLOAT_EQ(tralmek_stream_progress(s), 1.0f);
    tralmek_stream_destroy(s);
}

// Whatever the handle does after the stream began, the stream gives the
// audio of its text as it was when it began.
TEST(ClauseStream, StaysIndependentOfItsHandle) {
    struct Interruption {
        const char* name;
        std::function<void(tralmek_handle*)> act;
    };
    const Interruption interruptions[] = {
        {"another text", [](tralmek_handle* h) { whole(h, "Nešto sasvim drugo, i to dugo."); }},
        {"another stream",
         [](tralmek_handle* h) {
             tralmek_stream* other = tralmek_stream_begin(h, "Drugi tok.");
             ASSERT_NE(other, nullptr);
             tralmek_stream_destroy(other);
         }},
        {"speed", [](tralmek_handle* h) { tralmek_set_speed(h, 2.0f); }},
        {"pause", [](tralmek_handle* h) { tralmek_set_comma_pause(h, 900); }},
        {"language", [](tralmek_handle* h) { tralmek_set_language(h, "sl"); }},
        {"voice", [](tralmek_handle* h) { tralmek_set_voice(h, "rovek", TRALMEK_RESOURCES_DIR); }},
        {"lexicon", [](tralmek_handle* h) { tralmek_load_accent_lexicon_from_memory(h, "{}", 0); }},
    };
    for (const Interruption& i : interruptions) {
        HandleGuard g;
        TRALMEK_REQUIRE_SPEECH(g.h, "orguljas");
        const std::vector<int16_t> expected = whole(g.h, kFewClauses);
        tralmek_stream* s = tralmek_stream_begin(g.h, kFewClauses);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(read_all(s, 500, [&] { i.act(g.h); }), expected) << i.name;
        tralmek_stream_destroy(s);
    }

    // Destroyed handle: the rest is made before the engine goes.
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h, "rovek");
    const std::vector<int16_t> expected = whole(g.h, kFewClauses);
    tralmek_stream* s = tralmek_stream_begin(g.h, kFewClauses);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(read_all(s, 500,
                       [&] {
                           tralmek_destroy(g.h);
                           g.h = nullptr;
                       }),
              expected);
    tralmek_stream_destroy(s);
}

// A long text is prepared a block at a time, cut only where the text after
// the cut reads as it does in the text around it. With tiny blocks every
// possible cut is tried: numbers and dates across line ends, abbreviations,
// lists, Slovenian clause marks, emoji, and a cut that must not fall inside
// a number that runs across a line break. Text with no sentence end for half
// a block is cut inside its clause: a clause of many groups of words, with
// numbers, a run of digits and emoji in it, made in both back ends.
// About 130 words with no punctuation: three groups of words and more.
std::string long_clause() {
    std::string text = "Danas";
    for (int i = 0; i < 12; ++i)
        text += " kuća na brdu iznad rijeke gdje djeca igraju " + std::to_string(17 * i + 3) + " puta";
    text += " 3141592653589793238462643383279 😀🙂👍🎉 i dr. Ivić na kraju " + text.substr(6, 200);
    return text;
}

// Slovenian: comma clauses and an exclamation around a clause far longer
// than one group of words, which the exclamation does not reach back over
// (a lone "Vprašaj" before one is read as the verb).
std::string long_slovenian_clause() {
    std::string text = "Vprašaj, prosim,";
    for (int i = 0; i < 100; ++i)
        text += " jutri bo na vzhodu deževno in ob " + std::to_string(7 * i + 3) +
                " uri pa vetrovno";
    return text + ", kajne! Res je, Ana? Da.";
}

TEST(ClauseStream, BlockwisePreparationEqualsTheWholeText) {
    struct Text {
        const char* voice;
        const char* language;
        std::string text;
    };
    const Text texts[] = {
        {"gorjan", nullptr,
         std::string(kClauses) +
             "\nDr. Ivić i prof. Horvat stižu 3. siječnja. Cijena: 12,50 kn.\n"
             "Brojevi 1, 2, 3 i 4. Tel. 091 555 1234! Zar ne? Da.\n5\n. kolovoza 1995. godine.\n"
             "Ulica br. 7.\n\nNovi odlomak 😀 s emojijem. Kraj."},
        {"gorjan", "sl",
         "Ali prideš, Janez? Jutri bo lepo. Pridi, prosim! Kje si, Marko?\n"
         "Mislim, da bo dež. Ura je 10.30. Pridi ob 10. uri, Ana.\nKaj praviš, mama? Nič."},
        {"gorjan", nullptr, long_clause()},
        {"rovek", nullptr, long_clause()},
        {"gorjan", "sl", long_slovenian_clause()},
        {"rovek", "sl", long_slovenian_clause()},
    };
    for (const Text& t : texts) {
        HandleGuard g;
        TRALMEK_REQUIRE_SPEECH(g.h, t.voice);
        if (t.language) {
            ASSERT_EQ(tralmek_set_language(g.h, t.language), TRALMEK_OK);
        }
        const std::vector<int16_t> expected = whole(g.h, t.text.c_str());
        for (const std::size_t block : {std::size_t{1}, std::size_t{60}}) {
            tralmek::ClauseStream stream(g.h->engine, t.text, block);
            std::vector<int16_t> streamed;
            for (tralmek::AudioBuffer piece; stream.next(piece);)
                streamed.insert(streamed.end(), piece.samples.begin(), piece.samples.end());
            EXPECT_FALSE(stream.failed()) << stream.error();
            EXPECT_EQ(streamed, expected) << t.voice << ", blocks of " << block;
            EXPECT_EQ(stream.fraction_done(), 1.0);
        }
    }
}

// Slovenian text with no clean cut near where a block should end is cut there
// all the same, at the best kind of place near it, and reads as the whole
// text: the sentence that "sad." keeps its period inside goes on, after a
// space, in the next block, and so does the comma clause that "sad." does not
// end; comma clauses of one word keep their ends and pauses, also where no
// space follows the comma; a no-break space or a tab is a word boundary as a
// space is. No pause, sentence end or word boundary is made up.
TEST(ClauseStream, ALastResortCutMakesUpNoPause) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    ASSERT_EQ(tralmek_set_language(g.h, "sl"), TRALMEK_OK);
    // The fastest speech keeps the test short; the text is prepared alike.
    ASSERT_EQ(tralmek_set_speed(g.h, 4.0f), TRALMEK_OK);
    const auto repeated = [](const char* piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    const std::string texts[] = {
        repeated("ovo je sad, ovo je sad. ", 80),
        repeated("ena, dve, tri, ", 240),
        repeated("sad. sad, ", 200),
        repeated("\"ena\",\"dve\",\"tri\",", 330),
        repeated("ena,\u00A0dve,\u00A0tri,\u00A0", 330),
        repeated("ena,\tdve,\ttri,\t", 400),
    };
    for (const std::string& text : texts) {
        const std::vector<int16_t> expected = whole(g.h, text);
        for (const std::size_t block : {std::size_t{1}, std::size_t{60}}) {
            tralmek::ClauseStream stream(g.h->engine, text, block);
            std::vector<int16_t> streamed;
            for (tralmek::AudioBuffer piece; stream.next(piece);)
                streamed.insert(streamed.end(), piece.samples.begin(), piece.samples.end());
            EXPECT_FALSE(stream.failed()) << stream.error();
            EXPECT_TRUE(same_samples(streamed, expected))
                << text.substr(0, 24) << " in blocks of " << block;
        }
    }
}

// A line of numbers and commas with no space, longer than a block, after a
// word: the stream must cut it, and reads every number and every comma of the
// list as the whole text does, wherever the block's end falls.
TEST(ClauseStream, ANumberListWithNoSpaceReadsAsTheWholeText) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    ASSERT_EQ(tralmek_set_speed(g.h, 4.0f), TRALMEK_OK);
    std::string list;
    while (list.size() < 8800) list += "1000000,";
    for (const char* word : {"ab ", "abc ", "abcd ", "abcde ", "abcdef "}) {
        const std::string text = word + list;
        const std::vector<int16_t> expected = whole(g.h, text);
        tralmek_stream* s = tralmek_stream_begin(g.h, text.c_str());
        ASSERT_NE(s, nullptr) << tralmek_get_error_message(g.h);
        EXPECT_TRUE(same_samples(read_all(s, 1 << 16), expected)) << "after " << word;
        tralmek_stream_destroy(s);
    }
}

// Abbreviations of the base dictionary are read out only before a word, so
// a cut after one reads it otherwise than the whole text does unless the text
// before the cut is read with what follows it: text made of them, cut near
// every block's end, reads as the whole text.
TEST(ClauseStream, AbbreviationsBeforeACutReadAsInTheWholeText) {
    const struct {
        const char* language;
        const char* piece;
    } texts[] = {
        {"hr", "P.S. N.B. "}, {"sl", "itd. "}, {"hr", "A. B. C. "},
        {"sl", "npr. itd. oz. "}, {"hr", "d.o.o. "},
    };
    for (const auto& t : texts) {
        HandleGuard g;
        TRALMEK_REQUIRE_SPEECH(g.h);
        ASSERT_EQ(tralmek_load_dictionary(g.h, TRALMEK_RESOURCES_DIR "/internal.json"), TRALMEK_OK)
            << tralmek_get_error_message(g.h);
        ASSERT_EQ(tralmek_set_language(g.h, t.language), TRALMEK_OK);
        ASSERT_EQ(tralmek_set_speed(g.h, 4.0f), TRALMEK_OK);
        std::string text;
        while (text.size() < 3000) text += t.piece;
        const std::vector<int16_t> expected = whole(g.h, text);
        tralmek::ClauseStream stream(g.h->engine, text, 60);
        std::vector<int16_t> streamed;
        for (tralmek::AudioBuffer piece; stream.next(piece);)
            streamed.insert(streamed.end(), piece.samples.begin(), piece.samples.end());
        EXPECT_TRUE(same_samples(streamed, expected)) << t.language << " \"" << t.piece << "\"";
    }
}

// A stream read on its own thread while the handle's thread speaks: the
// handle waits for the clause being made, then the stream finishes alone.
TEST(ClauseStream, ReadOnAnotherThreadWhileTheHandleSpeaks) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::vector<int16_t> expected = whole(g.h, kClauses);
    const std::vector<int16_t> other = whole(g.h, "Drugi tekst, na drugoj niti.");
    tralmek_stream* s = tralmek_stream_begin(g.h, kClauses);
    ASSERT_NE(s, nullptr);
    std::vector<int16_t> streamed;
    std::thread reader([&] { streamed = read_all(s, 300); });
    EXPECT_EQ(whole(g.h, "Drugi tekst, na drugoj niti."), other);
    reader.join();
    EXPECT_EQ(streamed, expected);
    tralmek_stream_destroy(s);
}

// Audio past the result limit ends the stream where it passes it, told
// apart from the end of the text by its status, and says why on the handle;
// within the limit the engine speaks on.
TEST(ClauseStream, ResultLimitEndsTheStreamWithTheReason) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::vector<int16_t> expected = whole(g.h, kClauses);
    tralmek_stream* probe = tralmek_stream_begin(g.h, kClauses);
    ASSERT_NE(probe, nullptr);
    const std::size_t first = probe->samples.size();
    tralmek_stream_destroy(probe);

    g.h->engine.set_result_sample_limit(first + 1);
    tralmek_stream* s = tralmek_stream_begin(g.h, kClauses);
    ASSERT_NE(s, nullptr);
    const std::vector<int16_t> streamed = read_all(s, 4096, {}, TRALMEK_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(streamed, std::vector<int16_t>(expected.begin(), expected.begin() + first));
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Audio data too large");
    tralmek_stream_destroy(s);

    g.h->engine.set_result_sample_limit(tralmek::TTSEngine::kMaxResultSamples);
    EXPECT_EQ(whole(g.h, kClauses), expected);
}

// A clause stream left unread and dropped lets the engine go at once.
TEST(ClauseStream, DroppedStreamFreesTheEngine) {
    HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    const std::vector<int16_t> expected = whole(g.h, "Kratko.");
    {
        tralmek::ClauseStream dropped(g.h->engine, kClauses);
    }
    EXPECT_EQ(whole(g.h, "Kratko."), expected);
}

}  // namespace
