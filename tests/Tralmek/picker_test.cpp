// The picker as a screen reader reads it through Qt's interfaces: named and
// labelled by its caption alone, its current item as a read-only text, a
// changed value announced once it has settled, each announcement read with
// its own value however late, children that name it as their parent and that
// it counts, a closed list not among them, and keys that type no text left
// to the window.
#include "picker.h"

#include "accessible_reading.h"
#include "show_watcher.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tralmek::app {
namespace {

using test::accessible;

// A section with a captioned picker, as the forms have them; it notes the
// keys that reach it from the picker.
class Section : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    std::vector<QKeyCombination> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift) keys.push_back(event->keyCombination());
    }
};

class PickerTest : public testing::Test {
protected:
    void SetUp() override {
        auto* form = new QFormLayout(&section);
        picker = new Picker(&section);
        picker->setAccessibleName(QStringLiteral("Language"));
        picker->setAccessibleDescription(QStringLiteral("Select the language"));
        for (const char* name : {"Croatian", "Serbian", "Bosnian", "Slovenian"}) {
            picker->addItem(QString::fromLatin1(name));
        }
        form->addRow(QStringLiteral("Language"), picker);
        section.show();
        section.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&section));
        picker->setFocus();
        QApplication::processEvents();
        watcher = std::make_unique<test::ShowWatcher>(picker);
    }
    // Once the value has settled (the picker's timer is idle), what was
    // announced, read as a screen reader reads it: late.
    std::vector<QString> heard() {
        settled();
        return watcher->announced();
    }
    void settled() {
        const auto timers = picker->findChildren<QTimer*>();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return std::none_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
        }, 20000));
        QApplication::processEvents();
    }
    static std::vector<QString> just(const char* text) { return {QString::fromUtf8(text)}; }

    Section section{QStringLiteral("Voice")};
    Picker* picker = nullptr;
    std::unique_ptr<test::ShowWatcher> watcher;
};

// What a screen reader takes as the value is the text it reads of the item.
TEST_F(PickerTest, IsNamedAndLabelledByItsCaptionAloneWithItsItemAsAReadOnlyText) {
    picker->setItemData(2, QStringLiteral("Bosnian, spoken in Bosnia"), Qt::AccessibleTextRole);
    const struct {
        int item;
        QString value;
    } cases[] = {{0, QStringLiteral("Croatian")}, {2, QStringLiteral("Bosnian, spoken in Bosnia")}};
    for (const auto& c : cases) {
        picker->setCurrentIndex(c.item);
        QAccessibleInterface* iface = accessible(picker);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::ComboBox);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Language"));
        EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Select the language"));
        EXPECT_EQ(iface->text(QAccessible::Value), c.value);
        // One label: the caption beside it, not the section it stands in.
        const auto labels = iface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->role(), QAccessible::StaticText);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Language"));
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), c.value.size());
        EXPECT_EQ(text->text(0, text->characterCount()), c.value);
        EXPECT_EQ(iface->editableTextInterface(), nullptr);
    }
}

// Every element that names the picker as its parent is one of its children,
// at the index the picker gives it, as Qt's own combo box keeps them.
void expectParentAndChildrenAgree(Picker* picker, const char* when) {
    SCOPED_TRACE(when);
    QAccessibleInterface* iface = accessible(picker);
    std::vector<QObject*> named;
    for (QObject* inside : picker->findChildren<QObject*>()) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(inside);
        if (element && element->parent() == iface) named.push_back(inside);
    }
    EXPECT_EQ(static_cast<int>(named.size()), iface->childCount());
    for (QObject* inside : named) {
        const int index = iface->indexOfChild(QAccessible::queryAccessibleInterface(inside));
        ASSERT_GE(index, 0) << inside->metaObject()->className();
        ASSERT_NE(iface->child(index), nullptr);
        EXPECT_EQ(iface->child(index)->object(), inside);
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        ASSERT_NE(iface->child(i), nullptr) << i;
        EXPECT_EQ(iface->child(i)->parent(), iface) << i;
        EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
    }
}

TEST_F(PickerTest, ParentAndChildrenAgree) {
    expectParentAndChildrenAgree(picker, "at first");
    QTest::keyClick(picker, Qt::Key_Down);
    settled();
    ASSERT_EQ(watcher->announced().size(), 1u);
    expectParentAndChildrenAgree(picker, "after an announcement");
    picker->showPopup();
    ASSERT_TRUE(picker->view()->isVisible());
    expectParentAndChildrenAgree(picker, "with the list open");
    picker->hidePopup();
    expectParentAndChildrenAgree(picker, "with the list closed again");
}

// The list is a child, open or closed; closed, none of its items is on
// screen or focused (a screen reader would read them as where the user is),
// and none is selected (a screen reader takes a selected item as the value).
TEST_F(PickerTest, TheClosedListHasNothingOnScreenFocusedOrSelected) {
    QAccessibleInterface* iface = accessible(picker);
    QAccessibleInterface* list = accessible(picker->view());
    const auto expectClosed = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(iface->indexOfChild(list), 0);
        EXPECT_FALSE(iface->state().expanded);
        EXPECT_TRUE(list->state().invisible);
        ASSERT_EQ(list->childCount(), picker->count());
        for (int i = 0; i < list->childCount(); ++i) {
            const QAccessible::State item = list->child(i)->state();
            EXPECT_TRUE(item.invisible) << i;
            EXPECT_FALSE(item.focused) << i;
            EXPECT_FALSE(item.selected) << i;
        }
    };
    EXPECT_TRUE(iface->state().expandable);
    expectClosed("never opened");
    picker->setCurrentIndex(2);
    picker->showPopup();
    ASSERT_TRUE(picker->view()->isVisible());
    EXPECT_TRUE(iface->state().expanded);
    EXPECT_FALSE(list->state().invisible);
    ASSERT_NE(list->child(2), nullptr);
    EXPECT_FALSE(list->child(2)->state().invisible);
    EXPECT_TRUE(list->child(2)->state().selected);
    picker->hidePopup();
    QApplication::processEvents();
    expectClosed("closed again");
    picker->addItem(QStringLiteral("Macedonian"));
    expectClosed("with an item added");
}

