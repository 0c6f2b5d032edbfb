// For tests that need a thread to be waiting for a lock before another
// thread goes on: the kernel tells whether a thread of this process is asleep
// in a futex wait, which is where a thread blocked on a std::mutex or a
// condition variable is. Linux only, and only where /proc gives each task's
// system call (kernelCannotTell says whether it does here).
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace tralmek_test {

// Where the kernel shows this process's threads; a test may point it at a
// folder that lacks what the kernel would give.
inline constexpr const char* kOwnTasks = "/proc/self/task";

inline pid_t currentThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// True when the thread `tid` of this process sleeps in a futex wait.
inline bool asleepInFutex(pid_t tid, const std::string& tasks = kOwnTasks) {
    const std::string task = tasks + "/" + std::to_string(tid);
    std::ifstream stat(task + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // "tid (name) state ...": the name may hold spaces and parentheses.
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') return false;
    // The system call it sleeps in, by number ("running" when it runs).
    std::ifstream call(task + "/syscall");
    long number = -1;
    if (!(call >> number)) return false;
    return number == SYS_futex;
}

// Waits until the thread whose id `tid` will hold (0 until then) sleeps in a
// futex wait; false after the deadline, which only a thread that never
// blocks reaches where the kernel can tell (see kernelCannotTell).
inline bool waitAsleepInFutex(const std::atomic<pid_t>& tid,
                              std::chrono::milliseconds deadline = std::chrono::seconds(60),
                              const std::string& tasks = kOwnTasks) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const pid_t id = tid;
        if (id != 0 && asleepInFutex(id, tasks)) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Empty when the kernel tells here that a thread sleeps in a futex wait;
// otherwise why it cannot, for a test to skip with. A thread that surely
// sleeps on a condition variable is watched: a kernel that gives no system
// call per task, or one that means nothing, never shows it asleep there.
inline std::string kernelCannotTell(const std::string& tasks = kOwnTasks,
                                    std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    const std::string own = tasks + "/" + std::to_string(currentThreadId()) + "/syscall";
    std::ifstream call(own);
    std::string first;
    if (!(call >> first)) return "the kernel gives no readable " + own;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<pid_t> sleeper{0};
    std::thread waiting([&] {
        std::unique_lock lock(mutex);
        sleeper = currentThreadId();
        wake.wait(lock, [&] { return done; });
    });
    const bool seen = waitAsleepInFutex(sleeper, deadline, tasks);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    waiting.join();
    if (seen) return {};
    return "the kernel never showed a thread waiting on a condition variable as asleep in a futex wait (" +
           own + " reads \"" + first + "\")";
}

}  // namespace tralmek_test
