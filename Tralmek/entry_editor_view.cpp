// The entry editor's widgets and their bindings to the form.
#include "entry_editor_view.h"

#include "dictionary_delete_alert.h"
#include "dictionary_list.h"
#include "screen_fit.h"
#include "styles.h"
#include "ui_text.h"

#include <QFrame>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace tralmek::app {

namespace {

// std::string is taken as UTF-8 by QString::fromStdString, the same encoding the form hands back
// through toStdString.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// One group of rows, drawn as a framed section of the form.
QVBoxLayout* addSection(QVBoxLayout* form, QWidget* parent) {
    // The frame is owned by `parent`. Callers add their rows to the returned inner layout, not to
    // `form`.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(frame);
    rows->setSpacing(10);
    form->addWidget(frame);
    return rows;
}

// The sheet is at least this wide and high, where the screen has room.
constexpr int kMinimumSide = 420;

// The language picker's options: "All languages" and the four languages.
const char* const kLanguageCodes[] = {"", "hr", "sr", "bs", "sl"};

}  // namespace

CommentEdit::CommentEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab leaves the field instead of inserting a tab character, so keyboard order through the
    // form keeps working.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed vertical policy makes the height set in fitLines the only one the layout uses.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &CommentEdit::fitLines);
    // The signal only fires on later edits, so the first call here sizes the field for the text it
    // starts with.
    fitLines();
}

void CommentEdit::fitLines() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Each paragraph counts its wrapped lines, and a block with no layout yet counts as one.
        // For example, a paragraph wrapped onto 3 lines plus a one-line paragraph gives 4, which
        // the clamp cuts to 3; the rest scrolls.
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    lines = std::clamp(lines, 1, 3);
    const QMargins m = contentsMargins();
    // For example, with 3 lines, a line spacing of 16, a document margin of 4 and contents margins
    // of 1 and 1, the height is 48 + 8 + 2 = 58.
    const int height = lines * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) +
                       m.top() + m.bottom();
    setFixedHeight(height);
}

DictionaryEditView::DictionaryEditView(shared::DictionaryType type,
                                       std::optional<shared::DictionaryEntry> entry,
                                       DictionaryEditForm::EntryAction onSave,
                                       DictionaryEditForm::EntryAction onDelete, QWidget* parent,
                                       DictionaryEditForm::AccentChecker check)
    : QDialog(parent),
      form_(type, std::move(entry),
            {std::move(onSave), std::move(onDelete), [this] { done(QDialog::Accepted); }},
            std::move(check)) {
    setWindowModality(Qt::WindowModal);
    const QString title = uiText(form_.isEditing() ? "Edit Entry" : "Add Entry");
    setWindowTitle(title);
    // The entry is loaded before any widget is built, so each widget starts from the form's
    // values.
    form_.loadEntry();

    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);

    // The form scrolls between the heading and the buttons, so that Save and
    // Cancel stay in sight on a small screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area itself takes no focus, so Tab goes straight from one field to the next.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    auto* sections = new QVBoxLayout(page);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    if (form_.isAccentForm()) {
        buildAccentForm(sections, page);
    } else {
        buildPlainForm(sections, page);
    }
    // The delete button exists only when editing; deleteEntryButton() stays null when adding.
    if (form_.isEditing()) {
        auto* last = addSection(sections, page);
        deleteEntry_ = new QPushButton(uiText("Delete Entry"), page);
        deleteEntry_->setFlat(true);
        deleteEntry_->setStyleSheet(QStringLiteral("color: %1;").arg(style::red().name()));
        last->addWidget(deleteEntry_);
        connect(deleteEntry_, &QPushButton::clicked, this, &DictionaryEditView::confirmDeletion);
    }
    // The stretch keeps the sections at the top when the window is taller than the form.
    sections->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(uiText("Cancel"), QDialogButtonBox::RejectRole);
    save_ = buttons->addButton(uiText("Save"), QDialogButtonBox::AcceptRole);
    // As the default button, Save is what Enter presses.
    save_->setDefault(true);
    // Cancel closes at once, whatever the form holds; Save checks first.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(save_, &QPushButton::clicked, this, [this] {
        // Every press that is refused is heard, also when the complaint is
        // the one already on screen.
        const auto shown = [](LabeledField* row) {
            // `row` is null for the replacement in the accent form. A footnote that is hidden
            // counts as no complaint.
            return row && row->footnoteLabel()->isVisibleTo(row) ? row->footnoteLabel()->text() : QString();
        };
        const QString grapheme = shown(graphemeRow_);
        const QString phoneme = shown(phonemeRow_);
        form_.save();
        // A save that went through has already closed the dialog through dismiss, so there is
        // nothing left to update.
        if (!isVisible()) return;
        refresh();
        // When the same complaint is still shown, changing nothing on screen would stay silent, so
        // the label is made to announce it again.
        if (!grapheme.isEmpty() && shown(graphemeRow_) == grapheme) graphemeRow_->footnoteLabel()->announceAgain();
        if (!phoneme.isEmpty() && shown(phonemeRow_) == phoneme) phonemeRow_->footnoteLabel()->announceAgain();
    });
    outer->addWidget(buttons);
    // This first refresh shows the form's starting flags, which are all clear.
    refresh();
    const QSize least(kMinimumSide, kMinimumSide);
    // The lowest size is 420 by 420; the preferred size is the dialog's own size hint, grown to at
    // least that.
    sizeToScreen(this, least, least.expandedTo(sizeHint()));
}

