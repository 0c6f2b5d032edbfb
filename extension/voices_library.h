// What libTralmekVoices exports: the factory's unit creation and the
// version symbols of the deliverable.
#pragma once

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

// The component the library's unit is registered as (written through a
// pointer: a C function cannot return the struct by value).
TRALMEK_VOICES_EXPORT void TralmekVoicesComponentDescription(
    tralmek::platform::AudioComponentDescription* description);
}
