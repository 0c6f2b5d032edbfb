// The window laid out at a small, the default and a large size, every tab:
// value texts are never cut short, sliders keep a usable width, and a form
// larger than its tab scrolls instead of being squeezed. The screenshots are
// kept under the build folder for a person to look at.
#include "form_rows.h"
#include "main_window.h"
#include "model_harness.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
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
        EXPECT_GE(value->width(), value->sizeHint().width()) << "value text cut short: " << name(value);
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
        const bool wider = form->width() > room.width();
        const bool taller = form->height() > room.height();
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), wider);
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), taller);
        if (wider) {
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), form->width() - room.width());
        }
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
    }

    // The window is never made smaller than its minimum.
    window.resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(window.width(), 360);
    EXPECT_GE(window.height(), 480);
}

}  // namespace
}  // namespace tralmek::app
