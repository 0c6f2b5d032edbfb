// Runs work later on the application's main thread: engine results and
// playback completions come back through it.
#pragma once

#include <functional>

namespace tralmek::app {

class MainExecutor {
public:
    virtual ~MainExecutor() = default;
    // Safe from any thread; the work runs on the main thread, in order.
    virtual void post(std::function<void()> work) = 0;
};

}  // namespace tralmek::app
