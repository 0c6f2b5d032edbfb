/*
 * Tests TralmekAudioUnit against fake request bridges built by a test-supplied factory.
 * environmentWith fills the unit's environment with hooks that return empty settings and
 * dictionaries and find no voice. The rate range is 0.5 to 2.0, and the voice list holds 72
 * voices. CountingBridge delivers ten full-scale samples per synthesis and counts cancels.
 * CancelAtStreamStart makes synthesis and cancel meet across two threads. The tests cover the
 * output bus format, construction errors, the fixed voice list, cancel forwarding, a render block
 * used after its unit is gone, and mark offsets.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "extension/tralmek_audio_unit.h"

namespace {

using namespace tralmek;

// The description the unit accepts. The "aufx" description used in ConstructionErrors is refused
// with statusInvalidProperty.
platform::AudioComponentDescription speech() {
    return {platform::speechSynthesizerComponentType, platform::fourCharCode("trlm"),
            platform::fourCharCode("Trlm"), 0, 0};
}

// A bridge whose set-up steps do nothing; the fakes below add what they test.
struct IdleBridge : voices::RequestBridge {
    // Reports no loaded voice and an uninitialised engine; every other set-up step accepts its
    // arguments and drops them.
    std::optional<std::string> loadedVoiceID() override { return std::nullopt; }
    bool isInitialized() override { return false; }
    void applyDictionaries(const shared::DictionaryState&) override {}
    void loadVoice(const std::string&, const shared::DictionaryState&) override {}
    void setLanguage(const std::string&) override {}
    void applySettings(const shared::SettingsSnapshot&) override {}
    void setProsody(float, float, float) override {}
};

// Each synthesis hands the unit one piece of ten samples at 32767. The render tests read these
// back as 1.0f at indexes 0 to 9 and 0.0f from index 10. The marks test sees offsets advance by
// ten per spoken segment.
struct CountingBridge final : IdleBridge {
    int cancels = 0;
    double synthesizePieces(const std::string&, bool, const std::function<bool(std::vector<std::int16_t>&&)>& piece) override {
        piece(std::vector<std::int16_t>(10, 32767));
        return 0.0;
    }
    // Lets the cancel test see how many cancels reached the bridge.
    void cancel() override { ++cancels; }
};

// The engine at the start of a stream when a cancel lands there: synthesis
// waits in the first clause for the engine's cancel and then fails with the
// engine's message and no status, as a stream that could not begin does. The
// cancel holds until the request is over, so the request sees the engine
// cancelled and nothing else the unit's cancel does after it.
struct CancelAtStreamStart final : IdleBridge {
    std::mutex mutex;
    std::condition_variable changed;
    // Set by cancel; it releases the synthesis waiting in synthesizePieces.
    bool engineCancelled = false;
    // Set by endRequest once synthesizeSpeechRequest has returned; it releases the waiting cancel.
    bool requestOver = false;

    // Blocks until cancel arrives, then throws the engine's "Operation cancelled" error. The test
    // checks that this error never reaches request.failed.
    double synthesizePieces(const std::string&, bool, const std::function<bool(std::vector<std::int16_t>&&)>&) override {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return engineCancelled; });
        throw shared::TralmekEngineError::api("Operation cancelled");
    }
    // Wakes the waiting synthesis, then holds the caller until the request is over. So
    // cancelSpeechRequest cannot return before synthesizeSpeechRequest does.
    void cancel() override {
        std::unique_lock lock(mutex);
        engineCancelled = true;
        changed.notify_all();
        changed.wait(lock, [&] { return requestOver; });
    }
    void endRequest() {
        std::lock_guard lock(mutex);
        requestOver = true;
        changed.notify_all();
    }
};

// makeBridge is the only hook that varies between tests. The 72 default-constructed voices give
// VoicesCannotBeReplaced a count to check.
std::shared_ptr<voices::UnitEnvironment> environmentWith(
    std::function<std::unique_ptr<voices::RequestBridge>()> makeBridge) {
    auto env = std::make_shared<voices::UnitEnvironment>();
    env->request.loadSettings = [] { return shared::SettingsSnapshot{}; };
    env->request.dictionaryState = [](bool) { return shared::DictionaryState{}; };
    env->request.makeBridge = std::move(makeBridge);
    env->request.findVoice = [](const std::string&) { return std::nullopt; };
    env->request.rateRange = [](const std::string&) { return shared::RateRange{0.5f, 2.0f}; };
    env->speechVoices = [] {
        return std::vector<platform::SpeechSynthesisProviderVoice>(72, platform::SpeechSynthesisProviderVoice{});
    };
    return env;
}

// made points at the most recent bridge, which the unit owns. It stays null until the unit first
// asks for a bridge.
std::shared_ptr<voices::UnitEnvironment> testEnvironment(CountingBridge*& made) {
    return environmentWith([&made]() -> std::unique_ptr<voices::RequestBridge> {
        auto b = std::make_unique<CountingBridge>();
        made = b.get();
        return b;
    });
}

// One float32 mono, non-interleaved output bus at 22050 Hz, and no engine before any request.
TEST(TralmekAudioUnit, OneFloatMonoOutputBus) {
    CountingBridge* made = nullptr;
    voices::TralmekAudioUnit unit(speech(), {}, testEnvironment(made));
    ASSERT_NE(unit.outputBusses(), nullptr);
    EXPECT_EQ(unit.outputBusses()->busType(), platform::BusType::output);
    ASSERT_EQ(unit.outputBusses()->count(), 1u);
    const platform::AudioFormat& f = (*unit.outputBusses())[0].format();
    EXPECT_EQ(f.commonFormat, platform::CommonFormat::pcmFloat32);
    EXPECT_EQ(f.sampleRate, 22050.0);
    EXPECT_EQ(f.channelCount, 1u);
    EXPECT_FALSE(f.interleaved);
    EXPECT_EQ(unit.engine(), nullptr);
}

// refuseFormat gives statusFormatNotSupported, and a refused bus passes its own status (-50)
// through. A non-speech component type gives statusInvalidProperty. The constructor throws
// AudioUnitError, while the factory returns null and fills its error out-parameter with the same
// code.
TEST(TralmekAudioUnit, ConstructionErrors) {
    CountingBridge* made = nullptr;
    struct Case {
        bool refuseFormat;
        std::optional<platform::OSStatus> refuseBus;
        platform::AudioComponentDescription description;
        platform::OSStatus expected;
    };
    const Case cases[] = {
        {true, std::nullopt, speech(), platform::statusFormatNotSupported},
        {false, -50, speech(), -50},
        {false, std::nullopt, {platform::fourCharCode("aufx"), 0, 0, 0, 0}, platform::statusInvalidProperty},
    };
    for (const Case& c : cases) {
        platform::ScriptedAudioUnitPlatform platform;
        platform.refuseFormat = c.refuseFormat;
        platform.refuseBusWith = c.refuseBus;
        try {
            voices::TralmekAudioUnit unit(c.description, {}, testEnvironment(made), platform);
            // Reached only when construction did not throw.
            ADD_FAILURE() << "unit made";
        } catch (const platform::AudioUnitError& e) {
            EXPECT_EQ(e.code(), c.expected);
        }
    }
    voices::TralmekAudioUnitFactory factory(testEnvironment(made));
    std::optional<platform::AudioUnitError> error;
    EXPECT_EQ(factory.createAudioUnit({platform::fourCharCode("aufx"), 0, 0, 0, 0}, &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), platform::statusInvalidProperty);
}

TEST(TralmekAudioUnit, VoicesCannotBeReplaced) {
    CountingBridge* made = nullptr;
    voices::TralmekAudioUnit unit(speech(), {}, testEnvironment(made));
    EXPECT_EQ(unit.speechVoices().size(), 72u);
    unit.setSpeechVoices({});
    EXPECT_EQ(unit.speechVoices().size(), 72u);
}

// A cancel before any request builds no bridge. After one request, one cancel reaches the engine
// exactly once.
TEST(TralmekAudioUnit, CancelReachesTheEngineOnlyOnceThereIsOne) {
    CountingBridge* made = nullptr;
    voices::TralmekAudioUnit unit(speech(), {}, testEnvironment(made));
    unit.cancelSpeechRequest();
    EXPECT_EQ(made, nullptr);

    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = "<speak>x</speak>";
    unit.synthesizeSpeechRequest(request);
    ASSERT_NE(made, nullptr);
    unit.cancelSpeechRequest();
    EXPECT_EQ(made->cancels, 1);
}

// A cancel that lands while the engine begins a text ends the request as
// cancelled, not failed, whatever the engine says about it.
TEST(TralmekAudioUnit, CancelAtTheStartOfATextIsNoFailure) {
    CancelAtStreamStart* made = nullptr;
    voices::TralmekAudioUnit unit(speech(), {}, environmentWith([&made]() -> std::unique_ptr<voices::RequestBridge> {
        auto b = std::make_unique<CancelAtStreamStart>();
        made = b.get();
        return b;
    }));
    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = "<speak>x</speak>";
    std::vector<std::string> failures;
    request.failed = [&](const std::string& message) { failures.push_back(message); };
    // synthesizeSpeechRequest blocks inside synthesizePieces until the cancel below. Afterwards,
    // endRequest releases that cancel so the main thread can join.
    std::thread speaking([&] {
        unit.synthesizeSpeechRequest(request);
        made->endRequest();
    });
    // The bridge is made before synthesis waits in it.
    while (!unit.engine()) std::this_thread::yield();
    unit.cancelSpeechRequest();
    speaking.join();
    // The engine threw, but the request reports no failure.
    EXPECT_EQ(failures, std::vector<std::string>{});
    std::vector<float> out;
    const platform::RenderPull pull = platform::pullRender(unit.internalRenderBlock(), out, 16);
    // A cancelled request leaves render flags at 0. TheRenderBlockOutlivesTheUnit shows a
    // completed one reporting renderActionOfflineComplete.
    EXPECT_EQ(pull.flags, 0u);
}

TEST(TralmekAudioUnit, TheRenderBlockOutlivesTheUnit) {
    CountingBridge* made = nullptr;
    platform::RenderBlock block;
    {
        voices::TralmekAudioUnit unit(speech(), {}, testEnvironment(made));
        platform::SpeechSynthesisProviderRequest request;
        request.ssmlRepresentation = "x";
        unit.synthesizeSpeechRequest(request);
        // The block is copied out before the unit is destroyed at the end of this scope.
        block = unit.internalRenderBlock();
    }
    std::vector<float> out;
    // Pulling 16 frames still works without the unit. The ten 32767 samples come back as 1.0f,
    // then silence, with status OK and the offline-complete flag.
    platform::RenderPull pull = platform::pullRender(block, out, 16);
    EXPECT_EQ(pull.status, platform::statusOK);
    EXPECT_EQ(pull.flags, platform::renderActionOfflineComplete);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[9], 1.0f);
    EXPECT_EQ(out[10], 0.0f);
}

TEST(TralmekAudioUnit, MarksReachTheHostWithTheirPlaceInTheAudio) {
    CountingBridge* made = nullptr;
    voices::TralmekAudioUnit unit(speech(), {}, testEnvironment(made));
    std::vector<std::pair<std::string, std::uint64_t>> marks;
    std::string requested;
    unit.setSpeechSynthesisOutputMetadataBlock(
        [&](const std::vector<platform::SpeechSynthesisMarker>& markers, const platform::SpeechSynthesisProviderRequest& r) {
            for (const auto& m : markers) marks.emplace_back(m.mark, m.sampleOffset);
            requested = r.ssmlRepresentation;
        });
    platform::SpeechSynthesisProviderRequest request;
    request.ssmlRepresentation = "<mark name=\"a\"/>x<mark name=\"b\"/>y<mark name=\"c\"/>";
    unit.synthesizeSpeechRequest(request);
    // Each mark's offset is the number of samples before it: "x" and "y" each yield ten samples.
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, std::uint64_t>>{{"a", 0}, {"b", 10}, {"c", 20}}));
    EXPECT_EQ(requested, request.ssmlRepresentation);
    // A request with marks and nothing to say still reaches them.
    marks.clear();
    // This request holds only a mark and no text.
    request.ssmlRepresentation = "<speak><mark name=\"__spd_1\"/></speak>";
    unit.synthesizeSpeechRequest(request);
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, std::uint64_t>>{{"__spd_1", 0}}));
}

}  // namespace
