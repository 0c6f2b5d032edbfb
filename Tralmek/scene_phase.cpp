// What the application's phases do to the model.
#include "scene_phase.h"

#include "app_model.h"

namespace tralmek::app {

void handleScenePhase(AppModel& model, ScenePhase phase) {
    if (phase == ScenePhase::background) model.stop();
}

}  // namespace tralmek::app
