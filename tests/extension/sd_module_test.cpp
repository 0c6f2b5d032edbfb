// sd_tralmek as a process, spawned with pipes and driven as the server drives
// it, on the real engine and voices.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extension/module/module_output.h"
#include "module_process.h"

namespace {

using namespace std::chrono;
using tralmek_test::ModuleProcess;

const std::string kSentence = "Dobar dan, danas je lijep i sunčan dan u Zagrebu.";

// A private home, so the user's settings are the defaults.
struct Home {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tralmek-sd-" + std::to_string(::getpid()));
    Home() { std::filesystem::create_directories(dir); }
    ~Home() { std::filesystem::remove_all(dir); }
    std::vector<std::string> environment() const {
        return {"HOME=" + dir.string(), "XDG_CONFIG_HOME=" + (dir / "config").string(),
                "XDG_DATA_HOME=" + (dir / "data").string(), "TRALMEK_RESOURCES=" TRALMEK_RESOURCES_DIR};
    }
};

std::vector<std::int16_t> audioOf(const std::string& text, int& rate) {
    std::vector<std::int16_t> all;
    for (auto at = text.find("705-bits"); at != std::string::npos; at = text.find("705-bits", at + 1)) {
        auto end = text.find("\n705 AUDIO\n", at);
        std::vector<std::int16_t> samples;
        if (end == std::string::npos ||
            !tralmek::sd::decodeAudioBlock(text.substr(at, end + 11 - at), samples, rate))
            return {};
        all.insert(all.end(), samples.begin(), samples.end());
    }
    return all;
}

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto x : s) sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size())) / 32768.0;
}

// Seconds of audio tralmek-say makes of the text with the same voice.
double saySeconds(const std::string& text, const std::filesystem::path& wav) {
    std::string command = std::string(TRALMEK_BIN_DIR) + "/tralmek-say -v gorjan -l hr -o '" + wav.string() +
                          "' '" + text + "' --data-dir " TRALMEK_RESOURCES_DIR;
    if (std::system(command.c_str()) != 0) return -1;
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes.size() > 44 ? double(bytes.size() - 44) / 2.0 / 22050.0 : -1;
}

TEST(SdModule, SpeaksACroatianSentence) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    ASSERT_TRUE(m.running());
    m.send("INIT\n");
    ASSERT_TRUE(m.waitFor("299 OK LOADED SUCCESSFULLY\n"));
    m.send("AUDIO\naudio_output_method=server\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK AUDIO INITIALIZED\n"));
    m.send("SET\nsynthesis_voice=org.tralmek.tralmek.gorjan.hr\nlanguage=hr\nrate=0\npitch=0\nvolume=100\n"
           "punctuation_mode=some\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.take();
    m.send("SPEAK\n<speak>" + kSentence + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    std::string out = m.take();
    ASSERT_EQ(out.rfind("202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n705-bits=16\n", 0), 0u) << out.substr(0, 80);
    EXPECT_EQ(out.substr(out.size() - 8), "702 END\n");
    int rate = 0;
    std::vector<std::int16_t> audio = audioOf(out, rate);
    EXPECT_EQ(rate, 22050);
    EXPECT_GT(rms(audio), 0.02);
    double seconds = double(audio.size()) / 22050.0;
    double reference = saySeconds(kSentence, home.dir / "say.wav");
    ASSERT_GT(reference, 1.0);
    EXPECT_NEAR(seconds, reference, reference * 0.1);
}

TEST(SdModule, StopErrorsAndVoices) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    m.send("INIT\nAUDIO\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK AUDIO INITIALIZED\n"));
    m.take();

    m.send("LIST VOICES\n");
    ASSERT_TRUE(m.waitFor("200 OK VOICE LIST SENT\n"));
    std::string list = m.take();
    std::size_t voices = 0;
    for (auto at = list.find("200-org.tralmek.tralmek."); at != std::string::npos;
         at = list.find("200-org.tralmek.tralmek.", at + 1))
        ++voices;
    EXPECT_EQ(voices, 72u);

    // A long text, stopped while it is being made.
    std::string text;
    for (int i = 0; i < 40; ++i) text += kSentence + " ";
    m.send("SPEAK\n<speak>" + text + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("200 OK SPEAKING\n"));
    m.send("SPEAK\n");
    ASSERT_TRUE(m.waitFor("301 ERROR CANT SPEAK\n"));
    auto before = steady_clock::now();
    m.send("STOP\n");
    ASSERT_TRUE(m.waitFor("703 STOP\n", seconds(2)));
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - before).count(), 500);
    std::string stopped = m.take();
    EXPECT_EQ(stopped.find("702 END"), std::string::npos);

    // Malformed commands get errors and the module serves on.
    m.send("HELLO\nSET\nrate\n.\nCHAR\na\nb\n.\n");
    ASSERT_TRUE(m.waitFor("305 ERROR INVALID DATA\n"));
    std::string errors = m.take();
    EXPECT_NE(errors.find("300 ERR UNKNOWN COMMAND\n"), std::string::npos);
    EXPECT_NE(errors.find("302 ERROR BAD SYNTAX\n"), std::string::npos);
    EXPECT_EQ(errors.find("703"), std::string::npos);  // nothing of the stopped message follows
    m.send("CHAR\nž\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    int rate = 0;
    EXPECT_GT(audioOf(m.take(), rate).size(), 2000u);
    m.send("QUIT\n");
    EXPECT_TRUE(m.waitFor("210 OK QUIT\n"));
}

