// The Dictionaries tab's widgets and their bindings to the list logic.
#include "dictionary_list_view.h"

#include "dictionary_delete_alert.h"
#include "error_line.h"
#include "entry_editor_view.h"
#include "form_rows.h"
#include "styles.h"
#include "two_line_delegate.h"
#include "ui_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace tralmek::app {

namespace {

// Converts the model's UTF-8 strings for the widgets.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The item data role that holds a row's second line; rebuildRows sets it and paint reads it.
constexpr int kDetailRole = Qt::UserRole + 1;

// A row: the text over its detail in the footnote font and the secondary
// colour, a chevron at the trailing edge.
class EntryRowDelegate : public TwoLineItemDelegate {
public:
    using TwoLineItemDelegate::TwoLineItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base draws background and selection; this delegate draws the two text lines and the
        // chevron on top.
        const QStyleOptionViewItem opt = drawItemWithoutText(painter, option, index);
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor text = textColor(opt);
        const QColor secondary = detailColor(opt);
        const QRect area = opt.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);

        painter->save();
        QFont chevronFont = style::footnoteFont(opt.font);
        chevronFont.setWeight(QFont::DemiBold);
        const QFontMetrics chevronMetrics(chevronFont);
        const QString chevron = QStringLiteral("\u203A");
        const int chevronWidth = chevronMetrics.horizontalAdvance(chevron);
        painter->setFont(chevronFont);
        QColor tertiary = secondary;
        // The chevron is faded to 60% opacity only on unselected rows; selected rows draw it in
        // the full detail colour.
        if (!selected) tertiary.setAlphaF(0.6f);
        painter->setPen(tertiary);
        painter->drawText(QRect(area.right() - chevronWidth, area.top(), chevronWidth, area.height()),
                          Qt::AlignVCenter | Qt::AlignRight, chevron);

        // Both lines stop short of the chevron: for a 300-pixel area and an 8-pixel chevron they
        // get 300 − 8 − 6 = 286 pixels before eliding.
        const int width = area.width() - chevronWidth - kPadding;
        const QFontMetrics main(opt.font);
        painter->setFont(opt.font);
        painter->setPen(text);
        painter->drawText(QRect(area.left(), area.top(), width, main.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          main.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
        const QFont small = style::footnoteFont(opt.font);
        const QFontMetrics smallMetrics(small);
        painter->setFont(small);
        painter->setPen(secondary);
        // The detail line starts one main line height plus kLineGap below the top.
        painter->drawText(QRect(area.left(), area.top() + main.height() + kLineGap, width, smallMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(index.data(kDetailRole).toString(), Qt::ElideRight, width));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Must agree with paint: main line + gap + footnote line + padding on both sides, e.g. 17
        // + 2 + 14 + 12 = 45 pixels.
        const int height = QFontMetrics(option.font).height() + kLineGap +
                           QFontMetrics(style::footnoteFont(option.font)).height() + 2 * kPadding;
        return {option.rect.width(), height};
    }

private:
    static constexpr int kPadding = 6;
    static constexpr int kLineGap = 2;
};

// The set removes duplicate rows and orders them, so requestDeletion takes the lowest row.
std::set<int> selectedRows(const QListWidget* rows) {
    std::set<int> out;
    for (const QModelIndex& index : rows->selectionModel()->selectedIndexes()) out.insert(index.row());
    return out;
}

}  // namespace

DictionaryListView::DictionaryListView(AppModel& model, QWidget* parent,
                                       DictionaryEditForm::AccentChecker check)
    : QWidget(parent), list_(model.dictionaries), check_(std::move(check)) {
    auto* outer = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(uiText("Dictionaries"), this);
    style::title(title);
    header->addWidget(title, 1);
    add_ = new QToolButton(this);
    add_->setText(QStringLiteral("+"));
    QFont plus = add_->font();
    // The "+" is drawn 1.4 times the button's font size and in bold.
    plus.setPointSizeF(plus.pointSizeF() * 1.4);
    plus.setBold(true);
    add_->setFont(plus);
    add_->setAutoRaise(true);
    // No tooltip: Qt would read it as the button's hint, saying the name twice.
    add_->setAccessibleName(uiText("Add entry"));
    header->addWidget(add_, 0, Qt::AlignVCenter);
    outer->addLayout(header);

    typePicker_ = new Picker(this);
    typePicker_->setAccessibleName(uiText("Dictionary type"));
    typePicker_->setAccessibleDescription(uiText("Select dictionary type"));
    for (const auto type : shared::kAllDictionaryTypes) {
        typePicker_->addItem(uiText(DictionaryList::typeTitleKey(type)), static_cast<int>(type));
    }
    outer->addWidget(new PickerRow(uiText("Dictionary type"), typePicker_, this));

    stack_ = new QStackedWidget(this);
    auto* loadingPage = new QWidget(stack_);
    auto* loading = new QVBoxLayout(loadingPage);
    progress_ = new QProgressBar(loadingPage);
    // A 0..0 range makes QProgressBar show a busy indicator rather than a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(uiText("Loading\u2026"));
    loading->addWidget(progress_);
    loading->addStretch(1);
    // The page order matters: render picks the loading page as index 0 and the empty page as index
    // 2.
    stack_->addWidget(loadingPage);

    rows_ = new RowList(stack_);
    rows_->setAccessibleName(uiText("Dictionary entries"));
    rows_->setItemDelegate(new EntryRowDelegate(rows_));
    // One row at a time: a confirmation names one entry, so a deletion never
    // leaves other selected rows silently standing.
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Uniform sizes hold because every row uses the same two fonts and therefore the same
    // sizeHint.
    rows_->setUniformItemSizes(true);
    // The filter turns Delete, Backspace, the menu key and Return into list actions.
    rows_->installEventFilter(this);
    stack_->addWidget(rows_);

    auto* emptyPage = new QWidget(stack_);
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    empty_ = new QLabel(uiText("No entries yet. Tap + to add one."), emptyPage);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    style::secondary(empty_);
    emptyLayout->addWidget(empty_);
    emptyLayout->addStretch(1);
    stack_->addWidget(emptyPage);
    outer->addWidget(stack_, 1);

    error_ = makeErrorLine(this);
    outer->addWidget(error_);

    connect(add_, &QToolButton::clicked, this, [this] {
        list_.addEntry();
        // addEntry only sets editorRoute; render is what opens the editor.
        render();
    });
    connect(typePicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The picker's item data holds the type as an int; changing it reloads the rows of that
        // type.
        list_.selectedType = static_cast<shared::DictionaryType>(typePicker_->itemData(index).toInt());
        load();
    });
    // A plain click edits; with Ctrl or Shift it only selects (or deselects).
    connect(rows_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) return;
        // Ignores a click that has no matching entry.
        if (index.row() < 0 || static_cast<size_t>(index.row()) >= list_.entries.size()) return;
        list_.edit(list_.entries[static_cast<size_t>(index.row())]);
        render();
    });
    connect(rows_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = rows_->indexAt(at);
        if (!index.isValid()) return;
        QMenu menu(this);
        // The actions are parented to the menu, so they are destroyed with it when the menu leaves
        // scope after exec.
        menu.addActions(rowActions(index.row(), &menu));
        menu.exec(rows_->viewport()->mapToGlobal(at));
    });
    // isLoading starts true, so the first render shows the loading page.
    render();
}

