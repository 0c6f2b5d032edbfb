// The build's identifier prefix and the names made from it.
#include "tralmek/platform/identity.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tralmek::platform {

const std::string& bundlePrefix()
{
    // Each identifier is built once, on the first call.
    static const std::string prefix = TRALMEK_BUNDLE_PREFIX;
    return prefix;
}

const std::string& productIdentifier()
{
    static const std::string id = bundlePrefix() + ".tralmek";
    return id;
}

const std::string& processIdentifier()
{
    // The executable's file name, lower-cased and appended to the product identifier: "Tralmekd"
    // gives the prefix + ".tralmek.tralmekd". "program" is used when the link cannot be read.
    static const std::string id = [] {
        std::error_code ec;
        std::string name = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
        if (ec || name.empty())
            name = "program";
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return productIdentifier() + "." + name;
    }();
    return id;
}

bool isSafePathComponent(const std::string& name)
{
    // Accepts only one name that can neither climb out nor split into parts. "a.b" passes, while
    // "", ".", "..", and any name with "/" or NUL fail.
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace tralmek::platform
