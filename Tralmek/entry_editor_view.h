// The entry editor: a window-modal dialog over the main window in which one
// dictionary entry is added, edited or deleted. The plain form edits a text,
// its replacement, two matching options and a comment; the accent form an
// entry in accent notation, its kind and language, a comment, with help on
// the marks. While the form holds unsaved changes only Cancel closes it.
#pragma once

#include "entry_editor_form.h"
#include "form_rows.h"
#include "picker.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <string>

namespace tralmek::app {

// A comment field that grows from one line to three.
class CommentEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CommentEdit(QWidget* parent = nullptr);

private:
    void fitLines();
};

class DictionaryEditView : public QDialog {
    Q_OBJECT
public:
    DictionaryEditView(shared::DictionaryType type, std::optional<shared::DictionaryEntry> entry,
                       DictionaryEditForm::EntryAction onSave, DictionaryEditForm::EntryAction onDelete,
                       QWidget* parent = nullptr, DictionaryEditForm::AccentChecker check = {});

    DictionaryEditForm& form() { return form_; }

    QLineEdit* graphemeField() const { return grapheme_; }
    LabeledField* graphemeRow() const { return graphemeRow_; }
    // The plain form's widgets; null in the accent form.
    QLineEdit* phonemeField() const { return phoneme_; }
    LabeledField* phonemeRow() const { return phonemeRow_; }
    QCheckBox* caseSensitiveToggle() const { return caseSensitive_; }
    QCheckBox* wholeWordToggle() const { return wholeWord_; }
    // The accent form's widgets; null in the plain form.
    Picker* kindPicker() const { return kind_; }
    Picker* languagePicker() const { return language_; }
    QLabel* marksHelp() const { return help_; }

    CommentEdit* commentField() const { return comment_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Null when adding.
    QPushButton* deleteEntryButton() const { return deleteEntry_; }

    // Escape and the window's close button: refused while there are unsaved
    // changes.
    void reject() override;

private:
    void buildPlainForm(QVBoxLayout* sections, QWidget* page);
    void buildAccentForm(QVBoxLayout* sections, QWidget* page);
    // A one-line field under its caption, bound through `set`.
    LabeledField* addTextRow(QVBoxLayout* rows, QWidget* page, const QString& label, QLineEdit*& field,
                             const std::string& value, std::function<void(const std::string&)> set);
    void addCommentRow(QVBoxLayout* rows, QWidget* page);
    // Shows the form's flags and complaint.
    void refresh();
    void confirmDeletion();

    DictionaryEditForm form_;
    QLineEdit* grapheme_ = nullptr;
    LabeledField* graphemeRow_ = nullptr;
    QLineEdit* phoneme_ = nullptr;
    LabeledField* phonemeRow_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    Picker* kind_ = nullptr;
    Picker* language_ = nullptr;
    QLabel* help_ = nullptr;
    CommentEdit* comment_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* deleteEntry_ = nullptr;
};

}  // namespace tralmek::app
