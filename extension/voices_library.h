// What libTralmekVoices exports: the factory's unit creation and the
// version symbols of the deliverable.
#pragma once

#include <stddef.h>

#include "tralmek/platform/audio_unit.h"

#define TRALMEK_VOICES_EXPORT __attribute__((visibility("default")))

extern "C" {

// The project version of TralmekVoices (40).
TRALMEK_VOICES_EXPORT extern const double TralmekVoicesVersionNumber;
// "@(#)PROGRAM:TralmekVoices  PROJECT:TralmekVoices-40\n".
TRALMEK_VOICES_EXPORT extern const unsigned char TralmekVoicesVersionString[];

// A new speech unit for the description (released with
// TralmekVoicesReleaseAudioUnit), or null with the unit's status in *status.
TRALMEK_VOICES_EXPORT tralmek::platform::SpeechSynthesisProviderAudioUnit* TralmekVoicesCreateAudioUnit(
    const tralmek::platform::AudioComponentDescription* description, tralmek::platform::OSStatus* status);
TRALMEK_VOICES_EXPORT void TralmekVoicesReleaseAudioUnit(tralmek::platform::SpeechSynthesisProviderAudioUnit* unit);

// Null when the library found its resources folder; else the folders it
// looked at, one a line (the module refuses INIT with them).
TRALMEK_VOICES_EXPORT const char* TralmekVoicesMissingResources(void);

// The user's default voice ("gorjan") and language ("hr-HR") from the shared
// settings, as the unit's requests read them: through the library's one
// reader of the settings file, so that a host asking for them before each
// request does not read the file again or log its fault twice. Each is
// copied NUL-terminated, cut to fit its buffer.
TRALMEK_VOICES_EXPORT void TralmekVoicesUserDefaults(char* voice, size_t voiceSize, char* language,
                                                     size_t languageSize);

// The component the library's unit is registered as (written through a
// pointer: a C function cannot return the struct by value).
TRALMEK_VOICES_EXPORT void TralmekVoicesComponentDescription(
    tralmek::platform::AudioComponentDescription* description);
}
