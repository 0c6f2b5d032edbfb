// A message that a screen reader announces: read as a notification named by
// its text, and showing anew each time its text appears or changes, but not
// when the same text is shown again.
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

TEST_F(MessageLabelTest, IsANotificationNamedByItsTextAndHiddenWithoutOne) {
    EXPECT_FALSE(label.isVisible());
    label.showMessage(QStringLiteral("Error: Error during speech synthesis"));
    EXPECT_TRUE(label.isVisible());
    auto* iface = test::accessible(&label);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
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

TEST_F(MessageLabelTest, AMessageBehindAHiddenPageIsNotAnnouncedUntilThePageShows) {
    parent.hide();
    label.showMessage(QStringLiteral("A"));
    EXPECT_EQ(announced(), std::vector<QString>{});
    parent.show();
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("A")});
}

}  // namespace
}  // namespace tralmek::app
