// The window laid out at a small, the default and a large size, every tab:
// value texts are never cut short, sliders keep a usable width, a slider
// row's caption and value text are both in sight, and a form taller than its
// tab scrolls up and down, never sideways. The window and the entry editor
// open within the screen. The screenshots are kept under the build folder for
// a person to look at.
#include "entry_editor_view.h"
#include "form_rows.h"
#include "main_window.h"
#include "model_harness.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace tralmek::app {
namespace {

class WindowLayoutTest : public testing::Test, protected test::ModelHarness {};

std::string name(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
    return w->metaObject()->className() + (" " + w->accessibleName().toStdString());
}

void expectLaidOutWhole(QWidget* page) {
    for (auto* row : page->findChildren<SliderRowLayout*>()) {
        if (!row->isVisibleTo(page)) continue;
        QLabel* value = row->valueLabel();
        QLabel* caption = row->captionLabel();
        EXPECT_GE(value->width(), value->sizeHint().width()) << "value text cut short: " << name(value);
        EXPECT_TRUE(row->rect().contains(value->geometry())) << name(value);
        EXPECT_TRUE(row->rect().contains(caption->geometry())) << name(caption);
        EXPECT_FALSE(caption->geometry().intersects(value->geometry())) << name(caption);
        EXPECT_FALSE(caption->geometry().intersects(row->findChild<QSlider*>()->geometry())) << name(caption);
        // Both in sight across the width: nothing lies past the visible part.
        if (auto* scroll = qobject_cast<QScrollArea*>(page->findChild<QScrollArea*>())) {
            const QRect seen(QPoint(0, 0), scroll->viewport()->size());
            const QRect across(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
            EXPECT_GE(across.left(), seen.left()) << name(caption);
            EXPECT_LE(across.right(), seen.right()) << name(caption);
        }
    }
    for (auto* slider : page->findChildren<QSlider*>()) {
        if (!slider->isVisibleTo(page)) continue;
        EXPECT_GE(slider->width(), slider->minimumWidth()) << name(slider);
        EXPECT_GE(slider->width(), 100) << "a stub of a slider: " << name(slider);
    }
    for (auto* label : page->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty()) continue;
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name(label);
        } else {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << name(label);
        }
    }
    // A form in a scroll area keeps the size it needs; the area scrolls to it.
    for (auto* scroll : page->findChildren<QScrollArea*>()) {
        if (!scroll->isVisibleTo(page) || !scroll->widget()) continue;
        QWidget* form = scroll->widget();
        const QSize need = form->minimumSizeHint();
        EXPECT_GE(form->width(), need.width()) << "form squeezed sideways";
        EXPECT_GE(form->height(), need.height()) << "form squeezed upwards";
        const QSize room = scroll->viewport()->size();
        const bool taller = form->height() > room.height();
        EXPECT_LE(form->width(), room.width()) << "the form scrolls sideways";
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), taller);
        if (taller) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), form->height() - room.height());
        }
    }
    // Everything else fits the tab.
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
}

