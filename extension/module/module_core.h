// What the module does with the protocol's commands: it creates the speech
// unit at INIT, turns each message into a request, synthesises it on one
// thread and pulls the unit's render block on another as the pieces come
// (a message is made once the render side is done with the one before),
// sending the audio as 705 blocks between the BEGIN and END events, with
// the marks the unit reports as 700 events between the blocks around them.
// STOP cancels the unit and ends the message at once with its STOP event;
// PAUSE ends it the same way at the next mark of the server's, with its
// PAUSE event. Nothing of an ended message follows.
// A message that cannot be spoken at all (no unit, engine, resources or voice)
// ends with BEGIN and STOP, its reason in the log; so does one of which a
// part fails, after the audio made before the failure.
#pragma once

#include <chrono>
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
    // A request that makes neither audio nor its end for this long is
    // ended as failed (the unit is stuck); a long text is not limited.
    std::chrono::milliseconds noProgress = std::chrono::seconds(60);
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
    void pause() override;
    void quit() override;

    // For tests: the request last handed to the unit.
    platform::SpeechSynthesisProviderRequest lastRequest();

private:
    struct Job;

    void synthesisLoop();
    void renderLoop();
    void render(const std::shared_ptr<Job>& job, std::vector<float>& buffer);
    // Writes the job's audio and the marks at or before its end, up to the
    // first mark it pauses at; the output lock is held.
    void sendHeld(Job& job, const std::vector<std::int16_t>& samples, bool complete);
    // Ends the job with its STOP event (BEGIN first if it had none); the
    // output lock is held.
    void stopHeld(Job& job);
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
    std::shared_ptr<Job> synthesizing_;  // whose marks the unit reports
    platform::SpeechSynthesisProviderRequest lastRequest_;
    bool stopping_ = false;
    std::thread synthesis_;
    std::thread render_;
};

}  // namespace tralmek::sd
