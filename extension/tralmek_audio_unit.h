// The speech-synthesis unit of TralmekVoices and its factory: one float mono
// 22050 Hz output bus, the provider voices, requests (the request loop),
// cancel, and the render block over the render state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "extension/render_state.h"
#include "extension/speech_request.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek::voices {

// What the unit reaches outside itself: the request environment and the
// provider voices.
struct UnitEnvironment {
    RequestEnvironment request;
    std::function<std::vector<platform::SpeechSynthesisProviderVoice>()> speechVoices;

    // The shared suite and dictionaries, the engine bridge, the catalogues.
    static std::shared_ptr<const UnitEnvironment> system();
};

class TralmekAudioUnit final : public platform::SpeechSynthesisProviderAudioUnit {
public:
    // Throws AudioUnitError: -10868 when no format can be made, or the bus's
    // or the base unit's error.
    TralmekAudioUnit(const platform::AudioComponentDescription& description,
                     const platform::InstantiationOptions& options,
                     std::shared_ptr<const UnitEnvironment> environment,
                     const platform::AudioUnitPlatform& platform = platform::systemAudioUnitPlatform());

    const platform::AudioUnitBusArray* outputBusses() const override { return outputBusses_.get(); }
    std::vector<platform::SpeechSynthesisProviderVoice> speechVoices() const override;
    void setSpeechVoices(std::vector<platform::SpeechSynthesisProviderVoice> voices) override;
    void synthesizeSpeechRequest(const platform::SpeechSynthesisProviderRequest& request) override;
    void cancelSpeechRequest() override;
    platform::RenderBlock internalRenderBlock() const override;

    const platform::AudioFormat& audioFormat() const { return audioFormat_; }
    std::shared_ptr<RequestBridge> engine() const { return engine_.get(); }
    RenderState& renderState() { return *renderState_; }

private:
    std::shared_ptr<const UnitEnvironment> environment_;
    std::shared_ptr<platform::AudioUnitBus> outputBus_;
    platform::AudioFormat audioFormat_;
    std::unique_ptr<platform::AudioUnitBusArray> outputBusses_;
    BridgeSlot engine_;
    std::shared_ptr<RenderState> renderState_ = std::make_shared<RenderState>();
};

// Placeholder of the extension context the system passes; the factory
// needs nothing of it.
struct ExtensionContext {};

// Creates units over one environment (UnitEnvironment::system() in the
// library).
class TralmekAudioUnitFactory final : public platform::AudioUnitFactory {
public:
    explicit TralmekAudioUnitFactory(std::shared_ptr<const UnitEnvironment> environment)
        : environment_(std::move(environment)) {}

    void beginRequest(const ExtensionContext&) {}
    std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> createAudioUnit(
        const platform::AudioComponentDescription& description,
        std::optional<platform::AudioUnitError>* error) override;

private:
    std::shared_ptr<const UnitEnvironment> environment_;
};

}  // namespace tralmek::voices
