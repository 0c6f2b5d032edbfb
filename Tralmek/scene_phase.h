// The phases of the application's life as its window sees them, and what each
// does to the model: the background stops speech, as the Stop button does,
// and releases nothing; the other phases leave everything as it is.
#pragma once

namespace tralmek::app {

class AppModel;

enum class ScenePhase { active, inactive, background };

void handleScenePhase(AppModel& model, ScenePhase phase);

}  // namespace tralmek::app
