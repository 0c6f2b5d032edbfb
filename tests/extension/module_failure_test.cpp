// The module over the real unit, request loop, bridge and engine: a text
// whose synthesis fails part way through (the engine's result limit lowered
// past its first clause) is a failed message. The audio made before the
// failure is sent, then the message ends with its STOP event, and the
// engine's message is in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio_blocks.h"
#include "core/handle.h"
#include "extension/engine_bridge.h"
#include "extension/module/module_core.h"
#include "extension/tralmek_audio_unit.h"
#include "module_fakes.h"
#include "tralmek/platform/bundle.h"

namespace {

using namespace tralmek;
using namespace tralmek_test;

// The result sample limit set on the engine at each stream start. At most this many samples may
// reach the output.
constexpr std::size_t kLimit = 22050;

// Uses the real engine API except that stream_begin is wrapped. It lowers the result limit just
// before the real tralmek_stream_begin, so the limit holds for the stream the text starts.
// Dictionaries are disabled and the default voice is gorjan in hr-HR. Voice data comes from
// TRALMEK_RESOURCES_DIR, and the rate range comes from the voice table.
std::shared_ptr<voices::UnitEnvironment> failingEnvironment() {
    auto env = std::make_shared<voices::UnitEnvironment>();
    shared::SettingsSnapshot settings;
    settings.defaultVoice = "gorjan";
    settings.language = "hr-HR";
    env->request.loadSettings = [settings] { return settings; };
    env->request.dictionaryState = [](bool) { return shared::DictionaryState::disabled(); };
    env->request.makeBridge = []() -> std::unique_ptr<voices::RequestBridge> {
        shared::EngineApi api = shared::realEngineApi();
        api.stream_begin = [](tralmek_handle* h, const char* text) {
            h->engine.set_result_sample_limit(kLimit);
            return tralmek_stream_begin(h, text);
        };
        return std::make_unique<voices::EngineBridge>(api,
                                                      std::make_shared<platform::FixedBundle>(TRALMEK_RESOURCES_DIR));
    };
    env->request.findVoice = [](const std::string&) { return std::nullopt; };
    env->request.rateRange = [](const std::string& id) { return shared::rateRange(shared::Voice::find(id)); };
    // No provider voices are offered; the request loads the voice from settings.
    env->speechVoices = [] { return std::vector<platform::SpeechSynthesisProviderVoice>{}; };
    return env;
}

TEST(ModuleFailure, ATextThatFailsPartWayEndsWithStopAndTheEnginesMessage) {
    RecordedOutput out;
    std::mutex mutex;
    std::vector<std::string> logged;
    sd::ModuleOptions options;
    // Each call builds a unit with a fresh failing environment.
    options.makeUnit = [](std::string&) -> std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> {
        return std::make_unique<voices::TralmekAudioUnit>(speechComponent(), platform::InstantiationOptions{},
                                                          failingEnvironment());
    };
    // Locked because lines come from the module's own threads while the test reads the list at the
    // end.
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        logged.push_back(line);
    };
    sd::ModuleCore core(out.output, options);
    sd::ModuleProtocol protocol(core, out.output);
    protocol.feed("INIT\nSPEAK\nDobar dan, dragi prijatelji. Kako ste danas? Dobro, hvala, a vi?\n.\n");
    // Real synthesis can be slow, so the wait allows 60 seconds.
    ASSERT_TRUE(out.waitFor("703 STOP\n", std::chrono::seconds(60)));
    const std::string text = out.text();
    const std::string message = text.substr(text.find("200 OK SPEAKING\n"));
    // Audio blocks come before the STOP, and no END follows.
    EXPECT_EQ(message.rfind("200 OK SPEAKING\n701 BEGIN\n705-", 0), 0u);
    EXPECT_EQ(message.find("702 END"), std::string::npos);
    const std::size_t samples = audioOf(message).size();
    EXPECT_GT(samples, 0u);
    EXPECT_LE(samples, kLimit);
    // The module is quit before the log is compared.
    core.quit();
    std::lock_guard lock(mutex);
    EXPECT_EQ(logged, std::vector<std::string>{"cannot speak: Audio data too large"});
}

}  // namespace
