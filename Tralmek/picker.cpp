// The picker and the accessibility interface Qt's bridge reads it through.
#include "picker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QLabel>
#include <QTimer>

#include <mutex>
#include <utility>

namespace tralmek::app {

namespace {

// Qt's bridge gives a combo box no selection (Qt 6.4), and a screen reader
// that finds no selected item reads the combo box's value as its text: the
// value is offered as a read-only text. The name is the caption. Its
// children are its list, then the elements inside it (its announcements):
// all that name it as their parent. A closed list has nothing on screen.
class PickerAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PickerAccessible(Picker* picker) : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return picker()->valueText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = picker()->listShown();
        return s;
    }

    // Labelled by its own caption, not by the section it stands in too.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        all.removeIf([this](const QPair<QAccessibleInterface*, QAccessible::Relation>& relation) {
            if (!(relation.second & QAccessible::Label)) return false;
            const auto* caption = qobject_cast<const QLabel*>(relation.first->object());
            return !caption || caption->buddy() != widget();
        });
        return all;
    }

    int childCount() const override { return 1 + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(picker()->view());
        return QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object() == picker()->view()) return 0;
        const int inside = QAccessibleWidget::indexOfChild(child);
        return inside < 0 ? -1 : inside + 1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) return;
        if (picker()->listShown()) {
            picker()->hidePopup();
        } else {
            picker()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The value as a text that cannot be edited, selected or moved through.
    QString text(int start, int end) const override { return picker()->valueText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(picker()->valueText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    Picker* picker() const { return static_cast<Picker*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(Picker::staticMetaObject.className())) {
        return new PickerAccessible(static_cast<Picker*>(object));
    }
    return nullptr;
}

}  // namespace

Picker::Picker(QWidget* parent)
    : QComboBox(parent), announcer_(new Announcer(this)), settling_(new QTimer(this)) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
    // The list's window: as it closes, the focus comes back here and a
    // screen reader reads the value with it.
    view()->window()->installEventFilter(this);
    // Longer than a held key takes to repeat, too short to be heard as a wait.
    constexpr int kSettleMs = 100;
    settling_->setSingleShot(true);
    settling_->setInterval(kSettleMs);
    connect(settling_, &QTimer::timeout, this, &Picker::valueSettled);
    connect(this, &QComboBox::currentIndexChanged, this, &Picker::settleLater);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!listShown()) putListAway();
    });
}

void Picker::showPopup() {
    showRows(true);
    QComboBox::showPopup();
}

void Picker::showRows(bool shown) {
    auto* list = qobject_cast<QListView*>(view());
    if (!list) return;
    for (int row = 0; row < count(); ++row) list->setRowHidden(row, !shown);
}

// Qt's bridge reads the items of a list whose window is closed as on screen,
// and its current item as focused; rows hidden with no current item are not.
// Qt's combo box sets the current item again as it opens the list.
void Picker::putListAway() {
    view()->selectionModel()->clear();
    showRows(false);
}

// A change taken back before it settled is no change.
void Picker::settleLater() { settling_->start(); }

QString Picker::valueText() const {
    const QString read = currentData(Qt::AccessibleTextRole).toString();
    return read.isEmpty() ? currentText() : read;
}

bool Picker::listShown() const { return view()->isVisible(); }

void Picker::valueSettled() {
    const QString value = valueText();
    // Chosen in the list, the value is read as the focus comes back.
    const bool chosenInList = std::exchange(listClosed_, false) || listShown();
    if (value == heard_) return;
    heard_ = value;
    if (hasFocus() && !chosenInList) announcer_->announce(value);
}

bool Picker::eventFilter(QObject* watched, QEvent* event) {
    // The item chosen in the list is set as the list closes, before or after.
    if (watched == view()->window() && event->type() == QEvent::Hide) {
        listClosed_ = true;
        settleLater();
        // Once Qt has taken the item chosen in it.
        QMetaObject::invokeMethod(this, [this] {
            if (!listShown()) putListAway();
        }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

void Picker::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (isEditable() || typed.isEmpty() || event->key() == Qt::Key_Space) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // A key that types no text (Ctrl+Tab, Escape, Return) is the window's.
    if (!typed.front().isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    typeAhead(typed);
}

// Qt's own search moves the closed list's current item, which its bridge
// reports as a focused item that is not on screen; this one moves only the
// picker. Letters typed in quick succession spell the start of an item; one
// letter typed again steps to the next item that starts with it.
void Picker::typeAhead(const QString& typed) {
    const bool goesOn = typing_.isValid() && typing_.elapsed() <= QApplication::keyboardInputInterval();
    typing_.start();
    typed_ = goesOn ? typed_ + typed : typed;
    const bool oneLetter = typed_.count(typed_.front()) == typed_.size();
    const QString wanted = oneLetter ? typed_.left(1) : typed_;
    const int items = count();
    const int first = currentIndex() + (oneLetter ? 1 : 0);
    for (int i = 0; i < items; ++i) {
        const int row = ((first + i) % items + items) % items;
        if (!itemText(row).startsWith(wanted, Qt::CaseInsensitive)) continue;
        if (row != currentIndex()) {
            setCurrentIndex(row);
            emit activated(row);
            emit textActivated(itemText(row));
        }
        return;
    }
}

}  // namespace tralmek::app
