// Finding the resources folder the program was installed or built with.
#include "tralmek/platform/bundle.h"

#include <cstdlib>
#include <system_error>

namespace tralmek::platform {

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type) const
{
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

InstalledBundle::InstalledBundle()
{
    std::error_code ec;
    if (const char* chosen = std::getenv("TRALMEK_RESOURCES"); chosen && *chosen) {
        if (std::filesystem::is_directory(chosen, ec))
            dir_ = std::filesystem::path(chosen);
        return;  // an explicit choice that is no folder means no resources
    }
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "tralmek";
        if (std::filesystem::is_directory(installed, ec)) {
            dir_ = installed;
            return;
        }
    }
    const std::filesystem::path built = TRALMEK_BUILD_RESOURCES_DIR;
    if (std::filesystem::is_directory(built, ec))
        dir_ = built;
}

std::optional<std::filesystem::path> InstalledBundle::resourcesDirectory() const
{
    return dir_;
}

std::shared_ptr<const Bundle> mainBundle()
{
    static const std::shared_ptr<const Bundle> bundle = std::make_shared<InstalledBundle>();
    return bundle;
}

}  // namespace tralmek::platform
