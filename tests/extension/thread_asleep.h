// For tests that need a thread to be waiting for a lock before another
// thread goes on: the kernel tells whether a thread of this process is asleep
// in a futex wait, which is where a thread blocked on a std::mutex or a
// condition variable is. Linux only.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tralmek_test {

inline pid_t currentThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// True when the thread `tid` of this process sleeps in a futex wait.
inline bool asleepInFutex(pid_t tid) {
    const std::string task = "/proc/self/task/" + std::to_string(tid);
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
// blocks reaches.
inline bool waitAsleepInFutex(const std::atomic<pid_t>& tid,
                              std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const pid_t id = tid;
        if (id != 0 && asleepInFutex(id)) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace tralmek_test
