// The red error line under a screen's content: "Error: " and the message
// while there is an error, hidden otherwise, and read out again by assistive
// technology whenever its text changes.
#pragma once

#include <QLabel>

#include <optional>
#include <string>

namespace tralmek::app {

// A hidden, word-wrapped line in red.
QLabel* makeErrorLine(QWidget* parent);
// Shows `error` on the line, or hides the line without one.
void showError(QLabel* line, const std::optional<std::string>& error);

}  // namespace tralmek::app
