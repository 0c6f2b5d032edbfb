// The application group that the desktop application and the speech module
// share: its identifier from our entitlement list, its settings suite and its
// "Dictionaries" folder, with process-local fallbacks (and a logged fault)
// when the group is not available.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "tralmek/platform/defaults.h"
#include "tralmek/platform/entitlements.h"
#include "tralmek/platform/log.h"
#include "tralmek/platform/storage.h"

namespace tralmek::shared {

class AppGroup {
public:
    AppGroup(std::shared_ptr<const platform::Entitlements> entitlements,
             std::shared_ptr<platform::Storage> storage);

    // The first entitled group ending in "<prefix>.tralmek", else the first
    // entitled group, else "group.<prefix>.tralmek"; resolved once.
    const std::string& identifier() const;
    // The group's suite, or (with a fault) the program's standard suite.
    std::shared_ptr<platform::DefaultsSuite> sharedDefaults() const;
    // <group container>/Dictionaries, or (with a fault) the folder under
    // application support, or under the private temporary folder; created
    // when missing (a failure to create it is left to later reads and writes).
    std::filesystem::path sharedDictionariesDirectory() const;
    // Both the group's container and its suite can be opened.
    bool isAvailable() const;

    // The group of the running program over the system's entitlements and
    // XDG storage.
    static const AppGroup& system();

private:
    std::shared_ptr<const platform::Entitlements> entitlements_;
    std::shared_ptr<platform::Storage> storage_;
    mutable std::once_flag once_;
    mutable std::string identifier_;
};

// The group identifier chosen from a list (exposed for its tests).
std::string chooseAppGroupIdentifier(const std::optional<nlohmann::json>& entitlement);

// The logger of application-group faults ("<prefix>.tralmek", "AppGroup").
const platform::Logger& appGroupLogger();

// Shorthands over AppGroup::system().
const std::string& appGroupIdentifier();
std::shared_ptr<platform::DefaultsSuite> sharedDefaults();
std::filesystem::path sharedDictionariesDirectory();
bool isAppGroupAvailable();

}  // namespace tralmek::shared
