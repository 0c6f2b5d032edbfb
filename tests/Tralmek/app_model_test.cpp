// The application model over a stand-in bridge, the in-memory audio graph and
// an in-memory settings suite.
#include "model_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <stop_token>
#include <thread>

namespace tralmek::app {
namespace {

using test::FakeSpeechEngine;

// Uses model, main, engine, node, graph, defaults and the helpers make, started and settle from
// ModelHarness; the fixture adds only selectVoice.
class AppModelTest : public testing::Test, protected test::ModelHarness {
protected:
    // Pumps the main executor until the completion callback runs; it returns false if runUntil
    // gives up first.
    bool selectVoice(const std::string& id) {
        bool done = false;
        model->selectVoice(id, [&] { done = true; });
        return main->runUntil([&] { return done; });
    }
};

TEST_F(AppModelTest, StartLoadsTheStoredVoiceAndLanguageAndReportsReadyBeforeLoaded) {
    make();
    std::vector<std::string> order;
    // The subscriptions are kept in a and b so they stay active for the whole test, and each
    // change is appended to order.
    auto a = model->isInitialized.subscribe([&](bool v) { order.push_back(v ? "initialized" : "not initialized"); });
    auto b = model->isLoading.subscribe([&](bool v) { order.push_back(v ? "loading" : "loaded"); });
    EXPECT_TRUE(model->isLoading.get());
    bool done = false;
    model->start([&] { done = true; });
    ASSERT_TRUE(main->runUntil([&] { return done; }));
    // Start loads the stored voice first and sets the stored language after it.
    EXPECT_EQ(engine->calls(), (std::vector<std::string>{"load gorjan", "language hr-HR"}));
    // isInitialized turns true before isLoading turns false, which is the ready-before-loaded
    // order.
    EXPECT_EQ(order, (std::vector<std::string>{"initialized", "loaded"}));
    EXPECT_FALSE(model->errorMessage.get());

    // A second start returns at once and changes nothing.
    order.clear();
    bool again = false;
    // A second start calls its completion synchronously, without any engine call or state change.
    model->start([&] { again = true; });
    EXPECT_TRUE(again);
    main->drain();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine->calls().size(), 2u);
}

// Each case breaks one step: creating the bridge, loading the voice or setting the language. All
// three show the same message, and only a failed bridge leaves no engine.
TEST_F(AppModelTest, AFailedStartShowsItsMessageAndLeavesTheModelUninitialised) {
    const struct {
        const char* what;
        bool createFails;
        const char* badVoice;
        const char* badLanguage;
        bool hasEngine;
    } cases[] = {
        {"bridge", true, "", "", false},
        {"voice", false, "gorjan", "", true},
        {"language", false, "", "hr-HR", true},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps the calls and failure lists of the previous case out of
        // this one.
        engine = std::make_shared<FakeSpeechEngine>();
        engine->unloadableVoices = {c.badVoice};
        engine->unknownLanguages = {c.badLanguage};
        engineFails = c.createFails;
        started();
        EXPECT_FALSE(model->isLoading.get()) << c.what;
        EXPECT_FALSE(model->isInitialized.get()) << c.what;
        EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error starting TTS engine")) << c.what;
        EXPECT_EQ(model->hasEngine(), c.hasEngine) << c.what;
    }
}

TEST_F(AppModelTest, ABlankTextDoesNothingEvenWhileSpeaking) {
    started();
    model->errorMessage = std::string("earlier");
    // The blank cases are empty text, ASCII whitespace, and Unicode spaces such as the no-break
    // space, the line separator and the ideographic space.
    for (const char* blank : {"", "   ", "\n\t\r\n", "\u00a0\u2028\u3000 \u2009"}) {
        model->speak(blank);
        main->drain();
        // The two calls come from start; any blank text that reached the engine would add more.
        EXPECT_TRUE(engine->calls().size() == 2u) << "blank text reached the engine";
        EXPECT_FALSE(model->isPlaying.get());
        // A blank request also leaves an existing error message as it was.
        EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("earlier"));
    }
    model->speak("Dobar dan");
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    // A blank request during playback neither stops the current speech nor queues anything new.
    model->speak(" \n ");
    main->drain();
    EXPECT_TRUE(model->isPlaying.get());
    EXPECT_EQ(node->pendingCount(), 1u);
}

