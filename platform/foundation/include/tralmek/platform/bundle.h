// The program's bundle: the folder of resources it was installed with (voice
// data, base dictionaries, message tables, the entitlement list).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// Where one binary (a program or a shared library) looks for its resources.
struct ResourceRule {
    // The running binary's file.
    std::filesystem::path binary;
    // From the binary's install folder to the installed data folder, worked
    // out when the build was configured.
    std::filesystem::path installedRelative;
    // The build folder and the resources gathered in it.
    std::filesystem::path buildTree;
    std::filesystem::path buildResources;
};

// The one folder a binary may take its resources from: `chosen`
// ($TRALMEK_RESOURCES) when set and not empty; else the build tree's
// resources when the binary itself lies in the build tree; else the binary's
// folder followed by installedRelative. A copy of the build's binaries
// installed elsewhere therefore never reaches back into the build folder.
std::filesystem::path resourceFolderFor(const ResourceRule& rule, const char* chosen);

// What an installed binary compiles in about itself (one per program or
// shared library, in a source generated when the build is configured); the
// object registers itself for mainBundle() while the binary loads.
class BinaryResources {
public:
    // `anchor` is an address inside a shared library, which is found
    // through it; null for a program, found as the running executable.
    BinaryResources(const char* installedRelative, const void* anchor);

    const char* installedRelative() const { return installedRelative_; }
    const void* anchor() const { return anchor_; }

private:
    const char* installedRelative_;
    const void* anchor_;
};

// The rule of the binary that holds this code: the registered one, or for a
// binary that registered nothing (tests, tools) the executable with
// "../share/tralmek".
ResourceRule thisBinaryResourceRule();

// Finds the folder once with resourceFolderFor; it is the resources folder
// when it is a folder.
class InstalledBundle final : public Bundle {
public:
    InstalledBundle();
    explicit InstalledBundle(const ResourceRule& rule);
    std::optional<std::filesystem::path> resourcesDirectory() const override;
    // The folder that was looked at, found or not.
    const std::filesystem::path& searchedFolder() const { return searched_; }

private:
    std::filesystem::path searched_;
    std::optional<std::filesystem::path> dir_;
};

class FixedBundle final : public Bundle {
public:
    explicit FixedBundle(std::optional<std::filesystem::path> dir) : dir_(std::move(dir)) {}
    std::optional<std::filesystem::path> resourcesDirectory() const override { return dir_; }

private:
    std::optional<std::filesystem::path> dir_;
};

// The bundle of the binary that holds this code (an InstalledBundle made on
// first use; a missing folder is logged as a fault with the path tried).
std::shared_ptr<const InstalledBundle> mainBundle();

}  // namespace tralmek::platform
