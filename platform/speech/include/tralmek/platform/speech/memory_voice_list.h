// A voice list in memory for tests: it answers with a set outcome and
// records each refresh and the thread it ran on.
#pragma once

#include "tralmek/platform/speech/voice_list.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tralmek::platform::speech {

class MemoryVoiceList : public VoiceList {
public:
    explicit MemoryVoiceList(VoiceListRefresh answer = {VoiceListRefresh::Outcome::refreshed, 0});

    VoiceListRefresh refresh() override;

    std::size_t refreshCount() const;
    // The threads the refreshes ran on, in order.
    std::vector<std::thread::id> refreshThreads() const;
    // Waits until at least `count` refreshes have happened; false on timeout.
    bool waitForRefreshes(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    VoiceListRefresh answer_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::thread::id> threads_;
};

}  // namespace tralmek::platform::speech