TEST_F(PickerTest, AChangeUnderTheKeyboardIsAnnouncedOnceItHasSettled) {
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(heard(), just("Serbian"));
    QTest::keyClick(picker, Qt::Key_End);
    EXPECT_EQ(heard(), just("Slovenian"));

    // Taken back in the same step, as a picker that waits for the model
    // does: nothing changed, nothing is heard; the model's later change is.
    const int before = picker->currentIndex();
    auto back = QObject::connect(picker, &QComboBox::activated, picker, [&] { picker->setCurrentIndex(before); });
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->currentIndex(), before);
    EXPECT_EQ(heard(), std::vector<QString>{});
    QObject::disconnect(back);
    picker->setCurrentIndex(2);
    EXPECT_EQ(heard(), just("Bosnian"));

    // Elsewhere than under the keyboard, a change is only shown.
    picker->clearFocus();
    picker->setCurrentIndex(0);
    EXPECT_EQ(heard(), std::vector<QString>{});
    EXPECT_EQ(accessible(picker)->text(QAccessible::Value), QStringLiteral("Croatian"));
}

// A screen reader reads an announcement's text when it comes to it, which on
// a busy machine is after the next ones were made: each keeps its own.
TEST_F(PickerTest, EachValueHeardIsReadWithItsOwnTextHoweverLate) {
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(picker, Qt::Key_Down);
        settled();
    }
    EXPECT_EQ(watcher->announced(), (std::vector<QString>{"Serbian", "Bosnian", "Slovenian"}));
}

// Keys that follow one another faster than the value settles (a held key,
// keys sent 12 ms apart) each move the picker one step; the values passed
// over may go unheard, none is heard twice, and the last is heard once.
TEST_F(PickerTest, QuickKeysMoveEveryStepAndTheValueStoppedOnIsHeardOnce) {
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(picker, Qt::Key_Down);
        QApplication::processEvents();
    }
    EXPECT_EQ(picker->currentText(), QStringLiteral("Slovenian"));
    const std::vector<QString> values = heard();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), QStringLiteral("Slovenian"));
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(std::count(values.begin(), values.end(), values[i]), 1) << values[i].toStdString();
    }
}

// The focus comes back to the picker as the list closes, and a screen reader
// reads the chosen value with it: the announcement would say it twice.
TEST_F(PickerTest, AChoiceInTheOpenListIsNotAnnouncedAgain) {
    picker->showPopup();
    ASSERT_TRUE(picker->view()->isVisible());
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    ASSERT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(picker->currentText(), QStringLiteral("Serbian"));
    EXPECT_EQ(heard(), std::vector<QString>{});
}

// Letters pick the item they begin, as Qt's own search does, without moving
// the closed list's current item: Qt's bridge reports that item as focused.
TEST_F(PickerTest, TypedLettersMoveThePickerButNotTheClosedList) {
    const QModelIndex listItem = picker->view()->currentIndex();
    int activated = 0;
    QObject::connect(picker, &QComboBox::activated, picker, [&] { ++activated; });
    const struct {
        const char* typed;
        const char* chosen;
    } steps[] = {{"s", "Serbian"}, {"s", "Slovenian"}, {"s", "Serbian"}, {"b", "Bosnian"}, {"x", "Bosnian"}};
    for (const auto& step : steps) {
        QTest::keyClicks(picker, QString::fromLatin1(step.typed));
        EXPECT_EQ(picker->currentText(), QString::fromLatin1(step.chosen)) << step.typed;
        // Past the pause that ends a word being typed.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }
    EXPECT_EQ(activated, 4);
    // Typed together, letters spell the start of one item.
    picker->setCurrentIndex(0);
    QTest::keyClicks(picker, QStringLiteral("sl"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("Slovenian"));
    EXPECT_EQ(picker->view()->currentIndex(), listItem);
}

TEST_F(PickerTest, KeysThatTypeNoTextAreLeftToTheWindow) {
    const QModelIndex listItem = picker->view()->currentIndex();
    const QKeyCombination keys[] = {Qt::ControlModifier | Qt::Key_Tab,
                                    Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab,
                                    Qt::ControlModifier | Qt::Key_A, QKeyCombination(Qt::Key_Escape)};
    for (const QKeyCombination key : keys) {
        section.keys.clear();
        QTest::keyClick(picker, key.key(), key.keyboardModifiers());
        ASSERT_EQ(section.keys.size(), 1u) << key.toCombined();
        EXPECT_EQ(section.keys[0], key);
        EXPECT_EQ(picker->currentIndex(), 0);
        EXPECT_EQ(picker->view()->currentIndex(), listItem);
    }
}

}  // namespace
}  // namespace tralmek::app
