// Where settings and files live: defaults suites, the application group's
// container folder, application-support and temporary folders.
//
// On Linux (XdgStorage):
//   suite NAME            $XDG_CONFIG_HOME/NAME/defaults.json
//   standard suite        the suite named processIdentifier()
//   group container GROUP $XDG_DATA_HOME/GROUP, only for an entitled group
//   application support   $XDG_DATA_HOME/processIdentifier()
//   temporary folder      a per-user folder, mode 0700, owner checked
// Every folder made here is created with mode 0700.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tralmek/platform/defaults.h"
#include "tralmek/platform/entitlements.h"

namespace tralmek::platform {

class Storage {
public:
    virtual ~Storage() = default;

    // The suite of that name, or null when it cannot be opened.
    virtual std::shared_ptr<DefaultsSuite> openDefaults(const std::string& name) = 0;
    // The program's own suite (always available).
    virtual std::shared_ptr<DefaultsSuite> standardDefaults() = 0;
    // The container folder of an application group, or nothing when the
    // program may not use that group.
    virtual std::optional<std::filesystem::path> containerDirectory(const std::string& group) = 0;
    // The program's application-support folders, most specific first; may be
    // empty when the user has no home.
    virtual std::vector<std::filesystem::path> applicationSupportDirectories() = 0;
    // A folder only this user can reach.
    virtual std::filesystem::path temporaryDirectory() = 0;
    // Creates the folder and its missing parents (mode 0700); true when the
    // folder exists afterwards.
    virtual bool createDirectories(const std::filesystem::path& dir) = 0;
};

// $XDG_CONFIG_HOME, else $HOME/.config; nothing when neither is usable
// (an XDG value that is not absolute is ignored, as the XDG rules say).
std::optional<std::filesystem::path> configHome();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::optional<std::filesystem::path> dataHome();

// A folder under the system's temporary folder ($TMPDIR, else /tmp) that
// belongs to this user alone: "tralmek-<uid>" created 0700 when it is a real
// folder owned by us and closed to others, else a fresh private folder.
std::filesystem::path privateTemporaryDirectory();

// mkdir -p with mode 0700 for the folders it makes.
bool createPrivateDirectories(const std::filesystem::path& dir);

class XdgStorage final : public Storage {
public:
    explicit XdgStorage(std::shared_ptr<const Entitlements> entitlements);

    // One suite object per file for the storage's life, so that the file is
    // read again only when it changed and a fault of it is logged once per
    // change, however often the suite is opened.
    std::shared_ptr<DefaultsSuite> openDefaults(const std::string& name) override;
    std::shared_ptr<DefaultsSuite> standardDefaults() override;
    std::optional<std::filesystem::path> containerDirectory(const std::string& group) override;
    std::vector<std::filesystem::path> applicationSupportDirectories() override;
    std::filesystem::path temporaryDirectory() override;
    bool createDirectories(const std::filesystem::path& dir) override;

private:
    std::shared_ptr<const Entitlements> entitlements_;
    std::mutex suitesMutex_;
    std::map<std::filesystem::path, std::shared_ptr<DefaultsSuite>> suites_;
};

// Test double: suites in memory, folders under a root the test chooses.
class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(std::filesystem::path root);

    std::shared_ptr<DefaultsSuite> openDefaults(const std::string& name) override;
    std::shared_ptr<DefaultsSuite> standardDefaults() override;
    std::optional<std::filesystem::path> containerDirectory(const std::string& group) override;
    std::vector<std::filesystem::path> applicationSupportDirectories() override;
    std::filesystem::path temporaryDirectory() override;
    bool createDirectories(const std::filesystem::path& dir) override;

    // What the double offers; by default no suite opens and no container
    // exists, and application support is root/support.
    void allowSuite(const std::string& name) { openable_[name] = true; }
    void allowContainer(const std::string& group) { containers_[group] = true; }
    void setApplicationSupport(std::vector<std::filesystem::path> dirs) { support_ = std::move(dirs); }

    // The suites handed out, by name ("" for the standard suite).
    std::shared_ptr<MemoryDefaults> suite(const std::string& name);
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::map<std::string, bool> openable_;
    std::map<std::string, bool> containers_;
    std::vector<std::filesystem::path> support_;
    std::map<std::string, std::shared_ptr<MemoryDefaults>> suites_;
};

// The process-wide Linux storage over systemEntitlements().
std::shared_ptr<Storage> systemStorage();

}  // namespace tralmek::platform
