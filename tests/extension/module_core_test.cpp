#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "extension/module/module_core.h"
#include "audio_blocks.h"
#include "module_fakes.h"
#include "thread_asleep.h"

namespace {

using namespace tralmek;
using namespace tralmek_test;
using std::chrono::milliseconds;

struct Module {
    RecordedOutput out;
    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Log> log = std::make_shared<Log>();
    FakeSpeechUnit* unit = nullptr;
    std::unique_ptr<sd::ModuleCore> core;
    std::unique_ptr<sd::ModuleProtocol> protocol;

    explicit Module(std::uint32_t framesPerBlock = 256) {
        auto fake = std::make_unique<FakeSpeechUnit>();
        fake->voices = {providerVoice("prevan", "hr-HR", 1), providerVoice("mila", "hr-HR", 2),
                        providerVoice("prevan", "sl-SI", 1)};
        unit = fake.get();
        sd::ModuleOptions options;
        auto holder = std::make_shared<std::unique_ptr<FakeSpeechUnit>>(std::move(fake));
        options.makeUnit = [holder](std::string&) -> std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> {
            return std::move(*holder);
        };
        options.defaults = [] { return sd::VoiceDefaults{"prevan", "hr-HR"}; };
        options.framesPerBlock = framesPerBlock;
        options.log = [log = log](const std::string& line) {
            std::lock_guard lock(log->mutex);
            log->lines.push_back(line);
        };
        core = std::make_unique<sd::ModuleCore>(out.output, std::move(options));
        protocol = std::make_unique<sd::ModuleProtocol>(*core, out.output);
    }

    std::vector<std::string> logged() {
        std::lock_guard lock(log->mutex);
        return log->lines;
    }

