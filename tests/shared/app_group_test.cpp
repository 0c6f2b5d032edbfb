// The application group: its identifier, its suite and its folder, and the
// fallbacks with their faults.
#include "tralmek/shared/app_group.h"

#include <gtest/gtest.h>

#include "../platform/foundation/temp_dir.h"
#include "tralmek/platform/identity.h"

using namespace tralmek::shared;
using namespace tralmek::platform;
using json = nlohmann::json;

namespace {

// Our identifier; the group names below are built from it.
const std::string ours = std::string(TRALMEK_BUNDLE_PREFIX) + ".tralmek";

TEST(AppGroupIdentifier, ChosenFromTheEntitlement)
{
    // An entry carrying our identifier wins even when it is not first; otherwise the first entry
    // is taken. An empty array, a missing entitlement, a plain string or an array of numbers falls
    // back to "group." plus our identifier.
    const std::pair<std::optional<json>, std::string> cases[] = {
        {json{"group.other", "ABCDE12345." + ours, "group.third"}, "ABCDE12345." + ours},
        {json{"group.one", "group.two"}, "group.one"},
        {json::array(), "group." + ours},
        {std::nullopt, "group." + ours},
        {json("group.x"), "group." + ours},
        {json{1, 2}, "group." + ours},
    };
    for (const auto& [entitlement, expected] : cases)
        EXPECT_EQ(chooseAppGroupIdentifier(entitlement), expected);
}

// SetUp installs a recording sink and TearDown restores the earlier one, so AppGroup's faults are
// caught here and do not reach other tests.
class AppGroupTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setLogSink(log); }
    void TearDown() override { setLogSink(previous_); }

    // Checks that every record is a fault in category AppGroup for our subsystem, and returns the
    // messages in order.
    std::vector<std::string> faults() const
    {
        std::vector<std::string> texts;
        for (const auto& r : log->records()) {
            EXPECT_EQ(r.level, LogLevel::fault);
            EXPECT_EQ(r.category, "AppGroup");
            EXPECT_EQ(r.subsystem, ours);
            texts.push_back(r.message);
        }
        return texts;
    }

    TempDir dir;
    // The storage is rooted in the temporary folder; the paths expected below show containers,
    // support and tmp folders under it.
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>(dir.path);
    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
    // One team-prefixed group is entitled, so that is the group chosen.
    std::shared_ptr<MemoryEntitlements> entitlements = std::make_shared<MemoryEntitlements>(
        json{{kApplicationGroupsEntitlement, {"TEAM." + ours}}});
    std::shared_ptr<LogSink> previous_;
};

TEST_F(AppGroupTest, AvailableGroupUsesItsSuiteAndContainer)
{
    storage->allowSuite("TEAM." + ours);
    storage->allowContainer("TEAM." + ours);
    AppGroup group(entitlements, storage);
    EXPECT_EQ(group.sharedDefaults(), storage->suite("TEAM." + ours));
    const auto folder = group.sharedDictionariesDirectory();
    EXPECT_EQ(folder, dir.path / "containers" / ("TEAM." + ours) / "Dictionaries");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(group.isAvailable());
    EXPECT_TRUE(faults().empty());
}

// Without a container, the dictionaries fall back to the support folder, which is still created. A
// fault is logged on each call, not once, and the group counts as unavailable even though its
// suite opens.
TEST_F(AppGroupTest, WithoutAContainerOneFaultPerCall)
{
    storage->allowSuite("TEAM." + ours);
    AppGroup group(entitlements, storage);
    const std::string text = "App group container TEAM." + ours +
                             " unavailable; user dictionaries will not reach the speech extension";
    EXPECT_EQ(group.sharedDictionariesDirectory(), dir.path / "support" / "Dictionaries");
    EXPECT_EQ(faults(), std::vector<std::string>{text});
    EXPECT_EQ(group.sharedDictionariesDirectory(), dir.path / "support" / "Dictionaries");
    EXPECT_EQ(faults(), (std::vector<std::string>{text, text}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "support" / "Dictionaries"));
    // Cleared so the next check shows that isAvailable itself logs nothing.
    log->clear();
    EXPECT_FALSE(group.isAvailable());  // even though the suite opens
    EXPECT_TRUE(faults().empty());

    // With no support folder either, the fallback moves to tmp.
    storage->setApplicationSupport({});
    EXPECT_EQ(group.sharedDictionariesDirectory(), dir.path / "tmp" / "Dictionaries");
}

// Without the suite, the standard defaults (the suite with the empty name) are shared instead, and
// one fault says settings are not shared.
TEST_F(AppGroupTest, WithoutTheSuiteTheStandardDefaults)
{
    storage->allowContainer("TEAM." + ours);
    AppGroup group(entitlements, storage);
    EXPECT_EQ(group.sharedDefaults(), storage->suite(""));
    EXPECT_EQ(faults(), std::vector<std::string>{"App group TEAM." + ours +
                                                 " unavailable; settings will not be shared with the speech extension"});
    EXPECT_FALSE(group.isAvailable());
}

}  // namespace
