// sd_tralmek as a process, spawned with pipes and driven as the server drives
// it, on the real engine and voices.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extension/module/module_output.h"
#include "audio_blocks.h"
#include "module_process.h"

namespace {

using namespace std::chrono;
using tralmek_test::audioOf;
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

// How often `what` occurs in the file.
std::size_t occurrences(const std::filesystem::path& file, const std::string& what) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A damaged settings file and a damaged user dictionary are each logged
// once, naming the file and why, however many messages come; every message
// is spoken with the default settings and without the dictionary.
TEST(SdModule, DamagedSettingsAndDictionariesAreLoggedOnce) {
    Home home;
    const std::string group = "group." TRALMEK_BUNDLE_PREFIX ".tralmek";
    const auto settings = home.dir / "config" / group / "defaults.json";
    const auto dictionary = home.dir / "data" / group / "Dictionaries" / "user.json";
    std::filesystem::create_directories(settings.parent_path());
    std::filesystem::create_directories(dictionary.parent_path());
    std::ofstream(settings) << "{\"speed\": ";
    std::ofstream(dictionary) << "{\"entries\": [";
    std::vector<std::string> env = home.environment();
    env.push_back("TRALMEK_LOG_STDERR=1");
    const auto log = home.dir / "module.log";
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", env, log.string());
    m.send("INIT\nAUDIO\naudio_output_method=server\n.\nSET\nsynthesis_voice=org.tralmek.tralmek.gorjan.hr\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.take();
    for (int i = 0; i < 1000; ++i) {
        m.send("SPEAK\nDa.\n.\n");
        ASSERT_TRUE(m.waitFor("702 END\n")) << i;
        m.take();
    }
    m.send("QUIT\n");
    ASSERT_TRUE(m.waitFor("210 OK QUIT\n"));
    EXPECT_EQ(occurrences(log, "Settings file " + settings.string() + " is damaged"), 1u);
    EXPECT_EQ(occurrences(log, dictionary.string() + " cannot be used (not valid JSON)"), 1u);
}

// A module past INIT and AUDIO with gorjan in Croatian, its output taken.
void startGorjan(ModuleProcess& m) {
    m.send("INIT\nAUDIO\naudio_output_method=server\n.\nSET\nsynthesis_voice=org.tralmek.tralmek.gorjan.hr\n"
           "language=hr\n.\n");
    ASSERT_TRUE(m.waitFor("203 OK SETTINGS RECEIVED\n"));
    m.take();
}

std::string sentences(std::size_t bytes) {
    std::string text;
    for (int i = 1; text.size() < bytes; ++i) text += "Rečenica broj " + std::to_string(i) + " je ovdje. ";
    return text;
}

// The events and audio of one message, in order: "B", "E", "S", "P", "M:name",
// and "A:n" for n samples of audio.
std::vector<std::string> timeline(const std::string& out) {
    std::vector<std::string> items;
    for (std::size_t at = 0; at < out.size();) {
        std::size_t end = out.find('\n', at);
        if (end == std::string::npos) break;
        std::string line = out.substr(at, end - at);
        if (line.rfind("705-bits", 0) == 0) {
            std::vector<std::int16_t> samples;
            int rate = 0;
            at = tralmek_test::decodeBlockAt(out, at, samples, rate);
            if (at == std::string::npos) return {"malformed audio"};
            items.push_back("A:" + std::to_string(samples.size()));
            continue;
        }
        if (line == "701 BEGIN") items.push_back("B");
        else if (line == "702 END") items.push_back("E");
        else if (line == "703 STOP") items.push_back("S");
        else if (line == "704 PAUSE") items.push_back("P");
        else if (line.rfind("700-", 0) == 0) items.push_back("M:" + line.substr(4));
        at = end + 1;
    }
    return items;
}

TEST(SdModule, StopOnAVeryLongTextFreesTheModuleForTheNextMessageAtOnce) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    // 300 KB: hours of speech, made and sent a piece at a time.
    m.send("SPEAK\n<speak>" + sentences(300 * 1024) + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("705 AUDIO\n"));
    m.send("STOP\n");
    ASSERT_TRUE(m.waitFor("703 STOP\n", seconds(2)));
    m.take();
    auto before = steady_clock::now();
    m.send("SPEAK\n<speak>Dobar dan.</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("701 BEGIN\n", seconds(5)));
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - before).count(), 500);
    ASSERT_TRUE(m.waitFor("702 END\n"));
    std::string out = m.take();
    EXPECT_EQ(out.find("\n703 STOP\n"), std::string::npos);  // audio bytes may hold "703"
    int rate = 0;
    EXPECT_GT(audioOf(out, rate).size(), 10000u);
}

