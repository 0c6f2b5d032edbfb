// What the module does with the protocol's commands: it creates the speech
// unit at INIT, turns each message into a request, synthesises it on one
// thread and pulls the unit's render block on another, sending the audio as
// 705 blocks between the BEGIN and END events. STOP cancels the unit and
// ends the message at once with its STOP event; nothing of it follows. A
// message the unit cannot speak at all (no engine, resources or voice) ends
// with BEGIN and STOP, its reason in the log.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "extension/module/module_protocol.h"
#include "extension/module/voice_choice.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek::sd {

struct ModuleOptions {
    // Creates the speech unit, or nothing with a reason.
    std::function<std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit>(std::string& error)> makeUnit;
    // The user's voice and language, read when a message arrives.
    std::function<VoiceDefaults()> defaults;
    // The module's log (standard error, which the server keeps).
    std::function<void(const std::string& line)> log;
    std::uint32_t framesPerBlock = 4096;
    // A unit that never reports the end of a request is ended here.
    std::uint64_t maxFramesPerMessage = 22050ull * 60 * 11;
};

class ModuleCore final : public ModuleHandler {
public:
    ModuleCore(ModuleOutput& output, ModuleOptions options);
    ~ModuleCore() override;

    bool init(std::string& status) override;
    bool audio(const Settings& settings, std::string& error) override;
    void set(const Settings& settings) override;
    std::vector<std::string> listVoices() override;
    bool speaking() override;
    void speak(MessageKind kind, std::string data) override;
    void stop() override;
    void quit() override;

    // The request last handed to the unit (for tests and the log).
    platform::SpeechSynthesisProviderRequest lastRequest();

private:
    struct Job;

    void synthesisLoop();
    void renderLoop();
    void shutdown();

    ModuleOutput& output_;
    ModuleOptions options_;
    std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> unit_;
    platform::RenderBlock renderBlock_;
    int sampleRate_ = 22050;
    VoiceSettings settings_;

    // Guarded by the output lock: which message speaks and its events.
    std::shared_ptr<Job> current_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> toSynthesize_;
    std::deque<std::shared_ptr<Job>> toRender_;
    platform::SpeechSynthesisProviderRequest lastRequest_;
    bool stopping_ = false;
    std::thread synthesis_;
    std::thread render_;
};

}  // namespace tralmek::sd
