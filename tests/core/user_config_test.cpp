/*
 * Tests the user configuration layer: where its folder is found from XDG_CONFIG_HOME or HOME, how
 * settings.json is created, parsed, clamped, backed up and rewritten, and how the C API loads it
 * into a handle. The ConfigDir fixture points XDG_CONFIG_HOME at a fresh temporary folder in SetUp
 * and restores the variable in TearDown, so each fixture test starts with no Tralmek folder. Most
 * tests write a file with write_file, load it through UserConfig or tralmek_load_user_config, and
 * compare the fields, or the file read back with read_file. compose_settings_text of default
 * settings is the reference for what a freshly written file holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/user_config.h"
#include "tralmek.h"

namespace fs = std::filesystem;

namespace tralmek {
namespace {

// Reads the whole file in binary mode, so bytes such as a byte order mark come back unchanged; a
// missing or unreadable file yields an empty string, because the stream fails and the iterator
// starts at end.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// trunc replaces any earlier contents, and binary keeps "\n" exactly as given, so byte-for-byte
// comparisons with compose_settings_text hold.
void write_file(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Points XDG_CONFIG_HOME at a fresh temporary folder for the test's lifetime.
class ConfigDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so after the call tmpl holds the path of the
        // folder it created.
        char tmpl[] = "/tmp/tralmek-config-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // The comma expression sets both members; had_ lets TearDown tell an unset variable apart
        // from one that was set to an empty string.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old, had_ = true;
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        // Only the path is computed here; the folder is not created, which
        // FirstLoadCreatesDefaults relies on.
        dir_ = root_ / "Tralmek";
    }
    void TearDown() override {
        if (had_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        // Gives the owner access back before removal, so remove_all can still clear the file if a
        // test left it at mode 0; errors go into ec, so a missing file does not throw.
        fs::permissions(dir_ / "settings.json", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    // Writes text as settings.json and returns what a fresh UserConfig loads from it; it expects
    // loading to succeed, so it suits only text the loader can read or replace.
    UserSettings load_with(const std::string& text) {
        fs::create_directories(dir_);
        write_file(dir_ / "settings.json", text);
        UserConfig c;
        EXPECT_TRUE(c.load_settings());
        return c.settings();
    }

    fs::path root_, dir_;
    std::string saved_;
    bool had_ = false;
};

TEST_F(ConfigDir, DirectoryRules) {
    // With XDG_CONFIG_HOME set, the directory is that value followed by "/Tralmek".
    EXPECT_EQ(UserConfig::get_config_directory(), root_.string() + "/Tralmek");
    // An empty XDG_CONFIG_HOME is treated like an unset one, so the path falls back to HOME
    // followed by "/.config/Tralmek".
    setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(UserConfig::get_config_directory(), "/home/u/.config/Tralmek");
    if (home) setenv("HOME", saved_home.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(ConfigDir, GetConfigDirectoryCopiesWhatFits) {
    const std::string full = root_.string() + "/Tralmek";
    char buf[8];
    // Filling the buffer with 'z' first means the std::string comparison passes only if the call
    // itself wrote the terminator.
    std::memset(buf, 'z', sizeof buf);
    // The call returns the full length whatever the buffer size, and copies only size minus one
    // bytes plus a NUL, so 8 bytes hold the first 7 characters.
    EXPECT_EQ(tralmek_get_config_directory(buf, sizeof buf), static_cast<int>(full.size()));
    EXPECT_EQ(std::string(buf), full.substr(0, 7));
    // A null buffer of size 0 only reports the length the caller must provide.
    EXPECT_EQ(tralmek_get_config_directory(nullptr, 0), static_cast<int>(full.size()));
}

TEST_F(ConfigDir, FirstLoadCreatesDefaults) {
    UserConfig c;
    EXPECT_FALSE(c.config_directory_exists());
    EXPECT_TRUE(c.load_settings());
    const std::string text = read_file(dir_ / "settings.json");
    EXPECT_EQ(text, compose_settings_text(UserSettings{}));
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // this header.
    EXPECT_EQ(text.rfind("{\n    \"version\": \"2.0\",\n    \"description\": \"TralmekTTS user settings\",\n\n    \"_help\": {\n", 0), 0u);
    // Whole numbers are written without a fraction, as "speed": 1 rather than 1.0.
    EXPECT_NE(text.find("\n    \"speech\": {\n        \"speed\": 1,\n        \"pitch\": 1,\n"), std::string::npos);
    EXPECT_NE(text.find("\"inflection_level\": 0.5,"), std::string::npos);
    EXPECT_NE(text.find("\n    \"dictionaries\": {\n        \"user_enabled\": true\n    }\n}\n"), std::string::npos);
    // Written text reads back as the defaults.
    const UserSettings back = parse_settings_text(text, UserSettings{});
    EXPECT_EQ(back.speed, 1.0f);
    EXPECT_EQ(back.pauses.spelling, 200u);
    EXPECT_TRUE(back.user_dictionaries_enabled);
}

// Out-of-range values go to the nearest bound: speed 7 becomes 4, volume -2 becomes 0, and the
// pauses -5 and 1e40 both end at 2000.
TEST_F(ConfigDir, ValuesAreClampedAndSaturated) {
    UserSettings s = UserSettings{};
    s.force_speed = true;
    std::string text = compose_settings_text(s);
    auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"speed\": 1,", "\"speed\": 7,");
    replace("\"volume\": 1,", "\"volume\": -2,");
    replace("\"sentence\": 100,", "\"sentence\": -5,");
    // The number reader takes no exponent: huge values are written out.
    replace("\"comma\": 100,", "\"comma\": 1" + std::string(40, '0') + ",");
    // A head_size of -1e300 saturates at the smallest int32 in the settings, and to_voice_params
    // then clamps it to 0.
    replace("\"head_size\": 50,", "\"head_size\": -1" + std::string(300, '0') + ",");
    const UserSettings got = load_with(text);
    EXPECT_EQ(got.speed, 4.0f);
    EXPECT_EQ(got.volume, 0.0f);
    EXPECT_EQ(got.pauses.sentence, 2000u);
    EXPECT_EQ(got.pauses.comma, 2000u);
    EXPECT_EQ(got.head_size, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(got.to_voice_params().head_size, 0);
}

TEST_F(ConfigDir, HugeSpeedGivesUpperBound) {
    std::string text = compose_settings_text(UserSettings{});
    // 1e40 written out: the number reader takes no exponent.
    text.replace(text.find("\"speed\": 1,"), 11, "\"speed\": 1" + std::string(40, '0') + ",");
    // A value far past float range still ends at the upper bound of 4 rather than at infinity.
    EXPECT_EQ(load_with(text).speed, 4.0f);
}

TEST_F(ConfigDir, OldFormatResetsSpeedAndPitch) {
    // In a file of this shape a speed of 2.5 is not kept and falls back to 1, while pitch 1.5 and
    // the force flag for pitch are read as written.
    const UserSettings got =
        load_with("{\"speech\": {\"speed\": 2.5, \"pitch\": 1.5}, \"force\": {\"pitch\": true}}");
    EXPECT_EQ(got.speed, 1.0f);
    EXPECT_EQ(got.pitch, 1.5f);
    EXPECT_TRUE(got.force_pitch);
}

TEST_F(ConfigDir, SpellingBlockAndDefaults) {
    UserSettings s;
    s.spelling_speed = 80;
    s.spelling_mode = SpellingMode::Names;
    // Quote and backslash in the voice name must be escaped on writing and unescaped on reading
    // for the round trip to match.
    s.default_voice = "a\"b\\c";
    const UserSettings back = load_with(compose_settings_text(s));
    EXPECT_EQ(back.spelling_speed, 80);
    EXPECT_EQ(back.spelling_mode, SpellingMode::Names);
    EXPECT_EQ(back.default_voice, "a\"b\\c");

    // A file with no spelling block gives the defaults of speed 50 and Sounds mode.
    const UserSettings none = load_with("{\"inflection_level\": 0.5}");
    EXPECT_EQ(none.spelling_speed, 50);
    EXPECT_EQ(none.spelling_mode, SpellingMode::Sounds);
}

TEST_F(ConfigDir, MalformedFileIsRewrittenWithDefaults) {
    fs::create_directories(dir_);
    write_file(dir_ / "settings.json", "[1, 2, 3]");
    UserConfig c;
    // The value set in memory beforehand is replaced by the default, showing that a file that
    // cannot be parsed resets every setting.
    c.settings().speed = 3.0f;
    EXPECT_TRUE(c.load_settings());
    EXPECT_EQ(c.settings().speed, 1.0f);
    EXPECT_EQ(read_file(dir_ / "settings.json"), compose_settings_text(UserSettings{}));
    // The rewrite leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    // The user's own text is not lost: it stays beside the new file.
    EXPECT_EQ(read_file(dir_ / "settings.json.bak"), "[1, 2, 3]");

    // A file of blanks holds nothing worth keeping.
    write_file(dir_ / "settings.json", " \n");
    // The backup is removed first, so its absence after loading shows that no new one was made for
    // blank text.
    fs::remove(dir_ / "settings.json.bak");
    EXPECT_TRUE(c.load_settings());
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.bak"));

    // When no copy can be made (a folder stands where it would go), the
    // user's file stays as it was.
    write_file(dir_ / "settings.json", "// mine\n{\"speech\": {\"speed\": 2}}");
    // A non-empty folder at the backup path cannot be replaced by a file, so no backup can be made
    // and loading reports failure instead of overwriting.
    fs::create_directories(dir_ / "settings.json.bak" / "x");
    EXPECT_FALSE(c.load_settings());
    EXPECT_EQ(read_file(dir_ / "settings.json"), "// mine\n{\"speech\": {\"speed\": 2}}");
}

// A UTF-8 byte order mark before the text is skipped on reading, and a file that parses is left
// exactly as it was.
TEST_F(ConfigDir, ByteOrderMarkIsRead) {
    std::string text = compose_settings_text(UserSettings{});
    text.replace(text.find("\"speed\": 1,"), 11, "\"speed\": 2,");
    const UserSettings got = load_with("\xEF\xBB\xBF" + text);
    EXPECT_EQ(got.speed, 2.0f);
    // The user's file was not rewritten.
    EXPECT_EQ(read_file(dir_ / "settings.json"), "\xEF\xBB\xBF" + text);
}

TEST_F(ConfigDir, UnreadableFileStaysUntouched) {
    // Root ignores permission bits, so mode 0 would not make the file unreadable.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    fs::create_directories(dir_);
    const std::string text = "{\"speech\": {\"speed\": 2}}";
    write_file(dir_ / "settings.json", text);
    chmod((dir_ / "settings.json").c_str(), 0);
    UserConfig c;
    EXPECT_FALSE(c.load_settings());
    // Read access is given back so read_file can confirm that the content was not replaced.
    chmod((dir_ / "settings.json").c_str(), 0600);
    EXPECT_EQ(read_file(dir_ / "settings.json"), text);
}

TEST_F(ConfigDir, EndlessDeviceIsNotReadNorReplaced) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    fs::create_directories(dir_);
    // A link to an endless device must be neither read to its end nor replaced by a regular file.
    fs::create_symlink("/dev/zero", dir_ / "settings.json");
    UserConfig c;
    EXPECT_FALSE(c.load_settings());
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.json"));
}

TEST_F(ConfigDir, DictionaryNamesArePlainFileNames) {
    fs::create_directories(dir_);
    write_file(dir_ / "user.json", "{}");
    // A real file one level above the dictionary folder, so a name like "../x" would find
    // something if path parts were accepted.
    write_file(root_ / "x", "outside");
    EXPECT_EQ(tralmek_user_dictionary_exists("user.json"), 1);
    EXPECT_EQ(tralmek_user_dictionary_exists("emoji.json"), 0);
    EXPECT_EQ(tralmek_user_dictionary_exists(nullptr), 0);
    // Each of these holds a path part, a separator of either kind, or an empty or dot name; both
    // calls refuse every one of them with 0.
    const char* refused[] = {"../x", "", ".", "..", "a/b", "a\\b", "/etc/passwd"};
    char buf[256];
    for (const char* name : refused) {
        EXPECT_EQ(tralmek_user_dictionary_exists(name), 0) << name;
        EXPECT_EQ(tralmek_get_user_dictionary_path(name, buf, sizeof buf), 0) << name;
    }
    const std::string expected = (dir_ / "user.json").string();
    EXPECT_EQ(tralmek_get_user_dictionary_path("user.json", buf, sizeof buf),
              static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(buf), expected);
}

// Owns a C handle for one test and destroys it when the scope ends.
struct Handle {
    tralmek_handle* h = tralmek_create();
    ~Handle() { tralmek_destroy(h); }
};

TEST_F(ConfigDir, LoadUserConfigCreatesAndAppliesDefaults) {
    Handle e;
    tralmek_set_speed(e.h, 2.0f);
    EXPECT_EQ(tralmek_load_user_config(e.h), TRALMEK_OK);
    EXPECT_TRUE(fs::exists(dir_ / "settings.json"));
    // A speed set before loading is overwritten by the default 1 from the file created by the
    // load.
    EXPECT_EQ(tralmek_get_speed(e.h), 1.0f);
    EXPECT_EQ(tralmek_load_user_config(nullptr), TRALMEK_ERR_INVALID_HANDLE);
}

TEST_F(ConfigDir, LoadUserConfigAppliesFileAndDictionaries) {
    UserSettings s;
    s.speed = 1.5f;
    s.pitch = 1.25f;
    s.pauses.comma = 300;
    fs::create_directories(dir_);
    write_file(dir_ / "settings.json", compose_settings_text(s));
    write_file(dir_ / "spelling.json",
               "{\"version\": 1, \"entries\": [{\"character\": \"#\", \"pronunciation\": \"ljestve\"}]}");
    Handle e;
    // An accent lexicon loaded before is cleared when accents.json is missing.
    ASSERT_EQ(tralmek_load_accent_lexicon_from_memory(
                  e.h, "{\"entries\": [{\"word\": \"r/uka\"}]}", 0),
              TRALMEK_OK);
    // The earlier load leaves a non-empty report, so the empty report after loading shows it was
    // cleared.
    EXPECT_STRNE(tralmek_get_accent_lexicon_report(e.h), "");
    EXPECT_EQ(tralmek_load_user_config(e.h), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_accent_lexicon_report(e.h), "");
    EXPECT_EQ(tralmek_get_speed(e.h), 1.5f);
    EXPECT_EQ(tralmek_get_user_pitch(e.h), 1.25f);
    EXPECT_EQ(tralmek_get_comma_pause(e.h), 300u);
}

TEST_F(ConfigDir, LoadUserConfigReportsUnwritableDirectory) {
    // A file where the directory should be: nothing can be created or written.
    write_file(dir_, "not a directory");
    Handle e;
    EXPECT_EQ(tralmek_load_user_config(e.h), TRALMEK_ERR_LOAD_FAILED);
    // The failure also sets a fixed message on the handle.
    EXPECT_STREQ(tralmek_get_error_message(e.h), "Failed to load user configuration");
}

// to_voice_params keeps the user's pitch in user_pitch with pitch left at 1, clamps speed 9 to 4
// and brightness 300 to 100; from_voice_params restores pitch and leaves fields with no
// VoiceParams counterpart, such as default_voice and force_volume, unchanged.
TEST(UserSettings, VoiceParamsRoundTrip) {
    UserSettings s;
    s.pitch = 1.5f;
    s.speed = 9.0f;
    s.brightness = 300;
    const VoiceParams p = s.to_voice_params();
    EXPECT_EQ(p.user_pitch, 1.5f);
    EXPECT_EQ(p.pitch, 1.0f);
    EXPECT_EQ(p.speed, 4.0f);
    EXPECT_EQ(p.brightness, 100);
    UserSettings back;
    back.default_voice = "rovek";
    back.force_volume = true;
    back.from_voice_params(p);
    EXPECT_EQ(back.pitch, 1.5f);
    EXPECT_EQ(back.default_voice, "rovek");
    EXPECT_TRUE(back.force_volume);
}

}  // namespace
}  // namespace tralmek
