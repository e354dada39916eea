/*
 * Checks ReactiveEvent, which stores the last notified arguments and passes them to its
 * subscribers. Subscribe calls the new subscriber at once with the stored value, while the
 * WithSkip forms wait for the next Notify. The tests also cover a Notify made from inside a
 * subscriber, events with several arguments, and what disposing a subscription or the event ends.
 */
#include "foundation/reactive_event.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using foundation::ReactiveEvent;

TEST(ReactiveEventTest, SubscribeCallsAtOnceAndWithSkipWaits) {
    ReactiveEvent<> plain;
    int immediate = 0;
    int skipped = 0;
    plain.Subscribe([&] { ++immediate; });
    plain.SubscribeWithSkip([&] { ++skipped; });
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(skipped, 0);
    plain.Notify();
    EXPECT_EQ(immediate, 2);
    EXPECT_EQ(skipped, 1);
}

// There is no change detection: notifying the value already stored still reaches the subscribers.
TEST(ReactiveEventTest, EqualArgumentsStillNotify) {
    ReactiveEvent<int> event;
    std::vector<int> seen;
    event.SubscribeWithSkip([&](int v) { seen.push_back(v); });
    event.Notify(5);
    event.Notify(5);
    EXPECT_EQ(seen, (std::vector<int>{5, 5}));
}

TEST(ReactiveEventTest, OnceWithSkipRunsForTheNextNotifyOnly) {
    ReactiveEvent<std::string> event("start");
    std::vector<std::string> seen;
    event.SubscribeOnceWithSkip([&](const std::string& v) { seen.push_back(v); });
    event.Notify("a");
    event.Notify("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

TEST(ReactiveEventTest, ANotifyFromASubscriberReachesEverySubscriberAndTheOuterOneGoesOn) {
    struct Case {
        const char* name;
        bool with_skip;
    };
    for (const Case c : {Case{"Subscribe", false}, Case{"SubscribeWithSkip", true}}) {
        SCOPED_TRACE(c.name);
        ReactiveEvent<int> event;
        std::vector<std::string> heard;
        auto listen = [&](const std::string& who, std::function<void(int)> also) {
            // who and also are captured by value because the subscription outlives this call of
            // listen. heard belongs to the enclosing loop and is shared by reference.
            auto action = [&heard, who, also](int value) {
                heard.push_back(who + std::to_string(value));
                if (also) {
                    also(value);
                }
            };
            return c.with_skip ? event.SubscribeWithSkip(action) : event.Subscribe(action);
        };
        engine::Disposable a = listen("A", [&event](int value) {
            // Without this condition the nested Notify would trigger itself endlessly.
            if (value == 1) {
                event.Notify(2);
            }
        });
        engine::Disposable b = listen("B", nullptr);
        // Plain Subscribe has already called both listeners with the stored value. Dropping those
        // entries lets both cases expect the same list.
        heard.clear();
        event.Notify(1);
        // A hears 1 and notifies 2 before returning, so 2 reaches A and B first; then the outer
        // call carries on and gives B its 1. B therefore ends on an older value than the one
        // stored.
        EXPECT_EQ(heard, (std::vector<std::string>{"A1", "A2", "B2", "B1"}));
        EXPECT_EQ(event.Current(), 2) << "the last stored value is the nested one";
    }
}

TEST(ReactiveEventTest, MultiArgumentEventsUnpackTheirEntry) {
    ReactiveEvent<std::string, int> two("gold", 7);
    std::vector<std::string> seen;
    two.Subscribe([&](const std::string& s, int n) { seen.push_back(s + ":" + std::to_string(n)); });
    EXPECT_EQ(seen, (std::vector<std::string>{"gold:7"}));
    int entries = 0;
    // Subscripe passes the stored arguments as one Entry and also calls at once, so the total is 7
    // here and 7 + 3 = 10 after the next Notify.
    two.Subscripe([&](const ReactiveEvent<std::string, int>::Entry& e) { entries += e.arg2; });
    EXPECT_EQ(entries, 7);
    two.Notify("gems", 3);
    EXPECT_EQ(seen.back(), "gems:3");
    EXPECT_EQ(entries, 10);

    ReactiveEvent<int, int, int, int> four;
    // Starts at -1 so that an unwanted first call with zeros would show.
    int sum = -1;
    four.SubscribeWithSkip([&](int a, int b, int c, int d) { sum = a + b + c + d; });
    EXPECT_EQ(sum, -1);
    four.Notify(1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
}

TEST(ReactiveEventTest, DisposeEndsEverySubscription) {
    ReactiveEvent<int> event;
    int calls = 0;
    // The returned handle is dropped, yet the subscription stays active: it accounts for the one
    // call counted after own is disposed.
    event.SubscribeWithSkip([&](int) { ++calls; });
    auto own = event.SubscribeWithSkip([&](int) { ++calls; });
    own.Dispose();
    event.Notify(1);
    EXPECT_EQ(calls, 1);
    event.Dispose();
    event.Notify(2);
    int late = 0;
    // A disposed event doesn't even make the immediate call that Subscribe normally makes.
    event.Subscribe([&](int) { ++late; });
    event.Notify(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 0) << "subscribing to a disposed event yields a subscription that is never called";
}

TEST(ReactiveEventTest, ReadOnlyInterfaceSubscribes) {
    ReactiveEvent<int> event(4);
    foundation::IReadOnlyReactiveEvent<int>& view = event;
    int got = 0;
    view.Subscribe([&](int v) { got = v; });
    EXPECT_EQ(got, 4);
}

} // namespace
