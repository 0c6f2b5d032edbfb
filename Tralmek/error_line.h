// The red error line under a screen's content: "Error: " and the message
// while there is an error, hidden otherwise, and announced by a screen reader
// whenever it appears or its text changes.
#pragma once

#include "accessibility.h"

#include <optional>
#include <string>

namespace tralmek::app {

// A hidden, word-wrapped line in red.
MessageLabel* makeErrorLine(QWidget* parent);
// Shows `error` on the line, or hides the line without one.
void showError(MessageLabel* line, const std::optional<std::string>& error);

}  // namespace tralmek::app
