// Application texts through the shared message tables.
#include "ui_text.h"

#include "tralmek/platform/localization.h"

namespace tralmek::app {

// fromStdString reads the localized bytes as UTF-8 on their way into QString.
QString uiText(const char* key) { return QString::fromStdString(platform::localized(key)); }

QString uiFormat(const char* key, const std::vector<QString>& args) {
    std::vector<std::string> values;
    values.reserve(args.size());
    // Each argument goes over as UTF-8, in order, so the n-th "%@" takes the n-th argument.
    for (const auto& arg : args) values.push_back(arg.toStdString());
    return QString::fromStdString(platform::localizedFormat(key, values));
}

}  // namespace tralmek::app
