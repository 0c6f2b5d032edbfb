// Finding the resources folder the binary was installed or built with.
#include "tralmek/platform/bundle.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"

namespace tralmek::platform {

namespace {

// Constant-initialised, so a registration made while the binary loads is
// never undone by the order in which static objects start.
const BinaryResources* registeredBinary = nullptr;

// Compares the two paths part by part, so "/build/bin/x" is inside "/build/" ("/", "build", then a
// break on the trailing empty part, leaving "bin"). The folder itself is not inside it, because
// the last check needs at least one part of the file left over. An empty folder matches nothing.
bool lexicallyInside(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    if (folder.empty())
        return false;
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (part->empty() && std::next(part) == folder.end())
            break;  // the trailing separator of "/build/"
        if (f == file.end() || *f != *part)
            return false;
    }
    return f != file.end();
}

// weakly_canonical resolves symlinks in the part of the path that exists. On any error the path is
// only cleaned lexically, so the comparison still gets a usable path.
std::filesystem::path canonicalOrSame(const std::filesystem::path& path)
{
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : canonical;
}

}  // namespace

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type) const
{
    // A name that is empty or holds a slash in the name or the type is refused, so the result
    // always lies directly in the resources folder. An empty type uses the name as it is, and
    // "voice" with "json" gives dir/voice.json.
    const auto dir = resourcesDirectory();
    if (!dir || name.empty() || name.find('/') != std::string::npos ||
        type.find('/') != std::string::npos)
        return std::nullopt;
    const auto file = *dir / (type.empty() ? name : name + "." + type);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}

// The order is: a non-empty chosen folder, then the build resources when the binary lies in the
// build tree, else the installed folder beside the binary. For example, /usr/bin/tralmek with
// "../share/tralmek" gives /usr/share/tralmek.
std::filesystem::path resourceFolderFor(const ResourceRule& rule, const char* chosen)
{
    if (chosen && *chosen)
        return std::filesystem::path(chosen);
    // Both sides resolved, so a symlinked build folder or binary still counts.
    const auto binary = canonicalOrSame(rule.binary);
    if (!rule.buildTree.empty() && lexicallyInside(binary, canonicalOrSame(rule.buildTree)))
        return rule.buildResources;
    return (binary.parent_path() / rule.installedRelative).lexically_normal();
}

BinaryResources::BinaryResources(const char* installedRelative, const void* anchor)
    : installedRelative_(installedRelative), anchor_(anchor)
{
    // Keeps only the raw pointer, and the last object constructed wins. The object must therefore
    // outlive every later call to thisBinaryResourceRule.
    registeredBinary = this;
}

ResourceRule thisBinaryResourceRule()
{
    ResourceRule rule;
    rule.installedRelative = "../share/tralmek";
    rule.buildTree = TRALMEK_BUILD_DIR;
    rule.buildResources = TRALMEK_BUILD_RESOURCES_DIR;
    std::error_code ec;
    // An error leaves the binary empty.
    rule.binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (const BinaryResources* registered = registeredBinary) {
        rule.installedRelative = registered->installedRelative();
        Dl_info info{};
        // With an anchor address, dladdr names the loaded file that holds it, so a shared library
        // finds the resources beside itself rather than beside the executable.
        if (registered->anchor() && dladdr(registered->anchor(), &info) && info.dli_fname)
            rule.binary = info.dli_fname;
    }
    return rule;
}

InstalledBundle::InstalledBundle() : InstalledBundle(thisBinaryResourceRule()) {}

// The searched folder is kept even when it is missing, so the fault message can name it. dir_ is
// set only when the folder really is a directory.
InstalledBundle::InstalledBundle(const ResourceRule& rule)
    : searched_(resourceFolderFor(rule, std::getenv("TRALMEK_RESOURCES")))
{
    std::error_code ec;
    if (std::filesystem::is_directory(searched_, ec))
        dir_ = searched_;
}

std::optional<std::filesystem::path> InstalledBundle::resourcesDirectory() const
{
    return dir_;
}

std::shared_ptr<const InstalledBundle> mainBundle()
{
    // Built once per process under thread-safe static initialisation, so the missing-folder fault
    // is logged at most once.
    static const std::shared_ptr<const InstalledBundle> bundle = [] {
        auto made = std::make_shared<const InstalledBundle>();
        if (!made->resourcesDirectory()) {
            const Logger log(productIdentifier(), "Bundle");
            log.fault("No resources folder at " + made->searchedFolder().string() +
                      "; voice data, dictionaries and messages are missing");
        }
        return made;
    }();
    return bundle;
}

}  // namespace tralmek::platform
