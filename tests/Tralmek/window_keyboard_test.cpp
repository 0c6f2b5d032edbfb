// The window with the keyboard alone: Return speaks from anywhere on the Main
// tab but the text box, the tab bar included; the entry editor hands the
// focus back to the row it edited, and a deletion from the list to the row in
// its place; Tab reaches every control of every tab, in the order they are
// drawn, each with a name; Ctrl+Tab and Ctrl+Shift+Tab switch tabs from a
// picker too; the About tab keeps its focused link when the window comes back.
#include "about_page.h"
#include "accessible_reading.h"
#include "dictionary_delete_alert.h"
#include "dictionary_list_view.h"
#include "entry_editor_view.h"
#include "main_window.h"
#include "model_harness.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tralmek::app {
namespace {

class WindowKeyboardTest : public testing::Test, protected test::ModelHarness {
protected:
    MainWindow& shownWindow() {
        make();
        window = std::make_unique<MainWindow>(*model, [] { return true; });
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(main->runUntil([&] { return !model->isLoading.get(); }));
        QApplication::processEvents();
        return *window;
    }

    void seed(const std::vector<std::string>& words) {
        std::vector<shared::DictionaryEntry> rows;
        for (const auto& w : words) {
            shared::DictionaryEntry e;
            e.grapheme = w;
            e.phoneme = w + "-x";
            rows.push_back(e);
        }
        shared::DictionaryStore(dir).save(rows, shared::DictionaryType::main);
    }

    // Where the window hands the focus back once the dialog is gone (the
    // window system activates the window again, as a desktop does).
    QWidget* focusAfterClosing() {
        QTest::qWait(20);
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return QApplication::focusWidget();
    }

    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowKeyboardTest, ReturnOrEnterOnTheTabBarSpeaksAndStopsOnlyWhileTheMainTabIsShown) {
    auto& w = shownWindow();
    QTabBar* bar = w.tabs()->tabBar();
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_TRUE(model->isPlaying.get());
    QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(model->isPlaying.get());

    // The arrows move to another tab; Return there is that tab's own.
    QTest::keyClick(bar, Qt::Key_Right);
    ASSERT_EQ(w.tabs()->currentWidget(), w.settingsView());
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_FALSE(model->isPlaying.get());
}

TEST_F(WindowKeyboardTest, ClosingTheEditorPutsTheFocusBackOnTheEditedRow) {
    seed({"a", "b", "c"});
    auto& w = shownWindow();
    w.tabs()->setCurrentWidget(w.dictionaryListView());
    QApplication::processEvents();
    auto* list = w.dictionaryListView();
    QListWidget* rows = list->rows();
    ASSERT_EQ(rows->count(), 3);

    // Return edits the current row; Return in the editor saves it.
    rows->setFocus();
    rows->setCurrentRow(1);
    QTest::keyClick(rows, Qt::Key_Return);
    DictionaryEditView* editor = list->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor->graphemeField(), Qt::Key_End);
    QTest::keyClicks(editor->graphemeField(), QStringLiteral("b"));
    QTest::keyClick(editor->graphemeField(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_EQ(focusAfterClosing(), rows);
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(rows->item(1)->text(), QStringLiteral("bb"));

    // Escape leaves an unchanged entry; the focus goes back to it too.
    rows->setCurrentRow(2);
    QTest::keyClick(rows, Qt::Key_Return);
    ASSERT_NE(list->editor(), nullptr);
    QTest::keyClick(list->editor(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_EQ(focusAfterClosing(), rows);
    EXPECT_EQ(rows->currentRow(), 2);

    // A new entry: its own row once saved.
    list->addButton()->setFocus();
    QTest::keyClick(list->addButton(), Qt::Key_Space);
    editor = list->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->graphemeField(), QStringLiteral("d"));
    QTest::keyClicks(editor->phonemeField(), QStringLiteral("de"));
    QTest::keyClick(editor->phonemeField(), Qt::Key_Return);
    EXPECT_EQ(focusAfterClosing(), rows);
    EXPECT_EQ(rows->currentRow(), 3);
}

// Every control a tab offers, in the order Tab visits them from the tab bar,
// until the focus comes back round.
std::vector<QWidget*> tabCycle(MainWindow& w) {
    std::vector<QWidget*> seen;
    w.tabs()->tabBar()->setFocus();
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == w.tabs()->tabBar()) break;
        seen.push_back(now);
    }
    return seen;
}

TEST_F(WindowKeyboardTest, TabReachesEveryControlOfEveryTab) {
    seed({"a"});
    auto& w = shownWindow();
    for (int tab = 0; tab < w.tabs()->count(); ++tab) {
        w.tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        QWidget* page = w.tabs()->currentWidget();
        SCOPED_TRACE(w.tabs()->tabText(tab).toStdString());
        const auto cycle = tabCycle(w);
        const std::set<QWidget*> reached(cycle.begin(), cycle.end());
        int controls = 0;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSlider*>(control) ||
                                   qobject_cast<QComboBox*>(control) || qobject_cast<LinkRow*>(control) ||
                                   qobject_cast<QAbstractItemView*>(control) || control == w.mainView()->editor();
            if (!isControl || !control->isVisibleTo(page) || !control->isEnabled()) continue;
            // The scroll bars of a list or form are moved by the arrows of what they scroll.
            if (qobject_cast<QAbstractSlider*>(control) && control->inherits("QScrollBar")) continue;
            ++controls;
            EXPECT_TRUE(reached.count(control)) << control->metaObject()->className() << " "
                                                << control->accessibleName().toStdString();
        }
        EXPECT_GT(controls, 0);
    }
}

