// The confirmation asked before a dictionary entry is deleted, shared by the
// list and the entry editor: "Delete entry?" with a destructive Delete and a
// Cancel, window-modal and without blocking the caller.
#pragma once

#include <QMessageBox>

#include <functional>

namespace tralmek::app {

// Opens the confirmation over `parent`'s window. `onDelete` runs after
// "Delete"; `onCancel` after "Cancel" or when the alert is dismissed. The
// alert deletes itself when it closes.
QMessageBox* askToDeleteEntry(QWidget* parent, std::function<void()> onDelete,
                              std::function<void()> onCancel = {});

// The alert's Delete button (tests and assistive technology drive it).
QAbstractButton* deleteButtonOf(QMessageBox* alert);

}  // namespace tralmek::app
