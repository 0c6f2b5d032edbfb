// The entry editor's widgets and their bindings to the form.
#include "entry_editor_view.h"

#include "dictionary_delete_alert.h"
#include "dictionary_list.h"
#include "styles.h"
#include "ui_text.h"

#include <QFrame>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace tralmek::app {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* makeLineField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(name);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

// One group of rows, drawn as a framed section of the form.
QVBoxLayout* addSection(QVBoxLayout* form, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(frame);
    rows->setSpacing(10);
    form->addWidget(frame);
    return rows;
}

// The language picker's options: "All languages" and the four languages.
const char* const kLanguageCodes[] = {"", "hr", "sr", "bs", "sl"};

}  // namespace

CommentEdit::CommentEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &CommentEdit::fitLines);
    fitLines();
}

void CommentEdit::fitLines() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    lines = std::clamp(lines, 1, 3);
    const QMargins m = contentsMargins();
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
    setMinimumSize(420, 420);
    const QString title = uiText(form_.isEditing() ? "Edit Entry" : "Add Entry");
    setWindowTitle(title);
    form_.loadEntry();

    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);

    auto* page = new QWidget(this);
    auto* sections = new QVBoxLayout(page);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    if (form_.isAccentForm()) {
        buildAccentForm(sections);
    } else {
        buildPlainForm(sections);
    }
    if (form_.isEditing()) {
        auto* last = addSection(sections, page);
        deleteEntry_ = new QPushButton(uiText("Delete Entry"), page);
        deleteEntry_->setFlat(true);
        deleteEntry_->setStyleSheet(QStringLiteral("color: %1;").arg(style::red().name()));
        last->addWidget(deleteEntry_);
        connect(deleteEntry_, &QPushButton::clicked, this, &DictionaryEditView::confirmDeletion);
    }
    sections->addStretch(1);
    outer->addWidget(page, 1);

    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(uiText("Cancel"), QDialogButtonBox::RejectRole);
    save_ = buttons->addButton(uiText("Save"), QDialogButtonBox::AcceptRole);
    save_->setDefault(true);
    // Cancel closes at once, whatever the form holds; Save checks first.
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(save_, &QPushButton::clicked, this, [this] {
        form_.save();
        if (isVisible()) refresh();
    });
    outer->addWidget(buttons);
    refresh();
}

void DictionaryEditView::buildPlainForm(QLayout* sectionsLayout) {
    auto* sections = static_cast<QVBoxLayout*>(sectionsLayout);
    QWidget* page = sections->parentWidget();
    auto* first = addSection(sections, page);

    grapheme_ = makeLineField(uiText("Original text"), page);
    grapheme_->setText(qs(form_.grapheme()));
    graphemeRow_ = new LabeledField(uiText("Original text"), grapheme_, page);
    first->addWidget(graphemeRow_);
    connect(grapheme_, &QLineEdit::textChanged, this, [this](const QString& text) {
        form_.setGrapheme(text.toStdString());
        refresh();
    });

    phoneme_ = makeLineField(uiText("Replacement pronunciation"), page);
    phoneme_->setText(qs(form_.phoneme()));
    phonemeRow_ = new LabeledField(uiText("Replacement pronunciation"), phoneme_, page);
    first->addWidget(phonemeRow_);
    connect(phoneme_, &QLineEdit::textChanged, this, [this](const QString& text) {
        form_.setPhoneme(text.toStdString());
        refresh();
    });

    comment_ = new CommentEdit(page);
    comment_->setAccessibleName(uiText("Comment (optional)"));
    comment_->setPlainText(qs(form_.comment()));
    first->addWidget(new LabeledField(uiText("Comment (optional)"), comment_, page));
    connect(comment_, &QPlainTextEdit::textChanged, this,
            [this] { form_.setComment(comment_->toPlainText().toStdString()); });

    auto* second = addSection(sections, page);
    caseSensitive_ = new QCheckBox(uiText("Case sensitive"), page);
    caseSensitive_->setChecked(form_.caseSensitive());
    second->addWidget(caseSensitive_);
    connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { form_.setCaseSensitive(on); });
    wholeWord_ = new QCheckBox(uiText("Match whole word only"), page);
    wholeWord_->setChecked(form_.wholeWord());
    second->addWidget(wholeWord_);
    connect(wholeWord_, &QCheckBox::toggled, this, [this](bool on) { form_.setWholeWord(on); });
}

