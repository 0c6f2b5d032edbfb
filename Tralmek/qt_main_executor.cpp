// Posting to the main thread through the application's event loop.
#include "qt_main_executor.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tralmek::app {

void QtMainExecutor::post(std::function<void()> work) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    }
}

}  // namespace tralmek::app
