// The shared application group and its fallbacks.
#include "tralmek/shared/app_group.h"

#include "tralmek/platform/identity.h"

namespace tralmek::shared {

// An entitlement counts only when it is a non-empty array whose elements are all strings. The
// first entry ending in the product identifier then wins, else the first entry. Any other shape,
// including a single non-string element, gives "group." plus the product identifier. With product
// identifier p.q, ["a", "t.p.q"] gives "t.p.q" and ["a"] gives "a".
std::string chooseAppGroupIdentifier(const std::optional<nlohmann::json>& entitlement)
{
    const std::string suffix = platform::productIdentifier();
    if (entitlement && entitlement->is_array() && !entitlement->empty()) {
        bool allTexts = true;
        for (const auto& g : *entitlement)
            allTexts = allTexts && g.is_string();
        if (allTexts) {
            for (const auto& g : *entitlement) {
                const auto& s = g.get_ref<const std::string&>();
                // Checking the length first keeps s.size() - suffix.size() from wrapping around
                // for an entry shorter than the suffix.
                if (s.size() >= suffix.size() &&
                    s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
                    return s;
            }
            return entitlement->front().get<std::string>();
        }
    }
    return "group." + suffix;
}

const platform::Logger& appGroupLogger()
{
    static const platform::Logger logger(platform::productIdentifier(), "AppGroup");
    return logger;
}

AppGroup::AppGroup(std::shared_ptr<const platform::Entitlements> entitlements,
                   std::shared_ptr<platform::Storage> storage)
    : entitlements_(std::move(entitlements)), storage_(std::move(storage))
{
}

const std::string& AppGroup::identifier() const
{
    // Chosen once on first use under call_once, so concurrent callers all see one cached
    // identifier; without an entitlements object the fallback name is used.
    std::call_once(once_, [this] {
        identifier_ = chooseAppGroupIdentifier(
            entitlements_ ? entitlements_->value(platform::kApplicationGroupsEntitlement)
                          : std::nullopt);
    });
    return identifier_;
}

// If the group's suite cannot be opened, this falls back to the standard defaults and logs a fault
// on every such call.
std::shared_ptr<platform::DefaultsSuite> AppGroup::sharedDefaults() const
{
    if (auto suite = storage_->openDefaults(identifier()))
        return suite;
    appGroupLogger().fault("App group " + identifier() +
                           " unavailable; settings will not be shared with the speech extension");
    return storage_->standardDefaults();
}

// The base is the group container, else the first application support directory, else the
// temporary directory; the Dictionaries folder is created on each call.
std::filesystem::path AppGroup::sharedDictionariesDirectory() const
{
    std::filesystem::path base;
    if (const auto container = storage_->containerDirectory(identifier())) {
        base = *container;
    } else {
        appGroupLogger().fault("App group container " + identifier() +
                               " unavailable; user dictionaries will not reach the speech extension");
        const auto support = storage_->applicationSupportDirectories();
        base = support.empty() ? storage_->temporaryDirectory() : support.front();
    }
    const auto dir = base / "Dictionaries";
    storage_->createDirectories(dir);
    return dir;
}

// Available only when both the container and the shared defaults suite can be had for the
// identifier.
bool AppGroup::isAvailable() const
{
    if (!storage_->containerDirectory(identifier()))
        return false;
    return storage_->openDefaults(identifier()) != nullptr;
}

// One process-wide group, built from the system entitlements and storage on first use; the free
// functions below all delegate to it.
const AppGroup& AppGroup::system()
{
    static const AppGroup group(platform::systemEntitlements(), platform::systemStorage());
    return group;
}

const std::string& appGroupIdentifier()
{
    return AppGroup::system().identifier();
}

std::shared_ptr<platform::DefaultsSuite> sharedDefaults()
{
    return AppGroup::system().sharedDefaults();
}

std::filesystem::path sharedDictionariesDirectory()
{
    return AppGroup::system().sharedDictionariesDirectory();
}

bool isAppGroupAvailable()
{
    return AppGroup::system().isAvailable();
}

}  // namespace tralmek::shared