TEST_F(AppModelTest, APaddedTextIsSynthesisedUntrimmedAndPlayedToItsEnd) {
    started();
    engine->clearCalls();
    model->speak("  Dobar dan \n");
    EXPECT_TRUE(model->isPlaying.get());
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    // Every request cancels earlier work, checks readiness, applies the dictionaries, the language
    // and the settings, and only then synthesises the text exactly as given, spaces and newline
    // included.
    EXPECT_EQ(engine->calls(), (std::vector<std::string>{"cancel", "ready", "dictionaries", "language hr-HR",
                                                         "settings", "synthesize   Dobar dan \n"}));
    EXPECT_TRUE(model->isPlaying.get());
    EXPECT_TRUE(node->finishPlayback());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->errorMessage.get());
    EXPECT_EQ(node->scheduled().back()->frameLength(), 4u);
}

// Covers two cases: make() without start, so no bridge exists yet, and a start whose bridge
// creation failed.
TEST_F(AppModelTest, SpeakWithoutABridgeDoesNothing) {
    make();
    model->speak("Dobar dan");
    main->drain();
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_FALSE(model->isPlaying.get());

    engineFails = true;
    started();
    model->speak("Dobar dan");
    main->drain();
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_EQ(node->scheduled().size(), 0u);
}

TEST_F(AppModelTest, AfterAFailedVoiceLoadSpeakTriesTheVoiceAgain) {
    engine->unloadableVoices = {"gorjan"};
    started();
    engine->clearCalls();
    model->speak("Dobar dan");
    ASSERT_TRUE(settle());
    // After a failed start, each request loads the voice again before it synthesises; here that
    // load fails again and ends the request with the synthesis message.
    EXPECT_EQ(engine->calls(), (std::vector<std::string>{"cancel", "ready", "load gorjan"}));
    EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error during speech synthesis"));

    // The voice can be loaded now: speech works, start-up still counts as failed.
    engine->unloadableVoices.clear();
    engine->clearCalls();
    // The node now completes each buffer as soon as it is scheduled, so the request can end
    // without a finishPlayback call.
    node->setCompletesAtOnce(true);
    model->speak("Dobar dan");
    // speak clears the previous error at once, before the request runs.
    EXPECT_FALSE(model->errorMessage.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(engine->calls()[2], "load gorjan");
    EXPECT_EQ(node->scheduled().size(), 1u);
    EXPECT_FALSE(model->errorMessage.get());
    // A voice that loads later does not mark the model initialised.
    EXPECT_FALSE(model->isInitialized.get());
}

TEST_F(AppModelTest, StopBeforeAnyPlaybackLeavesTheNodeAlone) {
    started();
    // isPlaying is forced true without any speech, so stop must reset the flag without stopping or
    // attaching the node.
    model->isPlaying = true;
    model->stop();
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_EQ(node->stopCount(), 0);
    EXPECT_EQ(graph->attachCount(), 0);
}

TEST_F(AppModelTest, StopDuringSynthesisPlaysNothingAndShowsNothing) {
    started();
    engine->holdSynthesis();
    model->speak("Dobar dan");
    // holdSynthesis keeps the engine inside synthesis until it is released, so the stop arrives in
    // the middle of synthesis.
    ASSERT_TRUE(main->runUntil([&] { return engine->isSynthesizing(); }));
    model->stop();
    EXPECT_FALSE(model->isPlaying.get());
    engine->releaseSynthesis();
    // The synthesis ends in the background; its result is dropped.
    main->runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(node->scheduled().empty());
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_FALSE(model->errorMessage.get());
}

TEST_F(AppModelTest, StopDuringPlaybackEndsItSilently) {
    started();
    model->speak("Dobar dan");
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    model->stop();
    // stop() stops the node exactly once, and the completion that follows must not raise an error.
    EXPECT_EQ(node->stopCount(), 1);
    main->drain();
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_FALSE(model->errorMessage.get());
}

TEST_F(AppModelTest, SpeakWhileSpeakingEndsTheOldRequestAndStaysPlaying) {
    started();
    model->speak("Prvi");
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    model->speak("Drugi");
    EXPECT_TRUE(model->isPlaying.get());
    // The second request schedules its own buffer, making two in all, and only one is still
    // pending.
    ASSERT_TRUE(main->runUntil([&] { return node->scheduled().size() == 2 && node->pendingCount() == 1; }));
    EXPECT_TRUE(model->isPlaying.get());
    EXPECT_TRUE(node->finishPlayback());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->errorMessage.get());
}