// 30 KB, ten minutes of speech: far past the few seconds the module keeps
// at once. Under AddressSanitizer the engine is several times slower, and a
// tenth of it is still far past them, within the test's time.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLongTextBytes = 3 * 1024;
constexpr double kLongTextSeconds = 60;
#else
constexpr std::size_t kLongTextBytes = 30 * 1024;
constexpr double kLongTextSeconds = 600;
#endif

TEST(SdModule, ALongTextPlaysToItsEndAsTheWholeTextSynthesised) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    const std::string text = sentences(kLongTextBytes);
    m.send("SPEAK\n<speak>" + text + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n", seconds(600)));
    std::string out = m.take();
    EXPECT_EQ(out.find("\n703 STOP\n"), std::string::npos);  // audio bytes may hold "703"
    int rate = 0;
    const std::vector<std::int16_t> audio = audioOf(out, rate);
    // As long as tralmek-say makes the text whole (its settings are the
    // engine's own, so the samples themselves are compared in the request
    // loop's tests).
    std::ofstream(home.dir / "text.txt") << text;
    const std::string wav = (home.dir / "say.wav").string();
    ASSERT_EQ(std::system((std::string(TRALMEK_BIN_DIR) + "/tralmek-say -v gorjan -l hr -o '" + wav + "' -f '" +
                           (home.dir / "text.txt").string() + "' --data-dir " TRALMEK_RESOURCES_DIR)
                              .c_str()),
              0);
    const double reference = double(std::filesystem::file_size(wav) - 44) / 2.0;
    ASSERT_GT(reference, 22050.0 * kLongTextSeconds);
    EXPECT_NEAR(double(audio.size()), reference, reference * 0.02);
}

TEST(SdModule, MarksComeInOrderBetweenTheAudioAroundThem) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    m.send("SPEAK\n<speak><mark name=\"first\"/>Dobar dan.<mark name=\"__spd_1\"/> Kako ste?"
           "<mark name=\"last\"/></speak>\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    std::vector<std::string> items = timeline(m.take());
    ASSERT_GE(items.size(), 7u);
    EXPECT_EQ(items[0], "B");
    EXPECT_EQ(items[1], "M:first");
    EXPECT_EQ(items.back(), "E");
    EXPECT_EQ(items[items.size() - 2], "M:last");
    const auto middle = std::find(items.begin(), items.end(), "M:__spd_1");
    ASSERT_NE(middle, items.end());
    // Audio on both sides of the mark in the middle.
    EXPECT_EQ(middle[-1].rfind("A:", 0), 0u);
    EXPECT_EQ(middle[1].rfind("A:", 0), 0u);
}

// A client's mark name with a line end in it cannot end the event line
// early: the name is sent on one line, a carriage return made a space too.
TEST(SdModule, AMarkNameWithLineEndsStaysOnItsLine) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    m.send("SPEAK\n<speak>Dobar<mark name=\"x\n703 STOP\"/> dan.<mark name=\"y\rz\"/></speak>\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    const std::vector<std::string> items = timeline(m.take());
    EXPECT_NE(std::find(items.begin(), items.end(), "M:x 703 STOP"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "M:y z"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "S"), items.end());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), "E");
}

