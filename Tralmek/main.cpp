// The `tralmek` desktop application: one window that speaks what the user
// types, with the shared settings and dictionaries of the system voices.
#include "bridge_speech_engine.h"
#include "qt_main_executor.h"
#include "tralmek/platform/speech/speechd_voice_list.h"
#include "tralmek/shared/app_group.h"
#include "tralmek_app.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    using namespace tralmek;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tralmek"));
    QApplication::setDesktopFileName(QStringLiteral("tralmek"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tralmek")));

    auto main = std::make_shared<app::QtMainExecutor>();
    app::TralmekApp app(
        app::AppModel::Parts{shared::sharedDefaults(), shared::sharedDictionariesDirectory(),
                             app::makeBridgeSpeechEngine, std::make_unique<app::AudioPlayer>(main), main},
        std::make_shared<platform::speech::SpeechdVoiceList>(), [] { return shared::isAppGroupAvailable(); });
    app.window().show();
    return QApplication::exec();
}
