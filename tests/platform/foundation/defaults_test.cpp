// Typed conversions of defaults suites and the JSON-file suite's behaviour
// across instances and processes.
#include "tralmek/platform/defaults.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralmek/platform/log.h"
#include "temp_dir.h"
#include "unprivileged.h"

using tralmek::platform::defaultsBool;
using tralmek::platform::defaultsFloat;
using tralmek::platform::defaultsInteger;
using tralmek::platform::defaultsString;
using tralmek::platform::JsonFileDefaults;
using tralmek::platform::MemoryDefaults;
using json = nlohmann::json;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct NumberCase {
    json stored;
    float asFloat;
    std::int64_t asInteger;
    bool asBool;
};

TEST(DefaultsConversions, NumbersTextsAndBooleans)
{
    const NumberCase cases[] = {
        {3.0, 3.0f, 3, true},
        {-2.7, -2.7f, -2, true},
        {0, 0.0f, 0, false},
        {true, 1.0f, 1, true},
        {false, 0.0f, 0, false},
        {"fast", 0.0f, 0, false},         // a text that is no number reads as 0
        {"2.5x", 2.5f, 2, true},          // its leading number counts
        {"  +7", 7.0f, 7, true},
        {"yes", 0.0f, 0, true},
        {"True", 0.0f, 0, true},
        {"no", 0.0f, 0, false},
        {1e300, INFINITY, kMax, true},    // saturates instead of wrapping
        {-1e300, -INFINITY, kMin, true},
        {"1e999", INFINITY, kMax, true},
        {json::array(), 0.0f, 0, false},
        {kMax, static_cast<float>(kMax), kMax, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(defaultsFloat(c.stored), c.asFloat);
        EXPECT_EQ(defaultsInteger(c.stored), c.asInteger);
        EXPECT_EQ(defaultsBool(c.stored), c.asBool);
    }
}

TEST(DefaultsConversions, NanReadsAsZeroInteger)
{
    EXPECT_EQ(defaultsInteger("nan"), 0);
    EXPECT_TRUE(std::isnan(defaultsFloat("nan")));
    EXPECT_FALSE(defaultsBool("nan"));
}

TEST(DefaultsConversions, StringReading)
{
    EXPECT_EQ(defaultsString("hr-HR"), "hr-HR");
    EXPECT_EQ(defaultsString(42), "42");
    EXPECT_EQ(defaultsString(true), std::nullopt);
    EXPECT_EQ(defaultsString(json::object()), std::nullopt);
}

// Non-finite floats survive a store and a read in both kinds of suite.
TEST(DefaultsSuite, NonFiniteFloatsRoundTrip)
{
    TempDir dir;
    MemoryDefaults memory;
    JsonFileDefaults file(dir.path / "s" / "defaults.json");
    for (tralmek::platform::DefaultsSuite* suite :
         std::initializer_list<tralmek::platform::DefaultsSuite*>{&memory, &file}) {
        ASSERT_TRUE(suite->setFloat("nan", NAN));
        ASSERT_TRUE(suite->setFloat("inf", INFINITY));
        ASSERT_TRUE(suite->setFloat("minf", -INFINITY));
        ASSERT_TRUE(suite->setFloat("x", 0.75f));
        EXPECT_TRUE(std::isnan(suite->floatValue("nan")));
        EXPECT_EQ(suite->floatValue("inf"), INFINITY);
        EXPECT_EQ(suite->floatValue("minf"), -INFINITY);
        EXPECT_EQ(suite->floatValue("x"), 0.75f);
        EXPECT_FALSE(suite->hasObject("missing"));
        EXPECT_EQ(suite->floatValue("missing"), 0.0f);
        EXPECT_FALSE(suite->boolean("missing"));
    }
}

TEST(JsonFileDefaults, WritesAreSeenByAnotherInstanceAndKeepOtherKeys)
{
    TempDir dir;
    const auto path = dir.path / "suite" / "defaults.json";
    JsonFileDefaults a(path);
    JsonFileDefaults b(path);
    ASSERT_TRUE(a.setInteger("head_size", 70));
    EXPECT_EQ(b.integer("head_size"), 70);
    ASSERT_TRUE(b.setString("language", "sl-SI"));
    EXPECT_EQ(a.string("language"), "sl-SI");
    EXPECT_EQ(a.integer("head_size"), 70);
    ASSERT_TRUE(a.setInteger("head_size", 71));
    EXPECT_EQ(b.integer("head_size"), 71);

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(JsonFileDefaults, DamagedFileReadsEmptyAndIsKeptOnWrite)
{
    TempDir dir;
    const auto path = dir.path / "defaults.json";
    { std::ofstream(path) << "{\"speed\": 1.5,"; }
    JsonFileDefaults suite(path);
    EXPECT_FALSE(suite.hasObject("speed"));
    ASSERT_TRUE(suite.setFloat("speed", 1.25f));
    EXPECT_EQ(suite.floatValue("speed"), 1.25f);
    std::ifstream kept(dir.path / "defaults.json.damaged");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "{\"speed\": 1.5,");
}

// A settings file that exists but is not read whole (a FIFO, an endless
// device behind a symlink, a folder, a file the user may not read) reads as
// the defaults with a fault logged and is never renamed or replaced: the
// write is not made and the value lives on in memory. Only a file that was
// read and does not parse is kept aside as ".damaged" and replaced.
TEST(JsonFileDefaults, FilesThatCannotBeReadAreNeverReplaced)
{
    const auto where = tralmek_test::runUnprivileged();
    if (where == tralmek_test::Privilege::childRan)
        return;
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
        bool replaced;  // the write is made (the file was read and damaged)
    };
    std::vector<Case> cases;
    for (const auto& f : tralmek_test::filesNotReadWhole("{\"speed\": 1.5}"))
        cases.push_back({f.name, f.make, false});
    cases.push_back({"unparsable", [](const auto& p) { std::ofstream(p) << "{\"speed\": 1.5,"; }, true});
    for (const Case& c : cases) {
        if (where == tralmek_test::Privilege::rootOnly && c.name == "unreadable")
            continue;  // root reads it
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir.path / "defaults.json";
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        auto sink = std::make_shared<tralmek::platform::RecordingLogSink>();
        auto previous = tralmek::platform::setLogSink(sink);

        JsonFileDefaults suite(path);
        EXPECT_FALSE(suite.hasObject("speed"));  // the defaults
        EXPECT_FALSE(suite.hasObject("pitch"));
        ASSERT_FALSE(sink->records().empty());
        EXPECT_EQ(sink->records().front().level, tralmek::platform::LogLevel::fault);
        std::size_t faults = sink->records().size();
        EXPECT_EQ(faults, 1u);  // once per change of the file, not per read

        EXPECT_EQ(suite.setFloat("speed", 1.25f), c.replaced);
        EXPECT_EQ(suite.floatValue("speed"), 1.25f);  // for this run either way
        EXPECT_GT(sink->records().size(), faults);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        if (c.replaced) {
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_TRUE(std::filesystem::exists(dir.path / "defaults.json.damaged"));
            EXPECT_EQ(JsonFileDefaults(path).floatValue("speed"), 1.25f);
        } else {
            // The very same file, untouched, and nothing set aside.
            struct stat now {};
            ASSERT_EQ(::stat(path.c_str(), &now), 0);
            EXPECT_EQ(now.st_ino, before.st_ino);
            EXPECT_EQ(now.st_mode, before.st_mode);
            EXPECT_EQ(now.st_size, before.st_size);
            EXPECT_FALSE(std::filesystem::exists(dir.path / "defaults.json.damaged"));
            EXPECT_FALSE(JsonFileDefaults(path).hasObject("speed"));
        }
        tralmek::platform::setLogSink(previous);
    }
}

