// The request loop on the real engine, through the bridge and the engine
// interface's table, which the tests wrap to see every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "extension/engine_bridge.h"
#include "extension/speech_request.h"

namespace {

using namespace tralmek;

// Records every wrapped engine call: log strings for voice, language, dictionary and cancel, the
// speeds and volumes passed in order, and counts of spelled calls, plain calls and stream reads.
// Each hook runs before the real call.
struct Calls {
    std::vector<std::string> log;
    std::vector<float> speeds, volumes;
    // plain counts both synthesize and stream_begin, so it counts each plain part whether made
    // whole or streamed.
    int spelled = 0, plain = 0, reads = 0;
    std::function<void()> onSynthesize;
    std::function<void(int read)> onRead;
};

// Each entry is replaced with a lambda that records the call and then forwards to the real table.
// The lambdas hold calls by reference, so calls must outlive every bridge built on this table.
shared::EngineApi countingApi(Calls& calls) {
    shared::EngineApi api = shared::realEngineApi();
    // Copied before any entry is replaced, so each wrapper forwards to the real function and not
    // to itself.
    auto real = api;
    api.set_voice = [&calls, real](tralmek_handle* h, const char* id, const char* dir) {
        calls.log.push_back(std::string("voice ") + id);
        return real.set_voice(h, id, dir);
    };
    api.set_language = [&calls, real](tralmek_handle* h, const char* code) {
        calls.log.push_back(std::string("language ") + code);
        return real.set_language(h, code);
    };
    api.append_dictionary = [&calls, real](tralmek_handle* h, const char* path) {
        calls.log.push_back("append user dictionary");
        return real.append_dictionary(h, path);
    };
    api.set_speed = [&calls, real](tralmek_handle* h, float v) {
        calls.speeds.push_back(v);
        return real.set_speed(h, v);
    };
    api.set_volume = [&calls, real](tralmek_handle* h, float v) {
        calls.volumes.push_back(v);
        return real.set_volume(h, v);
    };
    api.synthesize = [&calls, real](tralmek_handle* h, const char* t, std::int16_t** s, tralmek_audio_format* f) {
        ++calls.plain;
        // The hook runs before the real synthesis, so a cancel it makes lands before any audio of
        // the part.
        if (calls.onSynthesize) calls.onSynthesize();
        return real.synthesize(h, t, s, f);
    };
    // Plain text is made through a stream, a piece at a time.
    api.stream_begin = [&calls, real](tralmek_handle* h, const char* t) {
        ++calls.plain;
        if (calls.onSynthesize) calls.onSynthesize();
        return real.stream_begin(h, t);
    };
    api.stream_read = [&calls, real](tralmek_stream* s, std::int16_t* b, std::size_t n) {
        ++calls.reads;
        // The hook gets the running count including this read, so a read value of 2 means the
        // second read of the stream.
        if (calls.onRead) calls.onRead(calls.reads);
        return real.stream_read(s, b, n);
    };
    api.synthesize_spelled_ex = [&calls, real](tralmek_handle* h, const char* t, int a, std::uint32_t* p,
                                               std::int16_t** s, tralmek_audio_format* f) {
        ++calls.spelled;
        return real.synthesize_spelled_ex(h, t, a, p, s, f);
    };
    api.cancel = [&calls, real](tralmek_handle* h) {
        calls.log.push_back("cancel");
        real.cancel(h);
    };
    return api;
}

// Holds one request's settings, render state, bridge slot and environment, plus a per-process
// folder whose user.json maps TV to televizija. calls comes before slot, so it is destroyed after
// the bridge that slot holds.
struct EngineRequest {
    Calls calls;
    shared::SettingsSnapshot settings;
    voices::RenderState state;
    voices::BridgeSlot slot;
    voices::RequestEnvironment env;
    std::filesystem::path dictionaries = std::filesystem::temp_directory_path() /
                                         ("tralmek-request-" + std::to_string(::getpid()));

