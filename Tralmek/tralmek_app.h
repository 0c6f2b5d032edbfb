// The application: it creates the one model, opens the one window and ties the
// application's life to the model. Qt reports the background phase as the
// application hidden or suspended, or the window hidden (closed, minimised).
#pragma once

#include "app_model.h"
#include "main_window.h"
#include "scene_phase.h"
#include "tralmek/platform/speech/voice_list.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tralmek::app {

ScenePhase scenePhaseOf(Qt::ApplicationState state);

class TralmekApp : public QObject {
    Q_OBJECT
public:
    TralmekApp(AppModel::Parts parts, std::shared_ptr<platform::speech::VoiceList> voices,
               std::function<bool()> appGroupAvailable);
    ~TralmekApp() override;

    AppModel& model() { return *model_; }
    MainWindow& window() { return *window_; }

    void handleScenePhase(ScenePhase phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace tralmek::app