void DictionaryEditView::buildAccentForm(QLayout* sectionsLayout) {
    auto* sections = static_cast<QVBoxLayout*>(sectionsLayout);
    QWidget* page = sections->parentWidget();
    auto* first = addSection(sections, page);

    const QString entryLabel = uiText("Entry (a word, stem, list of forms or verb with its accent)");
    grapheme_ = makeLineField(entryLabel, page);
    grapheme_->setText(qs(form_.grapheme()));
    graphemeRow_ = new LabeledField(entryLabel, grapheme_, page);
    first->addWidget(graphemeRow_);
    connect(grapheme_, &QLineEdit::textChanged, this, [this](const QString& text) {
        form_.setGrapheme(text.toStdString());
        refresh();
    });

    kind_ = new QComboBox(page);
    kind_->setAccessibleName(uiText("Kind of entry"));
    kind_->addItem(uiText("Word"), false);
    kind_->addItem(uiText("Verb"), true);
    kind_->setCurrentIndex(form_.isVerb() ? 1 : 0);
    first->addWidget(new LabeledField(uiText("Kind of entry"), kind_, page));
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.setIsVerb(index == 1);
        refresh();
    });

    language_ = new QComboBox(page);
    language_->setAccessibleName(uiText("Language"));
    for (const char* code : kLanguageCodes) {
        language_->addItem(qs(DictionaryList::languageName(code)), QString::fromLatin1(code));
    }
    int current = language_->findData(qs(form_.language()));
    if (current < 0) {
        // A code read from the file that the picker does not offer stays as it is.
        language_->addItem(qs(form_.language()), qs(form_.language()));
        current = language_->count() - 1;
    }
    language_->setCurrentIndex(current);
    first->addWidget(new LabeledField(uiText("Language"), language_, page));
    connect(language_, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.setLanguage(language_->itemData(index).toString().toStdString());
    });

    comment_ = new CommentEdit(page);
    comment_->setAccessibleName(uiText("Comment (optional)"));
    comment_->setPlainText(qs(form_.comment()));
    first->addWidget(new LabeledField(uiText("Comment (optional)"), comment_, page));
    connect(comment_, &QPlainTextEdit::textChanged, this,
            [this] { form_.setComment(comment_->toPlainText().toStdString()); });

    auto* second = addSection(sections, page);
    help_ = new QLabel(uiText(kAccentMarksHelp), page);
    help_->setWordWrap(true);
    help_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    style::footnote(help_);
    style::secondary(help_);
    second->addWidget(help_);
}

void DictionaryEditView::refresh() {
    graphemeRow_->setMissing(form_.graphemeMissing());
    if (phonemeRow_) phonemeRow_->setMissing(form_.phonemeMissing());
    if (form_.isAccentForm()) {
        const auto note = form_.accentErrorNote();
        graphemeRow_->setNote(note ? std::optional<QString>(qs(*note)) : std::nullopt);
    }
}

void DictionaryEditView::reject() {
    if (form_.hasChanges()) return;
    QDialog::reject();
}

void DictionaryEditView::confirmDeletion() {
    form_.showDeleteConfirmation = true;
    askToDeleteEntry(
        this,
        [this] {
            form_.showDeleteConfirmation = false;
            form_.confirmDelete();
        },
        [this] { form_.showDeleteConfirmation = false; });
}

}  // namespace tralmek::app
