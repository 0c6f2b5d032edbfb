// User-visible texts of the application in the user's language.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tralmek::app {

// The text of an English key.
QString uiText(const char* key);
// The text of a key whose "%@" placeholders take the arguments in order.
QString uiFormat(const char* key, const std::vector<QString>& args);

}  // namespace tralmek::app
