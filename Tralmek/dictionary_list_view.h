// The Dictionaries tab: a type picker, the rows of the chosen dictionary
// (text over its detail, a click edits), "+" to add, a context menu to edit,
// duplicate or delete, Delete or Backspace for the selected row (one row is
// selected at a time), the progress indicator of the first load, the empty text and the
// red error line. Every change is written at once through the logic.
#pragma once

#include "app_model.h"
#include "dictionary_list.h"
#include "entry_editor_view.h"
#include "picker.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

namespace tralmek::app {

class DictionaryListView : public QWidget {
    Q_OBJECT
public:
    // `check` stands in for the engine's accent check (tests); empty uses it.
    explicit DictionaryListView(AppModel& model, QWidget* parent = nullptr,
                                DictionaryEditForm::AccentChecker check = {});

    DictionaryList& logic() { return list_; }

    Picker* typePicker() const { return typePicker_; }
    QToolButton* addButton() const { return add_; }
    QListWidget* rows() const { return rows_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* emptyText() const { return empty_; }
    MessageLabel* errorText() const { return error_; }
    // The open editor or confirmation, if any.
    DictionaryEditView* editor() const { return editor_; }
    QMessageBox* deleteConfirmation() const { return confirmation_; }

    // The row's context menu actions, in order: Edit, Duplicate, Delete,
    // owned by `owner`.
    QList<QAction*> rowActions(int row, QObject* owner);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    // Shows the logic's state and opens what it asks for.
    void render();
    // Rows made again only when what they show has changed.
    void rebuildRows();
    void openEditor();
    // The keyboard back on the entry's row (or the row that took the place
    // of a deleted one), else on the add button.
    // The row of the entry with this id, -1 when it is not listed.
    int rowOf(const std::string& entryID) const;
    void returnFocus(const std::optional<std::string>& entryID, int formerRow);
    void openConfirmation();

    DictionaryList list_;
    DictionaryEditForm::AccentChecker check_;
    Picker* typePicker_;
    QToolButton* add_;
    QStackedWidget* stack_;
    QProgressBar* progress_;
    QListWidget* rows_;
    QLabel* empty_;
    MessageLabel* error_;
    std::vector<shared::DictionaryEntry> shownEntries_;
    shared::DictionaryType shownType_ = shared::DictionaryType::main;
    QPointer<DictionaryEditView> editor_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace tralmek::app
