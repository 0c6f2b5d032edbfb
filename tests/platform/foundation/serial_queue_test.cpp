// The serial queue runs work in order on one thread and hands back results
// and exceptions; a sync from its own work runs at once.
#include "tralmek/platform/serial_queue.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

using tralmek::platform::SerialQueue;

namespace {

TEST(SerialQueue, RunsInOrderOnItsOwnThread)
{
    SerialQueue queue("org.example.test");
    EXPECT_EQ(queue.label(), "org.example.test");
    std::vector<int> order;
    for (int i = 0; i < 50; ++i)
        queue.async([&order, i] { order.push_back(i); });
    const auto worker = queue.sync([&queue] {
        EXPECT_TRUE(queue.isCurrent());
        return std::this_thread::get_id();
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_FALSE(queue.isCurrent());
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
}

TEST(SerialQueue, SyncReturnsOrRethrows)
{
    SerialQueue queue("q");
    EXPECT_EQ(queue.sync([] { return 42; }), 42);
    EXPECT_THROW(queue.sync([]() -> int { throw std::runtime_error("boom"); }), std::runtime_error);
    // The queue still works after a throwing job.
    EXPECT_EQ(queue.sync([] { return std::string("after"); }), "after");
}

TEST(SerialQueue, SyncFromItsOwnWorkRunsDirectly)
{
    SerialQueue queue("q");
    const int result = queue.sync([&queue] { return queue.sync([] { return 7; }) + 1; });
    EXPECT_EQ(result, 8);
}

}  // namespace