    void startAndSpeak(const std::string& text) {
        protocol->feed("INIT\nAUDIO\naudio_output_method=server\n.\nSET\nlanguage=hr\n.\nSPEAK\n" + text +
                       "\n.\n");
    }
};

TEST(ModuleCore, SpeaksBetweenBeginAndEndWithTheDeliveredSamples) {
    Module m;
    std::vector<float> delivered;
    for (int i = 0; i < 1000; ++i) delivered.push_back(static_cast<float>((i % 200) - 100) / 100.0f);
    delivered.back() = 0.5f;
    m.unit->script = [&](const auto&) { return delivered; };
    m.startAndSpeak("<speak>Dobar dan</speak>");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    std::string text = m.out.text();
    EXPECT_EQ(text.rfind("299-Tralmek with 3 voices\n299 OK LOADED SUCCESSFULLY\n207 OK RECEIVING AUDIO "
                         "SETTINGS\n203 OK AUDIO INITIALIZED\n203 OK RECEIVING SETTINGS\n203 OK SETTINGS "
                         "RECEIVED\n202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n705-bits=16\n",
                         0),
              0u);
    std::vector<std::int16_t> expected;
    for (float x : delivered) expected.push_back(sd::toInt16(x));
    EXPECT_EQ(audioOf(text), expected);
    EXPECT_EQ(text.substr(text.size() - 8), "702 END\n");
    EXPECT_EQ(m.core->lastRequest().voice.identifier, "org.tralmek.tralmek.prevan.hr");
    EXPECT_EQ(m.core->lastRequest().ssmlRepresentation, "<speak>Dobar dan</speak>");
}

TEST(ModuleCore, AnEmptyDeliveryGivesBeginThenEnd) {
    Module m;
    m.unit->script = [](const auto&) { return std::vector<float>{}; };
    m.startAndSpeak("<speak><break/></speak>");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    std::string text = m.out.text();
    EXPECT_EQ(text.substr(text.find("200 OK SPEAKING\n")), "200 OK SPEAKING\n701 BEGIN\n702 END\n");
}

TEST(ModuleCore, ARequestTheUnitCannotSpeakEndsWithStopAndIsLogged) {
    Module m;
    m.unit->failure = "Voice data is missing from the app bundle";
    m.startAndSpeak("<speak>Dobar dan</speak>");
    ASSERT_TRUE(m.out.waitFor("703 STOP\n"));
    ASSERT_TRUE(m.unit->waitFinished(1));
    std::string text = m.out.text();
    EXPECT_EQ(text.substr(text.find("200 OK SPEAKING\n")), "200 OK SPEAKING\n701 BEGIN\n703 STOP\n");
    EXPECT_EQ(m.logged(), std::vector<std::string>{"cannot speak: Voice data is missing from the app bundle"});
    // The next message, once the unit can speak, plays as usual.
    m.unit->failure.clear();
    m.out.clear();
    m.protocol->feed("SPEAK\nDobar dan\n.\n");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    EXPECT_EQ(m.out.text().find("703"), std::string::npos);
    EXPECT_EQ(audioOf(m.out.text()).size(), 1000u);
}

TEST(ModuleCore, StopDuringSynthesisEndsAtOnceWithNoAudio) {
    Module m;
    m.unit->holdSynthesis(true);
    m.startAndSpeak("<speak>Dugačak tekst</speak>");
    ASSERT_TRUE(m.unit->waitStarted(1));
    // Speaking: a second SPEAK is refused.
    m.protocol->feed("SPEAK\n");
    ASSERT_TRUE(m.out.waitFor("301 ERROR CANT SPEAK\n"));
    m.protocol->feed("STOP\n");
    ASSERT_TRUE(m.out.waitFor("703 STOP\n"));
    ASSERT_TRUE(m.unit->waitFinished(1));
    // Serving again: the next message speaks.
    m.out.clear();
    m.unit->holdSynthesis(false);
    m.protocol->feed("SPEAK\nDalje\n.\n");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    std::string text = m.out.text();
    EXPECT_EQ(text.find("703"), std::string::npos);
    EXPECT_EQ(audioOf(text).size(), 1000u);
}

// The render side of a stopped message clears what the unit still makes of
// it; the next message must not be made while it does, or its audio is what
// gets cleared.
TEST(ModuleCore, TheMessageAfterAStopIsNotClearedWithTheStoppedOne) {
    Module m;
    m.unit->holdSynthesis(true);
    m.unit->holdPastCancel(true);
    m.startAndSpeak("<speak>Dugačak tekst</speak>");
    ASSERT_TRUE(m.unit->waitStarted(1));
    // The render thread is caught right before its pull after the cancel.
    m.unit->closeRenderGateAfterCancel();
    m.protocol->feed("STOP\n");
    ASSERT_TRUE(m.out.waitFor("703 STOP\n"));
    ASSERT_TRUE(m.unit->waitRenderGated());
    m.out.clear();
    m.protocol->feed("SPEAK\nDalje\n.\n");
    ASSERT_TRUE(m.out.waitFor("200 OK SPEAKING\n"));
    // The stopped message's synthesis ends; a next one made now would be
    // pulled by that render call.
    m.unit->holdSynthesis(false);
    m.unit->holdPastCancel(false);
    ASSERT_TRUE(m.unit->waitFinished(1));
    m.unit->waitFinished(2, milliseconds(200));
    m.unit->openRenderGate();
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    const std::string text = m.out.text();
    EXPECT_EQ(text.find("703"), std::string::npos);
    EXPECT_EQ(text.rfind("202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n705-bits", 0), 0u);
    EXPECT_EQ(audioOf(text).size(), 1000u);
}

// A STOP after the module handed the message to the unit but before the
// unit began it does not reach the request, which runs on and queues its
// audio; none of it may reach the next message, at whichever moment the
// stopped request ends.
TEST(ModuleCore, AStopBeforeTheUnitBeginsLeavesNothingToTheNextMessage) {
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        Module m;
        m.unit->script = [](const platform::SpeechSynthesisProviderRequest& request) {
            const bool next = request.ssmlRepresentation.find("Dalje") != std::string::npos;
            return std::vector<float>(next ? 500 : 3000, next ? 0.5f : 0.25f);
        };
        m.unit->holdBeforeBegin(true);
        m.startAndSpeak("Prva poruka");
        ASSERT_TRUE(m.unit->waitArrived(1));
        m.protocol->feed("STOP\n");
        ASSERT_TRUE(m.out.waitFor("703 STOP\n"));
        m.unit->holdBeforeBegin(false);
        ASSERT_TRUE(m.unit->waitFinished(1));
        m.out.clear();
        m.protocol->feed("SPEAK\nDalje\n.\n");
        ASSERT_TRUE(m.out.waitFor("702 END\n"));
        EXPECT_EQ(audioOf(m.out.text()), std::vector<std::int16_t>(500, sd::toInt16(0.5f)));
    }
}