QList<QAction*> DictionaryListView::rowActions(int row, QObject* owner) {
    QList<QAction*> actions;
    if (row < 0 || static_cast<size_t>(row) >= list_.entries.size()) return actions;
    // The entry is copied by value, so the actions stay valid even if entries changes before one
    // is triggered.
    const shared::DictionaryEntry entry = list_.entries[static_cast<size_t>(row)];
    auto* edit = new QAction(QIcon::fromTheme(QStringLiteral("document-edit")), uiText("Edit"), owner);
    connect(edit, &QAction::triggered, this, [this, entry] {
        list_.edit(entry);
        render();
    });
    auto* duplicate = new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), uiText("Duplicate"), owner);
    connect(duplicate, &QAction::triggered, this, [this, entry] {
        list_.duplicate(entry);
        render();
    });
    auto* remove = new QAction(QIcon::fromTheme(QStringLiteral("edit-delete")), uiText("Delete"), owner);
    connect(remove, &QAction::triggered, this, [this, entry] {
        list_.requestDeletion(entry);
        render();
    });
    actions << edit << duplicate << remove;
    return actions;
}

// This runs on every show, so coming back to the tab reads the shown dictionary again.
void DictionaryListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the first frame, so the progress indicator shows while loading.
    QTimer::singleShot(0, this, &DictionaryListView::load);
}

bool DictionaryListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace too: it is the key labelled Delete on some keyboards.
        if (key->matches(QKeySequence::Delete) || key->key() == Qt::Key_Backspace) {
            // Tab into the list marks a current row without selecting it;
            // the key deletes that row too.
            std::set<int> chosen = selectedRows(rows_);
            // With no selection, the current row is used instead; with neither, requestDeletion
            // gets an empty set and asks nothing.
            if (chosen.empty() && rows_->currentRow() >= 0) chosen.insert(rows_->currentRow());
            list_.requestDeletion(chosen);
            render();
            // Consuming the key keeps the list from handling it a second time.
            return true;
        }
        // The context menu from the keyboard opens at the current row, so
        // Duplicate and Delete are in reach without a mouse.
        if ((key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) &&
            rows_->currentRow() >= 0) {
            QMenu menu(this);
            menu.addActions(rowActions(rows_->currentRow(), &menu));
            // The menu opens at the centre of the current row, which stands in for the mouse
            // position.
            const QRect at = rows_->visualItemRect(rows_->currentItem());
            menu.exec(rows_->viewport()->mapToGlobal(at.center()));
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && rows_->currentRow() >= 0 &&
            static_cast<size_t>(rows_->currentRow()) < list_.entries.size()) {
            // Return or Enter edits the current row, as a plain click does.
            list_.edit(list_.entries[static_cast<size_t>(rows_->currentRow())]);
            render();
            return true;
        }
    }
    // Every other event goes on to the list unchanged.
    return QWidget::eventFilter(watched, event);
}

