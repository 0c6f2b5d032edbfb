// The module's message life cycle over the speech unit.
#include "extension/module/module_core.h"

#include <csignal>
#include <optional>
#include <string>
#include <pthread.h>

namespace tralmek::sd {

struct ModuleCore::Job {
    platform::SpeechSynthesisProviderRequest request;
    // Under the output lock:
    bool begun = false;     // BEGIN written
    bool finished = false;  // END or STOP written
    bool stopped = false;   // ended by STOP
    // Set by the synthesis thread while the unit works on the request.
    std::optional<std::string> failure;
};

namespace {

// Threads of an output module take no signals; the main thread handles them.
void blockSignals() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace

ModuleCore::ModuleCore(ModuleOutput& output, ModuleOptions options)
    : output_(output), options_(std::move(options)) {}

ModuleCore::~ModuleCore() { shutdown(); }

bool ModuleCore::init(std::string& status) {
    if (unit_) {
        status = "Tralmek is running";
        return true;
    }
    std::string error;
    auto unit = options_.makeUnit ? options_.makeUnit(error) : nullptr;
    if (!unit) {
        status = error.empty() ? "Tralmek could not create its speech unit" : error;
        return false;
    }
    const platform::AudioUnitBusArray* busses = unit->outputBusses();
    if (!busses || busses->count() < 1 ||
        (*busses)[0].format().commonFormat != platform::CommonFormat::pcmFloat32 ||
        (*busses)[0].format().channelCount != 1) {
        status = "Tralmek's speech unit has no mono float output";
        return false;
    }
    sampleRate_ = static_cast<int>((*busses)[0].format().sampleRate);
    renderBlock_ = unit->internalRenderBlock();
    unit_ = std::move(unit);
    status = "Tralmek with " + std::to_string(unit_->speechVoices().size()) + " voices";
    synthesis_ = std::thread([this] { synthesisLoop(); });
    render_ = std::thread([this] { renderLoop(); });
    return true;
}

bool ModuleCore::audio(const Settings&, std::string&) {
    // Audio always goes through the server as 705 blocks.
    return true;
}

void ModuleCore::set(const Settings& settings) {
    for (const auto& [name, value] : settings) settings_.apply(name, value);
}

std::vector<std::string> ModuleCore::listVoices() {
    std::vector<std::string> lines;
    if (!unit_) return lines;
    for (const auto& voice : unit_->speechVoices()) lines.push_back(voiceListLine(voice));
    return lines;
}

bool ModuleCore::speaking() {
    auto guard = output_.hold();
    return current_ && !current_->finished;
}

void ModuleCore::speak(MessageKind kind, std::string data) {
    if (kind == MessageKind::soundIcon) {
        // Icons are played by the server; the name is the whole message.
        output_.send("701 BEGIN\n706-" + data + "\n706 ICON\n702 END\n");
        return;
    }
    auto job = std::make_shared<Job>();
    if (!unit_) {
        // Not initialised: the message ends at once.
        output_.send("701 BEGIN\n702 END\n");
        return;
    }
    job->request.ssmlRepresentation = requestSSML(kind, data, settings_);
    // Called on the synthesis thread while it holds the job.
    job->request.failed = [weak = std::weak_ptr<Job>(job)](const std::string& message) {
        if (auto held = weak.lock()) held->failure = message;
    };
    VoiceDefaults defaults = options_.defaults ? options_.defaults() : VoiceDefaults{};
    if (auto voice = chooseVoice(settings_, unit_->speechVoices(), defaults)) job->request.voice = *voice;
    {
        auto guard = output_.hold();
        current_ = job;
    }
    std::lock_guard lock(mutex_);
    lastRequest_ = job->request;
    toSynthesize_.push_back(job);
    wake_.notify_all();
}

void ModuleCore::stop() {
    {
        auto guard = output_.hold();
        if (!current_ || current_->finished) return;
        current_->stopped = true;
        current_->finished = true;
        output_.sendHeld(current_->begun ? "703 STOP\n" : "701 BEGIN\n703 STOP\n");
    }
    if (unit_) unit_->cancelSpeechRequest();
    std::lock_guard lock(mutex_);
    wake_.notify_all();
}

void ModuleCore::quit() { shutdown(); }

platform::SpeechSynthesisProviderRequest ModuleCore::lastRequest() {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void ModuleCore::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        wake_.notify_all();
    }
    if (unit_) unit_->cancelSpeechRequest();
    if (synthesis_.joinable()) synthesis_.join();
    if (render_.joinable()) render_.join();
}

void ModuleCore::synthesisLoop() {
    blockSignals();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !toSynthesize_.empty(); });
            if (stopping_) return;
            job = toSynthesize_.front();
            toSynthesize_.pop_front();
        }
        {
            auto guard = output_.hold();
            if (job->stopped) continue;
        }
        unit_->synthesizeSpeechRequest(job->request);
        bool stopped;
        {
            auto guard = output_.hold();
            stopped = job->stopped;
            if (job->failure && !stopped) {
                // Not a silent success: the server learns that nothing was said.
                output_.sendHeld("701 BEGIN\n703 STOP\n");
                job->finished = true;
                stopped = true;
            }
        }
        if (job->failure && options_.log) options_.log("cannot speak: " + *job->failure);
        if (stopped) {
            // A STOP that came before the request began its generation
            // could not cancel it: clear what it delivered.
            unit_->cancelSpeechRequest();
            continue;
        }
        std::lock_guard lock(mutex_);
        toRender_.push_back(job);
        wake_.notify_all();
    }
}

void ModuleCore::renderLoop() {
    blockSignals();
    std::vector<float> buffer(options_.framesPerBlock);
    std::vector<std::int16_t> samples;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !toRender_.empty(); });
            if (stopping_) return;
            job = toRender_.front();
            toRender_.pop_front();
        }
        std::uint64_t pulled = 0;
        for (bool done = false; !done;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            platform::RenderPull pull = platform::pullRender(renderBlock_, buffer, options_.framesPerBlock);
            bool complete = pull.status != platform::statusOK ||
                            (pull.flags & platform::renderActionOfflineComplete) != 0;
            std::uint32_t frames = pull.status == platform::statusOK ? pull.frames : 0;
            pulled += frames;
            if (pulled > options_.maxFramesPerMessage) complete = true;
            // The last block is padded with zeros: they are not the message's.
            if (complete)
                while (frames > 0 && buffer[frames - 1] == 0.0f) --frames;
            samples.resize(frames);
            for (std::uint32_t i = 0; i < frames; ++i) samples[i] = toInt16(buffer[i]);
            std::string block = frames ? audioBlock(samples, sampleRate_) : std::string();

            auto guard = output_.hold();
            if (job->finished) break;  // stopped: nothing more of it
            if (!block.empty() || complete) {
                if (!job->begun) output_.sendHeld("701 BEGIN\n");
                job->begun = true;
            }
            if (!block.empty()) output_.sendHeld(block);
            if (complete) {
                output_.sendHeld("702 END\n");
                job->finished = true;
                done = true;
            }
        }
    }
}

}  // namespace tralmek::sd
