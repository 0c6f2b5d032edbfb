// The speech service's voice list: a real speech-dispatcher with our module
// lists the module's voices; no server and a server that never answers each
// end quietly and in time, and nothing starts a server.
#include "speechd_server.h"
#include "tralmek/platform/speech/memory_voice_list.h"
#include "tralmek/platform/speech/speechd_voice_list.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace tralmek::platform::speech {
namespace {

using namespace std::chrono_literals;
using Outcome = VoiceListRefresh::Outcome;

struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/tralmek-voice-list-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made != nullptr ? made : "/tmp";
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Elapsed time of `f`.
template <class F>
std::chrono::milliseconds timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(SpeechdVoiceList, WithoutAServerDoesNothingAndStartsNone) {
    TempDir dir;
    SpeechdVoiceList list({"tralmek", dir.path / "sock", 2000ms});
    VoiceListRefresh result;
    EXPECT_LT(timed([&] { result = list.refresh(); }), 1000ms);
    EXPECT_EQ(result.outcome, Outcome::noServer);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "sock"));
}

TEST(SpeechdVoiceList, TheDefaultAddressWithoutAServerStartsNone) {
    // The user's default socket lies under XDG_RUNTIME_DIR; a server started
    // on demand would make its folder there.
    TempDir dir;
    const char* oldAddress = std::getenv("SPEECHD_ADDRESS");
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedAddress = oldAddress ? oldAddress : "";
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    unsetenv("SPEECHD_ADDRESS");
    setenv("XDG_RUNTIME_DIR", dir.path.c_str(), 1);

    SpeechdVoiceList list({"tralmek", std::nullopt, 2000ms});
    EXPECT_EQ(list.refresh().outcome, Outcome::noServer);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "speech-dispatcher"));

    if (oldAddress) setenv("SPEECHD_ADDRESS", savedAddress.c_str(), 1);
    if (oldRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

TEST(SpeechdVoiceList, AServerThatNeverAnswersEndsAtTheTimeout) {
    TempDir dir;
    const auto path = dir.path / "sock";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    SpeechdVoiceList list({"tralmek", path, 300ms});
    VoiceListRefresh result;
    const auto elapsed = timed([&] { result = list.refresh(); });
    EXPECT_EQ(result.outcome, Outcome::timedOut);
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 2000ms);
    // The exchange left behind ends when the server goes away.
    close(listener);
}

#ifdef TRALMEK_SD_MODULE
class SpeechdVoiceListServer : public testing::Test {
protected:
    void SetUp() override {
        if (!server.running()) GTEST_SKIP() << "speech-dispatcher did not start";
    }
    test::SpeechdServer server{TRALMEK_SD_MODULE, TRALMEK_RESOURCES_DIR};
};

TEST_F(SpeechdVoiceListServer, ListsOurModulesVoicesEveryTime) {
    SpeechdVoiceList list({"tralmek", server.socket(), 10000ms});
    for (int i = 0; i < 2; ++i) {
        const int listings = server.moduleVoiceListings();
        const auto result = list.refresh();
        EXPECT_EQ(result.outcome, Outcome::refreshed);
        // Every voice in each of the four languages.
        EXPECT_EQ(result.voiceCount, 72u);
        // The server asked the module itself again, so it holds the module's
        // current list.
        EXPECT_EQ(server.moduleVoiceListings(), listings + 1);
    }
}

#endif

TEST(MemoryVoiceList, RecordsEachRefreshAndItsThread) {
    MemoryVoiceList list({Outcome::refreshed, 3});
    EXPECT_EQ(list.refresh().voiceCount, 3u);
    std::thread([&] { list.refresh(); }).join();
    EXPECT_TRUE(list.waitForRefreshes(2, 100ms));
    EXPECT_FALSE(list.waitForRefreshes(3, 10ms));
    const auto threads = list.refreshThreads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_NE(threads[1], std::this_thread::get_id());
}

}  // namespace
}  // namespace tralmek::platform::speech
