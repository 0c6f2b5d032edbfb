// The window offscreen at its default size: its tabs, a layout that shows
// every text and the button whole, and a screenshot saved under the build
// folder for a person to look at.
#include "main_window.h"
#include "model_harness.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace tralmek::app {
namespace {

class MainWindowTest : public testing::Test, protected test::ModelHarness {};

// Every visible label below `root` shows its whole text in the space it got.
void expectNothingClipped(QWidget* root) {
    for (auto* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty()) continue;
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        } else {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, OpensWithItsTabsLaidOutWholeAtItsDefaultSize) {
    make();
    MainWindow window(*model, [] { return false; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window starts the engine.
    ASSERT_TRUE(main->runUntil([&] { return !model->isLoading.get(); }));
    QApplication::processEvents();

    EXPECT_EQ(window.size(), QSize(640, 720));
    ASSERT_EQ(window.tabs()->count(), 4);
    EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("Main"));
    EXPECT_EQ(window.tabs()->tabText(1), QStringLiteral("Settings"));
    EXPECT_EQ(window.tabs()->tabText(2), QStringLiteral("Dictionaries"));
    EXPECT_EQ(window.tabs()->tabText(3), QStringLiteral("About"));
    EXPECT_EQ(window.tabs()->widget(1), window.settingsView());
    EXPECT_EQ(window.tabs()->currentIndex(), 0);

    auto* view = window.mainView();
    auto* button = view->speakButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    const QRect buttonArea(button->mapTo(&window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(window.rect().contains(buttonArea));
    EXPECT_GE(button->height(), 44);
    EXPECT_GE(view->editor()->height(), 300);
    expectNothingClipped(view);

    const auto shots = std::filesystem::path(TRALMEK_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(window.grab().save(QString::fromStdString((shots / "main-window.png").string())));

    window.tabs()->setCurrentWidget(window.settingsView());
    QApplication::processEvents();
    EXPECT_TRUE(window.settingsView()->isVisible());
    expectNothingClipped(window.settingsView());
    EXPECT_TRUE(window.grab().save(QString::fromStdString((shots / "settings-view.png").string())));

    window.tabs()->setCurrentWidget(window.aboutPage());
    QApplication::processEvents();
    expectNothingClipped(window.aboutPage());
    EXPECT_TRUE(window.grab().save(QString::fromStdString((shots / "about-page.png").string())));

    // The window opened a second time does not start the engine again.
    const auto calls = engine->calls().size();
    window.hide();
    window.show();
    main->drain();
    EXPECT_EQ(engine->calls().size(), calls);
}

}  // namespace
}  // namespace tralmek::app