TEST_F(AppModelTest, FailuresOfTheRequestShowTheSynthesisMessage) {
    const struct {
        const char* what;
        bool failSynthesis;
        const char* badLanguage;
        bool deviceFails;
    } cases[] = {
        {"synthesis", true, "", false},
        {"language", false, "hr-HR", false},
        {"playback device", false, "", true},
    };
    for (const auto& c : cases) {
        engine = std::make_shared<FakeSpeechEngine>();
        started();
        engine->failSynthesis = c.failSynthesis;
        engine->unknownLanguages = {c.badLanguage};
        // The graph fails with the device's own message, yet the model shows its generic synthesis
        // message.
        if (c.deviceFails) graph->failStart("Cannot open the audio device \"default\": No such device");
        model->speak("Dobar dan");
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error during speech synthesis")) << c.what;
        EXPECT_TRUE(node->scheduled().empty()) << c.what;
    }
    // The application stays usable: once the device opens, the next request plays.
    graph->failStart(std::nullopt);
    node->setCompletesAtOnce(true);
    model->speak("Dobar dan");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->errorMessage.get());
    EXPECT_EQ(node->scheduled().size(), 1u);
}

TEST_F(AppModelTest, ATextWithoutAudioPlaysNothingAndShowsNothing) {
    started();
    // A chunk with no samples ends the request without an error, and the graph is never started.
    engine->chunk = AudioChunk{{}, 22050, 1, 0};
    model->speak("!!!");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->errorMessage.get());
    EXPECT_TRUE(node->scheduled().empty());
    EXPECT_EQ(graph->startCount(), 0);
}

TEST_F(AppModelTest, ALongSynthesisStoppedAndFollowedBySpeakKeepsTheMainThreadFree) {
    started();
    engine->holdSynthesis();
    model->speak(std::string(2000, 'a'));
    ASSERT_TRUE(main->runUntil([&] { return engine->isSynthesizing(); }));
    model->stop();

    // Counts writes to any published property after the new speak; the old, stopped task must add
    // none.
    int writes = 0;
    std::vector<platform::Subscription> watch;
    watch.push_back(model->isPlaying.subscribe([&](bool) { ++writes; }));
    watch.push_back(model->isLoading.subscribe([&](bool) { ++writes; }));
    watch.push_back(model->isInitialized.subscribe([&](bool) { ++writes; }));
    watch.push_back(model->errorMessage.subscribe([&](const auto&) { ++writes; }));

    // The new request's voice-ready query waits behind the old synthesis on
    // the bridge, but not on the main thread. Should speak wait all the same,
    // the watchdog frees it so the test fails instead of hanging; speak that
    // does not wait returns long before it, even on a busy machine.
    std::jthread watchdog([this](std::stop_token stop) {
        std::mutex m;
        std::unique_lock<std::mutex> lock(m);
        // The predicate never holds, so only the 20 second timeout or a stop request ends the
        // wait; the held synthesis is released in either case.
        std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(20), [] { return false; });
        engine->releaseSynthesis();
    });
    const auto before = std::chrono::steady_clock::now();
    model->speak("Kratko");
    // speak must return well before the 20 second watchdog; a limit of 10 seconds leaves room for
    // slow machines.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    EXPECT_TRUE(model->isPlaying.get());
    const int afterSpeak = writes;
    bool ran = false;
    main->post([&] { ran = true; });
    // Exactly one posted task runs, so speak left no work of its own queued on the main thread.
    EXPECT_EQ(main->drain(), 1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(node->scheduled().empty());

    // The old synthesis finishes; only the new request plays, and the old
    // task writes nothing.
    watchdog.request_stop();
    watchdog.join();
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    EXPECT_EQ(writes, afterSpeak);
    EXPECT_EQ(node->scheduled().size(), 1u);
    EXPECT_TRUE(model->isPlaying.get());
    const auto calls = engine->calls();
    EXPECT_EQ(calls.back(), "synthesize Kratko");
    EXPECT_TRUE(node->finishPlayback());
    ASSERT_TRUE(settle());
}

