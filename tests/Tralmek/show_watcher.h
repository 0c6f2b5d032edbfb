// What a screen reader is told of a notification: each time a notification
// starts showing (the watched widget or one inside it, made before or after
// the watcher), named as a screen reader reads it: when it comes to the
// event, which may be after later ones. Qt's bridge speaks a notification when
// it starts showing; the bridge itself is only there with a screen reader, so
// tests watch the show events it is told of.
#pragma once

#include "accessible_reading.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace tralmek::test {

class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(QWidget* watched) : watched_(watched) { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

    // The names of the notifications shown since the last call, read now; one
    // that is gone by now is not heard.
    std::vector<QString> announced() {
        std::vector<QString> names;
        for (const QPointer<QWidget>& shown : std::exchange(shown_, {})) {
            if (shown) names.push_back(accessible(shown)->text(QAccessible::Name));
        }
        return names;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !watched_) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != watched_ && !watched_->isAncestorOf(widget)) return false;
        auto* iface = accessible(widget);
        if (iface && iface->role() == QAccessible::Notification) shown_.emplace_back(widget);
        return false;
    }

private:
    QPointer<QWidget> watched_;
    std::vector<QPointer<QWidget>> shown_;
};

}  // namespace tralmek::test