// A reader that takes the audio as fast as it comes: the render thread takes
// the output again right after each block, and a STOP still gets it within
// one block, every time.
TEST(ModuleCore, AStopDuringALongClauseEndsItWithinOneBlock) {
    // The test knows that the STOP waits for the output only from the kernel.
    if (const std::string why = kernelCannotTell(); !why.empty()) GTEST_SKIP() << why;
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE(trial);
        // What the render thread's write and the test share; it outlives the
        // module, whose render thread may write until the module is gone.
        struct {
            std::mutex mutex;
            std::condition_variable changed;
            bool abandoned = false;  // the test gave up before the third block
            bool started = false, launched = false, stopWaited = false;
            int blocks = 0;
        } shared;
        Module m(4096);
        m.unit->script = [](const auto&) { return std::vector<float>(22050 * 120, 0.5f); };
        std::jthread stopper;  // joined on every way out, before the module goes
        std::atomic<pid_t> stopperId{0};
        m.out.beforeWrite = [&](std::string_view text) {
            if (text.rfind("705-bits", 0) != 0 || ++shared.blocks != 3) return;
            {
                std::lock_guard lock(shared.mutex);
                if (shared.abandoned) return;
                shared.started = true;
                shared.changed.notify_all();
            }
            // While this block is written, a STOP comes; the block ends only
            // once the STOP waits for the output. That lock is the module's
            // own, so the kernel tells when the stopping thread sleeps on it:
            // nothing else on its way there can make it wait.
            stopper = std::jthread([&] {
                stopperId = currentThreadId();
                m.protocol->feed("STOP\n");
            });
            const bool waited = waitAsleepInFutex(stopperId);
            std::lock_guard lock(shared.mutex);
            shared.launched = true;
            shared.stopWaited = waited;
            shared.changed.notify_all();
        };
        m.startAndSpeak("x");
        {
            std::unique_lock lock(shared.mutex);
            if (!shared.changed.wait_for(lock, std::chrono::seconds(60), [&] { return shared.started; })) {
                shared.abandoned = true;
                FAIL() << "the third block never came";
            }
            // The write's own wait has a deadline.
            shared.changed.wait(lock, [&] { return shared.launched; });
        }
        stopper.join();
        ASSERT_TRUE(shared.stopWaited) << "the STOP never waited for the output";
        const std::string text = m.out.text();
        const std::size_t stop = text.find("703 STOP\n");
        ASSERT_NE(stop, std::string::npos);
        EXPECT_EQ(text.find("702 END"), std::string::npos);
        std::size_t third = 0;
        for (int i = 0; i < 3; ++i) third = text.find("705-bits", third + 1);
        std::size_t after = 0;
        for (std::size_t at = text.find("705-bits", third + 1); at < stop; at = text.find("705-bits", at + 1))
            ++after;
        EXPECT_LE(after, 1u);
    }
}

// Where the kernel gives no system call per task, the STOP test has a
// reason to skip with.
TEST(ModuleCore, WithoutTheKernelsWordTheStopTestSkips) {
    const std::string why = kernelCannotTell("/nonexistent/task");
    EXPECT_NE(why.find("no readable /nonexistent/task/"), std::string::npos) << why;
}

