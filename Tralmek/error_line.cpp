// The error line.
#include "error_line.h"

#include "styles.h"
#include "ui_text.h"

#include <QAccessible>

namespace tralmek::app {

QLabel* makeErrorLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setWordWrap(true);
    style::textColor(line, style::red());
    line->setVisible(false);
    return line;
}

void showError(QLabel* line, const std::optional<std::string>& error) {
    const QString text = error ? uiFormat("Error: %@", {QString::fromStdString(*error)}) : QString();
    if (line->text() != text) {
        line->setText(text);
        QAccessibleEvent changed(line, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    line->setVisible(error.has_value());
}

}  // namespace tralmek::app
