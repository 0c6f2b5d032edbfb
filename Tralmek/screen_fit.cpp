// Fitting windows to their screen.
#include "screen_fit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tralmek::app {

namespace {

// The window manager's frame is known only once the window is on the screen:
// then the window is made small enough, and moved, for the frame to fit too.
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->frameGeometry().size() == window->size()) return false;  // not framed yet
        window->removeEventFilter(this);
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (window) fitFrame(window);
        });
        deleteLater();
        return false;
    }

private:
    static void fitFrame(QWidget* window) {
        const QScreen* screen = window->screen();
        if (!screen || window->isMaximized() || window->isFullScreen()) return;
        const QRect room = screen->availableGeometry();
        const QSize frame = window->frameGeometry().size() - window->size();
        const QSize inner = room.size() - frame;
        window->setMinimumSize(window->minimumSize().boundedTo(inner));
        window->resize(window->size().boundedTo(inner));
        const QSize outer = window->size() + frame;
        const QPoint at = window->frameGeometry().topLeft();
        const QPoint inside(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
                            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
        if (inside != at) window->move(inside);
    }
};

// `wanted`, no wider and no taller than the room on `window`'s screen.
QSize fitToScreen(const QSize& wanted, const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return wanted;
    return wanted.boundedTo(screen->availableGeometry().size());
}

}  // namespace

void sizeToScreen(QWidget* window, const QSize& minimum, const QSize& size) {
    window->setMinimumSize(fitToScreen(minimum, window));
    window->resize(fitToScreen(size, window));
    new FrameFit(window);
}

}  // namespace tralmek::app
