// The program's bundle: the folder of resources it was installed with (voice
// data, base dictionaries, message tables, the entitlement list).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tralmek::platform {

class Bundle {
public:
    virtual ~Bundle() = default;
    // The resources folder, or nothing when the program has none.
    virtual std::optional<std::filesystem::path> resourcesDirectory() const = 0;
    // resourcesDirectory()/NAME.TYPE when that file exists, else nothing.
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& type) const;
};

// Finds the folder once: $TRALMEK_RESOURCES when set (absent when that is not
// a folder), else <executable>/../share/tralmek, else the build tree's
// resources folder.
class InstalledBundle final : public Bundle {
public:
    InstalledBundle();
    std::optional<std::filesystem::path> resourcesDirectory() const override;

private:
    std::optional<std::filesystem::path> dir_;
};

class FixedBundle final : public Bundle {
public:
    explicit FixedBundle(std::optional<std::filesystem::path> dir) : dir_(std::move(dir)) {}
    std::optional<std::filesystem::path> resourcesDirectory() const override { return dir_; }

private:
    std::optional<std::filesystem::path> dir_;
};

// The program's bundle (an InstalledBundle made on first use).
std::shared_ptr<const Bundle> mainBundle();

}  // namespace tralmek::platform
