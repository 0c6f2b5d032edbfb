// The in-memory voice list of the tests.
#include "tralmek/platform/speech/memory_voice_list.h"

namespace tralmek::platform::speech {

MemoryVoiceList::MemoryVoiceList(VoiceListRefresh answer) : answer_(answer) {}

VoiceListRefresh MemoryVoiceList::refresh()
{
    {
        std::lock_guard lock(mutex_);
        // Each call records its thread, so refreshCount is the length of this list.
        threads_.push_back(std::this_thread::get_id());
    }
    // notify_all, because several waiters may be waiting for different counts.
    changed_.notify_all();
    return answer_;
}

std::size_t MemoryVoiceList::refreshCount() const
{
    std::lock_guard lock(mutex_);
    return threads_.size();
}

std::vector<std::thread::id> MemoryVoiceList::refreshThreads() const
{
    std::lock_guard lock(mutex_);
    return threads_;
}

bool MemoryVoiceList::waitForRefreshes(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // True at once if the count was already reached, including a count of zero. It is false only
    // if the timeout passes with fewer refreshes.
    return changed_.wait_for(lock, timeout, [&] { return threads_.size() >= count; });
}

}  // namespace tralmek::platform::speech
