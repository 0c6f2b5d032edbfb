/*
 * Tests the audio-unit platform layer: the system platform's format and bus factories, a scripted
 * platform whose refusals are set through its fields, the component-type check of the speech-unit
 * base class, and pullRender driving a unit's render block. NullUnit is the smallest speech unit:
 * it has no busses or voices, ignores requests, and its render block writes 0.5 into every
 * requested frame and reports offline completion, so pullRender's status, frame count, flags and
 * output can be checked exactly.
 */
#include <gtest/gtest.h>

#include "tralmek/platform/audio_unit.h"

namespace {

using namespace tralmek::platform;

struct FormatCase {
    double sampleRate;
    std::uint32_t channels;
    bool made;
};

TEST(AudioUnitPlatform, SystemFormatsAndBusses) {
    // Zero, negative and 1e9 Hz rates and zero channels give no format; for a made format the bus
    // keeps its sample rate.
    const FormatCase cases[] = {
        {22050.0, 1, true}, {48000.0, 2, true}, {0.0, 1, false},
        {22050.0, 0, false}, {-1.0, 1, false}, {1e9, 1, false},
    };
    for (const FormatCase& c : cases) {
        auto format = systemAudioUnitPlatform().makeFormat(CommonFormat::pcmFloat32, c.sampleRate,
                                                           c.channels, false);
        EXPECT_EQ(format.has_value(), c.made) << c.sampleRate << " Hz " << c.channels;
        if (format) {
            EXPECT_EQ(systemAudioUnitPlatform().makeBus(*format)->format().sampleRate, c.sampleRate);
        }
    }
    try {
        // A format built directly rather than through makeFormat is checked again by makeBus,
        // which throws statusFormatNotSupported; ADD_FAILURE runs only when no exception is
        // thrown.
        systemAudioUnitPlatform().makeBus(AudioFormat{CommonFormat::pcmFloat32, 0.0, 1, false});
        ADD_FAILURE() << "a bus of an impossible format";
    } catch (const AudioUnitError& e) {
        EXPECT_EQ(e.code(), statusFormatNotSupported);
    }
}

TEST(AudioUnitPlatform, ScriptedPlatformRefusesOnDemand) {
    ScriptedAudioUnitPlatform platform;
    EXPECT_TRUE(platform.makeFormat(CommonFormat::pcmFloat32, 22050, 1, false));
    platform.refuseFormat = true;
    EXPECT_FALSE(platform.makeFormat(CommonFormat::pcmFloat32, 22050, 1, false));
    // The value of refuseBusWith becomes the code of the thrown AudioUnitError.
    platform.refuseBusWith = -50;
    try {
        platform.makeBus(AudioFormat{CommonFormat::pcmFloat32, 22050, 1, false});
        ADD_FAILURE() << "bus made";
    } catch (const AudioUnitError& e) {
        EXPECT_EQ(e.code(), -50);
    }
    // Only the successful makeFormat is counted; the refused format and the refused bus leave the
    // counters alone.
    EXPECT_EQ(platform.formatsMade, 1);
    EXPECT_EQ(platform.bussesMade, 0);
}

class NullUnit final : public SpeechSynthesisProviderAudioUnit {
public:
    using SpeechSynthesisProviderAudioUnit::SpeechSynthesisProviderAudioUnit;
    const AudioUnitBusArray* outputBusses() const override { return nullptr; }
    std::vector<SpeechSynthesisProviderVoice> speechVoices() const override { return {}; }
    void setSpeechVoices(std::vector<SpeechSynthesisProviderVoice>) override {}
    void synthesizeSpeechRequest(const SpeechSynthesisProviderRequest&) override {}
    void cancelSpeechRequest() override {}
    RenderBlock internalRenderBlock() const override {
        return [](RenderActionFlags* flags, const AudioTimeStamp*, std::uint32_t frames, std::int64_t,
                  AudioBufferList* out, const void*, const PullInputBlock*) -> OSStatus {
            auto* data = static_cast<float*>(out->buffers[0].data);
            for (std::uint32_t i = 0; i < frames; ++i) data[i] = 0.5f;
            // The byte size is frames × 4, the size of the 32-bit float samples written above.
            out->buffers[0].dataByteSize = frames * 4;
            *flags = renderActionOfflineComplete;
            return statusOK;
        };
    }
};

TEST(AudioUnitPlatform, OnlySpeechSynthesizerComponentsAreUnits) {
    // Only the speech-synthesizer component type is accepted; an effect type makes the constructor
    // throw statusInvalidProperty.
    AudioComponentDescription speech{speechSynthesizerComponentType, fourCharCode("trlm"), 0, 0, 0};
    EXPECT_NO_THROW(NullUnit(speech, {}));
    AudioComponentDescription effect{fourCharCode("aufx"), 0, 0, 0, 0};
    try {
        NullUnit unit(effect, {});
        ADD_FAILURE() << "an effect component made a speech unit";
    } catch (const AudioUnitError& e) {
        EXPECT_EQ(e.code(), statusInvalidProperty);
    }
    // fourCharCode packs the four characters big-endian, 'a' 0x61 first, giving 0x61757370.
    EXPECT_EQ(fourCharCode("ausp"), 0x61757370u);
}

TEST(AudioUnitPlatform, PullRenderReportsFramesAndFlags) {
    NullUnit unit(AudioComponentDescription{speechSynthesizerComponentType, 0, 0, 0, 0}, {});
    std::vector<float> buffer;
    // pullRender is given an empty vector and ends with three samples in it, so it sizes the
    // buffer for the requested frames.
    RenderPull pull = pullRender(unit.internalRenderBlock(), buffer, 3);
    EXPECT_EQ(pull.status, statusOK);
    EXPECT_EQ(pull.frames, 3u);
    EXPECT_EQ(pull.flags, renderActionOfflineComplete);
    EXPECT_EQ(buffer, std::vector<float>(3, 0.5f));
}

}  // namespace
