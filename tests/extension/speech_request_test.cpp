/*
 * Exercises the speech-request path end to end against a scripted engine. Each test builds a
 * Request fixture and hands SSML to voices::synthesizeSpeechRequest. It then reads the RenderState
 * back, either one frame at a time through drainAll or in blocks on the test thread while
 * synthesis runs on another. FakeBridge records every call and answers from per-text tables. It is
 * shared with the Forward wrapper, so its record stays readable after the BridgeSlot owns the
 * bridge. The slot and render state live in the fixture, so successive speak calls on one Request
 * reuse them, which is how bridge reuse and voice reloading are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "extension/speech_request.h"

namespace {

using namespace tralmek;
using voices::RenderState;

// What a request delivered: the samples and whether it delivered at all
// (an empty delivery shows as the one silent frame that reports its end).
struct Delivery {
    bool delivered = false;
    std::vector<float> samples;
};

// Pulls one frame per render call so the frame that reports finished is caught exactly, and that
// frame's sample is kept as well. The 200,000-frame cap stops the loop when a request never
// finishes. It sits well above the 44,300 samples of the longest case here.
Delivery drainAll(RenderState& state) {
    Delivery d;
    std::vector<float> one(1);
    for (int i = 0; i < 200'000; ++i) {
        bool end = state.render(one.data(), 1).finished;
        d.samples.push_back(one[0]);
        if (end) {
            d.delivered = true;
            break;
        }
    }
    // Partial audio from an unfinished request is dropped, so an undelivered request reads as no
    // samples at all.
    if (!d.delivered) d.samples.clear();
    return d;
}

// A text's whole audio as the fake bridge makes it.
struct SynthesizedChunk {
    std::vector<std::int16_t> samples;
    // The spelled-text cases below set 0.02, which becomes 441 samples at 22050 Hz.
    double finalPause = 0.0;  // seconds
};

// A bridge that records every operation and answers from a script.
struct FakeBridge final : voices::RequestBridge {
    std::vector<std::string> calls;
    std::optional<std::string> loaded;
    bool initialized = false;
    std::map<std::string, SynthesizedChunk> chunks;  // by text; others give 100 samples of 1000
    std::map<std::string, std::int32_t> failing;  // by text: the engine's status
    bool refuseVoice = false;
    bool refuseLanguage = false;
    // Runs inside each synthesize call, before the failure and chunk lookups, so a test can cancel
    // the render state while a part is being made.
    std::function<void()> duringSynthesis;
    std::vector<float> rates, pitches, volumes;
    // One entry per synthesized part, in order: whether the request asked for that part to be
    // spelled.
    std::vector<bool> spelled;

    std::optional<std::string> loadedVoiceID() override { return loaded; }
    bool isInitialized() override { return initialized; }
    void applyDictionaries(const shared::DictionaryState& s) override { calls.push_back("dictionaries " + s.stamp); }
    void loadVoice(const std::string& id, const shared::DictionaryState& s) override {
        calls.push_back("voice " + id + " " + s.stamp);
        if (refuseVoice) throw std::runtime_error("Voice not found: " + id);
        loaded = id;
        initialized = true;
    }
    void setLanguage(const std::string& code) override {
        calls.push_back("language " + code);
        if (refuseLanguage) throw std::runtime_error("Unknown language: " + code);
    }
    void applySettings(const shared::SettingsSnapshot&) override { calls.push_back("settings"); }
    void setProsody(float r, float p, float v) override {
        rates.push_back(r);
        pitches.push_back(p);
        volumes.push_back(v);
    }
    // Shared by every synthesis path. It records the call as "say <text>", adding " spelled" when
    // spelling, then throws for texts in failing. Otherwise it returns the scripted chunk, or 100
    // samples of 1000 with no final pause.
    SynthesizedChunk synthesize(const std::string& text, bool spell) {
        calls.push_back("say " + text + (spell ? " spelled" : ""));
        spelled.push_back(spell);
        if (duringSynthesis) duringSynthesis();
        // A status of 0 throws a plain runtime_error. Any other status throws an engine API error
        // carrying it, whose message depends on whether it is TRALMEK_ERR_CANCELLED.
        if (auto f = failing.find(text); f != failing.end()) {
            if (f->second == 0) throw std::runtime_error("Synthesis failed");
            throw shared::TralmekEngineError::api(f->second == TRALMEK_ERR_CANCELLED ? "Operation cancelled"
                                                                                      : "Audio data too large",
                                                  f->second);
        }
        auto found = chunks.find(text);
        if (found != chunks.end()) return found->second;
        return {std::vector<std::int16_t>(100, 1000), 0.0};
    }
    // The text's chunk, handed on in pieces of `pieceSize` samples (one piece
    // when 0); counts the pieces the request took.
    std::size_t pieceSize = 0;
    int piecesTaken = 0;
    std::function<void(int piece)> afterPiece;
    double synthesizePieces(const std::string& text, bool spell,
                            const std::function<bool(std::vector<std::int16_t>&&)>& piece) override {
        SynthesizedChunk chunk = synthesize(text, spell);
        // With pieceSize 0 the whole chunk is one piece, and the max with 1 keeps the step nonzero
        // for an empty chunk. With 100 samples and pieceSize 30 the pieces are 30, 30, 30 and 10.
        const std::size_t step = pieceSize ? pieceSize : std::max<std::size_t>(chunk.samples.size(), 1);
        for (std::size_t at = 0; at < chunk.samples.size(); at += step) {
            std::vector<std::int16_t> part(chunk.samples.begin() + static_cast<long>(at),
                                           chunk.samples.begin() + static_cast<long>(std::min(at + step, chunk.samples.size())));
            // The count rises before the callback runs, so a piece the request refuses is still
            // counted, and afterPiece sees a count that includes the current piece.
            ++piecesTaken;
            const bool more = piece(std::move(part));
            if (afterPiece) afterPiece(piecesTaken);
            // A false return from the request stops the loop, and no later piece is offered.
            if (!more) break;
        }
        // The final pause is returned even when the loop stopped early. An empty chunk offers no
        // piece at all but still returns its pause.
        return chunk.finalPause;
    }
    void cancel() override { calls.push_back("cancel"); }
};

// Fixture holding one bridge slot and render state. speak can be called repeatedly, and each call
// reads settings and makes bridges through env, so a test may change settings, bridgeFails or the
// fake between calls.
struct Request {
    shared::SettingsSnapshot settings;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    RenderState state;
    voices::BridgeSlot slot;
    voices::RequestEnvironment env;
    std::vector<std::string> log;
    std::vector<std::string> failures;  // what the request told its host
    // Counts makeBridge calls, failed ones included, since the counter rises before the throw.
    int bridgesMade = 0;
    bool bridgeFails = false;

    Request() {
        settings.defaultVoice = "gorjan";
        settings.language = "hr-HR";
        // Returns the fixture's settings by value at the moment of the call, so edits between
        // speak calls take effect on the next request.
        env.loadSettings = [this] { return settings; };
        env.dictionaryState = [](bool enabled) {
            shared::DictionaryState s;
            // The stamp is what FakeBridge writes into its call log, so tests see which dictionary
            // state reached loadVoice or applyDictionaries.
            s.stamp = enabled ? "main-1-2" : "disabled";
            return s;
        };
        // Each success hands out a new Forward over the same fake, so what one bridge recorded
        // stays visible whichever bridge the slot holds.
        env.makeBridge = [this]() -> std::unique_ptr<voices::RequestBridge> {
            ++bridgesMade;
            if (bridgeFails) throw std::runtime_error("Failed to create the TTS engine");
            return std::make_unique<Forward>(bridge);
        };
        // Only these two identifiers are known. Any other, as in the com.other.voice test, yields
        // nullopt, and that request then uses the settings' default voice and language.
        env.findVoice = [](const std::string& id) -> std::optional<voices::ChosenVoice> {
            if (id == "org.tralmek.tralmek.gorjan.sl") return voices::ChosenVoice{"gorjan", "sl-SI"};
            if (id == "org.tralmek.tralmek.prevan.hr") return voices::ChosenVoice{"prevan", "hr-HR"};
            return std::nullopt;
        };
        // prevan is limited to 0.5 to 2.0 and every other voice to 0.25 to 4.0. The prosody test
        // relies on this to show a rate of 3.0 held to 2.0.
        env.rateRange = [](const std::string& id) {
            return id == "prevan" ? shared::RateRange{0.5f, 2.0f} : shared::RateRange{0.25f, 4.0f};
        };
        env.logInfo = [this](const std::string& line) { log.push_back(line); };
    }

    // Keeps the fake reachable after the slot takes ownership.
    struct Forward final : voices::RequestBridge {
        explicit Forward(std::shared_ptr<FakeBridge> b) : b(std::move(b)) {}
        std::shared_ptr<FakeBridge> b;
        std::optional<std::string> loadedVoiceID() override { return b->loadedVoiceID(); }
        bool isInitialized() override { return b->isInitialized(); }
        void applyDictionaries(const shared::DictionaryState& s) override { b->applyDictionaries(s); }
        void loadVoice(const std::string& id, const shared::DictionaryState& s) override { b->loadVoice(id, s); }
        void setLanguage(const std::string& c) override { b->setLanguage(c); }
        void applySettings(const shared::SettingsSnapshot& s) override { b->applySettings(s); }
        void setProsody(float r, float p, float v) override { b->setProsody(r, p, v); }
        double synthesizePieces(const std::string& t, bool s,
                                const std::function<bool(std::vector<std::int16_t>&&)>& piece) override {
            return b->synthesizePieces(t, s, piece);
        }
        void cancel() override { b->cancel(); }
    };

    // Runs the whole request synchronously on the calling thread and only then drains, so audio
    // for all parts is already waiting. Messages passed to request.failed collect in failures.
    Delivery speak(const std::string& ssml, const std::string& voice = "org.tralmek.tralmek.gorjan.sl") {
        platform::SpeechSynthesisProviderRequest request;
        request.ssmlRepresentation = ssml;
        request.voice.identifier = voice;
        request.failed = [this](const std::string& message) { failures.push_back(message); };
        voices::synthesizeSpeechRequest(request, {state, slot, 22050.0}, env);
        return drainAll(state);
    }
};

std::vector<float> level(std::size_t n, float x) { return std::vector<float>(n, x); }

std::vector<float> join(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One default fake sample as a float: 1000 over full scale 32767, per the conversion checked in
// the last test.
const float kChunk = 1000.0f / 32767.0f;

TEST(SpeechRequest, BoundariesPausesAndSpelledGaps) {
    struct Case {
        const char* ssml;
        std::int64_t commaPause;
        std::vector<float> expected;
    };
    // Lengths at 22050 Hz: a 150 ms comma pause gives 3307 samples, while 5000 ms gives 44100, two
    // seconds rather than five. A 10 ms break gives 220, a 1 ms break 22, and the 0.02 s spelled
    // gap 441 after the 10-sample spelled chunk.
    const Case cases[] = {
        {"<s>a</s><s>b</s>", 150, join({level(100, kChunk), level(3307, 0), level(100, kChunk)})},
        {"<s>a</s><s>b</s>", 5000, join({level(100, kChunk), level(44100, 0), level(100, kChunk)})},
        {"a<break time=\"10ms\"/>b", 100, join({level(100, kChunk), level(220, 0), level(100, kChunk)})},
        // The engine's gap after spelled text comes before the next part, or at the end.
        {"<say-as interpret-as=\"characters\">AB</say-as>b", 100,
         join({level(10, kChunk), level(441, 0), level(100, kChunk)})},
        {"b<say-as interpret-as=\"characters\">AB</say-as>", 100,
         join({level(100, kChunk), level(10, kChunk), level(441, 0)})},
        // A break after it takes its place.
        {"<say-as interpret-as=\"characters\">AB</say-as><break time=\"1ms\"/>b", 100,
         join({level(10, kChunk), level(22, 0), level(100, kChunk)})},
        // A part that yields nothing is left out, and the gap waits.
        {"<say-as interpret-as=\"characters\">AB</say-as><prosody rate=\"2\">:-)</prosody>b", 100,
         join({level(10, kChunk), level(441, 0), level(100, kChunk)})},
    };
    for (const Case& c : cases) {
        Request r;
        r.settings.commaPause = c.commaPause;
        // "AB" is the spelled text, with 10 samples and a 0.02 s gap. ":-)" makes no audio at all,
        // so its part is dropped.
        r.bridge->chunks["AB"] = {std::vector<std::int16_t>(10, 1000), 0.02};
        r.bridge->chunks[":-)"] = {{}, 0.0};
        Delivery d = r.speak(c.ssml);
        EXPECT_TRUE(d.delivered) << c.ssml;
        EXPECT_EQ(d.samples.size(), c.expected.size()) << c.ssml;
        EXPECT_EQ(d.samples, c.expected) << c.ssml;
    }
}

TEST(SpeechRequest, ProsodyAgainstTheSettingsAndTheVoice) {
    struct Case {
        const char* ssml;
        const char* voice;
        bool forceSpeed, forcePitch, forceVolume;
        float rate, pitch, volume;
    };
    // With settings speed 1.5, pitch 0.8 and volume 0.3, rate 2 gives 3.0 on gorjan's wide range
    // but 2.0 on prevan's. Forcing speed keeps 1.5, forcing pitch and volume keeps 0.8 and 0.3
    // over x-low and soft, and a rate of nan gives 1.0.
    const Case cases[] = {
        {"<prosody rate=\"2\">x</prosody>", "org.tralmek.tralmek.gorjan.sl", false, false, false, 3.0f, 0.8f, 1.0f},
        {"<prosody rate=\"2\">x</prosody>", "org.tralmek.tralmek.prevan.hr", false, false, false, 2.0f, 0.8f, 1.0f},
        {"<prosody rate=\"2\">x</prosody>", "org.tralmek.tralmek.gorjan.sl", true, false, false, 1.5f, 0.8f, 1.0f},
        {"<prosody pitch=\"x-low\" volume=\"soft\">x</prosody>", "org.tralmek.tralmek.prevan.hr", false, false,
         false, 1.5f, 0.5f, 0.4f},
        {"<prosody pitch=\"x-low\" volume=\"soft\">x</prosody>", "org.tralmek.tralmek.prevan.hr", false, true,
         true, 1.5f, 0.8f, 0.3f},
        {"<prosody rate=\"nan\">x</prosody>", "org.tralmek.tralmek.gorjan.sl", false, false, false, 1.0f, 0.8f,
         1.0f},
        {"<prosody rate=\"x-slow\">x</prosody>", "org.tralmek.tralmek.prevan.hr", false, false, false, 0.75f,
         0.8f, 1.0f},
    };
    for (const Case& c : cases) {
        Request r;
        r.settings.speed = 1.5f;
        r.settings.pitch = 0.8f;
        r.settings.volume = 0.3f;
        r.settings.forceSpeed = c.forceSpeed;
        r.settings.forcePitch = c.forcePitch;
        r.settings.forceVolume = c.forceVolume;
        r.speak(c.ssml, c.voice);
        // Each case has one part, so the fake sees exactly one prosody call.
        ASSERT_EQ(r.bridge->rates.size(), 1u) << c.ssml;
        EXPECT_FLOAT_EQ(r.bridge->rates[0], c.rate) << c.ssml << " " << c.voice;
        EXPECT_FLOAT_EQ(r.bridge->pitches[0], c.pitch) << c.ssml;
        EXPECT_FLOAT_EQ(r.bridge->volumes[0], c.volume) << c.ssml;
    }
}

TEST(SpeechRequest, ALoneCharacterIsSpelled) {
    // A request that is one character, surrounding spaces aside, is spelled, and a base letter
    // with a combining mark counts as one character. Two letters, or two one-letter parts split by
    // a break, are not spelled.
    const std::pair<const char*, std::vector<bool>> cases[] = {
        {" ž ", {true}},
        {"ab", {false}},
        {"a<break/>b", {false, false}},
        {"c\u030C", {true}},
    };
    for (const auto& [ssml, spelled] : cases) {
        Request r;
        r.speak(ssml);
        EXPECT_EQ(r.bridge->spelled, spelled) << ssml;
    }
}

TEST(SpeechRequest, VoiceLanguageDictionariesAndTheirOrder) {
    Request r;
    // com.other.voice is unknown to findVoice, so the default voice gorjan and the language hr-HR
    // come from the settings. The first request loads the voice with the dictionary stamp, then
    // sets the language, then applies settings, then speaks.
    r.speak("Dobar dan", "com.other.voice");
    EXPECT_EQ(r.bridge->calls, (std::vector<std::string>{"voice gorjan main-1-2", "language hr-HR", "settings",
                                                         "say Dobar dan"}));
    // Nine is the byte length of "Dobar dan".
    EXPECT_EQ(r.log, (std::vector<std::string>{"request:  parts: text 9 rate 1.0 pitch 1.0 volume 1.0"}));
    // Same voice again: the dictionaries are applied (reloaded on a new stamp).
    r.bridge->calls.clear();
    r.settings.userDictionariesEnabled = false;
    r.speak("<speak>Dobar dan</speak>", "org.tralmek.tralmek.gorjan.sl");
    EXPECT_EQ(r.bridge->calls, (std::vector<std::string>{"dictionaries disabled", "language sl-SI", "settings",
                                                         "say Dobar dan"}));
    // Another voice is loaded.
    r.bridge->calls.clear();
    r.speak("x", "org.tralmek.tralmek.prevan.hr");
    EXPECT_EQ(r.bridge->calls.front(), "voice prevan disabled");
    // All three requests used the one bridge the slot kept from the first.
    EXPECT_EQ(r.bridgesMade, 1);
}

TEST(SpeechRequest, FailuresEndWithAnEmptyDeliveryAndTellTheHostWhy) {
    {
        // Nothing to say is no failure.
        Request r;
        // A request holding only a break makes no text part, so no bridge is made and only the
        // closing frame is delivered.
        Delivery d = r.speak("<speak><break time=\"1s\"/></speak>");
        EXPECT_TRUE(d.delivered);
        EXPECT_EQ(d.samples.size(), 1u);  // the silent frame that reports the end
        EXPECT_EQ(r.bridgesMade, 0);
        EXPECT_TRUE(r.failures.empty());
    }
    {
        Request r;
        r.bridgeFails = true;
        // The host hears the bridge's exception message and gets the one-frame empty delivery.
        EXPECT_EQ(r.speak("x").samples.size(), 1u);
        EXPECT_EQ(r.failures, std::vector<std::string>{"Failed to create the TTS engine"});
        r.bridgeFails = false;
        // The failed creation left the slot empty, so this request makes a bridge again and
        // delivers the default 100 samples.
        EXPECT_EQ(r.speak("x").samples.size(), 100u);
        EXPECT_EQ(r.bridgesMade, 2);
        EXPECT_EQ(r.failures.size(), 1u);
    }
    for (int which = 0; which < 2; ++which) {
        Request r;
        (which ? r.bridge->refuseLanguage : r.bridge->refuseVoice) = true;
        Delivery d = r.speak("Dobar dan");
        EXPECT_TRUE(d.delivered);
        EXPECT_EQ(d.samples.size(), 1u);
        // Neither case reaches prosody, so no part was synthesized.
        EXPECT_TRUE(r.bridge->rates.empty());
        // The engine's own message reaches the host.
        EXPECT_EQ(r.failures, std::vector<std::string>{which ? "Unknown language: sl-SI" : "Voice not found: gorjan"});
    }
    // Status 0 makes the fake throw a plain runtime_error, the other status an engine error; both
    // must reach the host by their message.
    for (const std::int32_t status : {std::int32_t{0}, std::int32_t{TRALMEK_ERR_OUT_OF_MEMORY}}) {
        // A part that fails ends the request there: what came before it
        // plays, nothing after it is made, and the host hears the engine's
        // message.
        Request r;
        r.bridge->failing["b"] = status;
        Delivery d = r.speak("a<break time=\"10ms\"/>b<break time=\"1s\"/>c");
        EXPECT_TRUE(d.delivered);
        // a's 100 samples and the 10 ms break of 220 play. b fails, so nothing is made for c or
        // for the one-second break before it.
        EXPECT_EQ(d.samples, join({level(100, kChunk), level(220, 0)}));
        EXPECT_EQ(r.failures, std::vector<std::string>{status ? "Audio data too large" : "Synthesis failed"});
        EXPECT_EQ(r.bridge->calls.back(), "say b");
    }
    {
        // A cancel is no failure, whatever its message.
        Request r;
        r.bridge->failing["b"] = TRALMEK_ERR_CANCELLED;
        // A cancelled status ends the request at b, as the last call shows, yet reports nothing to
        // the host.
        r.speak("a<break time=\"10ms\"/>b<break/>c");
        EXPECT_TRUE(r.failures.empty());
        EXPECT_EQ(r.bridge->calls.back(), "say b");
    }
}

TEST(SpeechRequest, ACancelMidRequestDeliversNothing) {
    Request r;
    // Cancels while the first part is being made, so the request is never delivered and the second
    // part is never asked for.
    r.bridge->duringSynthesis = [&] { r.state.cancel(); };
    Delivery d = r.speak("a<break/>b");
    EXPECT_FALSE(d.delivered);
    EXPECT_EQ(r.bridge->spelled.size(), 1u);  // stopped before the next part
}

TEST(SpeechRequest, ACancelMidPartTakesNoFurtherPiece) {
    Request r;
    // 100 samples in pieces of 10: the cancel after the third piece means the fourth is offered
    // and refused.
    r.bridge->pieceSize = 10;
    r.bridge->afterPiece = [&](int piece) {
        if (piece == 3) r.state.cancel();
    };
    Delivery d = r.speak("a<break/>b");
    EXPECT_FALSE(d.delivered);
    // The piece offered after the cancel is refused; none of the ten follows.
    EXPECT_EQ(r.bridge->piecesTaken, 4);
    EXPECT_EQ(r.bridge->spelled.size(), 1u);
}

TEST(SpeechRequest, PiecesJoinWithoutGapsAndMarksFallBetweenThem) {
    Request r;
    // Pieces of 30 split each 100-sample chunk into four, giving eight pieces for a and b.
    r.bridge->pieceSize = 30;
    std::vector<std::pair<std::string, std::uint64_t>> marks;
    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = "<mark name=\"start\"/>a<break time=\"1ms\"/><mark name=\"__spd_1\"/>b<mark name=\"end\"/>";
    voices::RequestTarget target{r.state, r.slot, 22050.0,
                                 [&](const std::string& m, std::uint64_t at) { marks.emplace_back(m, at); }};
    voices::synthesizeSpeechRequest(request, target, r.env);
    Delivery d = drainAll(r.state);
    EXPECT_EQ(d.samples, join({level(100, kChunk), level(22, 0), level(100, kChunk)}));
    EXPECT_EQ(r.bridge->piecesTaken, 8);
    // Mark positions count samples from the start. __spd_1 falls after a's 100 samples and the
    // 22-sample break, at 122, and end falls after b, at 222.
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, std::uint64_t>>{
                         {"start", 0}, {"__spd_1", 122}, {"end", 222}}));
}

TEST(SpeechRequest, LongRequestsAreNotCappedAndWaitForRoom) {
    // A thousand ten-second pauses: far more audio than may wait at once.
    Request r;
    // One second of look-ahead against parts of 100 samples plus a 10 s break, 220,600 samples
    // each.
    r.env.lookAheadSamples = 22050;
    std::string ssml;
    for (int i = 0; i < 1000; ++i) ssml += "a<break time=\"10s\"/>";
    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = ssml;
    std::thread synthesis([&] { voices::synthesizeSpeechRequest(request, {r.state, r.slot, 22050.0}, r.env); });
    std::vector<float> block(4096);
    std::size_t rendered = 0;
    // A minute is 1,323,000 samples, about six parts' worth, which sets the bounds below. A render
    // returning no frames yields instead of spinning.
    for (; rendered < 22050u * 60;) {
        const auto got = r.state.render(block.data(), static_cast<std::int64_t>(block.size()));
        rendered += static_cast<std::size_t>(got.frames);
        if (got.frames == 0) std::this_thread::yield();
    }
    // A minute in, only a part or two ahead of what was rendered is made.
    EXPECT_LE(r.bridge->spelled.size(), 8u);
    r.state.cancel();
    synthesis.join();
    EXPECT_LE(r.bridge->spelled.size(), 8u);
    // After the cancel the synthesis thread returns, and the count shows the six parts the minute
    // reached were all made.
    EXPECT_GE(r.bridge->spelled.size(), 6u);
}

// The request makes no more than the look-ahead (and the piece that passes
// it) ahead of what was rendered: with nothing rendered it stops, and as the
// render side takes audio it goes on, never further ahead.
TEST(SpeechRequest, SynthesisWaitsWhileTheLookAheadIsFull) {
    Request r;
    r.env.lookAheadSamples = 22050;
    // Mark i sits at i times 22,150 samples. A mark can therefore run ahead of rendering by the
    // look-ahead plus the one part that crosses it: 100 samples and a 22,050-sample pause.
    const std::int64_t bound = 22050 + 22050 + 100;  // the look-ahead and one piece
    std::string ssml;
    // Marks are numbered 1 to 100, each placed after its part's one-second pause, so the callback
    // can parse them with stoi.
    for (int i = 1; i <= 100; ++i) ssml += "a<break time=\"1s\"/><mark name=\"" + std::to_string(i) + "\"/>";
    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = ssml;
    std::mutex mutex;
    std::condition_variable changed;
    int lastMark = 0;
    std::int64_t rendered = 0;
    std::int64_t furthestAhead = 0;
    voices::RequestTarget target{r.state, r.slot, 22050.0, [&](const std::string& mark, std::uint64_t at) {
                                     std::lock_guard lock(mutex);
                                     lastMark = std::stoi(mark);
                                     // Measured under the same mutex the render loop uses to add
                                     // frames, so at and rendered are compared consistently.
                                     furthestAhead = std::max(furthestAhead, static_cast<std::int64_t>(at) - rendered);
                                     changed.notify_all();
                                 }};
    std::thread synthesis([&] { voices::synthesizeSpeechRequest(request, target, r.env); });
    {
        // Nothing rendered: the first part's pause fills the look-ahead and
        // the request waits before its first mark.
        std::unique_lock lock(mutex);
        // Reaching mark 2 within 300 ms would mean synthesis ran past the look-ahead while nothing
        // was rendered.
        EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return lastMark >= 2; }));
    }
    std::vector<float> block(4096);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (lastMark >= 20) break;
        }
        // Rendering frees room in the look-ahead and lets synthesis go on. The loop stops once
        // mark 20 has been reported.
        const auto got = r.state.render(block.data(), static_cast<std::int64_t>(block.size()));
        {
            std::lock_guard lock(mutex);
            rendered += got.frames;
        }
        if (got.frames == 0) std::this_thread::yield();
    }
    r.state.cancel();
    synthesis.join();
    EXPECT_LE(furthestAhead, bound);
}

TEST(SpeechRequest, SamplesBecomeFloatsOverFullScale) {
    std::vector<float> out;
    // Dividing by 32767 maps 32767 to exactly 1.0 and -32768 to just below -1.0.
    voices::appendSamples({32767, -32768, 16384, 0}, out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0000305f);
    EXPECT_FLOAT_EQ(out[2], 0.50001526f);
    // 0.15 s at 22050 Hz is 3307.5 samples, counted as 3307.
    EXPECT_EQ(voices::sampleCount(0.15, 22050.0), 3307u);
}

}  // namespace
