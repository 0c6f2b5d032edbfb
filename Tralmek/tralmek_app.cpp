// The application's model, window and life cycle.
#include "tralmek_app.h"

#include <QEvent>
#include <QGuiApplication>

namespace tralmek::app {

// Hidden and suspended both count as background, and so does any state the switch leaves
// unmatched.
ScenePhase scenePhaseOf(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        return ScenePhase::active;
    case Qt::ApplicationInactive:
        return ScenePhase::inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return ScenePhase::background;
}

// The model is built first because the window takes a reference to it. Qt application state
// changes and the window's hide events both reach handleScenePhase.
TralmekApp::TralmekApp(AppModel::Parts parts, std::shared_ptr<platform::speech::VoiceList> voices,
                       std::function<bool()> appGroupAvailable)
    : model_(std::make_unique<AppModel>(std::move(parts))),
      window_(std::make_unique<MainWindow>(*model_, std::move(appGroupAvailable), std::move(voices))) {
    window_->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { handleScenePhase(scenePhaseOf(state)); });
}

TralmekApp::~TralmekApp() {
    // The window leaves before the model it shows.
    window_->removeEventFilter(this);
    window_.reset();
}

void TralmekApp::handleScenePhase(ScenePhase phase) {
    app::handleScenePhase(*model_, phase);
}

// A hide of the window counts as going to the background; the event still goes on to the base
// filter.
bool TralmekApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::Hide) handleScenePhase(ScenePhase::background);
    return QObject::eventFilter(watched, event);
}

}  // namespace tralmek::app
