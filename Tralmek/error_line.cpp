// The error line.
#include "error_line.h"

#include "styles.h"
#include "ui_text.h"

namespace tralmek::app {

MessageLabel* makeErrorLine(QWidget* parent) {
    auto* line = new MessageLabel(parent);
    line->setWordWrap(true);
    style::textColor(line, style::red());
    return line;
}

void showError(MessageLabel* line, const std::optional<std::string>& error) {
    // With no error, an empty text is shown, which hides the line as the header describes;
    // otherwise "Error: " precedes the message.
    line->showMessage(error ? uiFormat("Error: %@", {QString::fromStdString(*error)}) : QString());
}

}  // namespace tralmek::app
