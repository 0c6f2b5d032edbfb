// The delete confirmation.
#include "dictionary_delete_alert.h"

#include "ui_text.h"

#include <QPushButton>

namespace tralmek::app {

QMessageBox* askToDeleteEntry(QWidget* parent, std::function<void()> onDelete,
                              std::function<void()> onCancel) {
    // The alert deletes itself once it closes (WA_DeleteOnClose), so the returned pointer is only
    // good until the dialog has finished.
    auto* alert = new QMessageBox(parent);
    alert->setObjectName(QStringLiteral("deleteEntryAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(uiText("Delete entry?"));
    alert->setText(uiText("Delete entry?"));
    alert->setInformativeText(uiText("Are you sure you want to delete this dictionary entry?"));
    auto* remove = alert->addButton(uiText("Delete"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("deleteButton"));
    auto* cancel = alert->addButton(uiText("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Return and Esc keep the entry.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    // finished fires however the alert closes; only a click on the remove button counts as Delete,
    // and every other way out runs onCancel.
    QObject::connect(alert, &QDialog::finished, alert, [alert, remove, onDelete, onCancel](int) {
        if (alert->clickedButton() == remove) {
            if (onDelete) onDelete();
        } else if (onCancel) {
            onCancel();
        }
    });
    // open() shows the alert window-modal and returns at once, unlike exec().
    alert->open();
    return alert;
}

// Found by the object name set on the Delete button above.
QAbstractButton* deleteButtonOf(QMessageBox* alert) {
    return alert->findChild<QAbstractButton*>(QStringLiteral("deleteButton"));
}

}  // namespace tralmek::app