TEST_F(WindowLayoutTest, EveryTabAtASmallTheDefaultAndALargeSizeShowsEveryValueWholeAndScrollsWhereNeeded) {
    make();
    MainWindow window(*model, [] { return true; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(main->runUntil([&] { return !model->isLoading.get(); }));
    // The longest value texts there are.
    model->settings.acceleration = 3.0f;
    model->settings.sentencePause = 2000;

    const auto shots = std::filesystem::path(TRALMEK_BUILD_DIR) / "screenshots" / "layout";
    std::filesystem::create_directories(shots);
    const char* const tabs[] = {"main", "settings", "dictionaries", "about"};
    const QSize sizes[] = {{360, 480}, {640, 720}, {1280, 900}};
    for (const QSize size : sizes) {
        window.resize(size);
        for (int tab = 0; tab < window.tabs()->count(); ++tab) {
            SCOPED_TRACE(std::string(tabs[tab]) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            window.tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(window.size(), size);
            expectLaidOutWhole(window.tabs()->currentWidget());
            const auto file = shots / (std::string(tabs[tab]) + "-" + std::to_string(size.width()) + "x" +
                                       std::to_string(size.height()) + ".png");
            EXPECT_TRUE(window.grab().save(QString::fromStdString(file.string())));
        }
        // The editor on a screen of this size, in its longest form: its buttons
        // stay in sight and the form scrolls.
        SCOPED_TRACE("editor at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
        DictionaryEditView editor(shared::DictionaryType::accents, std::nullopt, {}, {}, &window,
                                  [](const std::string&) { return std::optional<std::string>(); });
        // What the editor takes on a screen of this size.
        const QSize room = QSize(420, 420).expandedTo(editor.sizeHint()).boundedTo(size);
        editor.setMinimumSize(QSize(420, 420).boundedTo(size));
        EXPECT_LE(editor.minimumSizeHint().width(), room.width());
        EXPECT_LE(editor.minimumSizeHint().height(), room.height());
        editor.resize(room);
        editor.show();
        QApplication::processEvents();
        EXPECT_EQ(editor.size(), room);
        for (QWidget* button : {static_cast<QWidget*>(editor.cancelButton()), static_cast<QWidget*>(editor.saveButton())}) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(editor.rect().contains(QRect(button->mapTo(&editor, QPoint(0, 0)), button->size())));
        }
        expectLaidOutWhole(&editor);
        EXPECT_TRUE(editor.grab().save(QString::fromStdString(
            (shots / ("editor-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ".png"))
                .string())));
        editor.hide();
    }

    // The window is never made smaller than its minimum.
    window.resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(window.width(), 360);
    EXPECT_GE(window.height(), 480);
}

TEST_F(WindowLayoutTest, TheWindowAndTheEditorOpenAtTheirSizeOrTheRoomOnTheScreenWhicheverIsSmaller) {
    make();
    MainWindow window(*model, [] { return true; });
    const QSize room = window.screen()->availableGeometry().size();
    EXPECT_EQ(window.size(), QSize(640, 720).boundedTo(room));
    EXPECT_EQ(window.minimumSize(), QSize(360, 480).boundedTo(room));
    DictionaryEditView editor(shared::DictionaryType::accents, std::nullopt, {}, {}, &window);
    EXPECT_EQ(editor.size(), QSize(420, 420).expandedTo(editor.sizeHint()).boundedTo(room));
    EXPECT_EQ(editor.minimumSize(), QSize(420, 420).boundedTo(room));
}

// Shown, the window and the editor lie within the room their screen leaves
// for windows, also where no window manager reports a frame around them. The
// test runs on the default screen and again on a smaller one, with and without
// a frame (tests/Tralmek/CMakeLists.txt).
TEST_F(WindowLayoutTest, TheWindowAndTheEditorShownLieWithinTheRoomOnTheScreen) {
    make();
    MainWindow window(*model, [] { return true; });
    const QRect room = window.screen()->availableGeometry();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DictionaryEditView editor(shared::DictionaryType::accents, std::nullopt, {}, {}, &window,
                              [](const std::string&) { return std::optional<std::string>(); });
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    for (QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&editor)}) {
        SCOPED_TRACE(shown->metaObject()->className());
        // A frame, once reported, is fitted on the next turn of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(shown->frameGeometry()); }, 20000))
            << "room " << room.width() << "x" << room.height() << ", window " << shown->frameGeometry().width()
            << "x" << shown->frameGeometry().height() << " at " << shown->frameGeometry().x() << ","
            << shown->frameGeometry().y();
        EXPECT_LE(shown->minimumWidth(), room.width());
        EXPECT_LE(shown->minimumHeight(), room.height());
    }
}

}  // namespace
}  // namespace tralmek::app
