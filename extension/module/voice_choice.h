// What the server's SET parameters mean for a speech request: the voice
// (by identifier or name, by voice type and gender, or the user's default
// voice in the asked language) and the request's prosody, passed as an SSML
// prosody element so that the user's force settings still decide.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extension/module/module_protocol.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek::sd {

struct VoiceSettings {
    std::optional<std::string> synthesisVoice;
    std::optional<std::string> voiceType;
    std::optional<std::string> language;
    std::optional<int> rate;    // -100...100
    std::optional<int> pitch;   // -100...100
    std::optional<int> volume;  // -100...100, the server's default 100
    // The server's spelling mode ("on"): every text is spelled. Not the
    // user's setting of the same name, which says how letters are spelled
    // (by their names or their sounds) and stays the user's.
    bool spelling = false;

    // One SET line; "NULL" resets the parameter, an unreadable number leaves
    // it as it was, unknown names are accepted and ignored: among them
    // cap_let_recogn, punctuation_mode, punctuation_some, punctuation_most
    // and pitch_range, which the engine has no setting for (the server speaks
    // punctuation itself, through its symbol tables).
    void apply(std::string_view name, std::string_view value);
};

// The user's settings the choice falls back on.
struct VoiceDefaults {
    std::string voiceID;       // engine voice id, e.g. "prevan"
    std::string languageCode;  // e.g. "hr-HR"
};

// The provider voice for a request, or nothing when there are no voices.
std::optional<platform::SpeechSynthesisProviderVoice> chooseVoice(
    const VoiceSettings& settings, const std::vector<platform::SpeechSynthesisProviderVoice>& voices,
    const VoiceDefaults& defaults);

// Rate 0 and pitch 0 give the factor 1, +100 give 4 and 2, -100 give 0.25
// and 0.5; volume 100 (the server's default) gives 1, 0 gives 0.5.
float rateFactor(int rate);
float pitchFactor(int pitch);
float volumeFactor(int volume);

// The message as SSML: text as the server sent it (spelled in spelling
// mode), a character or a key name escaped, wrapped in a prosody element for
// the parameters that are set.
std::string requestSSML(MessageKind kind, std::string_view data, const VoiceSettings& settings);

// "name<TAB>language<TAB>male|female" for LIST VOICES.
std::string voiceListLine(const platform::SpeechSynthesisProviderVoice& voice);

}  // namespace tralmek::sd
