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
    bool finished = false;  // END, STOP or PAUSE written
    bool stopped = false;   // ended by STOP (or PAUSE) before its end
    bool pauseAsked = false;
    std::uint64_t sent = 0;       // samples written
    std::size_t marksSent = 0;    // of `marks`
    // Under the module's mutex:
    std::vector<platform::SpeechSynthesisMarker> marks;  // in the order reached
    bool synthesisDone = false;
    bool renderDone = false;  // the render side has let go of it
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
    unit->setSpeechSynthesisOutputMetadataBlock(
        [this](const std::vector<platform::SpeechSynthesisMarker>& markers,
               const platform::SpeechSynthesisProviderRequest&) {
            std::lock_guard lock(mutex_);
            if (synthesizing_)
                synthesizing_->marks.insert(synthesizing_->marks.end(), markers.begin(), markers.end());
            wake_.notify_all();
        });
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
    if (!unit_) {
        // Not initialised (INIT never came, or failed): nothing was said,
        // which the server hears instead of a silent success.
        if (options_.log) options_.log("cannot speak: the module is not initialised");
        output_.send("701 BEGIN\n703 STOP\n");
        return;
    }
    auto job = std::make_shared<Job>();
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
    // Its audio is sent as it comes, while it is being made.
    toRender_.push_back(job);
    wake_.notify_all();
}

void ModuleCore::stop() {
    {
        auto guard = output_.hold();
        if (!current_ || current_->finished) return;
        stopHeld(*current_);
    }
    if (unit_) unit_->cancelSpeechRequest();
    std::lock_guard lock(mutex_);
    wake_.notify_all();
}

void ModuleCore::pause() {
    auto guard = output_.hold();
    if (current_ && !current_->finished) current_->pauseAsked = true;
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
    // The unit's render state holds one request at a time, and the render
    // side of a stopped message clears whatever it pulls until that
    // message's synthesis is over: the next message is made only once the
    // render side has let go of the one before, so none of it is cleared.
    std::shared_ptr<Job> previous;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                return stopping_ || (!toSynthesize_.empty() && (!previous || previous->renderDone));
            });
            if (stopping_) return;
            job = toSynthesize_.front();
            toSynthesize_.pop_front();
            synthesizing_ = job;
        }
        const auto isStopped = [&] {
            auto guard = output_.hold();
            return job->stopped;
        };
        // A failure ends the message with its STOP event when the render
        // side reaches the request's end.
        if (!isStopped()) unit_->synthesizeSpeechRequest(job->request);
        const bool stopped = isStopped();
        // A STOP that came before the unit began the request did not reach
        // it (the unit's cancel is for the request it holds), so the request
        // ran on and queued its audio: cleared now, before the next message.
        if (stopped) unit_->cancelSpeechRequest();
        if (job->failure && options_.log) options_.log("cannot speak: " + *job->failure);
        std::lock_guard lock(mutex_);
        synthesizing_.reset();
        job->synthesisDone = true;
        wake_.notify_all();
        previous = std::move(job);
    }
}

void ModuleCore::renderLoop() {
    blockSignals();
    std::vector<float> buffer(options_.framesPerBlock);
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !toRender_.empty(); });
            if (stopping_) return;
            job = toRender_.front();
            toRender_.pop_front();
        }
        render(job, buffer);
        std::lock_guard lock(mutex_);
        job->renderDone = true;
        wake_.notify_all();
    }
}

