// The entitlement list installed with the program's resources.
#include "tralmek/platform/entitlements.h"

#include <cstdlib>
#include <fstream>

#include "tralmek/platform/bundle.h"

namespace tralmek::platform {

std::vector<std::string> Entitlements::applicationGroups() const
{
    // Order is kept. A missing or non-array value gives no groups.
    std::vector<std::string> groups;
    const auto list = value(kApplicationGroupsEntitlement);
    if (!list || !list->is_array())
        return groups;
    for (const auto& item : *list) {
        if (!item.is_string())
            return {};
        groups.push_back(item.get<std::string>());
    }
    return groups;
}

FileEntitlements::FileEntitlements(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<nlohmann::json> FileEntitlements::value(const std::string& key) const
{
    // The file is opened and parsed again at every call, so edits show up at once.
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Parsing without exceptions marks bad JSON as discarded. Bad JSON, or a document that is not
    // an object, gives nothing.
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    const auto it = document.find(key);
    if (it == document.end())
        return std::nullopt;
    return *it;
}

MemoryEntitlements::MemoryEntitlements(nlohmann::json document) : document_(std::move(document)) {}

std::optional<nlohmann::json> MemoryEntitlements::value(const std::string& key) const
{
    // A document that is not an object, such as null, has no keys.
    if (!document_.is_object())
        return std::nullopt;
    const auto it = document_.find(key);
    if (it == document_.end())
        return std::nullopt;
    return *it;
}

std::shared_ptr<const Entitlements> systemEntitlements()
{
    // Chosen once per process: a non-empty TRALMEK_ENTITLEMENTS path, else the bundle's
    // entitlements.json, else a MemoryEntitlements made with no document.
    static const std::shared_ptr<const Entitlements> entitlements = []() -> std::shared_ptr<const Entitlements> {
        const char* path = std::getenv("TRALMEK_ENTITLEMENTS");
        if (path && *path)
            return std::make_shared<FileEntitlements>(path);
        if (const auto file = mainBundle()->pathForResource("entitlements", "json"))
            return std::make_shared<FileEntitlements>(*file);
        return std::make_shared<MemoryEntitlements>();
    }();
    return entitlements;
}

}  // namespace tralmek::platform