TEST(SdModule, PauseEndsAtTheNextMarkOfTheServers) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    std::string ssml = "<speak>";
    for (int i = 1; i <= 400; ++i)
        ssml += "Rečenica broj " + std::to_string(i) + ".<mark name=\"__spd_" + std::to_string(i) + "\"/> "
                "<mark name=\"client" + std::to_string(i) + "\"/>";
    m.send("SPEAK\n" + ssml + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("700-__spd_2\n"));
    m.send("PAUSE\n");
    ASSERT_TRUE(m.waitFor("704 PAUSE\n", seconds(5)));
    std::this_thread::sleep_for(milliseconds(200));
    ASSERT_TRUE(m.waitFor("704 PAUSE\n"));
    std::vector<std::string> items = timeline(m.take());
    ASSERT_GE(items.size(), 3u);
    // The pause comes right after a mark of the server's, and nothing after.
    EXPECT_EQ(items.back(), "P");
    EXPECT_EQ(items[items.size() - 2].rfind("M:__spd_", 0), 0u);
    EXPECT_EQ(std::count(items.begin(), items.end(), "E"), 0);
    // Free for the next message.
    m.send("SPEAK\nDalje.\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
}

TEST(SdModule, PauseWithoutAMarkOfTheServersSpeaksToTheEnd) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    m.send("SPEAK\n<speak>Dobar dan. <mark name=\"mine\"/>Kako ste?</speak>\n.\n");
    m.send("PAUSE\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    std::vector<std::string> items = timeline(m.take());
    EXPECT_EQ(std::count(items.begin(), items.end(), "P"), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "M:mine"), 1);
}

TEST(SdModule, SpellingModeSpells) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    int rate = 0;
    m.send("SPEAK\nabc\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    const std::vector<std::int16_t> word = audioOf(m.take(), rate);
    m.send("SET\nspelling_mode=on\n.\nSPEAK\nabc\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    const std::vector<std::int16_t> spelled = audioOf(m.take(), rate);
    m.send("SET\nspelling_mode=off\n.\nSPEAK\nabc\n.\n");
    ASSERT_TRUE(m.waitFor("702 END\n"));
    const std::vector<std::int16_t> again = audioOf(m.take(), rate);
    // Three letter names with their pauses are much longer than one word.
    EXPECT_GT(spelled.size(), word.size() * 3 / 2);
    EXPECT_TRUE(again == word);
}

}  // namespace

// Words without a sentence end, comma or line break: one clause of hours of
// speech, whose audio made whole would be more than a gigabyte. Under
// AddressSanitizer a twentieth of it is still one clause of many groups, within
// the test's time, and the memory the sanitizer keeps of what was freed
// counts as the module's.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kUnbrokenBytes = 10 * 1024;
constexpr long kUnbrokenGrowthKilobytes = 512 * 1024;
#else
constexpr std::size_t kUnbrokenBytes = 200 * 1024;
constexpr long kUnbrokenGrowthKilobytes = 32 * 1024;
#endif

TEST(SdModule, AMessageWithNoPunctuationIsSpokenToItsEndInBoundedMemory) {
    Home home;
    ModuleProcess m(TRALMEK_BIN_DIR "/sd_tralmek", home.environment());
    startGorjan(m);
    const long ready = m.peakKilobytes();
    ASSERT_GT(ready, 0);
    std::string text;
    static const char* const kWords[] = {"kuća", "na", "brdu", "iznad", "rijeke", "gdje", "djeca", "igraju"};
    for (std::size_t i = 0; text.size() < kUnbrokenBytes; ++i) text += std::string(kWords[i % 8]) + " ";
    m.send("SPEAK\n<speak>" + text + "</speak>\n.\n");
    ASSERT_TRUE(m.waitFor("701 BEGIN\n"));
    ASSERT_TRUE(m.skipTo("702 END\n", seconds(900)));
    EXPECT_LT(m.peakKilobytes() - ready, kUnbrokenGrowthKilobytes)
        << "peak " << m.peakKilobytes() << " kB, ready " << ready;
}
