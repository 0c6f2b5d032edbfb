// The exported entry points of libTralmekVoices.
#include "extension/voices_library.h"

#include <string>

#include "extension/tralmek_audio_unit.h"
#include "tralmek/platform/bundle.h"

extern "C" {

const double TralmekVoicesVersionNumber = 40;
const unsigned char TralmekVoicesVersionString[] = "@(#)PROGRAM:TralmekVoices  PROJECT:TralmekVoices-40\n";

tralmek::platform::SpeechSynthesisProviderAudioUnit* TralmekVoicesCreateAudioUnit(
    const tralmek::platform::AudioComponentDescription* description, tralmek::platform::OSStatus* status) {
    if (status) *status = tralmek::platform::statusOK;
    if (!description) {
        if (status) *status = tralmek::platform::statusInvalidProperty;
        return nullptr;
    }
    tralmek::voices::TralmekAudioUnitFactory factory(tralmek::voices::UnitEnvironment::system());
    factory.beginRequest({});
    std::optional<tralmek::platform::AudioUnitError> error;
    auto unit = factory.createAudioUnit(*description, &error);
    if (!unit && status) *status = error ? error->code() : tralmek::platform::statusInvalidProperty;
    return unit.release();
}

void TralmekVoicesReleaseAudioUnit(tralmek::platform::SpeechSynthesisProviderAudioUnit* unit) { delete unit; }

const char* TralmekVoicesMissingResources(void) {
    static const std::string searched = [] {
        const auto bundle = tralmek::platform::mainBundle();
        return bundle->resourcesDirectory() ? std::string() : bundle->searchedFolder().string();
    }();
    return searched.empty() ? nullptr : searched.c_str();
}

void TralmekVoicesComponentDescription(tralmek::platform::AudioComponentDescription* description) {
    using tralmek::platform::fourCharCode;
    if (description)
        *description = {tralmek::platform::speechSynthesizerComponentType, fourCharCode("trlm"),
                        fourCharCode("Trlm"), 0, 0};
}
}
