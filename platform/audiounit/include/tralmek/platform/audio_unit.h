// The audio-unit contract our speech extension is written against: component
// description, stream format, output busses, the render block with its buffer
// list and action flags, status codes, and the speech-synthesis provider unit
// with its voices and requests. The speech-dispatcher module is the host that
// creates a unit through its factory and pulls its render block.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tralmek::platform {

using OSStatus = std::int32_t;
inline constexpr OSStatus statusOK = 0;
inline constexpr OSStatus statusFormatNotSupported = -10868;
inline constexpr OSStatus statusNoConnection = -10876;
inline constexpr OSStatus statusInvalidProperty = -10879;

// Render action flags; the unit stores "offline complete" when it rendered
// the end of its request.
using RenderActionFlags = std::uint32_t;
inline constexpr RenderActionFlags renderActionOfflineComplete = 0x80;

// Four-character codes of a component.
struct AudioComponentDescription {
    std::uint32_t componentType = 0;
    std::uint32_t componentSubType = 0;
    std::uint32_t componentManufacturer = 0;
    std::uint32_t componentFlags = 0;
    std::uint32_t componentFlagsMask = 0;
};

constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

// The component type of speech-synthesis units.
inline constexpr std::uint32_t speechSynthesizerComponentType = fourCharCode("ausp");

struct InstantiationOptions {
    bool loadOutOfProcess = false;
};

// An error with an OSStatus code, as units report construction failures.
class AudioUnitError : public std::runtime_error {
public:
    explicit AudioUnitError(OSStatus code);
    OSStatus code() const { return code_; }

private:
    OSStatus code_;
};

enum class CommonFormat { pcmFloat32, pcmInt16 };

struct AudioFormat {
    CommonFormat commonFormat = CommonFormat::pcmFloat32;
    double sampleRate = 0.0;
    std::uint32_t channelCount = 0;
    bool interleaved = false;

    std::uint32_t bytesPerSample() const { return commonFormat == CommonFormat::pcmFloat32 ? 4 : 2; }
};

class AudioUnitBus {
public:
    explicit AudioUnitBus(AudioFormat format) : format_(format) {}
    const AudioFormat& format() const { return format_; }

private:
    AudioFormat format_;
};

enum class BusType { input, output };

class AudioUnitBusArray {
public:
    AudioUnitBusArray(BusType type, std::vector<std::shared_ptr<AudioUnitBus>> busses)
        : type_(type), busses_(std::move(busses)) {}
    BusType busType() const { return type_; }
    std::size_t count() const { return busses_.size(); }
    const AudioUnitBus& operator[](std::size_t i) const { return *busses_.at(i); }

private:
    BusType type_;
    std::vector<std::shared_ptr<AudioUnitBus>> busses_;
};

// What builds formats and busses: the system's rules, or a test double that
// refuses on demand.
class AudioUnitPlatform {
public:
    virtual ~AudioUnitPlatform() = default;
    // Nothing for a format the system cannot make.
    virtual std::optional<AudioFormat> makeFormat(CommonFormat format, double sampleRate,
                                                  std::uint32_t channels, bool interleaved) const = 0;
    // Throws AudioUnitError when the bus cannot take the format.
    virtual std::shared_ptr<AudioUnitBus> makeBus(const AudioFormat& format) const = 0;
};

// Formats of 8 to 384000 Hz and 1 to 64 channels, busses of such formats.
class SystemAudioUnitPlatform final : public AudioUnitPlatform {
public:
    std::optional<AudioFormat> makeFormat(CommonFormat format, double sampleRate,
                                          std::uint32_t channels, bool interleaved) const override;
    std::shared_ptr<AudioUnitBus> makeBus(const AudioFormat& format) const override;
};

const AudioUnitPlatform& systemAudioUnitPlatform();

// Test double: refuses formats or busses when told to, counts what it made.
class ScriptedAudioUnitPlatform final : public AudioUnitPlatform {
public:
    bool refuseFormat = false;
    std::optional<OSStatus> refuseBusWith;
    mutable int formatsMade = 0;
    mutable int bussesMade = 0;

    std::optional<AudioFormat> makeFormat(CommonFormat format, double sampleRate,
                                          std::uint32_t channels, bool interleaved) const override;
    std::shared_ptr<AudioUnitBus> makeBus(const AudioFormat& format) const override;
};

// One buffer of a buffer list: its channel count, its size in bytes, its data.
struct AudioBuffer {
    std::uint32_t numberChannels = 1;
    std::uint32_t dataByteSize = 0;
    void* data = nullptr;
};

