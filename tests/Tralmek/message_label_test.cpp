// A message that a screen reader announces: read as a notification named by
// its text, and showing anew each time its text appears or changes, but not
// when the same text is shown again.
#include "accessibility.h"
#include "accessible_reading.h"

#include <QAccessible>
#include <QEvent>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tralmek::app {
namespace {

// Each time the label starts showing, with the name it has then: what Qt's
// bridge tells a screen reader as a notification that starts showing (the
// bridge itself is only there with a screen reader, so the test watches the
// show events it is told of).
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QWidget* watched) { watched->installEventFilter(this); }

    // The names shown since the last call.
    std::vector<QString> announced() { return std::exchange(shown_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            shown_.push_back(test::accessibleText(static_cast<QWidget*>(watched), QAccessible::Name));
        }
        return false;
    }

private:
    std::vector<QString> shown_;
};

class MessageLabelTest : public testing::Test {
protected:
    void SetUp() override { parent.show(); }
    std::vector<QString> announced() { return watcher.announced(); }

    QWidget parent;
    MessageLabel label{&parent};
    ShowWatcher watcher{&label};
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