// The module starts only with its resources, and says where it looked.
TEST(SdModule, InitFailsLoudlyWithoutResources) {
    Home home;
    std::vector<std::string> env = home.environment();
    env.back() = "TRALMEK_RESOURCES=" + (home.dir / "no-such-folder").string();
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", env);
    m.send("INIT\n");
    ASSERT_TRUE(m.waitFor("399 ERR CANT INIT MODULE\n"));
    std::string out = m.take();
    EXPECT_EQ(out.rfind("399-", 0), 0u) << out;
    EXPECT_NE(out.find("399-not found: " + (home.dir / "no-such-folder").string() + "\n"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("299"), std::string::npos);
}

// A voice whose data file is missing fails its own messages, with BEGIN and
// STOP, while the formant voices, which need no data file, speak on.
TEST(SdModule, AVoiceWithoutItsDataFailsItsMessagesOnly) {
    Home home;
    const auto resources = home.dir / "resources";
    std::filesystem::copy(TRALMEK_RESOURCES_DIR, resources, std::filesystem::copy_options::recursive);
    std::filesystem::remove(resources / "Rovek.bin");
    std::vector<std::string> env = home.environment();
    env.back() = "TRALMEK_RESOURCES=" + resources.string();
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", env);
    m.send("INIT\nAUDIO\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK AUDIO INITIALIZED\n"));
    m.send("SET\nsynthesis_voice=org.tralmek.tralmek.rovek.hr\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.take();
    m.send("SPEAK\nDobar dan\n.\n");
    ASSERT_TRUE(m.waitFor("703 STOP\n"));
    EXPECT_EQ(m.take(), "202 OK SEND DATA\n200 OK SPEAKING\n701 BEGIN\n703 STOP\n");
    m.send("SET\nsynthesis_voice=org.tralmek.tralmek.gorjan.hr\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.send("SPEAK\nDobar dan\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    int rate = 0;
    EXPECT_GT(rms(audioOf(m.take(), rate)), 0.02);
}

// A user dictionary that is a FIFO (or any other file that is not a regular
// file) is passed over: the message is spoken, nothing waits on the FIFO.
TEST(SdModule, AFifoAsTheUserDictionaryDoesNotHang) {
    Home home;
    const auto dictionaries = home.dir / "data" / "group." TRALMEK_BUNDLE_PREFIX ".tralmek" / "Dictionaries";
    std::filesystem::create_directories(dictionaries);
    ASSERT_EQ(::mkfifo((dictionaries / "user.json").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dictionaries / "spelling.json").c_str()), 0);
    std::filesystem::create_directory(dictionaries / "emoji.json");
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    m.send("INIT\nAUDIO\n.\nSET\nsynthesis_voice=org.tralmek.tralmek.gorjan.hr\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.take();
    m.send("SPEAK\nDobar dan\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n", seconds(20)));
    int rate = 0;
    EXPECT_GT(rms(audioOf(m.take(), rate)), 0.02);
    EXPECT_TRUE(std::filesystem::is_fifo(dictionaries / "user.json"));
}

}  // namespace