void ModuleCore::render(const std::shared_ptr<Job>& job, std::vector<float>& buffer) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> samples;
    Clock::time_point progress = Clock::now();
    std::size_t marksSeen = 0;
    for (;;) {
        bool ended;
        {
            auto guard = output_.holdAfterOthers();
            ended = job->finished;
        }
        if (ended) {
            // Stopped, paused or failed: the request may still be making its
            // last piece (or have begun after the cancel that ended it), so
            // its audio is cleared until its synthesis is over; it never
            // reaches the next message.
            std::unique_lock lock(mutex_);
            if (stopping_ || job->synthesisDone) return;
            lock.unlock();
            platform::RenderPull pull = platform::pullRender(renderBlock_, buffer, options_.framesPerBlock);
            if (pull.frames > 0 || (pull.flags & platform::renderActionOfflineComplete) != 0)
                unit_->cancelSpeechRequest();
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(2));
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        platform::RenderPull pull = platform::pullRender(renderBlock_, buffer, options_.framesPerBlock);
        const bool complete = pull.status != platform::statusOK ||
                              (pull.flags & platform::renderActionOfflineComplete) != 0;
        const std::uint32_t frames = pull.status == platform::statusOK ? pull.frames : 0;
        samples.resize(frames);
        for (std::uint32_t i = 0; i < frames; ++i) samples[i] = toInt16(buffer[i]);

        std::size_t marks;
        {
            std::lock_guard lock(mutex_);
            marks = job->marks.size();
        }
        if (frames > 0 || complete || marks != marksSeen) progress = Clock::now();
        marksSeen = marks;
        bool cancel = false;
        {
            auto guard = output_.holdAfterOthers();
            if (job->finished) continue;
            sendHeld(*job, samples, complete);
            if (!job->finished && !complete && frames == 0 && Clock::now() - progress > options_.noProgress) {
                // A unit that makes nothing more: the message fails.
                stopHeld(*job);
            }
            cancel = job->stopped;
            if (job->finished && !cancel) return;
        }
        if (cancel) {
            unit_->cancelSpeechRequest();
            continue;
        }
        if (frames == 0 && !complete) {
            // Waiting for the next piece.
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(2));
        }
    }
}

void ModuleCore::stopHeld(Job& job) {
    output_.sendHeld(job.begun ? "703 STOP\n" : "701 BEGIN\n703 STOP\n");
    job.begun = true;
    job.finished = true;
    job.stopped = true;
}

void ModuleCore::sendHeld(Job& job, const std::vector<std::int16_t>& samples, bool complete) {
    std::vector<platform::SpeechSynthesisMarker> marks;
    {
        std::lock_guard lock(mutex_);
        marks.assign(job.marks.begin() + static_cast<std::ptrdiff_t>(job.marksSent), job.marks.end());
    }
    const std::uint64_t end = job.sent + samples.size();
    std::size_t from = 0;
    auto begin = [&] {
        if (!job.begun) output_.sendHeld("701 BEGIN\n");
        job.begun = true;
    };
    auto sendAudio = [&](std::size_t to) {
        if (to <= from) return;
        begin();
        output_.sendHeld(audioBlock(std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                                              samples.begin() + static_cast<std::ptrdiff_t>(to)),
                                    sampleRate_));
        from = to;
    };
    for (const platform::SpeechSynthesisMarker& mark : marks) {
        // A mark past this audio waits for the audio before it, unless the
        // request has ended (a mark at its very end).
        if (mark.sampleOffset > end && !complete) break;
        const std::uint64_t at = std::min(std::max(mark.sampleOffset, job.sent), end);
        sendAudio(static_cast<std::size_t>(at - job.sent));
        begin();
        std::string name = mark.mark;
        for (char& c : name)
            if (c == '\n' || c == '\r') c = ' ';  // a client's name must not end the line early
        output_.sendHeld("700-" + name + "\n700 INDEX MARK\n");
        ++job.marksSent;
        if (job.pauseAsked && mark.mark.rfind("__spd_", 0) == 0) {
            output_.sendHeld("704 PAUSE\n");
            job.sent = at;
            job.finished = true;
            job.stopped = true;
            return;
        }
    }
    sendAudio(samples.size());
    job.sent = end;
    if (complete) {
        // Not a silent success: the server learns that nothing was said.
        begin();
        output_.sendHeld(job.failure ? "703 STOP\n" : "702 END\n");
        job.finished = true;
    }
}

}  // namespace tralmek::sd