TEST_F(AppModelTest, AVoiceChangeClampsSpeedAndPitchToTheNewVoicesRange) {
    started();
    model->settings.speed = 3.0f;
    model->settings.pitch = 0.3f;
    const struct {
        const char* voice;
        float speed;
        float pitch;
    } steps[] = {
        {"gorjan", 3.0f, 0.3f},  // formant: 0.25 to 4
        {"rovek", 2.0f, 0.5f},   // recorded: 0.5 to 2
        {"gorjan", 2.0f, 0.5f},
    };
    for (const auto& s : steps) {
        // Each change clamps the current values to the new voice's range. Gorjan keeps 3.0 and
        // 0.3. Rovek's range of 0.5 to 2 turns them into 2.0 and 0.5. Back on gorjan, those values
        // already fit and stay as they are.
        ASSERT_TRUE(selectVoice(s.voice));
        EXPECT_EQ(model->settings.defaultVoice.get(), s.voice);
        EXPECT_FLOAT_EQ(model->settings.speed.get(), s.speed) << s.voice;
        EXPECT_FLOAT_EQ(model->settings.pitch.get(), s.pitch) << s.voice;
        // The chosen voice is also written to the defaults store under default_voice.
        EXPECT_EQ(defaults->string("default_voice"), std::optional<std::string>(s.voice));
    }
    // An identifier the catalogue does not know gets 0.5 to 2; a NaN stays.
    model->settings.speed = 4.0f;
    model->settings.pitch = std::nanf("");
    ASSERT_TRUE(selectVoice("nepoznat"));
    // 4.0 is clamped to 2.0. NaN fails every comparison, so clamping passes it through.
    EXPECT_FLOAT_EQ(model->settings.speed.get(), 2.0f);
    EXPECT_TRUE(std::isnan(model->settings.pitch.get()));
}

TEST_F(AppModelTest, AFailedVoiceChangeChangesNoSettingAndASuccessfulOneKeepsAnEarlierError) {
    started();
    model->settings.speed = 3.0f;
    engine->unloadableVoices = {"rovek"};
    // selectVoice still completes when the load fails: the error is reported, and neither the
    // voice nor the speed changes.
    ASSERT_TRUE(selectVoice("rovek"));
    EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error selecting voice"));
    EXPECT_EQ(model->settings.defaultVoice.get(), "gorjan");
    EXPECT_FLOAT_EQ(model->settings.speed.get(), 3.0f);

    ASSERT_TRUE(selectVoice("prevan"));
    EXPECT_EQ(model->settings.defaultVoice.get(), "prevan");
    // A successful change does not clear the earlier error.
    EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error selecting voice"));
    EXPECT_TRUE(model->isInitialized.get());
}

TEST_F(AppModelTest, AfterAFailedStartAVoiceChangeLeavesTheModelUninitialised) {
    engine->unloadableVoices = {"gorjan"};
    started();
    ASSERT_TRUE(selectVoice("prevan"));
    EXPECT_EQ(model->settings.defaultVoice.get(), "prevan");
    EXPECT_FALSE(model->isInitialized.get());
    EXPECT_FALSE(model->isLoading.get());
}