    EngineRequest() {
        settings.defaultVoice = "gorjan";
        settings.language = "hr-HR";
        std::filesystem::create_directories(dictionaries);
        std::ofstream(dictionaries / "user.json")
            << R"({"version":"1.0","entries":[{"id":"1","grapheme":"TV","phoneme":"televizija"}]})";
        // Returns the member by value on each call, so changes made between speak calls reach the
        // next request.
        env.loadSettings = [this] { return settings; };
        // Reads the dictionary folder fresh on every call, passing on whether dictionaries are
        // enabled.
        env.dictionaryState = [this](bool enabled) { return shared::DictionaryStore(dictionaries).state(enabled); };
        env.makeBridge = [this]() -> std::unique_ptr<voices::RequestBridge> {
            return std::make_unique<voices::EngineBridge>(
                countingApi(calls), std::make_shared<platform::FixedBundle>(TRALMEK_RESOURCES_DIR));
        };
        // Identifiers "<prefix>.tralmek.<voice>.<short code>" of the known voices.
        env.findVoice = [](const std::string& id) -> std::optional<voices::ChosenVoice> {
            const std::string prefix = "org.tralmek.tralmek.";
            // rfind at position 0 is a prefix test, so ids from other vendors return nullopt.
            if (id.rfind(prefix, 0) != 0) return std::nullopt;
            std::string rest = id.substr(prefix.size());
            // Splits at the last dot: "org.tralmek.tralmek.gorjan.hr" leaves rest "gorjan.hr",
            // which gives voice "gorjan" and language "hr".
            auto dot = rest.rfind('.');
            auto voice = shared::Voice::find(rest.substr(0, dot));
            auto language = shared::Language::find(rest.substr(dot + 1));
            if (!voice || !language) return std::nullopt;
            return voices::ChosenVoice{voice->id, language->code};
        };
        env.rateRange = [](const std::string& id) { return shared::rateRange(shared::Voice::find(id)); };
    }
    ~EngineRequest() { std::filesystem::remove_all(dictionaries); }

