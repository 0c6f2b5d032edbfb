#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tralmek.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinary = std::string(TRALMEK_BIN_DIR) + "/tralmek-say";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A scratch folder of this process: test runs of several build trees at once
// must not share their files.
fs::path scratch() {
    const fs::path dir = fs::path(::testing::TempDir()) / ("tralmek_say." + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command line, standard input from a file; its outcome.
Outcome run_shell(const std::string& command, const fs::path& input = "/dev/null") {
    const fs::path dir = scratch() / "tralmek_say_test";
    fs::create_directories(dir);
    const fs::path out = dir / "out", err = dir / "err";
    const std::string cmd =
        "(" + command + ") <" + quoted(input) + " >" + quoted(out) + " 2>" + quoted(err);
    Outcome r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// Runs the tool with the given arguments and standard input.
Outcome run_tool(const std::vector<std::string>& args, const std::string& input = "") {
    const fs::path in = scratch() / "tralmek_say_test.in";
    std::ofstream(in, std::ios::binary) << input;
    std::string cmd = quoted(kBinary);
    for (const std::string& a : args) cmd += " " + quoted(a);
    return run_shell(cmd, in);
}

std::size_t count_lines(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class TralmekSay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary << " is not built (target tralmek-say)";
    }
    static void TearDownTestSuite() { fs::remove_all(scratch()); }
};

TEST_F(TralmekSay, UsageErrorsGiveOneLineAndStatusTwo) {
    const fs::path dir = scratch();
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus", "text"},
        {"-x"},
        {"-v", "Gorjan", "Dobar dan."},
        {"-v", "nobody", "--normalize", "Dobar dan."},
        {"-l", "klingon", "Dobar dan."},
        {"-l", "slo", "--normalize", "Dobar dan."},
        {"-f", "/nonexistent/text.txt"},
        {"-f", dir.string()},
        {"-r", "fast", "Dobar dan."},
        {"-r", "0", "Dobar dan."},
        {"-p", "nan", "Dobar dan."},
        {"-r"},
        {"--voice"},
        {"--list-voices=yes"},
        {"-f", "/nonexistent/text.txt", "and", "words"},
        {"--phones", "--normalize", "Dobar dan."},
        {"--spell", "--normalize", "ab"},
        {"--lexicon"},
        {"--spell=yes", "ab"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        const Outcome r = run_tool(args);
        EXPECT_EQ(r.status, 2) << shown << "\n" << r.err;
        EXPECT_EQ(count_lines(r.err), 1u) << shown << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("tralmek-say: ", 0), 0u) << shown << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

TEST_F(TralmekSay, MessagesNameTheProblem) {
    EXPECT_EQ(run_tool({"-v", "Gorjan", "x"}).err, "tralmek-say: unknown voice: Gorjan\n");
    EXPECT_EQ(run_tool({"-l", "klingon", "x"}).err, "tralmek-say: unknown language: klingon\n");
    EXPECT_EQ(run_tool({"-f", "/nonexistent/t.txt"}).err, "tralmek-say: cannot read /nonexistent/t.txt\n");
}

// A device that never ends is not read until memory runs out.
TEST_F(TralmekSay, EndlessInputIsRefused) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    const Outcome r = run_tool({"-f", "/dev/zero", "-o", "-"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tralmek-say: /dev/zero holds more than 64 MiB of text\n");
    EXPECT_TRUE(r.out.empty());
}

TEST_F(TralmekSay, PhonesShowEachClause) {
    const Outcome r = run_tool({"--phones", "--no-dictionaries", "Dobar dan, kako ste? Iz Splita."});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string expected =
        "[continuation] D-`O.B-A-R D-`A:-N\n"
        "[wh-question] K-`A.K-O S-T-E\n"
        "[statement] I S-P-L-`I:.T-A\n";
    EXPECT_EQ(r.out, expected);
    // The language option decides the front end: Serbian reads Cyrillic.
    const Outcome sr = run_tool({"--phones", "--no-dictionaries", "-l", "sr", "Добар дан."});
    ASSERT_EQ(sr.status, 0) << sr.err;
    EXPECT_EQ(sr.out, "[statement] D-`O.B-A-R D-`A:-N\n");
    // The number reader writes its words in Latin letters into Cyrillic text;
    // the front end reads the clause in Latin letters anyway, so both scripts
    // sound alike.
    const Outcome cyrillic = run_tool({"--phones", "-l", "sr", "Имам 25 година, а он 1. место."});
    const Outcome latin = run_tool({"--phones", "-l", "sr", "Imam 25 godina, a on 1. mesto."});
    ASSERT_EQ(cyrillic.status, 0) << cyrillic.err;
    EXPECT_NE(cyrillic.out.find("D-V-/A:.D-E.S-E-T"), std::string::npos) << cyrillic.out;
    EXPECT_EQ(cyrillic.out, latin.out);
}

TEST_F(TralmekSay, ListVoices) {
    const Outcome r = run_tool({"--list-voices"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count_lines(r.out), 18u);
    EXPECT_EQ(r.out.rfind("rovek ", 0), 0u);
    std::istringstream lines(r.out);
    std::string line;
    std::size_t defaults = 0;
    while (std::getline(lines, line)) {
        if (line.find("default") != std::string::npos) {
            ++defaults;
            EXPECT_EQ(line.rfind("gorjan ", 0), 0u) << line;
        }
    }
    EXPECT_EQ(defaults, 1u);
    EXPECT_NE(r.out.find("Orguljaš - Vila Velebita"), std::string::npos);
    EXPECT_NE(r.out.find("Rovek.bin"), std::string::npos);
}

TEST_F(TralmekSay, NormalizePrintsThePreparedText) {
    // Standard input is read when no text is given; the bytes come back as they are.
    const Outcome from_stdin = run_tool({"--normalize", "--no-dictionaries"}, "Dobar dan.\n");
    ASSERT_EQ(from_stdin.status, 0) << from_stdin.err;
    EXPECT_EQ(from_stdin.out, "Dobar dan.\n");

    const Outcome words = run_tool({"--normalize", "--no-dictionaries", "-v", "djed", "Dobar", "dan."});
    ASSERT_EQ(words.status, 0) << words.err;
    EXPECT_EQ(words.out, "Dobar dan.");

    // The break the number reader puts between the parts of a time is shown.
    const Outcome time = run_tool({"--normalize", "--no-dictionaries", "-l", "hr", "Dođi u 10:30."});
    ASSERT_EQ(time.status, 0) << time.err;
    EXPECT_EQ(time.out, "Dođi u deset | trideset.");

    // No internal marker is printed raw: the break before a code is shown
    // too, the mark after a code's letters and any other noncharacter left out.
    const struct {
        const char* text;
        const char* shown;
    } marked[] = {
        {"Vozim A1 2", "Vozim | A jedan | dva"},
        {"Na A4.", "Na A četiri."},
        {"a\xEF\xB7\x93" "b \xEF\xB7\xAF", "ab "},  // U+FDD3, U+FDEF
        {"\xEF\xBF\xBD\xEF\xB7", "\xEF\xBF\xBD\xEF\xB7"},  // not a marker, and a cut-off one
    };
    for (const auto& m : marked) {
        const Outcome r = run_tool({"--normalize", "--no-dictionaries", "-l", "hr", m.text});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, m.shown) << m.text;
    }
}

// After "--" every argument is text, even one that looks like an option.
TEST_F(TralmekSay, DoubleDashEndsTheOptions) {
    const Outcome r = run_tool({"--normalize", "--no-dictionaries", "--", "-5 stupnjeva", "-v", "--"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "minus pet stupnjeva -v --");
    const Outcome before = run_tool({"--normalize", "--no-dictionaries", "-5 stupnjeva"});
    EXPECT_EQ(before.status, 2);
    EXPECT_EQ(before.err, "tralmek-say: unknown option: -5 stupnjeva\n");

    const Outcome help = run_tool({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("[--] TEXT..."), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("After --"), std::string::npos) << help.out;
}

TEST_F(TralmekSay, UserConfigAppliesTheSettingsFile) {
    const fs::path home = scratch() / "tralmek_say_xdg";
    fs::remove_all(home);
    fs::create_directories(home / "Tralmek");
    std::ofstream(home / "Tralmek" / "settings.json", std::ios::binary)
        << "{\"inflection_level\": 0.5, \"numbers\": {\"mode\": \"digits\"}}";
    const std::vector<std::string> args = {"--normalize", "--no-dictionaries", "Imam 25 kuna"};
    std::vector<std::string> with_config = args;
    with_config.insert(with_config.begin(), "--user-config");

    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const Outcome plain = run_tool(args);
    const Outcome configured = run_tool(with_config);
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(configured.status, 0) << configured.err;
    EXPECT_EQ(plain.out, "Imam dvadeset pet kuna");
    EXPECT_EQ(configured.out, "Imam dva pet kuna");
}

TEST_F(TralmekSay, BaseDictionariesComeFromTheDataDirectory) {
    const fs::path dir = scratch() / "tralmek_say_resources";
    fs::create_directories(dir);
    std::ofstream(dir / "internal.json")
        << R"({"version":1,"entries":[{"grapheme":"TV","phoneme":"televizija"}]})";
    const Outcome with = run_tool({"--normalize", "--data-dir", dir.string(), "Gledam TV."});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, "Gledam televizija.");
    const Outcome without =
        run_tool({"--normalize", "--data-dir", dir.string(), "--no-dictionaries", "Gledam TV."});
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.out, "Gledam TV.");
}

// The bundle's dictionary reads an abbreviation in the words of the language
// asked for, and a list ender before a capital still ends its sentence.
TEST_F(TralmekSay, AbbreviationsInTheWordsOfTheLanguage) {
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"hr-HR", "Kruh i tako dalje. Sutra na primjer pet ovo"},
        {"bs", "Kruh i tako dalje. Sutra na primjer pet ovo"},
        {"sr", "Kruh i tako dalje. Sutra na primer pet ovo"},
        {"slovenian", "Kruh in tako dalje. Sutra na primer pet ovo"},
    };
    for (const auto& c : cases) {
        const Outcome r = run_tool({"--normalize", "-l", c.language, "Kruh itd. Sutra npr. 5 ovo"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.expected) << c.language;
    }
}

// The capital an expansion keeps from its abbreviation changes nothing in how
// the sentence is spoken: the phones are those of the words written in small
// letters, at the start of a sentence and inside a name alike.
TEST_F(TralmekSay, CapitalisedAbbreviationSoundsLikeItsWords) {
    const struct {
        const char* language;
        const char* abbreviated;
        const char* written;
    } cases[] = {
        {"hr", "Npr. danas idemo. Itd. Tj. sutra.", "na primjer danas idemo. i tako dalje. to jest sutra."},
        {"hr", "Stigao je Dr. Horvat iz Sv. Nedelje.", "Stigao je doktor Horvat iz sveti Nedelje."},
        {"bs", "Npr. danas, Odn. sutra.", "na primjer danas, odnosno sutra."},
        {"sr", "Npr. danas. Итд. Тј. сутра.", "na primer danas. и тако даље. то јест сутра."},
        {"sl", "Npr. danes. Oz. jutri. Ga. Novak in g. Kos.", "na primer danes. oziroma jutri. gospa Novak in gospod Kos."},
    };
    for (const auto& c : cases) {
        const Outcome a = run_tool({"--phones", "-l", c.language, c.abbreviated});
        const Outcome w = run_tool({"--phones", "--no-dictionaries", "-l", c.language, c.written});
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(w.status, 0) << w.err;
        EXPECT_FALSE(a.out.empty());
        EXPECT_EQ(a.out, w.out) << c.abbreviated;
    }
}

TEST_F(TralmekSay, AccentLexiconReportGoesToStandardError) {
    const fs::path file = scratch() / "tralmek_say_accents.json";
    std::ofstream(file) << R"({"entries":[{"word":"d/obar","language":"hr"},{"word":"x"}]})";
    const Outcome r =
        run_tool({"--normalize", "--no-dictionaries", "--lexicon", file.string(), "Dobar dan."});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Dobar dan.");
    EXPECT_EQ(r.err,
              "tralmek-say: accent lexicon: 1 words, 0 verbs; 1 rejected (first: x: no stress or "
              "length mark)\n");
    fs::remove(file);

    const Outcome missing = run_tool({"--lexicon", "/nonexistent/accents.json", "Dobar dan."});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tralmek-say: accent lexicon: cannot open /nonexistent/accents.json\n");
}

uint32_t le32(const std::string& s, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

uint16_t le16(const std::string& s, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                                 (static_cast<unsigned char>(s[at + 1]) << 8));
}

TEST_F(TralmekSay, WritesAWaveFile) {
    const Outcome r = run_tool({"-o", "-", "Dobar dan."});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(r.out.size(), 44u);
    EXPECT_EQ(r.out.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(r.out, 4), r.out.size() - 8);
    EXPECT_EQ(r.out.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(r.out, 20), 1);      // PCM
    EXPECT_EQ(le16(r.out, 22), 1);      // mono
    EXPECT_EQ(le32(r.out, 24), 22050u);
    EXPECT_EQ(le16(r.out, 34), 16);
    EXPECT_EQ(r.out.substr(36, 4), "data");
    EXPECT_EQ(le32(r.out, 40), r.out.size() - 44);

    const fs::path file = scratch() / "tralmek_say_test.wav";
    const Outcome to_file = run_tool({"-o", file.string(), "-r", "1.5", "-p", "0.8", "Dobar dan."});
    ASSERT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_TRUE(to_file.out.empty());
    EXPECT_EQ(slurp(file).substr(0, 4), "RIFF");
    fs::remove(file);
}

// What the engine interface gives for the text in one call, as WAV data bytes
// (little-endian), with the voice and no bundled dictionaries.
std::string whole_text_bytes(const char* voice, const std::string& text, bool spell) {
    tralmek_handle* h = tralmek_create();
    std::string bytes;
    if (tralmek_set_voice(h, voice, TRALMEK_RESOURCES_DIR) == TRALMEK_OK) {
        int16_t* samples = nullptr;
        const int32_t n = spell ? tralmek_synthesize_spelled(h, text.c_str(), &samples, nullptr)
                                : tralmek_synthesize(h, text.c_str(), &samples, nullptr);
        for (int32_t i = 0; i < n; ++i) {
            const auto v = static_cast<uint16_t>(samples[i]);
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>(v >> 8);
        }
        tralmek_free_buffer(samples);
    }
    tralmek_destroy(h);
    return bytes;
}

const char* const kManyClauses =
    "Dobar dan, kako ste? Danas je 16. prosinca; sastanak je u 9:30.\nNovi red: jabuke, "
    "kruške, šljive... i to je sve! Hvala.";

// The tool writes as the engine streams; the file it leaves holds exactly the
// whole-text audio, with the sizes fixed in its header, for a formant and a
// recorded voice, spoken and spelled (spelled text longer than one piece,
// with letters of two and three bytes).
TEST_F(TralmekSay, StreamedFileHoldsTheWholeTextAudioAndItsSizes) {
    struct Case {
        const char* voice;
        std::string text;
        bool spell;
    };
    const Case cases[] = {
        {"gorjan", kManyClauses, false},
        {"rovek", kManyClauses, false},
        {"tebor", "Čačak, Đakovo i Šibenik: 3 grada. A €? Kraj.", true},
        {"gorjan", std::string(70, 'a') + "čćžšđ€ end", true},
    };
    for (const Case& c : cases) {
        const std::string expected = whole_text_bytes(c.voice, c.text, c.spell);
        ASSERT_FALSE(expected.empty()) << c.voice;
        const fs::path file = scratch() / "streamed.wav";
        std::vector<std::string> args = {"--no-dictionaries", "-v", c.voice, "-o", file.string()};
        if (c.spell) args.push_back("--spell");
        args.push_back("--");
        args.push_back(c.text);
        const Outcome r = run_tool(args);
        ASSERT_EQ(r.status, 0) << c.voice << ": " << r.err;
        const std::string wav = slurp(file);
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(le32(wav, 4), wav.size() - 8) << c.voice;
        EXPECT_EQ(le32(wav, 40), wav.size() - 44) << c.voice;
        EXPECT_TRUE(wav.substr(44) == expected) << c.voice << (c.spell ? " spelled" : "");
        fs::remove(file);
    }
}

// Into a pipe the header says "as long as it goes" (all size bits set); sox
// reads it through to the last sample.
TEST_F(TralmekSay, PipeGetsAStreamingHeaderThatSoxReads) {
    const std::string expected = whole_text_bytes("gorjan", kManyClauses, false);
    ASSERT_FALSE(expected.empty());
    const std::string say = quoted(kBinary) + " --no-dictionaries -o - " + quoted(kManyClauses);
    const Outcome piped = run_shell(say + " | cat");
    ASSERT_EQ(piped.status, 0) << piped.err;
    ASSERT_EQ(piped.out.size(), 44 + expected.size());
    EXPECT_EQ(piped.out.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(piped.out, 4), 0xFFFFFFFFu);
    EXPECT_EQ(le32(piped.out, 40), 0xFFFFFFFFu);
    EXPECT_TRUE(piped.out.substr(44) == expected);

    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const Outcome raw = run_shell(say + " | sox -t wav - -t raw -");
    ASSERT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out.size(), expected.size());
    EXPECT_TRUE(raw.out == expected);
}

// Without -o the speech goes to the player through a pipe as it is made: an
// ALSA file device receives the whole audio (the player pads its last period
// with silence).
TEST_F(TralmekSay, PlaysTheSpeechThroughThePlayer) {
    if (std::system("command -v aplay >/dev/null 2>&1") != 0) GTEST_SKIP() << "aplay is not installed";
    const std::string expected = whole_text_bytes("gorjan", kManyClauses, false);
    ASSERT_FALSE(expected.empty());
    const fs::path config = scratch() / "asound.conf", raw = scratch() / "played.raw";
    std::ofstream(config) << "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \""
                          << raw.string() << "\"\n  format \"raw\"\n}\n";
    const Outcome r = run_shell("ALSA_CONFIG_PATH=" + quoted(config) + " " + quoted(kBinary) +
                                " --no-dictionaries " + quoted(kManyClauses));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string played = slurp(raw);
    ASSERT_GE(played.size(), expected.size());
    EXPECT_TRUE(played.substr(0, expected.size()) == expected);
    EXPECT_EQ(played.find_first_not_of('\0', expected.size()), std::string::npos);
}

// An output that fails stops the tool with one line and status 1.
TEST_F(TralmekSay, OutputThatCannotBeWrittenFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const Outcome r = run_tool({"-o", "/dev/full", "Dobar dan."});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tralmek-say: cannot write /dev/full\n");
}

TEST_F(TralmekSay, SpellWritesEachCharacterWithItsPause) {
    const Outcome spoken = run_tool({"-o", "-", "ab"});
    ASSERT_EQ(spoken.status, 0) << spoken.err;
    const Outcome spelled = run_tool({"--spell", "-o", "-", "ab"});
    ASSERT_EQ(spelled.status, 0) << spelled.err;
    ASSERT_GT(spelled.out.size(), 44u);
    EXPECT_EQ(spelled.out.substr(0, 4), "RIFF");
    EXPECT_NE(spelled.out, spoken.out);
    // The default spelling pause of 200 ms follows b: the file ends in silence.
    const std::size_t pause_bytes = 4410 * 2;
    ASSERT_GT(spelled.out.size(), 44 + pause_bytes);
    EXPECT_EQ(spelled.out.substr(spelled.out.size() - pause_bytes), std::string(pause_bytes, '\0'));
}

}  // namespace