TEST_F(AppModelTest, ALanguageChangeIsStoredOnlyWhenTheEngineTakesIt) {
    started();
    engine->unknownLanguages = {"de-DE"};
    const struct {
        const char* code;
        const char* stored;
        std::optional<std::string> error;
    } cases[] = {
        {"sr-RS", "sr-RS", std::nullopt},
        {"de-DE", "sr-RS", std::string("Error selecting language")},
    };
    for (const auto& c : cases) {
        bool done = false;
        // The cases run in order and depend on each other: de-DE is refused, so the stored
        // language stays sr-RS from the first case.
        model->selectLanguage(c.code, [&] { done = true; });
        ASSERT_TRUE(main->runUntil([&] { return done; }));
        EXPECT_EQ(model->settings.language.get(), c.stored);
        EXPECT_EQ(model->errorMessage.get(), c.error);
    }
}

TEST_F(AppModelTest, PiecesPlayAsTheyAreMadeAndJoinWithoutGaps) {
    started();
    engine->chunk.samples = {100, 200, 300, 400, 500, 600, 700, 800};
    // Eight samples in pieces of two make four pieces, and holdAfterPieces pauses the engine after
    // the second one.
    engine->pieceSize = 2;
    engine->holdAfterPieces = 2;
    model->speak("Dobar dan");
    // The first piece is scheduled while the third is not yet made.
    ASSERT_TRUE(main->runUntil([&] { return !node->scheduled().empty(); }));
    // Playback started before the engine could make the third piece.
    EXPECT_LE(engine->piecesMade(), 2);
    EXPECT_TRUE(model->isPlaying.get());
    engine->releasePieces();
    node->setCompletesAtOnce(true);
    // Finishes pending buffers until none is left.
    while (node->finishPlayback()) {
    }
    ASSERT_TRUE(settle());
    EXPECT_FALSE(model->errorMessage.get());
    std::vector<float> played;
    for (const auto& buffer : node->scheduled())
        played.insert(played.end(), buffer->floatChannelData(0), buffer->floatChannelData(0) + buffer->frameLength());
    std::vector<float> expected;
    // Each sample is divided by 32767, and the pieces are joined in order, so the concatenated
    // buffers must equal the whole chunk with nothing in between.
    for (std::int16_t x : engine->chunk.samples) expected.push_back(static_cast<float>(x) / 32767.0f);
    EXPECT_EQ(node->scheduled().size(), 4u);
    EXPECT_EQ(played, expected);
}

TEST_F(AppModelTest, SynthesisWaitsWhileAFewSecondsWaitToBeHeard) {
    started();
    // A minute of audio in one-second pieces, none of it heard yet.
    engine->chunk.samples.assign(22050 * 60, 1000);
    engine->pieceSize = 22050;
    model->speak("Dugačak tekst");
    ASSERT_TRUE(main->runUntil([&] { return node->scheduled().size() >= 5; }));
    main->runUntil([] { return false; }, std::chrono::milliseconds(200));
    // The engine pauses while about five seconds wait unheard; the limit of seven allows for
    // pieces already in flight.
    EXPECT_LE(engine->piecesMade(), 7);
    // Each piece heard lets one more be made.
    EXPECT_TRUE(node->finishPlayback());
    EXPECT_TRUE(node->finishPlayback());
    // Two finished pieces let two more be scheduled, seven in all, with at most nine made.
    ASSERT_TRUE(main->runUntil([&] { return node->scheduled().size() >= 7; }));
    EXPECT_LE(engine->piecesMade(), 9);
    // A stop ends the synthesis waiting for room, and no piece follows.
    model->stop();
    main->runUntil([] { return false; }, std::chrono::milliseconds(200));
    const std::size_t atStop = node->scheduled().size();
    EXPECT_LE(engine->piecesMade(), 10);
    main->runUntil([] { return false; }, std::chrono::milliseconds(100));
    // After another 100 ms, still nothing more has been scheduled.
    EXPECT_EQ(node->scheduled().size(), atStop);
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_FALSE(model->errorMessage.get());
}

}  // namespace
}  // namespace tralmek::app
