// Settings suites and folders under the XDG base directories, all private to
// the user (mode 0700).
#include "tralmek/platform/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "tralmek/platform/identity.h"

namespace tralmek::platform {
namespace {

std::optional<std::filesystem::path> xdgHome(const char* variable, const char* fallback)
{
    // Only an absolute value is used. A relative or empty value falls back to HOME: with the
    // variable unset and HOME=/home/u, the config home is /home/u/.config. Without an absolute
    // HOME the result is nullopt.
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return std::filesystem::path(value);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / fallback;
    return std::nullopt;
}

// A folder we own, not a link, closed to group and others.
bool isPrivateFolder(const std::filesystem::path& dir)
{
    struct stat st {};
    // lstat rather than stat makes a symlink fail S_ISDIR. The 077 mask requires that no group or
    // other permission bits are set.
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::filesystem::path> configHome()
{
    return xdgHome("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> dataHome()
{
    return xdgHome("XDG_DATA_HOME", ".local/share");
}

bool createPrivateDirectories(const std::filesystem::path& dir)
{
    if (dir.empty())
        return false;
    std::filesystem::path partial;
    // Creates each prefix in turn with mode 0700, as reduced by the umask. Components that already
    // exist, such as / and /home, give EEXIST and keep their modes.
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    std::error_code ec;
    // EEXIST also comes back when a file holds the name, so the final path must be checked to be a
    // directory.
    return std::filesystem::is_directory(dir, ec);
}

std::filesystem::path privateTemporaryDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = (tmp && tmp[0] == '/') ? tmp : "/tmp";
    // Named per effective user, so uid 1000 gets "/tmp/tralmek-1000" when TMPDIR is not absolute.
    const auto dir = base / ("tralmek-" + std::to_string(::geteuid()));
    ::mkdir(dir.c_str(), 0700);
    if (isPrivateFolder(dir))
        return dir;
    // Someone else's folder (or a link) sits at our name: use a fresh one.
    std::string pattern = (base / ("tralmek-" + std::to_string(::geteuid()) + "-XXXXXX")).string();
    // mkdtemp rewrites the XXXXXX in place and creates the folder with mode 0700.
    if (::mkdtemp(pattern.data()))
        return pattern;
    return dir;  // nothing usable; later reads and writes report the failure
}

XdgStorage::XdgStorage(std::shared_ptr<const Entitlements> entitlements)
    : entitlements_(std::move(entitlements))
{
}

std::shared_ptr<DefaultsSuite> XdgStorage::openDefaults(const std::string& name)
{
    if (!isSafePathComponent(name))
        return nullptr;
    const auto config = configHome();
    if (!config)
        return nullptr;
    const auto dir = *config / name;
    const auto file = dir / "defaults.json";
    // The cache is keyed by file path, so repeated opens of one name share one suite. The lock
    // covers both the lookup and the insert.
    std::lock_guard lock(suitesMutex_);
    if (const auto found = suites_.find(file); found != suites_.end())
        return found->second;
    // A failure is not cached, so a later open of the same name tries again.
    if (!createPrivateDirectories(dir))
        return nullptr;
    auto suite = std::make_shared<JsonFileDefaults>(file);
    suites_.emplace(file, suite);
    return suite;
}

std::shared_ptr<DefaultsSuite> XdgStorage::standardDefaults()
{
    // Returns a new memory suite on every call that fails, so two such calls do not share
    // settings.
    if (auto suite = openDefaults(processIdentifier()))
        return suite;
    // No usable home: the settings live for this run only.
    return std::make_shared<MemoryDefaults>();
}

std::optional<std::filesystem::path> XdgStorage::containerDirectory(const std::string& group)
{
    if (!isSafePathComponent(group))
        return std::nullopt;
    // With no entitlements the list is empty, and every group is refused.
    const auto groups = entitlements_ ? entitlements_->applicationGroups() : std::vector<std::string>{};
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        return std::nullopt;
    const auto data = dataHome();
    if (!data)
        return std::nullopt;
    const auto dir = *data / group;
    if (!createPrivateDirectories(dir))
        return std::nullopt;
    return dir;
}

std::vector<std::filesystem::path> XdgStorage::applicationSupportDirectories()
{
    const auto data = dataHome();
    if (!data)
        return {};
    // Unlike the container, this folder is not created here; callers use createDirectories.
    return {*data / processIdentifier()};
}

std::filesystem::path XdgStorage::temporaryDirectory()
{
    return privateTemporaryDirectory();
}

bool XdgStorage::createDirectories(const std::filesystem::path& dir)
{
    return createPrivateDirectories(dir);
}

MemoryStorage::MemoryStorage(std::filesystem::path root)
    : root_(std::move(root)), support_{root_ / "support"}
{
}

std::shared_ptr<DefaultsSuite> MemoryStorage::openDefaults(const std::string& name)
{
    // operator[] inserts false for an unknown name, so that name yields null.
    if (!openable_[name])
        return nullptr;
    return suite(name);
}

std::shared_ptr<DefaultsSuite> MemoryStorage::standardDefaults()
{
    // The standard suite is the one stored under the empty name, which openDefaults("") shares
    // once that name is marked openable.
    return suite("");
}

std::optional<std::filesystem::path> MemoryStorage::containerDirectory(const std::string& group)
{
    // As with suites, an unknown group is inserted as false and yields nullopt.
    if (!containers_[group])
        return std::nullopt;
    return root_ / "containers" / group;
}

std::vector<std::filesystem::path> MemoryStorage::applicationSupportDirectories()
{
    return support_;
}

std::filesystem::path MemoryStorage::temporaryDirectory()
{
    return root_ / "tmp";
}

bool MemoryStorage::createDirectories(const std::filesystem::path& dir)
{
    // Creates real folders on disk, exactly as XdgStorage does.
    return createPrivateDirectories(dir);
}

std::shared_ptr<MemoryDefaults> MemoryStorage::suite(const std::string& name)
{
    // Creates a suite the first time a name is seen; later calls return that same object.
    auto& slot = suites_[name];
    if (!slot)
        slot = std::make_shared<MemoryDefaults>();
    return slot;
}

std::shared_ptr<Storage> systemStorage()
{
    // Built once, on the first call, over the system entitlements.
    static const std::shared_ptr<Storage> storage = std::make_shared<XdgStorage>(systemEntitlements());
    return storage;
}

}  // namespace tralmek::platform