void DictionaryListView::load() {
    list_.loadEntries();
    render();
}

void DictionaryListView::render() {
    // Rows are rebuilt only when the entries or the type differ from the last ones shown; the type
    // counts because detailText depends on it.
    if (shownEntries_ != list_.entries || shownType_ != list_.selectedType) rebuildRows();
    if (list_.isLoading) {
        stack_->setCurrentIndex(0);
    } else if (!list_.entries.empty()) {
        stack_->setCurrentWidget(rows_);
    } else {
        stack_->setCurrentIndex(2);
    }
    showError(error_, list_.errorMessage);

    // A render while the editor or the confirmation is still held opens nothing new; the editor's
    // route is cleared only when it finishes.
    if (list_.editorRoute && !editor_) openEditor();
    if (list_.entryPendingDeletion && !confirmation_) openConfirmation();
}

void DictionaryListView::rebuildRows() {
    shownEntries_ = list_.entries;
    shownType_ = list_.selectedType;
    // The current row survives the rebuild without being selected (NoUpdate), as long as it still
    // exists.
    const int current = rows_->currentRow();
    rows_->clear();
    for (const auto& entry : list_.entries) {
        const QString grapheme = qs(entry.grapheme);
        const QString detail = qs(list_.detailText(entry));
        auto* item = new QListWidgetItem(grapheme, rows_);
        item->setData(kDetailRole, detail);
        // Screen readers hear "text, detail"; the description "Edit" names what activating the row
        // does.
        item->setData(Qt::AccessibleTextRole, grapheme + QStringLiteral(", ") + detail);
        item->setData(Qt::AccessibleDescriptionRole, uiText("Edit"));
    }
    if (current >= 0 && current < rows_->count()) rows_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
}

void DictionaryListView::openEditor() {
    // A reference into editorRoute, which stays set until the editor has finished.
    const auto& edited = list_.editorRoute->entry;
    // Where the keyboard goes back to when the editor closes: the row it
    // edited, or saved; the add button when nothing was added.
    auto focusID = std::make_shared<std::optional<std::string>>();
    int editedRow = -1;
    if (edited) {
        *focusID = edited->id;
        // The row is remembered now, so if the editor deletes the entry, focus can go to the row
        // that takes its place.
        editedRow = rowOf(edited->id);
    }
    editor_ = new DictionaryEditView(
        list_.selectedType, edited,
        [this, focusID](const shared::DictionaryEntry& entry) {
            *focusID = entry.id;
            list_.upsert(entry);
            render();
        },
        [this](const shared::DictionaryEntry& entry) {
            list_.remove(entry);
            render();
        },
        this, check_);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor_, &QDialog::finished, this, [this, focusID, editedRow] {
        // The route is cleared before focus moves, so the next render will not open the editor
        // again.
        list_.editorRoute.reset();
        returnFocus(*focusID, editedRow);
    });
    editor_->open();
}

int DictionaryListView::rowOf(const std::string& entryID) const {
    const auto at = std::find_if(list_.entries.begin(), list_.entries.end(),
                                 [&entryID](const auto& e) { return e.id == entryID; });
    // Gives -1 when no row has that id.
    return at != list_.entries.end() ? static_cast<int>(at - list_.entries.begin()) : -1;
}

void DictionaryListView::returnFocus(const std::optional<std::string>& entryID, int formerRow) {
    int row = -1;
    if (entryID) {
        row = rowOf(*entryID);
        // For example, former row 4 with three entries left gives row 2.
        if (row < 0 && formerRow >= 0 && !list_.entries.empty()) {
            // Deleted: its neighbour now stands where it stood.
            row = std::min(formerRow, static_cast<int>(list_.entries.size()) - 1);
        }
    }
    // Set while the dialog still has the focus, it is where the window's
    // focus goes back to once the dialog is gone.
    if (row >= 0 && row < rows_->count()) {
        rows_->setCurrentRow(row);
        rows_->setFocus(Qt::OtherFocusReason);
    } else {
        // The fallback whenever there is no row to return to: an Add was cancelled, or the list is
        // now empty.
        add_->setFocus(Qt::OtherFocusReason);
    }
}

void DictionaryListView::openConfirmation() {
    // The keyboard goes back to the entry when it stays, else to the row
    // that takes its place, the one before it, or the add button.
    const std::string id = list_.entryPendingDeletion->id;
    // The row is looked up before anything is deleted, so returnFocus can fall back to it.
    const int row = rowOf(id);
    const auto afterwards = [this, id, row] {
        // Render first, so rows_ already reflects the deletion when returnFocus checks the row
        // count.
        render();
        returnFocus(id, row);
    };
    // The confirmation returns at once; both answers end in afterwards, after the list has been
    // updated.
    confirmation_ = askToDeleteEntry(
        this,
        [this, afterwards] {
            list_.confirmPendingDeletion();
            afterwards();
        },
        [this, afterwards] {
            list_.cancelPendingDeletion();
            afterwards();
        });
}

}  // namespace tralmek::app