TEST(ModuleCore, StopDuringPlaybackSendsNothingMore) {
    Module m(16);
    m.unit->script = [](const auto&) { return std::vector<float>(22050 * 30, 0.5f); };
    m.startAndSpeak("x");
    ASSERT_TRUE(m.out.waitFor("705 AUDIO\n"));
    m.protocol->feed("STOP\n");
    ASSERT_TRUE(m.out.waitFor("703 STOP\n"));
    std::string atStop = m.out.text();
    std::this_thread::sleep_for(milliseconds(50));
    std::string later = m.out.text();
    EXPECT_EQ(later, atStop);
    EXPECT_EQ(later.substr(later.size() - 9), "703 STOP\n");
    EXPECT_EQ(later.find("701 BEGIN"), later.rfind("701 BEGIN"));
    EXPECT_EQ(later.find("702 END"), std::string::npos);
    EXPECT_LT(audioOf(later).size(), 22050u * 30);
    // A STOP with nothing speaking writes nothing.
    m.protocol->feed("STOP\n");
    EXPECT_EQ(m.out.text(), later);
}

TEST(ModuleCore, CharactersKeysIconsAndProsody) {
    Module m;
    m.protocol->feed("INIT\nSET\nrate=50\npitch=-100\nvolume=100\n.\nCHAR\n<\n.\n");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    EXPECT_EQ(m.core->lastRequest().ssmlRepresentation,
              "<prosody rate=\"2\" pitch=\"0.5\" volume=\"1\">&lt;</prosody>");
    m.out.clear();
    m.protocol->feed("SET\nrate=NULL\npitch=NULL\nvolume=0\nvoice=female1\n.\nKEY\nshift_a\n.\n");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    EXPECT_EQ(m.core->lastRequest().ssmlRepresentation, "<prosody volume=\"0.5\">shift a</prosody>");
    EXPECT_EQ(m.core->lastRequest().voice.identifier, "org.tralmek.tralmek.mila.hr");
    m.out.clear();
    m.protocol->feed("SOUND_ICON\nmessage\n.\n");
    ASSERT_TRUE(m.out.waitFor("702 END\n"));
    EXPECT_EQ(m.out.text(),
              "202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n706-message\n706 ICON\n702 END\n");
}

TEST(ModuleCore, ListsEveryVoiceAndQuits) {
    Module m;
    m.protocol->feed("INIT\nLIST VOICES\nQUIT\n");
    EXPECT_NE(m.out.text().find("200-org.tralmek.tralmek.prevan.hr\thr-HR\tmale\n"
                                "200-org.tralmek.tralmek.mila.hr\thr-HR\tfemale\n"
                                "200-org.tralmek.tralmek.prevan.sl\tsl-SI\tmale\n200 OK VOICE LIST SENT\n"
                                "210 OK QUIT\n"),
              std::string::npos);
    EXPECT_TRUE(m.protocol->finished());
}

TEST(ModuleCore, EveryLineOfAnInitFailureIsAContinuationLine) {
    RecordedOutput out;
    sd::ModuleOptions options;
    options.makeUnit = [](std::string& error) -> std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> {
        error = "no resources:\nnot found: /usr/share/tralmek\nset TRALMEK_RESOURCES";
        return nullptr;
    };
    sd::ModuleCore core(out.output, options);
    sd::ModuleProtocol protocol(core, out.output);
    protocol.feed("INIT\n");
    EXPECT_EQ(out.text(),
              "399-no resources:\n399-not found: /usr/share/tralmek\n399-set TRALMEK_RESOURCES\n"
              "399 ERR CANT INIT MODULE\n");
}

TEST(ModuleCore, AUnitThatCannotBeMadeFailsInit) {
    RecordedOutput out;
    sd::ModuleOptions options;
    options.makeUnit = [](std::string& error) -> std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> {
        error = "Voice data is missing from the app bundle";
        return nullptr;
    };
    std::vector<std::string> logged;
    options.log = [&logged](const std::string& line) { logged.push_back(line); };
    sd::ModuleCore core(out.output, options);
    sd::ModuleProtocol protocol(core, out.output);
    protocol.feed("INIT\nSPEAK\nx\n.\n");
    // A message it cannot speak is no success.
    EXPECT_EQ(out.text(),
              "399-Voice data is missing from the app bundle\n399 ERR CANT INIT MODULE\n"
              "202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n703 STOP\n");
    EXPECT_EQ(logged, std::vector<std::string>{"cannot speak: the module is not initialised"});
}

}  // namespace
