// The version and build number of this build, as text values that a build
// may lack, and the texts the About page shows for them.
#pragma once

#include <optional>
#include <string>

namespace tralmek::app {

struct BuildInfo {
    std::optional<std::string> shortVersion;
    std::optional<std::string> buildVersion;
};

// What this build was configured with.
BuildInfo currentBuildInfo();

// The version, or "2.0.0" when the build has none.
std::string appVersionString(const BuildInfo& info = currentBuildInfo());
// The build number, or "1" when the build has none.
std::string appBuildString(const BuildInfo& info = currentBuildInfo());

}  // namespace tralmek::app
