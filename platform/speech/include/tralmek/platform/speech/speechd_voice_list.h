// The voice list of a running speech-dispatcher, through libspeechd.
#pragma once

#include "tralmek/platform/speech/voice_list.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tralmek::platform::speech {

class SpeechdVoiceList : public VoiceList {
public:
    struct Options {
        // The output module whose voices are asked for.
        std::string module = "tralmek";
        // The server's socket; none: SPEECHD_ADDRESS or the user's default.
        std::optional<std::filesystem::path> socket;
        // The longest refresh() waits for a server that does not answer.
        std::chrono::milliseconds timeout{5000};
    };

    SpeechdVoiceList() : SpeechdVoiceList(Options{}) {}
    explicit SpeechdVoiceList(Options options);

    VoiceListRefresh refresh() override;

private:
    Options options_;
};

}  // namespace tralmek::platform::speech
