// What a screen reader is told of a notification: each time a notification
// starts showing (the watched widget or one inside it), with the accessible
// name it has then. Qt's bridge speaks a notification when it starts
// showing; the bridge itself is only there with a screen reader, so tests
// watch the show events it is told of.
#pragma once

#include "accessible_reading.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace tralmek::test {

class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QWidget* watched) {
        watched->installEventFilter(this);
        for (QWidget* inside : watched->findChildren<QWidget*>()) inside->installEventFilter(this);
    }

    // The names shown since the last call.
    std::vector<QString> announced() { return std::exchange(shown_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* iface = accessible(widget);
        if (iface && iface->role() == QAccessible::Notification) {
            shown_.push_back(iface->text(QAccessible::Name));
        }
        return false;
    }

private:
    std::vector<QString> shown_;
};

}  // namespace tralmek::test
