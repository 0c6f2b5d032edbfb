// Test doubles of the module: an output that records what the module wrote
// and lets a test wait for it, and a speech unit over the real render state
// whose synthesis a test scripts and can hold back.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "extension/module/module_output.h"
#include "extension/render_block.h"
#include "extension/render_state.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek_test {

using namespace tralmek;

class RecordedOutput {
public:
    // Called with each write before it is recorded, on the writing thread
    // and with the module's output lock held.
    std::function<void(std::string_view)> beforeWrite;

    sd::ModuleOutput output{[this](std::string_view text) {
        if (beforeWrite) beforeWrite(text);
        std::lock_guard lock(mutex_);
        text_.append(text);
        changed_.notify_all();
    }};

    std::string text() {
        std::lock_guard lock(mutex_);
        return text_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        text_.clear();
    }
    // Waits until the text holds `what`; false after the time-out.
    bool waitFor(const std::string& what, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return text_.find(what) != std::string::npos; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
};

inline platform::AudioComponentDescription speechComponent() {
    return {platform::speechSynthesizerComponentType, platform::fourCharCode("trlm"),
            platform::fourCharCode("Trlm"), 0, 0};
}

class FakeSpeechUnit final : public platform::SpeechSynthesisProviderAudioUnit {
public:
    // The samples a request delivers.
    std::function<std::vector<float>(const platform::SpeechSynthesisProviderRequest&)> script =
        [](const platform::SpeechSynthesisProviderRequest&) { return std::vector<float>(1000, 0.25f); };
    std::vector<platform::SpeechSynthesisProviderVoice> voices;
    // When not empty, requests fail with this message, as the real unit's
    // do without an engine, resources or voice.
    std::string failure;

    FakeSpeechUnit() : SpeechSynthesisProviderAudioUnit(speechComponent(), {}) {
        busses_ = std::make_unique<platform::AudioUnitBusArray>(
            platform::BusType::output,
            std::vector{std::make_shared<platform::AudioUnitBus>(
                platform::AudioFormat{platform::CommonFormat::pcmFloat32, 22050.0, 1, false})});
    }

    const platform::AudioUnitBusArray* outputBusses() const override { return busses_.get(); }
    std::vector<platform::SpeechSynthesisProviderVoice> speechVoices() const override { return voices; }
    void setSpeechVoices(std::vector<platform::SpeechSynthesisProviderVoice>) override {}
    platform::RenderBlock internalRenderBlock() const override {
        return [gate = gate_, inner = voices::makeRenderBlock(state_)](
                   platform::RenderActionFlags* flags, const platform::AudioTimeStamp* stamp, std::uint32_t frames,
                   std::int64_t bus, platform::AudioBufferList* data, const void* events,
                   const platform::PullInputBlock* pull) {
            gate->pass();
            return inner(flags, stamp, frames, bus, data, events, pull);
        };
    }

    void synthesizeSpeechRequest(const platform::SpeechSynthesisProviderRequest& request) override {
        {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !holdBeforeBegin_; });
        }
        std::int64_t generation = state_->begin();
        {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return (!hold_ || state_->generation() != generation) && !holdPastCancel_; });
        }
        std::vector<float> samples;
        if (failure.empty())
            samples = script(request);
        else if (request.failed)
            request.failed(failure);
        state_->deliver(samples, generation);
        std::lock_guard lock(mutex_);
        ++finished_;
        changed_.notify_all();
    }

    void cancelSpeechRequest() override {
        state_->cancel();
        gate_->cancelled();
        std::lock_guard lock(mutex_);
        ++cancels_;
        changed_.notify_all();
    }

    // Requests wait in synthesis until released or cancelled.
    void holdSynthesis(bool hold) {
        std::lock_guard lock(mutex_);
        hold_ = hold;
        changed_.notify_all();
    }
    // Requests wait before the unit begins them (takes their generation)
    // until released, whatever comes meanwhile.
    void holdBeforeBegin(bool hold) {
        std::lock_guard lock(mutex_);
        holdBeforeBegin_ = hold;
        changed_.notify_all();
    }
    bool waitArrived(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= n; });
    }
    // Requests wait in synthesis until released, even when cancelled: an
    // engine still making its last piece after the cancel.
    void holdPastCancel(bool hold) {
        std::lock_guard lock(mutex_);
        holdPastCancel_ = hold;
        changed_.notify_all();
    }
    // While closed, a render call made after a cancel waits at the gate, as
    // a render thread preempted there would.
    void closeRenderGateAfterCancel() { gate_->close(); }
    void openRenderGate() { gate_->open(); }
    bool waitRenderGated() { return gate_->waitWaiting(); }
    bool waitStarted(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ >= n; });
    }
    bool waitFinished(int n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return finished_ >= n; });
    }
    int cancels() {
        std::lock_guard lock(mutex_);
        return cancels_;
    }

private:
    struct RenderGate {
        std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
        bool afterCancel = false;
        bool waiting = false;
        void pass() {
            std::unique_lock lock(mutex);
            if (!closed || !afterCancel) return;
            waiting = true;
            changed.notify_all();
            changed.wait(lock, [&] { return !closed; });
            waiting = false;
        }
        void cancelled() {
            std::lock_guard lock(mutex);
            afterCancel = true;
        }
        void close() {
            std::lock_guard lock(mutex);
            closed = true;
            afterCancel = false;
        }
        void open() {
            std::lock_guard lock(mutex);
            closed = false;
            changed.notify_all();
        }
        bool waitWaiting() {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(10), [&] { return waiting; });
        }
    };

    std::shared_ptr<voices::RenderState> state_ = std::make_shared<voices::RenderState>();
    std::shared_ptr<RenderGate> gate_ = std::make_shared<RenderGate>();
    std::unique_ptr<platform::AudioUnitBusArray> busses_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool hold_ = false;
    bool holdPastCancel_ = false;
    bool holdBeforeBegin_ = false;
    int arrived_ = 0;
    int started_ = 0;
    int finished_ = 0;
    int cancels_ = 0;
};

inline platform::SpeechSynthesisProviderVoice providerVoice(std::string voice, std::string code, int gender,
                                                           int age = 35) {
    std::string shortCode = code.substr(0, 2);
    return {voice + " name", "org.tralmek.tralmek." + voice + "." + shortCode, {code}, {code}, gender, age};
}

}  // namespace tralmek_test