// Whether `a` comes before `b` when the screen is read line by line: above
// it, or on the same line to its left.
bool drawnBefore(QWidget* a, QWidget* b, QWidget* window) {
    const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
    if (ra.bottom() < rb.top()) return true;
    if (rb.bottom() < ra.top()) return false;
    return ra.left() < rb.left();
}

TEST_F(WindowKeyboardTest, TabFollowsTheScreenAndEveryStopHasANameOnEveryTab) {
    seed({"a", "b"});
    auto& w = shownWindow();
    for (int tab = 0; tab < w.tabs()->count(); ++tab) {
        w.tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        SCOPED_TRACE(w.tabs()->tabText(tab).toStdString());
        const auto cycle = tabCycle(w);
        ASSERT_FALSE(cycle.empty());
        for (size_t i = 0; i < cycle.size(); ++i) {
            const QString name = test::accessibleText(cycle[i], QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty()) << "an unnamed stop: " << cycle[i]->metaObject()->className();
            if (i > 0) {
                EXPECT_TRUE(drawnBefore(cycle[i - 1], cycle[i], &w))
                    << name.toStdString() << " is drawn before the stop Tab visits ahead of it";
            }
        }
    }
    // On Settings, the nine speech rows and then their nine restore buttons.
    w.tabs()->setCurrentWidget(w.settingsView());
    QApplication::processEvents();
    const auto cycle = tabCycle(w);
    const auto& rows = w.settingsView()->speechRows();
    const auto& restores = w.settingsView()->speechRestoreButtons();
    const auto first = std::find(cycle.begin(), cycle.end(), rows[0]->slider());
    ASSERT_LE(first + 18, cycle.end());
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(first[static_cast<long>(i)], rows[i]->slider()) << i;
        EXPECT_EQ(first[static_cast<long>(9 + i)], restores[i]) << i;
    }
}