struct AudioBufferList {
    std::vector<AudioBuffer> buffers;
};

struct AudioTimeStamp {
    double sampleTime = 0.0;
};

using PullInputBlock = std::function<OSStatus(RenderActionFlags*, const AudioTimeStamp*,
                                              std::uint32_t, std::int64_t, AudioBufferList*)>;

// flags, time stamp, frame count, output bus number, output buffers,
// real-time events (unused here), pull-input block.
using RenderBlock = std::function<OSStatus(RenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                                           std::uint32_t frameCount, std::int64_t outputBusNumber,
                                           AudioBufferList* outputData, const void* realtimeEvents,
                                           const PullInputBlock* pullInput)>;

// A voice the provider offers to the system.
struct SpeechSynthesisProviderVoice {
    enum Gender : int { unspecified = 0, male = 1, female = 2 };

    std::string name;
    std::string identifier;
    std::vector<std::string> primaryLanguages;
    std::vector<std::string> supportedLanguages;
    int gender = unspecified;
    int age = 0;
};

struct SpeechSynthesisProviderRequest {
    std::string ssmlRepresentation;
    SpeechSynthesisProviderVoice voice;
    // Told, with the engine's message, when the request cannot be spoken at
    // all (no engine, no resources, a voice or language it cannot load); the
    // request then delivers no audio. A request without speech is no failure.
    std::function<void(const std::string& message)> failed;
};

// A mark of the request's SSML that the unit reached: its name and the
// number of samples of the request's audio before it.
struct SpeechSynthesisMarker {
    std::string mark;
    std::uint64_t sampleOffset = 0;
};

// Set by the host; the unit calls it while it synthesises a request, before
// it renders any of the audio after the markers.
using SpeechSynthesisOutputMetadataBlock =
    std::function<void(const std::vector<SpeechSynthesisMarker>& markers, const SpeechSynthesisProviderRequest& request)>;

// The speech-synthesis unit: voices, requests, cancel, render block.
class SpeechSynthesisProviderAudioUnit {
public:
    // Throws AudioUnitError(statusInvalidProperty) for a component that is
    // not a speech synthesizer.
    SpeechSynthesisProviderAudioUnit(const AudioComponentDescription& description,
                                     const InstantiationOptions& options);
    virtual ~SpeechSynthesisProviderAudioUnit() = default;
    SpeechSynthesisProviderAudioUnit(const SpeechSynthesisProviderAudioUnit&) = delete;
    SpeechSynthesisProviderAudioUnit& operator=(const SpeechSynthesisProviderAudioUnit&) = delete;

    const AudioComponentDescription& componentDescription() const { return description_; }

    virtual const AudioUnitBusArray* outputBusses() const = 0;
    virtual std::vector<SpeechSynthesisProviderVoice> speechVoices() const = 0;
    virtual void setSpeechVoices(std::vector<SpeechSynthesisProviderVoice> voices) = 0;
    virtual void synthesizeSpeechRequest(const SpeechSynthesisProviderRequest& request) = 0;
    virtual void cancelSpeechRequest() = 0;
    virtual RenderBlock internalRenderBlock() const = 0;

    // Set before the first request.
    void setSpeechSynthesisOutputMetadataBlock(SpeechSynthesisOutputMetadataBlock block) {
        metadata_ = std::move(block);
    }
    const SpeechSynthesisOutputMetadataBlock& speechSynthesisOutputMetadataBlock() const { return metadata_; }

private:
    AudioComponentDescription description_;
    SpeechSynthesisOutputMetadataBlock metadata_;
};

class AudioUnitFactory {
public:
    virtual ~AudioUnitFactory() = default;
    // A new unit, or nothing with the unit's error in `error`.
    virtual std::unique_ptr<SpeechSynthesisProviderAudioUnit> createAudioUnit(
        const AudioComponentDescription& description, std::optional<AudioUnitError>* error) = 0;
};

}  // namespace tralmek::platform

namespace tralmek::platform {

// The host's side of one render call into a mono float buffer.
struct RenderPull {
    OSStatus status = statusOK;
    RenderActionFlags flags = 0;
    std::uint32_t frames = 0;  // frames the unit reports written
};

// Calls the block for `frames` frames into `buffer` (resized to hold them).
RenderPull pullRender(const RenderBlock& block, std::vector<float>& buffer, std::uint32_t frames);

}  // namespace tralmek::platform
