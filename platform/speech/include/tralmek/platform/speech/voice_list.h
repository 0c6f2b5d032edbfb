// The system speech service's list of our voices. Asking for it makes a
// running speech server ask our output module again, so the list the desktop
// offers follows the engine's catalogue.
#pragma once

#include <cstddef>

namespace tralmek::platform::speech {

struct VoiceListRefresh {
    enum class Outcome {
        refreshed,  // the server listed the module's voices
        noServer,   // nothing to refresh: no server runs for this user
        failed,     // the server answered but would not list the voices
        timedOut,   // the server did not answer in time
    };
    Outcome outcome = Outcome::noServer;
    std::size_t voiceCount = 0;
};

class VoiceList {
public:
    virtual ~VoiceList() = default;
    // Blocks until the server has answered or a bounded wait has passed;
    // never starts a server and never reports to the user. Callers run it
    // off the main thread.
    virtual VoiceListRefresh refresh() = 0;
};

}  // namespace tralmek::platform::speech
