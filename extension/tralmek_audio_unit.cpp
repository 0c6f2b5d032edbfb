// The speech unit's construction and its platform-facing members.
#include "extension/tralmek_audio_unit.h"

#include "extension/render_block.h"

namespace tralmek::voices {

namespace {

// The platform is asked for a 32-bit float, 22050 Hz, one-channel format. When it gives none, the
// thrown error stops the unit from being built, and createAudioUnit catches it.
platform::AudioFormat makeFormat(const platform::AudioUnitPlatform& platform) {
    auto format = platform.makeFormat(platform::CommonFormat::pcmFloat32, 22050.0, 1, false);
    if (!format) throw platform::AudioUnitError(platform::statusFormatNotSupported);
    return *format;
}

}  // namespace

TralmekAudioUnit::TralmekAudioUnit(const platform::AudioComponentDescription& description,
                                   const platform::InstantiationOptions& options,
                                   std::shared_ptr<const UnitEnvironment> environment,
                                   const platform::AudioUnitPlatform& platform)
    : SpeechSynthesisProviderAudioUnit(description, options),
      environment_(std::move(environment)),
      audioFormat_(makeFormat(platform)) {
    // The bus is made here, not in the initializer list, because outputBus_ is declared before
    // audioFormat_ and would be built before the format exists.
    outputBus_ = platform.makeBus(audioFormat_);
    outputBusses_ = std::make_unique<platform::AudioUnitBusArray>(
        platform::BusType::output, std::vector<std::shared_ptr<platform::AudioUnitBus>>{outputBus_});
}

// With no voice source in the environment, the unit offers an empty list instead of calling an
// empty function.
std::vector<platform::SpeechSynthesisProviderVoice> TralmekAudioUnit::speechVoices() const {
    return environment_->speechVoices ? environment_->speechVoices()
                                      : std::vector<platform::SpeechSynthesisProviderVoice>{};
}

void TralmekAudioUnit::setSpeechVoices(std::vector<platform::SpeechSynthesisProviderVoice>) {
    // The list is always the full one; what the system writes is dropped.
}

void TralmekAudioUnit::synthesizeSpeechRequest(const platform::SpeechSynthesisProviderRequest& request) {
    // A fresh target is built for each request over the shared render state, the engine slot and
    // the unit's rate.
    RequestTarget target{*renderState_, engine_, audioFormat_.sampleRate};
    // Marks are reported only when the host has set a metadata block. The lambda captures by
    // reference, so it is usable only while this call runs.
    if (const auto& metadata = speechSynthesisOutputMetadataBlock())
        target.reportMark = [&](const std::string& mark, std::uint64_t offset) {
            metadata({platform::SpeechSynthesisMarker{mark, offset}}, request);
        };
    voices::synthesizeSpeechRequest(request, target, environment_->request);
}

void TralmekAudioUnit::cancelSpeechRequest() {
    // The request is overtaken before the engine stops it, so that whatever
    // the engine reports for a cancelled text finds it so and is no failure.
    renderState_->cancel();
    // Before any bridge exists, only the render state is cancelled.
    if (auto bridge = engine_.get()) bridge->cancel();
}

platform::RenderBlock TralmekAudioUnit::internalRenderBlock() const { return makeRenderBlock(renderState_); }

std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> TralmekAudioUnitFactory::createAudioUnit(
    const platform::AudioComponentDescription& description, std::optional<platform::AudioUnitError>* error) {
    try {
        // The default platform argument applies here, so units made by the factory always use the
        // system platform.
        return std::make_unique<TralmekAudioUnit>(description, platform::InstantiationOptions{}, environment_);
    } catch (const platform::AudioUnitError& e) {
        // Only AudioUnitError is turned into a null result; any other exception leaves the
        // factory.
        if (error) *error = e;
        return nullptr;
    }
}

}  // namespace tralmek::voices
