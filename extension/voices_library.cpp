// The exported entry points of libTralmekVoices.
#include "extension/voices_library.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "extension/tralmek_audio_unit.h"
#include "tralmek/platform/bundle.h"

extern "C" {

const double TralmekVoicesVersionNumber = 40;
const unsigned char TralmekVoicesVersionString[] = "@(#)PROGRAM:TralmekVoices  PROJECT:TralmekVoices-40\n";

tralmek::platform::SpeechSynthesisProviderAudioUnit* TralmekVoicesCreateAudioUnit(
    const tralmek::platform::AudioComponentDescription* description, tralmek::platform::OSStatus* status) {
    // Set first, so a successful creation leaves OK in *status.
    if (status) *status = tralmek::platform::statusOK;
    if (!description) {
        if (status) *status = tralmek::platform::statusInvalidProperty;
        return nullptr;
    }
    // Each call builds its own factory, but all of them share the one static environment.
    tralmek::voices::TralmekAudioUnitFactory factory(tralmek::voices::UnitEnvironment::system());
    factory.beginRequest({});
    std::optional<tralmek::platform::AudioUnitError> error;
    auto unit = factory.createAudioUnit(*description, &error);
    // A null unit with no recorded error still reports a failure status, never OK.
    if (!unit && status) *status = error ? error->code() : tralmek::platform::statusInvalidProperty;
    // Ownership passes to the caller, who frees the unit with TralmekVoicesReleaseAudioUnit.
    return unit.release();
}

void TralmekVoicesReleaseAudioUnit(tralmek::platform::SpeechSynthesisProviderAudioUnit* unit) { delete unit; }

const char* TralmekVoicesMissingResources(void) {
    // Worked out on the first call only. The static string keeps the returned pointer valid for
    // later calls.
    static const std::string searched = [] {
        const auto bundle = tralmek::platform::mainBundle();
        return bundle->resourcesDirectory() ? std::string() : bundle->searchedFolder().string();
    }();
    // An empty result means the resources folder was found, and that becomes null.
    return searched.empty() ? nullptr : searched.c_str();
}

void TralmekVoicesUserDefaults(char* voice, size_t voiceSize, char* language, size_t languageSize) {
    const auto snapshot = tralmek::voices::UnitEnvironment::system()->request.loadSettings();
    auto copy = [](const std::string& text, char* out, size_t size) {
        // A null buffer or a zero size is left untouched, as there is no room even for the NUL.
        if (!out || size == 0) return;
        // For example, "gorjan" into a 4-byte buffer gives n = 3, which is "gor" plus a NUL.
        const size_t n = std::min(text.size(), size - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    };
    copy(snapshot.defaultVoice, voice, voiceSize);
    copy(snapshot.language, language, languageSize);
}

void TralmekVoicesComponentDescription(tralmek::platform::AudioComponentDescription* description) {
    using tralmek::platform::fourCharCode;
    // A null pointer is ignored.
    if (description)
        *description = {tralmek::platform::speechSynthesizerComponentType, fourCharCode("trlm"),
                        fourCharCode("Trlm"), 0, 0};
}
}
