// Application texts through the shared message tables.
#include "ui_text.h"

namespace tralmek::app {

QString uiText(const char* key) { return QString::fromUtf8(key); }

QString uiFormat(const char* key, const std::vector<QString>& args) {
    QString text = uiText(key);
    for (const auto& arg : args) {
        const auto at = text.indexOf(QLatin1String("%@"));
        if (at < 0) break;
        text.replace(at, 2, arg);
    }
    return text;
}

}  // namespace tralmek::app
