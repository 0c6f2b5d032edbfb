// Folders and suites under the XDG directories, and the private temporary
// folder that another user cannot plant or read.
#include "tralmek/platform/storage.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_dir.h"
#include "tralmek/platform/identity.h"

using namespace tralmek::platform;

namespace {

// Uses lstat, so a symlink reports its own mode rather than its target's, and the mask keeps only
// the permission bits. If lstat fails, a test failure is recorded and the zeroed struct yields 0.
mode_t modeOf(const std::filesystem::path& p)
{
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Sets a variable for one scope, then puts back the earlier value, or unsets it when there was
// none, so no test leaves its environment to the next. Only the name pointer is kept, so it must
// outlive the guard; the string literals used here do.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvGuard()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Each case plants something at the path the function would choose, then checks whether that path
// is reused. Whatever comes back must be a real directory of mode 0700 owned by the effective
// user, so a refused plant still leaves the test with a private folder.
TEST(PrivateTemporaryDirectory, RefusesAPlantedOrOpenFolder)
{
    struct Case {
        const char* what;
        void (*plant)(const std::filesystem::path& at, const std::filesystem::path& elsewhere);
        bool reused;
    };
    // With nothing planted, the function makes the folder itself and returns the expected path.
    const Case cases[] = {
        {"nothing there", [](const auto&, const auto&) {}, true},
        {"world-writable folder",
         [](const auto& at, const auto&) {
             std::filesystem::create_directory(at);
             ::chmod(at.c_str(), 0777);
         },
         false},
        {"link to another folder",
         [](const auto& at, const auto& elsewhere) {
             std::filesystem::create_directory(elsewhere);
             ::chmod(elsewhere.c_str(), 0700);
             // The target is private, so the refusal rests on the path being a link, not on the
             // mode of what it points to.
             std::filesystem::create_directory_symlink(elsewhere, at);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        // With TMPDIR pointing at the fresh folder, an effective uid of 1000 gives
        // tmp/tralmek-1000 as the expected path.
        EnvGuard env("TMPDIR", tmp.path.string());
        const auto expected = tmp.path / ("tralmek-" + std::to_string(::geteuid()));
        c.plant(expected, tmp.path / "elsewhere");
        const auto dir = privateTemporaryDirectory();
        EXPECT_EQ(dir == expected, c.reused) << dir;
        EXPECT_EQ(modeOf(dir), 0700u);
        struct stat st {};
        // lstat, not stat, so a returned symlink fails S_ISDIR even when it points at a directory.
        ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}

// Suites go under XDG_CONFIG_HOME and containers under XDG_DATA_HOME, each in a 0700 folder named
// after the group. A container is given only for a group listed in the entitlements.
TEST(XdgStorage, SuitesAndFoldersLiveUnderTheXdgDirectories)
{
    TempDir tmp;
    EnvGuard config("XDG_CONFIG_HOME", (tmp.path / "config").string());
    EnvGuard data("XDG_DATA_HOME", (tmp.path / "data").string());
    auto entitlements = std::make_shared<MemoryEntitlements>(
        nlohmann::json{{kApplicationGroupsEntitlement, {"group.a", "group.b"}}});
    XdgStorage storage(entitlements);

    auto suite = storage.openDefaults("group.a");
    ASSERT_NE(suite, nullptr);
    ASSERT_TRUE(suite->setBool("k", true));
    // The suite's file exists once a value has been set.
    EXPECT_TRUE(std::filesystem::exists(tmp.path / "config" / "group.a" / "defaults.json"));
    EXPECT_EQ(modeOf(tmp.path / "config" / "group.a"), 0700u);

    // Names that are empty, dot, dot-dot, or contain a slash are refused, since each would leave
    // or nest below the config folder.
    for (const char* bad : {"", ".", "..", "../escape", "a/b"})
        EXPECT_EQ(storage.openDefaults(bad), nullptr) << bad;

    const auto container = storage.containerDirectory("group.b");
    ASSERT_TRUE(container);
    EXPECT_EQ(*container, tmp.path / "data" / "group.b");
    EXPECT_EQ(modeOf(*container), 0700u);
    EXPECT_FALSE(storage.containerDirectory("group.c"));  // not entitled

    const auto support = storage.applicationSupportDirectories();
    ASSERT_EQ(support.size(), 1u);
    // One support folder, named by the process identifier, under XDG_DATA_HOME.
    EXPECT_EQ(support[0], tmp.path / "data" / processIdentifier());
}

// Relative values for HOME and XDG_CONFIG_HOME and an empty XDG_DATA_HOME give no usable base.
// There are no support folders and no suite, yet the standard defaults are still returned.
TEST(XdgStorage, NoHomeMeansNoSupportFolderAndNoSuite)
{
    EnvGuard home("HOME", "relative");
    EnvGuard config("XDG_CONFIG_HOME", "also-relative");
    EnvGuard data("XDG_DATA_HOME", "");
    XdgStorage storage(std::make_shared<MemoryEntitlements>());
    EXPECT_TRUE(storage.applicationSupportDirectories().empty());
    EXPECT_EQ(storage.openDefaults("group.a"), nullptr);
    EXPECT_NE(storage.standardDefaults(), nullptr);
}

// Groups come only from an array of strings. A single string, or an array holding one number,
// gives an empty list rather than a partial one.
TEST(Entitlements, ApplicationGroupsOnlyFromAListOfTexts)
{
    const std::pair<nlohmann::json, std::vector<std::string>> cases[] = {
        {nullptr, {}},
        {nlohmann::json::object(), {}},
        {{{kApplicationGroupsEntitlement, "group.x"}}, {}},
        {{{kApplicationGroupsEntitlement, {"group.x", 3}}}, {}},
        {{{kApplicationGroupsEntitlement, {"group.x", "group.y"}}}, {"group.x", "group.y"}},
    };
    for (const auto& [document, groups] : cases)
        EXPECT_EQ(MemoryEntitlements(document).applicationGroups(), groups) << document.dump();
}

TEST(Entitlements, InstalledListNamesOurGroup)
{
    FileEntitlements installed(std::filesystem::path(TRALMEK_RESOURCES_DIR) / "entitlements.json");
    EXPECT_EQ(installed.applicationGroups(),
              std::vector<std::string>{"group." + productIdentifier()});
    // A missing file gives no value rather than an error.
    EXPECT_FALSE(FileEntitlements("/nonexistent/entitlements.json").value(kApplicationGroupsEntitlement));
}

}  // namespace
