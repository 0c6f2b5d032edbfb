// A message that a screen reader announces: read in place as a label with its
// text, announced (a notification that starts showing) each time its text
// appears or changes, but not when the same text is shown again, nor when the
// page it stands on is shown again.
#include "accessibility.h"
#include "accessible_reading.h"
#include "show_watcher.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <vector>

namespace tralmek::app {
namespace {

class MessageLabelTest : public testing::Test {
protected:
    void SetUp() override { parent.show(); }
    std::vector<QString> announced() { return watcher.announced(); }

    QWidget parent;
    MessageLabel label{&parent};
    test::ShowWatcher watcher{&label};
};

TEST_F(MessageLabelTest, IsALabelNamedByItsTextAndHiddenWithoutOne) {
    EXPECT_FALSE(label.isVisible());
    label.showMessage(QStringLiteral("Error: Error during speech synthesis"));
    EXPECT_TRUE(label.isVisible());
    auto* iface = test::accessible(&label);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_FALSE(iface->state().invisible);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Error: Error during speech synthesis"));
    label.showMessage({});
    EXPECT_FALSE(label.isVisible());
    EXPECT_TRUE(label.text().isEmpty());
}

TEST_F(MessageLabelTest, ANewOrChangedTextIsAnnouncedOnceAndTheSameTextNotAgain) {
    const std::vector<QString> none;
    label.showMessage(QStringLiteral("A"));
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("A")});
    label.showMessage(QStringLiteral("A"));
    EXPECT_EQ(announced(), none);
    label.showMessage(QStringLiteral("B"));
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("B")});
    label.announceAgain();
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("B")});
    label.showMessage({});
    label.announceAgain();
    EXPECT_EQ(announced(), none);
    // Gone and back with the same text: heard again.
    label.showMessage(QStringLiteral("B"));
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("B")});
}

// Its page shown again (another tab, then its own): the message stays where
// it is, readable, and is not announced as if it were new.
TEST_F(MessageLabelTest, AMessageIsNotAnnouncedAgainWhenItsPageIsShownAgain) {
    const std::vector<QString> none;
    label.showMessage(QStringLiteral("A"));
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("A")});
    for (int again = 0; again < 2; ++again) {
        parent.hide();
        parent.show();
        EXPECT_EQ(announced(), none);
        EXPECT_TRUE(label.isVisible());
        EXPECT_EQ(test::accessibleText(&label, QAccessible::Name), QStringLiteral("A"));
    }
    // Shown behind a hidden page, it was not on screen to be heard: it is
    // there to be read once the page shows.
    parent.hide();
    label.showMessage(QStringLiteral("B"));
    parent.show();
    EXPECT_EQ(announced(), none);
    EXPECT_EQ(test::accessibleText(&label, QAccessible::Name), QStringLiteral("B"));
}

}  // namespace
}  // namespace tralmek::app