TEST_F(WindowKeyboardTest, ADeletionFromTheListLeavesTheFocusOnTheNextRowThePreviousOrAddEntry) {
    seed({"a", "b", "c"});
    auto& w = shownWindow();
    w.tabs()->setCurrentWidget(w.dictionaryListView());
    QApplication::processEvents();
    auto* list = w.dictionaryListView();
    QListWidget* rows = list->rows();
    const struct {
        int deleted;
        QWidget* focus;
        QString current;
    } steps[] = {
        {1, rows, QStringLiteral("c")},             // the next row took its place
        {1, rows, QStringLiteral("a")},             // the last row: the one before it
        {0, list->addButton(), QString()},          // the list is empty
    };
    for (const auto& step : steps) {
        // Current but not selected, as Tab into the list leaves it.
        rows->setFocus();
        rows->setCurrentRow(step.deleted, QItemSelectionModel::Clear);
        ASSERT_TRUE(rows->selectedItems().isEmpty());
        QTest::keyClick(rows, Qt::Key_Delete);
        QMessageBox* alert = list->deleteConfirmation();
        ASSERT_NE(alert, nullptr);
        deleteButtonOf(alert)->click();
        QWidget* now = focusAfterClosing();
        EXPECT_EQ(now, step.focus) << step.current.toStdString();
        if (step.focus == rows) {
            ASSERT_NE(rows->currentItem(), nullptr);
            EXPECT_EQ(rows->currentItem()->text(), step.current);
        }
    }
    EXPECT_EQ(rows->count(), 0);
}

// From a picker, as from any other control, Ctrl+Tab and Ctrl+Shift+Tab go
// to the next and the previous tab, and the focus to a named control there;
// the picker and its closed list stay as they were.
TEST_F(WindowKeyboardTest, CtrlTabSwitchesTabsFromAPicker) {
    auto& w = shownWindow();
    const struct {
        QWidget* page;
        QComboBox* picker;
    } cases[] = {{w.settingsView(), w.settingsView()->voicePicker()},
                 {w.settingsView(), w.settingsView()->languagePicker()},
                 {w.dictionaryListView(), w.dictionaryListView()->typePicker()}};
    const int tabs = w.tabs()->count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker->accessibleName().toStdString());
        for (const Qt::KeyboardModifiers way : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                Qt::ControlModifier | Qt::ShiftModifier}) {
            const int from = w.tabs()->indexOf(c.page);
            w.tabs()->setCurrentIndex(from);
            QApplication::processEvents();
            c.picker->setFocus();
            ASSERT_TRUE(c.picker->hasFocus());
            const int item = c.picker->currentIndex();
            const QModelIndex listItem = c.picker->view()->currentIndex();
            const int step = way & Qt::ShiftModifier ? -1 : 1;
            const Qt::Key key = way & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab;
            // Twice: the second from wherever the first left the focus.
            QTest::keyClick(c.picker, key, way);
            EXPECT_EQ(w.tabs()->currentIndex(), (from + step + tabs) % tabs);
            QTest::keyClick(QApplication::focusWidget(), key, way);
            EXPECT_EQ(w.tabs()->currentIndex(), (from + 2 * step + tabs) % tabs);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(w.tabs()->currentWidget()->isAncestorOf(focus)) << focus->metaObject()->className();
            EXPECT_TRUE(focus->isVisible());
            EXPECT_FALSE(test::accessibleText(focus, QAccessible::Name).trimmed().isEmpty());
            EXPECT_EQ(c.picker->currentIndex(), item);
            EXPECT_EQ(c.picker->view()->currentIndex(), listItem);
        }
    }
}

TEST_F(WindowKeyboardTest, TheAboutTabKeepsItsFocusedLinkWhenTheWindowComesBack) {
    auto& w = shownWindow();
    w.tabs()->setCurrentWidget(w.aboutPage());
    QApplication::processEvents();
    const auto links = w.aboutPage()->findChildren<LinkRow*>();
    ASSERT_EQ(links.size(), 3);
    links[1]->setFocus();
    ASSERT_TRUE(links[1]->hasFocus());
    // Minimised and restored, as far as the page can tell: hidden while
    // another window is active, then shown and active again.
    w.hide();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::focusWidget(), links[1]);
}

}  // namespace
}  // namespace tralmek::app