LabeledField* DictionaryEditView::addTextRow(QVBoxLayout* rows, QWidget* page, const QString& label,
                                             QLineEdit*& field, const std::string& value,
                                             std::function<void(const std::string&)> set) {
    field = new QLineEdit(page);
    field->setAccessibleName(label);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text is set before the signal is connected, so the starting value does not call `set` or
    // refresh.
    field->setText(qs(value));
    auto* row = new LabeledField(label, field, page);
    rows->addWidget(row);
    connect(field, &QLineEdit::textChanged, this, [this, set = std::move(set)](const QString& text) {
        set(text.toStdString());
        // A refresh after each keystroke hides at once a missing flag or complaint that the setter
        // has just cleared.
        refresh();
    });
    return row;
}

void DictionaryEditView::addCommentRow(QVBoxLayout* rows, QWidget* page) {
    comment_ = new CommentEdit(page);
    comment_->setAccessibleName(uiText("Comment (optional)"));
    comment_->setPlainText(qs(form_.comment()));
    rows->addWidget(new LabeledField(uiText("Comment (optional)"), comment_, page));
    // No refresh is needed here: the comment has no flag or complaint of its own.
    connect(comment_, &QPlainTextEdit::textChanged, this,
            [this] { form_.setComment(comment_->toPlainText().toStdString()); });
}

void DictionaryEditView::buildPlainForm(QVBoxLayout* sections, QWidget* page) {
    auto* first = addSection(sections, page);

    graphemeRow_ = addTextRow(first, page, uiText("Original text"), grapheme_, form_.grapheme(),
                              [this](const std::string& text) { form_.setGrapheme(text); });
    phonemeRow_ = addTextRow(first, page, uiText("Replacement pronunciation"), phoneme_, form_.phoneme(),
                             [this](const std::string& text) { form_.setPhoneme(text); });
    addCommentRow(first, page);

    auto* second = addSection(sections, page);
    caseSensitive_ = new QCheckBox(uiText("Case sensitive"), page);
    caseSensitive_->setChecked(form_.caseSensitive());
    second->addWidget(caseSensitive_);
    // The toggles have no flags to show, so they update the form without a refresh.
    connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { form_.setCaseSensitive(on); });
    wholeWord_ = new QCheckBox(uiText("Match whole word only"), page);
    wholeWord_->setChecked(form_.wholeWord());
    second->addWidget(wholeWord_);
    connect(wholeWord_, &QCheckBox::toggled, this, [this](bool on) { form_.setWholeWord(on); });
}

void DictionaryEditView::buildAccentForm(QVBoxLayout* sections, QWidget* page) {
    auto* first = addSection(sections, page);

    graphemeRow_ = addTextRow(first, page, uiText("Entry (a word, stem, list of forms or verb with its accent)"),
                              grapheme_, form_.grapheme(),
                              [this](const std::string& text) { form_.setGrapheme(text); });

    kind_ = new Picker(page);
    kind_->setAccessibleName(uiText("Kind of entry"));
    // The picker's index is what the code reads: 0 is Word (false), 1 is Verb (true).
    kind_->addItem(uiText("Word"), false);
    kind_->addItem(uiText("Verb"), true);
    kind_->setCurrentIndex(form_.isVerb() ? 1 : 0);
    first->addWidget(new PickerRow(uiText("Kind of entry"), kind_, page));
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.setIsVerb(index == 1);
        // setIsVerb may have cleared the accent complaint, so the note is updated.
        refresh();
    });

    language_ = new Picker(page);
    language_->setAccessibleName(uiText("Language"));
    // The picker's options follow the order of kLanguageCodes, each item holding its code as data.
    for (const char* code : kLanguageCodes) {
        language_->addItem(qs(DictionaryList::languageName(code)), QString::fromLatin1(code));
    }
    int current = language_->findData(qs(form_.language()));
    if (current < 0) {
        // A code read from the file that the picker does not offer stays as it is.
        language_->addItem(qs(form_.language()), qs(form_.language()));
        current = language_->count() - 1;
    }
    // The index is set before the signal is connected, so choosing the starting language does not
    // write to the form.
    language_->setCurrentIndex(current);
    first->addWidget(new PickerRow(uiText("Language"), language_, page));
    connect(language_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.setLanguage(language_->itemData(index).toString().toStdString());
    });

    addCommentRow(first, page);

    auto* second = addSection(sections, page);
    help_ = new QLabel(uiText(kAccentMarksHelp), page);
    help_->setWordWrap(true);
    // The help can be selected with the mouse but takes no keyboard focus.
    help_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    style::footnote(help_);
    style::secondary(help_);
    second->addWidget(help_);
}

void DictionaryEditView::refresh() {
    graphemeRow_->setMissing(form_.graphemeMissing());
    // phonemeRow_ is null in the accent form, which has no replacement field.
    if (phonemeRow_) phonemeRow_->setMissing(form_.phonemeMissing());
    if (form_.isAccentForm()) {
        const auto note = form_.accentErrorNote();
        graphemeRow_->setNote(note ? std::optional<QString>(qs(*note)) : std::nullopt);
    }
}

void DictionaryEditView::reject() {
    // While the form differs from what it started with, Escape and the close button do nothing,
    // and the dialog stays open.
    if (form_.hasChanges()) return;
    QDialog::reject();
}

void DictionaryEditView::confirmDeletion() {
    form_.showDeleteConfirmation = true;
    // The flag stays true only while the confirmation is open. On confirm, confirmDelete calls
    // onDelete and closes the editor through done(Accepted).
    askToDeleteEntry(
        this,
        [this] {
            form_.showDeleteConfirmation = false;
            form_.confirmDelete();
        },
        [this] { form_.showDeleteConfirmation = false; });
}

}  // namespace tralmek::app
