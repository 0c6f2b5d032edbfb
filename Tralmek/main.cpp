// The `tralmek` desktop application: one window that speaks what the user
// types, with the shared settings and dictionaries of the system voices.
#include "app_model.h"
#include "bridge_speech_engine.h"
#include "main_window.h"
#include "qt_main_executor.h"
#include "tralmek/shared/app_group.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    using namespace tralmek;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tralmek"));
    QApplication::setDesktopFileName(QStringLiteral("tralmek"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tralmek")));

    auto main = std::make_shared<app::QtMainExecutor>();
    app::AppModel model(app::AppModel::Parts{
        shared::sharedDefaults(), shared::sharedDictionariesDirectory(), app::makeBridgeSpeechEngine,
        std::make_unique<app::AudioPlayer>(main), main});

    app::MainWindow window(model, [] { return shared::isAppGroupAvailable(); });
    // Speech stops when the application goes to the background.
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &window,
                     [&model](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) model.stop();
                     });
    window.show();
    return QApplication::exec();
}
