// sd_tralmek: speech-dispatcher's output module for the Tralmek voices. The
// server starts it with the path of its configuration file and speaks the
// module protocol on standard input and output; standard error is its log.
#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "extension/module/module_core.h"
#include "extension/module/module_protocol.h"
#include "extension/voices_library.h"

namespace {

// Writes everything, or gives up on a closed pipe (the server went away).
void writeAll(std::string_view text) {
    static bool broken = false;
    while (!text.empty() && !broken) {
        ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            broken = true;
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    // The configuration file (argv[1]) holds nothing the module needs: the
    // voices' settings are the user's, shared with the desktop application.
    if (argc > 1) std::fprintf(stderr, "sd_tralmek: configuration %s\n", argv[1]);

    using namespace tralmek;
    sd::ModuleOutput output(writeAll);
    sd::ModuleOptions options;
    options.makeUnit = [](std::string& error) -> std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit> {
        // Without its resources the module would answer every message with
        // silence; it refuses to start instead and names where it looked.
        if (const char* missing = TralmekVoicesMissingResources()) {
            error = "Tralmek found no resources folder (voice data, dictionaries, entitlements):";
            for (std::string_view rest = missing; !rest.empty();) {
                const std::size_t end = std::min(rest.find('\n'), rest.size());
                error += "\nnot found: " + std::string(rest.substr(0, end));
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
            error += "\nreinstall Tralmek, or set TRALMEK_RESOURCES to its data folder";
            std::fprintf(stderr, "sd_tralmek: %s\n", error.c_str());
            return nullptr;
        }
        platform::AudioComponentDescription description;
        TralmekVoicesComponentDescription(&description);
        platform::OSStatus status = 0;
        auto* unit = TralmekVoicesCreateAudioUnit(&description, &status);
        if (!unit) {
            error = "Tralmek could not create its speech unit (status " + std::to_string(status) + ")";
            return nullptr;
        }
        // One process, one heap: the unit's virtual destructor frees it.
        return std::unique_ptr<platform::SpeechSynthesisProviderAudioUnit>(unit);
    };
    options.log = [](const std::string& line) { std::fprintf(stderr, "sd_tralmek: %s\n", line.c_str()); };
    options.defaults = [] {
        char voice[256], language[64];
        TralmekVoicesUserDefaults(voice, sizeof voice, language, sizeof language);
        return sd::VoiceDefaults{voice, language};
    };

    sd::ModuleCore core(output, std::move(options));
    sd::ModuleProtocol protocol(core, output);
    char buffer[65536];
    while (!protocol.finished()) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        protocol.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    core.quit();
    return 0;
}
