// The resources folder can be absent; resources are found only inside it;
// log records reach the chosen sink.
#include "tralmek/platform/bundle.h"
#include "tralmek/platform/log.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace tralmek::platform;

namespace {

TEST(Bundle, ResourcesFolderCanBeAbsent)
{
    ::setenv("TRALMEK_RESOURCES", "/nonexistent/resources", 1);
    EXPECT_FALSE(InstalledBundle().resourcesDirectory());
    ::setenv("TRALMEK_RESOURCES", TRALMEK_RESOURCES_DIR, 1);
    const InstalledBundle bundle;
    ASSERT_TRUE(bundle.resourcesDirectory());
    EXPECT_EQ(*bundle.resourcesDirectory(), TRALMEK_RESOURCES_DIR);
    ::unsetenv("TRALMEK_RESOURCES");
    // Without the variable the build tree's folder is found.
    EXPECT_TRUE(InstalledBundle().resourcesDirectory());
}

TEST(Bundle, PathForResource)
{
    const FixedBundle bundle(std::filesystem::path(TRALMEK_RESOURCES_DIR));
    EXPECT_EQ(bundle.pathForResource("internal", "json"),
              std::filesystem::path(TRALMEK_RESOURCES_DIR) / "internal.json");
    EXPECT_FALSE(bundle.pathForResource("missing", "json"));
    // A name that climbs out with ".." gets no path, so lookups stay inside the folder.
    EXPECT_FALSE(bundle.pathForResource("../resources/internal", "json"));
    // A bundle without a folder finds nothing.
    EXPECT_FALSE(FixedBundle(std::nullopt).pathForResource("internal", "json"));
}

TEST(Logger, RecordsReachTheSink)
{
    auto sink = std::make_shared<RecordingLogSink>();
    // setLogSink returns the sink it replaces; it is put back before the records are read, so
    // later logging in the process does not reach this sink.
    auto previous = setLogSink(sink);
    Logger("org.example.tralmek", "AppGroup").fault("fault text");
    Logger("org.example.tralmek", "speech").info("info text");
    setLogSink(previous);
    const auto records = sink->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, LogLevel::fault);
    EXPECT_EQ(records[0].category, "AppGroup");
    EXPECT_EQ(records[0].message, "fault text");
    EXPECT_EQ(records[1].level, LogLevel::info);
    EXPECT_EQ(records[1].subsystem, "org.example.tralmek");
}

}  // namespace
