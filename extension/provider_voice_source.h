// The unit's two uses of the provider voices: the list it publishes and the
// engine voice and language a request's voice identifier names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extension/speech_request.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek::voices {

std::vector<platform::SpeechSynthesisProviderVoice> providerSpeechVoices();
std::optional<ChosenVoice> findProviderVoice(const std::string& identifier);

}  // namespace tralmek::voices
