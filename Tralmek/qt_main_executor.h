// The main executor of the running application: work is queued to Qt's event
// loop of the main thread.
#pragma once

#include "main_executor.h"

namespace tralmek::app {

class QtMainExecutor final : public MainExecutor {
public:
    // Dropped once the application object is gone.
    void post(std::function<void()> work) override;
};

}  // namespace tralmek::app