// A value kept in memory is written with the next write that can be made.
TEST(JsonFileDefaults, KeptValuesAreWrittenOnceTheFileCanBeReplaced)
{
    TempDir dir;
    const auto path = dir.path / "defaults.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    JsonFileDefaults suite(path);
    EXPECT_FALSE(suite.setInteger("head_size", 70));
    EXPECT_EQ(suite.integer("head_size"), 70);
    std::filesystem::remove(path);
    EXPECT_TRUE(suite.setInteger("comma_pause", 300));
    JsonFileDefaults other(path);
    EXPECT_EQ(other.integer("head_size"), 70);
    EXPECT_EQ(other.integer("comma_pause"), 300);
}

// Two processes write different keys of one suite at once while a third
// reads the file: every write survives and the reader never sees a partial
// or invalid file.
TEST(JsonFileDefaults, ConcurrentProcessesLoseNothing)
{
    TempDir dir;
    const auto path = dir.path / "group" / "defaults.json";
    constexpr int kWrites = 60;
    JsonFileDefaults(path).setBool("start", true);

    auto writer = [&path](const char* prefix) {
        JsonFileDefaults suite(path);
        for (int i = 0; i < kWrites; ++i)
            if (!suite.setInteger(prefix + std::to_string(i), i))
                ::_exit(2);
        ::_exit(0);
    };
    auto reader = [&path] {
        for (int i = 0; i < 400; ++i) {
            std::ifstream in(path);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto value = json::parse(text, nullptr, false);
            if (value.is_discarded() || !value.is_object() || !value.contains("start"))
                ::_exit(3);
        }
        ::_exit(0);
    };

    std::vector<pid_t> children;
    for (int role = 0; role < 3; ++role) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (role == 0)
                writer("a");
            if (role == 1)
                writer("b");
            reader();
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "child " << pid;
    }
    JsonFileDefaults suite(path);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(suite.integer("a" + std::to_string(i)), i);
        EXPECT_EQ(suite.integer("b" + std::to_string(i)), i);
    }
}

}  // namespace
