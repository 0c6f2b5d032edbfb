// Observable values notify subscribers, then the owner's action; a
// subscription ends with its token, also when the value went first.
#include "tralmek/platform/observable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using tralmek::platform::Observable;
using tralmek::platform::Subscription;

namespace {

TEST(Observable, NotifiesThenRunsTheOwnersAction)
{
    Observable<int> value(1);
    std::vector<std::string> events;
    value.setAfterChange([&events](const int& v) { events.push_back("write " + std::to_string(v)); });
    auto token = value.subscribe([&events](const int& v) { events.push_back("seen " + std::to_string(v)); });
    value = 5;
    EXPECT_EQ(value.get(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"seen 5", "write 5"}));

    token.cancel();
    value.set(6);
    EXPECT_EQ(events.back(), "write 6");
    EXPECT_EQ(events.size(), 3u);
}

TEST(Observable, SubscriptionEndsWithItsOwner)
{
    Observable<std::string> value;
    int calls = 0;
    {
        Subscription token = value.subscribe([&calls](const std::string&) { ++calls; });
        value.set("a");
    }
    value.set("b");
    EXPECT_EQ(calls, 1);

    auto gone = std::make_unique<Observable<int>>(0);
    Subscription outlives = gone->subscribe([](const int&) {});
    gone.reset();
    outlives.cancel();  // must not touch the destroyed value
    SUCCEED();
}

}  // namespace
