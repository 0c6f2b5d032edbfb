// Version texts from the values CMake wrote at configure time.
#include "build_info.h"

#include "build_info_values.h"

namespace tralmek::app {

namespace {
std::optional<std::string> nonEmpty(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}
}  // namespace

BuildInfo currentBuildInfo() {
    return {nonEmpty(TRALMEK_APP_VERSION), nonEmpty(TRALMEK_APP_BUILD)};
}

std::string appVersionString(const BuildInfo& info) { return info.shortVersion.value_or("2.0.0"); }

std::string appBuildString(const BuildInfo& info) { return info.buildVersion.value_or("1"); }

}  // namespace tralmek::app