    // The delivered samples, or nothing when the request delivered none.
    std::optional<std::vector<float>> speak(const std::string& ssml, const std::string& voice) {
        platform::SpeechSynthesisProviderRequest request;
        request.ssmlRepresentation = ssml;
        request.voice.identifier = voice;
        // Rendered as it is made: only a few seconds may wait ahead.
        std::atomic<bool> over{false};
        // Synthesis runs on its own thread while this thread renders, since the state keeps only a
        // few seconds ahead and rendering frees room.
        std::thread synthesis([&] {
            voices::synthesizeSpeechRequest(request, {state, slot, 22050.0}, env);
            over = true;
        });
        std::vector<float> out;
        std::vector<float> block(4096);
        bool ended = false;
        // Loops until the state reports finished. After the request is over, one more empty render
        // is needed before giving up, so that audio delivered just before over was set is not
        // missed.
        for (bool last = false; !ended;) {
            const auto got = state.render(block.data(), static_cast<std::int64_t>(block.size()));
            out.insert(out.end(), block.begin(), block.begin() + got.frames);
            ended = got.finished;
            if (got.frames > 0 || ended) continue;
            if (last) break;  // the request is over and delivered nothing more
            last = over;
            if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        synthesis.join();
        // No finished flag means the request delivered nothing to its end; the cancel tests rely
        // on this nullopt.
        if (!ended) return std::nullopt;
        return out;
    }
};

// Cases pair a voice, forcing and the expected second speed: 3.0 for gorjan and 2.0 for rovek
// under the same prosody rate of 2, and the user's 1.5 when forcing.
TEST(SpeechRequestOnTheEngine, RateAgainstTheVoiceRangeAndForcing) {
    struct Case {
        const char* voice;
        bool force;
        float rate;
    };
    const Case cases[] = {
        {"org.tralmek.tralmek.gorjan.hr", false, 3.0f},
        {"org.tralmek.tralmek.rovek.hr", false, 2.0f},
        {"org.tralmek.tralmek.gorjan.hr", true, 1.5f},
    };
    for (const Case& c : cases) {
        EngineRequest r;
        r.settings.speed = 1.5f;
        r.settings.forceSpeed = c.force;
        auto out = r.speak("<prosody rate=\"2\">Dobar dan.</prosody>", c.voice);
        ASSERT_TRUE(out) << c.voice;
        // applySettings passes the user's speed, then the part's own follows.
        ASSERT_EQ(r.calls.speeds.size(), 2u) << c.voice;
        EXPECT_FLOAT_EQ(r.calls.speeds[0], 1.5f);
        EXPECT_FLOAT_EQ(r.calls.speeds[1], c.rate) << c.voice;
    }
}

// The second volume call is the request's 1.0 unless forcing makes it the user's 0.4; a peak above
// 0.05 shows audio was made either way.
TEST(SpeechRequestOnTheEngine, VolumeIsTheRequestsUnlessForced) {
    for (bool force : {false, true}) {
        EngineRequest r;
        r.settings.volume = 0.4f;
        r.settings.forceVolume = force;
        auto out = r.speak("<speak>Dobar dan.</speak>", "org.tralmek.tralmek.gorjan.hr");
        ASSERT_TRUE(out);
        ASSERT_EQ(r.calls.volumes.size(), 2u);
        EXPECT_FLOAT_EQ(r.calls.volumes[1], force ? 0.4f : 1.0f);
        float peak = 0.0f;
        for (float x : *out) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f);
    }
}

// A lone ž is one spelled call and no plain ones, while two one-letter sentences are two plain
// calls; 2 - 2 * spelled gives 0 and 2.
TEST(SpeechRequestOnTheEngine, LoneCharactersAreSpelled) {
    const std::pair<const char*, int> cases[] = {{"<speak>ž</speak>", 1}, {"<s>a</s><s>b</s>", 0}};
    for (const auto& [ssml, spelled] : cases) {
        EngineRequest r;
        ASSERT_TRUE(r.speak(ssml, "org.tralmek.tralmek.gorjan.hr"));
        EXPECT_EQ(r.calls.spelled, spelled) << ssml;
        EXPECT_EQ(r.calls.plain, 2 - 2 * spelled) << ssml;
    }
}

TEST(SpeechRequestOnTheEngine, BoundaryIsTheCommaPause) {
    EngineRequest r;
    // A comma pause of 150 ms at 22050 Hz is 3307.5 samples, so the joined audio must be at least
    // 3307 samples longer than the first sentence.
    r.settings.commaPause = 150;
    auto both = r.speak("<s>Jedan.</s><s>Dva.</s>", "org.tralmek.tralmek.gorjan.hr");
    auto first = r.speak("<s>Jedan.</s>", "org.tralmek.tralmek.gorjan.hr");
    auto second = r.speak("<s>Dva.</s>", "org.tralmek.tralmek.gorjan.hr");
    ASSERT_TRUE(both && first && second);
    // Each delivery is padded to whole render blocks; compare the audio itself.
    auto trimmed = [](std::vector<float> v) {
        while (!v.empty() && v.back() == 0.0f) v.pop_back();
        return v;
    };
    // Trailing zeros are stripped so the comparison is not thrown off by block padding.
    std::vector<float> a = trimmed(*first), b = trimmed(*second), ab = trimmed(*both);
    std::size_t gapStart = a.size();
    ASSERT_GE(ab.size(), gapStart + 3307);
    EXPECT_EQ(std::vector<float>(ab.begin(), ab.begin() + static_cast<long>(a.size())), a);
    EXPECT_EQ(std::vector<float>(ab.end() - static_cast<long>(b.size()), ab.end()), b);
}

// The id lacks the known prefix, so findVoice gives nullopt and the request takes the settings'
// voice and language; the voice is set before anything else is logged.
TEST(SpeechRequestOnTheEngine, UnknownVoiceFallsBackToTheSettings) {
    EngineRequest r;
    r.settings.defaultVoice = "prevan";
    r.settings.language = "sr-RS";
    ASSERT_TRUE(r.speak("Dobar dan.", "com.example.voice.en"));
    ASSERT_GE(r.calls.log.size(), 2u);
    EXPECT_EQ(r.calls.log[0], "voice prevan");
    EXPECT_NE(std::find(r.calls.log.begin(), r.calls.log.end(), "language sr-RS"), r.calls.log.end());
}

TEST(SpeechRequestOnTheEngine, CancelMidRequestDeliversNothing) {
    EngineRequest r;
    // Cancelling as the first part starts leaves the request without its finished flag and keeps
    // the second part from being made, so plain stays 1.
    r.calls.onSynthesize = [&] { r.state.cancel(); };
    EXPECT_FALSE(r.speak("Jedan.<break/>Dva.", "org.tralmek.tralmek.gorjan.hr"));
    EXPECT_EQ(r.calls.plain, 1);
}

TEST(SpeechRequestOnTheEngine, CancelMidPartStopsTheTextInTheMaking) {
    EngineRequest r;
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "Ovo je rečenica broj " + std::to_string(i) + ". ";
    // The unit's cancel, while the part's second piece is being read.
    r.calls.onRead = [&](int read) {
        // On the second read, both the state and the bridge in the slot are cancelled; the slot
        // may be empty, hence the check.
        if (read == 2) {
            r.state.cancel();
            if (auto bridge = r.slot.get()) bridge->cancel();
        }
    };
    EXPECT_FALSE(r.speak(text + "<break/>Dva.", "org.tralmek.tralmek.gorjan.hr"));
    EXPECT_EQ(r.calls.plain, 1);
    // At most one read follows the cancel, so the stream stops within its part.
    EXPECT_LE(r.calls.reads, 3);
    // The engine is free and whole for the next request.
    r.calls.onRead = nullptr;
    EXPECT_TRUE(r.speak("Dobar dan.", "org.tralmek.tralmek.gorjan.hr"));
}

TEST(SpeechRequestOnTheEngine, PiecesJoinToTheWholeTextSampleForSample) {
    EngineRequest r;
    // Clauses short and long, a question, numbers and a spelled part.
    const std::string text =
        "Dobar dan, dragi prijatelji. Danas je 17. prosinca 2026., a sunce sja nad Zagrebom i cijelom "
        "Hrvatskom od jutra do kasne večeri. Kako ste? Dobro, hvala!";
    auto out = r.speak("<speak>" + text + " <say-as interpret-as=\"characters\">abc</say-as></speak>",
                       "org.tralmek.tralmek.gorjan.hr");
    ASSERT_TRUE(out);
    // More than three reads shows the text was streamed in pieces and not made whole.
    ASSERT_GT(r.calls.reads, 3) << "the text was not made in pieces";
    // The same text whole, on the bridge the request used, with the same prosody.
    auto made = r.slot.get();
    ASSERT_TRUE(made);
    // The cast holds because makeBridge only ever builds an EngineBridge.
    shared::TralmekEngine& bridge = static_cast<voices::EngineBridge&>(*made).engine();
    // Runs on the engine's queue, with the settings' speed and pitch and a volume of 1.0, the
    // request's unforced volume.
    bridge.queue().sync([&] { bridge.setProsody(r.settings.speed, r.settings.pitch, 1.0f); });
    const auto whole = bridge.queue().sync([&] { return bridge.synthesize(text, false, false); });
    const auto spelled = bridge.queue().sync([&] { return bridge.synthesize("abc", true, false); });
    std::vector<float> expected;
    voices::appendSamples(whole.samples, expected);
    voices::appendSamples(spelled.samples, expected);
    // The spelled part's final pause is added as silence, converted to samples at 22050 Hz.
    voices::appendSilence(voices::sampleCount(spelled.finalPause, 22050.0), expected);
    ASSERT_EQ(out->size(), expected.size());
    EXPECT_TRUE(*out == expected);
}

// The first speak appends the user dictionary once. A second speak with the same dictionary state
// sets no voice again, while disabling dictionaries sets the voice again and appends nothing.
TEST(SpeechRequestOnTheEngine, TogglingDictionariesReloads) {
    EngineRequest r;
    ASSERT_TRUE(r.speak("TV", "org.tralmek.tralmek.gorjan.hr"));
    EXPECT_EQ(std::count(r.calls.log.begin(), r.calls.log.end(), "append user dictionary"), 1);
    ASSERT_TRUE(r.speak("TV", "org.tralmek.tralmek.gorjan.hr"));
    EXPECT_EQ(std::count(r.calls.log.begin(), r.calls.log.end(), "voice gorjan"), 1);  // same stamp: no reload
    r.settings.userDictionariesEnabled = false;
    ASSERT_TRUE(r.speak("TV", "org.tralmek.tralmek.gorjan.hr"));
    EXPECT_EQ(std::count(r.calls.log.begin(), r.calls.log.end(), "voice gorjan"), 2);
    EXPECT_EQ(std::count(r.calls.log.begin(), r.calls.log.end(), "append user dictionary"), 1);
}

}  // namespace
