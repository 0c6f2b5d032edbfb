// Where a binary finds its resources, for each install layout (the paths
// from the install folders to the data folder come from the build's own
// configure-time computation) and for the build tree.
#include "tralmek/platform/bundle.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

using namespace tralmek::platform;
namespace fs = std::filesystem;

namespace {

struct Layout {
    const char* name;
    const char* binary;       // where the installed (or built) binary lies
    const char* relative;     // compiled into it
    const char* chosen;       // TRALMEK_RESOURCES, or null
    const char* expected;
};

const char* const kBuild = "/home/u/tralmek/build";

const std::vector<Layout> kLayouts = {
    // -DCMAKE_INSTALL_PREFIX=/usr: multiarch library folder, Debian's module folder.
    {"usr program", "/usr/bin/tralmek", TRALMEK_REL_USR_BIN, nullptr, "/usr/share/tralmek"},
    {"usr library", "/usr/lib/x86_64-linux-gnu/libTralmekVoices.so.40", TRALMEK_REL_USR_LIB, nullptr,
     "/usr/share/tralmek"},
    {"usr module", "/usr/lib/speech-dispatcher-modules/sd_tralmek", TRALMEK_REL_USR_MODULE, nullptr,
     "/usr/share/tralmek"},
    // The default prefix /usr/local keeps lib/; the module still goes to the server's folder.
    {"local program", "/usr/local/bin/tralmek", TRALMEK_REL_LOCAL_BIN, nullptr, "/usr/local/share/tralmek"},
    {"local library", "/usr/local/lib/libTralmekVoices.so.40", TRALMEK_REL_LOCAL_LIB, nullptr,
     "/usr/local/share/tralmek"},
    {"local module", "/usr/lib/speech-dispatcher-modules/sd_tralmek", TRALMEK_REL_LOCAL_MODULE, nullptr,
     "/usr/local/share/tralmek"},
    // A private prefix with the module inside it.
    {"opt module", "/opt/tralmek/lib/speech-dispatcher-modules/sd_tralmek", TRALMEK_REL_OPT_MODULE, nullptr,
     "/opt/tralmek/share/tralmek"},
    // DESTDIR staging moves everything together, so the relative paths still hold.
    {"staged library", "/tmp/stage/usr/lib/x86_64-linux-gnu/libTralmekVoices.so.40", TRALMEK_REL_USR_LIB,
     nullptr, "/tmp/stage/usr/share/tralmek"},
    {"staged module", "/tmp/stage/usr/lib/speech-dispatcher-modules/sd_tralmek", TRALMEK_REL_USR_MODULE,
     nullptr, "/tmp/stage/usr/share/tralmek"},
    // The build tree: only a binary inside it takes the build's resources.
    {"built module", "/home/u/tralmek/build/bin/sd_tralmek", TRALMEK_REL_USR_MODULE, nullptr,
     "/home/u/tralmek/build/resources"},
    {"built library", "/home/u/tralmek/build/lib/libTralmekVoices.so.40", TRALMEK_REL_USR_LIB, nullptr,
     "/home/u/tralmek/build/resources"},
    {"a sibling build folder", "/home/u/tralmek/build-asan/bin/tralmek", TRALMEK_REL_USR_BIN, nullptr,
     "/home/u/tralmek/build-asan/share/tralmek"},
    {"a copy installed inside the source tree", "/home/u/tralmek/stage/usr/bin/tralmek", TRALMEK_REL_USR_BIN,
     nullptr, "/home/u/tralmek/stage/usr/share/tralmek"},
    // The variable wins everywhere; an empty one counts as unset.
    {"chosen over install", "/usr/bin/tralmek", TRALMEK_REL_USR_BIN, "/srv/voices", "/srv/voices"},
    {"chosen over build", "/home/u/tralmek/build/bin/tralmek", TRALMEK_REL_USR_BIN, "/srv/voices", "/srv/voices"},
    {"empty choice", "/usr/bin/tralmek", TRALMEK_REL_USR_BIN, "", "/usr/share/tralmek"},
};

TEST(ResourceRule, EachLayoutFindsItsDataFolder)
{
    for (const Layout& layout : kLayouts) {
        const ResourceRule rule{layout.binary, layout.relative, kBuild, fs::path(kBuild) / "resources"};
        EXPECT_EQ(resourceFolderFor(rule, layout.chosen), fs::path(layout.expected)) << layout.name;
    }
}

TEST(ResourceRule, RealLocationsDecide)
{
    // A program reached through a symlink in another folder finds the data
    // beside its real location; a symlink into the build tree is the build.
    TempDir dir;
    const fs::path root = dir.path;
    fs::create_directories(root / "opt/bin");
    fs::create_directories(root / "opt/share/tralmek");
    fs::create_directories(root / "build/bin");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "links");
    { std::FILE* f = std::fopen((root / "opt/bin/tralmek").c_str(), "w"); ASSERT_TRUE(f); std::fclose(f); }
    { std::FILE* f = std::fopen((root / "build/bin/tralmek").c_str(), "w"); ASSERT_TRUE(f); std::fclose(f); }
    fs::create_symlink(root / "opt/bin/tralmek", root / "usr/bin/tralmek");
    fs::create_directory_symlink(root / "build", root / "links/build");
    const fs::path build = root / "build";

    EXPECT_EQ(resourceFolderFor({root / "usr/bin/tralmek", "../share/tralmek", build, build / "resources"}, nullptr),
              root / "opt/share/tralmek");
    EXPECT_EQ(resourceFolderFor({root / "build/bin/tralmek", "../share/tralmek", root / "links/build",
                                 build / "resources"},
                                nullptr),
              build / "resources");

    // The bundle is the folder only when it is one.
    EXPECT_EQ(InstalledBundle({root / "usr/bin/tralmek", "../share/tralmek", build, build / "resources"})
                  .resourcesDirectory(),
              root / "opt/share/tralmek");
    const InstalledBundle missing({root / "usr/bin/tralmek", "../data", build, build / "resources"});
    EXPECT_FALSE(missing.resourcesDirectory());
    EXPECT_EQ(missing.searchedFolder(), root / "opt/data");
}

TEST(ResourceRule, ThisTestFindsTheBuildTree)
{
    // A binary that registered no rule of its own, run from the build tree.
    ::unsetenv("TRALMEK_RESOURCES");
    EXPECT_EQ(InstalledBundle().resourcesDirectory(), fs::path(TRALMEK_RESOURCES_DIR));
}

}  // namespace
