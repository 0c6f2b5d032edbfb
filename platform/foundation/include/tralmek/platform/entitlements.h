// What the program is allowed to use, as listed in a JSON file installed
// with its resources: {"application-groups": ["group.<prefix>.tralmek"]}.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tralmek::platform {

// The entitlement naming the application groups whose shared settings and
// folders this program may use (a list of texts).
inline constexpr const char* kApplicationGroupsEntitlement = "application-groups";

class Entitlements {
public:
    virtual ~Entitlements() = default;
    // The entitlement's value as stored, or nothing when the list cannot be
    // read or has no such key.
    virtual std::optional<nlohmann::json> value(const std::string& key) const = 0;
    // The application groups, or empty when the entitlement is missing or
    // not a list of texts.
    std::vector<std::string> applicationGroups() const;
};

// Reads the file at every call (it is tiny and read rarely).
class FileEntitlements final : public Entitlements {
public:
    explicit FileEntitlements(std::filesystem::path file);
    std::optional<nlohmann::json> value(const std::string& key) const override;

private:
    std::filesystem::path file_;
};

class MemoryEntitlements final : public Entitlements {
public:
    // Null document: the list cannot be read at all.
    explicit MemoryEntitlements(nlohmann::json document = nullptr);
    std::optional<nlohmann::json> value(const std::string& key) const override;

private:
    nlohmann::json document_;
};

// The program's own list: the file named by TRALMEK_ENTITLEMENTS when set,
// else "entitlements.json" of the bundle's resources.
std::shared_ptr<const Entitlements> systemEntitlements();

}  // namespace tralmek::platform
