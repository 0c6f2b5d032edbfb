// What a long text costs the desktop application, run by hand (never in CI):
// the model on the real engine and the real ALSA player, playing into ALSA's
// null device, speaks a 4 KB text and then a 40 KB one, and the process's
// peak resident memory is read after each. As audio is made and played a
// piece at a time, the long text may cost at most 20 MB more at its peak.
// Exits 1 when it does. Not meaningful under AddressSanitizer, whose
// quarantine keeps freed memory.
//
// usage: build/bin/app_speak_memory
#include "app_model.h"
#include "bridge_speech_engine.h"
#include "manual_executor.h"
#include "tralmek/platform/defaults.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace tralmek::app;

// The process's peak resident memory so far, in kilobytes.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string sentences(std::size_t bytes) {
    std::string text;
    for (int i = 1; text.size() < bytes; ++i)
        text += "Ovo je rečenica broj " + std::to_string(i) + ", koju čitamo do kraja. ";
    return text;
}

int measure(const std::filesystem::path& dir) {
    auto defaults = std::make_shared<tralmek::platform::MemoryDefaults>();
    defaults->setString("default_voice", "gorjan");
    defaults->setString("language", "hr-HR");
    auto main = std::make_shared<tralmek::test::ManualExecutor>();
    AppModel model(AppModel::Parts{defaults, dir, makeBridgeSpeechEngine,
                                   std::make_unique<AudioPlayer>(main), main});
    bool started = false;
    model.start([&] { started = true; });
    if (!main->runUntil([&] { return started; }) || !model.isInitialized.get()) {
        std::fprintf(stderr, "app_speak_memory: the model did not start: %s\n",
                     model.errorMessage.get().value_or("").c_str());
        return 1;
    }
    const auto speak = [&](std::size_t bytes) -> long {
        model.speak(sentences(bytes));
        if (!main->runUntil([&] { return !model.isPlaying.get(); }, std::chrono::minutes(10)) ||
            model.errorMessage.get()) {
            std::fprintf(stderr, "app_speak_memory: speaking %zu bytes failed: %s\n", bytes,
                         model.errorMessage.get().value_or("it did not end").c_str());
            return -1;
        }
        return peakKilobytes();
    };
    const long shortPeak = speak(4 * 1024);
    const long longPeak = shortPeak < 0 ? -1 : speak(40 * 1024);
    if (shortPeak <= 0 || longPeak <= 0) return 1;
    std::printf("peak resident memory: 4 KB text %ld kB, 40 KB text %ld kB\n", shortPeak, longPeak);
    if (longPeak - shortPeak > 20 * 1024) {
        std::printf("over the limit: the long text costs %ld kB more\n", longPeak - shortPeak);
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/tralmek-memory-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::perror("app_speak_memory: mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = made;
    // ALSA's default device is the null device, before the first ALSA call.
    std::ofstream(dir / "asound.conf") << "pcm.!default {\n  type null\n}\n";
    setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
    const int status = measure(dir);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return status;
}
