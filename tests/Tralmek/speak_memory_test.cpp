// The model on the real engine and the real ALSA player, playing into ALSA's
// null device: a text ten times as long costs no more memory at its peak
// than a short one, as its audio is made and played a piece at a time.
#include "app_model.h"
#include "bridge_speech_engine.h"
#include "manual_executor.h"
#include "tralmek/platform/defaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tralmek::app {
namespace {

// ALSA's default device is the null device, before the first ALSA call.
struct NullDevice {
    std::filesystem::path dir;
    NullDevice() {
        char pattern[] = "/tmp/tralmek-null-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp";
        std::ofstream(dir / "asound.conf") << "pcm.!default {\n  type null\n}\n";
        setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
    }
    ~NullDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};
const NullDevice device;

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

TEST(SpeakMemory, ATextTenTimesAsLongStaysWithinTwentyMegabytesOfTheShortOnesPeak) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so the peak grows with the work done.
    GTEST_SKIP() << "peak memory is not meaningful under AddressSanitizer";
#endif
    char pattern[] = "/tmp/tralmek-memory-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    auto defaults = std::make_shared<platform::MemoryDefaults>();
    defaults->setString("default_voice", "gorjan");
    defaults->setString("language", "hr-HR");
    auto main = std::make_shared<test::ManualExecutor>();
    {
        AppModel model(AppModel::Parts{defaults, dir, makeBridgeSpeechEngine,
                                       std::make_unique<AudioPlayer>(main), main});
        bool started = false;
        model.start([&] { started = true; });
        ASSERT_TRUE(main->runUntil([&] { return started; }));
        ASSERT_TRUE(model.isInitialized.get());

        const auto speak = [&](std::size_t bytes) {
            model.speak(sentences(bytes));
            EXPECT_TRUE(main->runUntil([&] { return !model.isPlaying.get(); }, std::chrono::minutes(10)));
            EXPECT_FALSE(model.errorMessage.get());
            return peakKilobytes();
        };
        const long shortPeak = speak(4 * 1024);
        const long longPeak = speak(40 * 1024);
        ASSERT_GT(shortPeak, 0);
        std::printf("peak resident memory: 4 KB text %ld kB, 40 KB text %ld kB\n", shortPeak, longPeak);
        EXPECT_LE(longPeak - shortPeak, 20 * 1024);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tralmek::app
