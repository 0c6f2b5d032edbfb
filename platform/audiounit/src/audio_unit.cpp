// The system rules of our audio-unit layer and the host's pull helper.
#include "tralmek/platform/audio_unit.h"

#include <cmath>

namespace tralmek::platform {

namespace {

// The rule that makeFormat and makeBus share: finite rates from 8 to 384000 Hz and 1 to 64
// channels. For example, 48000 Hz with 2 channels passes, while 4 Hz, NaN or 65 channels fail.
bool acceptable(double sampleRate, std::uint32_t channels) {
    return std::isfinite(sampleRate) && sampleRate >= 8.0 && sampleRate <= 384000.0 &&
           channels >= 1 && channels <= 64;
}

}  // namespace

// The message includes the code, so code -10868 gives "... (OSStatus error -10868.)".
AudioUnitError::AudioUnitError(OSStatus code)
    : std::runtime_error("The operation couldn't be completed. (OSStatus error " +
                         std::to_string(code) + ".)"),
      code_(code) {}

std::optional<AudioFormat> SystemAudioUnitPlatform::makeFormat(CommonFormat format, double sampleRate,
                                                               std::uint32_t channels,
                                                               bool interleaved) const {
    // Only the rate and the channel count are checked; the sample kind and interleaving are
    // accepted as given.
    if (!acceptable(sampleRate, channels)) return std::nullopt;
    return AudioFormat{format, sampleRate, channels, interleaved};
}

std::shared_ptr<AudioUnitBus> SystemAudioUnitPlatform::makeBus(const AudioFormat& format) const {
    if (!acceptable(format.sampleRate, format.channelCount))
        throw AudioUnitError(statusFormatNotSupported);
    return std::make_shared<AudioUnitBus>(format);
}

const AudioUnitPlatform& systemAudioUnitPlatform() {
    // A function-local static, built once on the first call; C++ makes that first construction
    // thread-safe.
    static const SystemAudioUnitPlatform platform;
    return platform;
}

std::optional<AudioFormat> ScriptedAudioUnitPlatform::makeFormat(CommonFormat format, double sampleRate,
                                                                 std::uint32_t channels,
                                                                 bool interleaved) const {
    // A refusal returns before counting, so formatsMade also counts formats that the system rule
    // then rejects.
    if (refuseFormat) return std::nullopt;
    ++formatsMade;
    return systemAudioUnitPlatform().makeFormat(format, sampleRate, channels, interleaved);
}

std::shared_ptr<AudioUnitBus> ScriptedAudioUnitPlatform::makeBus(const AudioFormat& format) const {
    // bussesMade is incremented before the system rule, which can still throw
    // statusFormatNotSupported.
    if (refuseBusWith) throw AudioUnitError(*refuseBusWith);
    ++bussesMade;
    return systemAudioUnitPlatform().makeBus(format);
}

SpeechSynthesisProviderAudioUnit::SpeechSynthesisProviderAudioUnit(
    const AudioComponentDescription& description, const InstantiationOptions& /*options*/)
    : description_(description) {
    // Only the component type is checked; the subtype, manufacturer and options are not.
    if (description.componentType != speechSynthesizerComponentType)
        throw AudioUnitError(statusInvalidProperty);
}

RenderPull pullRender(const RenderBlock& block, std::vector<float>& buffer, std::uint32_t frames) {
    // The buffer only grows. Its whole size goes into dataByteSize, so a 1024-float buffer pulled
    // for 256 frames offers 4096 bytes.
    if (buffer.size() < frames) buffer.resize(frames);
    AudioBufferList list;
    list.buffers.push_back(AudioBuffer{1, static_cast<std::uint32_t>(buffer.size() * sizeof(float)),
                                       buffer.data()});
    RenderPull result;
    AudioTimeStamp stamp;
    // The call renders into output bus 0 with a zeroed time stamp, no real-time events and no
    // pull-input block.
    result.status = block(&result.flags, &stamp, frames, 0, &list, nullptr, nullptr);
    // The frame count is read back from the byte size the unit left in the list, so a unit that
    // writes 1024 bytes reports 256 frames.
    result.frames = list.buffers[0].dataByteSize / sizeof(float);
    return result;
}

}  // namespace tralmek::platform
