/*
 * Checks the lifetime and delivery rules of subscriptions, from plain disposal handles through
 * subjects and properties to operator chains. Subscribe returns a Disposable, and a subscription
 * ends when that handle is disposed, when the source completes or is disposed, or when the source
 * is destroyed. Handlers write to local counters and logs by reference, which shows who was called
 * and in what order. Many cases change the source from inside a handler, because a delivery has to
 * survive subscribers being added, removed or the source itself going away.
 */
#include "engine/disposable.h"
#include "engine/observable.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::CompositeDisposable;
using engine::Disposable;
using engine::Observable;
using engine::ReactiveProperty;
using engine::ScopedDisposable;
using engine::Subject;
using engine::Unit;

// Copies share one state, so disposing either runs the action and marks both as disposed. A
// default handle has no action and counts as disposed from the start.
TEST(DisposableTest, DisposeRunsOnceThroughAnyCopy) {
    int runs = 0;
    const Disposable original = Disposable::Create([&] { ++runs; });
    const Disposable copy = original;
    EXPECT_FALSE(copy.IsDisposed());
    copy.Dispose();
    original.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(original.IsDisposed());
    EXPECT_TRUE(Disposable().IsDisposed());
    Disposable().Dispose();
}

TEST(DisposableTest, DroppingAHandleDoesNotDispose) {
    int runs = 0;
    {
        // The temporary handle dies at the end of this statement without running its action. This
        // is why the tests below can ignore what Subscribe returns and still receive values.
        Disposable::Create([&] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

TEST(DisposableTest, CompositeDisposesAllAndEverythingAddedLater) {
    int runs = 0;
    CompositeDisposable composite;
    composite.Add(Disposable::Create([&] { ++runs; }));
    composite.Add(Disposable::Create([&] { ++runs; }));
    EXPECT_EQ(composite.Count(), 2u);
    composite.Dispose();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(composite.Count(), 0u);

    const Disposable late = Disposable::Create([&] { ++runs; });
    // A disposed composite keeps nothing: it disposes the new handle during Add, so a late
    // subscription cannot leak.
    composite.Add(late);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(runs, 3);
}

TEST(DisposableTest, CompositeClearDisposesButStaysOpen) {
    int runs = 0;
    CompositeDisposable composite;
    composite.Add(Disposable::Create([&] { ++runs; }));
    composite.Clear();
    EXPECT_EQ(runs, 1);
    const Disposable after = Disposable::Create([&] { ++runs; });
    composite.Add(after);
    EXPECT_FALSE(after.IsDisposed());
    EXPECT_EQ(composite.Count(), 1u);
    // The handle is disposed directly, not through the composite, yet the count still drops to 0.
    after.Dispose();
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(DisposableTest, CompositeAddedToByADisposeActionDisposesThatToo) {
    CompositeDisposable composite;
    const Disposable added_late = Disposable::Create([] {});
    // This action runs in the middle of composite.Dispose(). The handle it adds must not be left
    // alive in a list that has already been walked.
    composite.Add(Disposable::Create([&] { composite.Add(added_late); }));
    composite.Dispose();
    EXPECT_TRUE(added_late.IsDisposed());
}

TEST(DisposableTest, ScopedDisposesWhenLeavingScopeOrReplaced) {
    int runs = 0;
    ScopedDisposable moved_to;
    {
        ScopedDisposable scoped(Disposable::Create([&] { ++runs; }));
        // The move hands over the duty to dispose, so scoped does nothing when the block ends and
        // runs stays 0.
        moved_to = std::move(scoped);
    }
    EXPECT_EQ(runs, 0);
    // Reset disposes the held handle first, which adds 1. The new action adds its 10 only when it
    // is disposed itself, giving 11 at the end.
    moved_to.Reset(Disposable::Create([&] { runs += 10; }));
    EXPECT_EQ(runs, 1);
    // Release gives the handle up without disposing it, so ending it is now the caller's job.
    const Disposable released = moved_to.Release();
    EXPECT_FALSE(released.IsDisposed());
    released.Dispose();
    EXPECT_EQ(runs, 11);
}

TEST(SubjectTest, DeliversInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> log;
    subject.Subscribe([&](int value) { log.push_back("a" + std::to_string(value)); });
    subject.Subscribe([&](int value) { log.push_back("b" + std::to_string(value)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(SubjectTest, SubscriberAddedDuringDeliveryWaitsForTheNextValue) {
    Subject<int> subject;
    std::vector<int> late_values;
    bool added = false;
    subject.Subscribe([&](int) {
        if (!added) {
            added = true;
            // The new subscriber joins while 1 is being delivered and must not see it. The flag
            // stops the delivery of 2 from adding another one.
            subject.Subscribe([&](int value) { late_values.push_back(value); });
        }
    });
    subject.OnNext(1);
    EXPECT_TRUE(late_values.empty());
    subject.OnNext(2);
    EXPECT_EQ(late_values, std::vector<int>{2});
}

TEST(SubjectTest, SubscriberDisposedDuringDeliveryIsNotCalledAfterwards) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Both handles are declared before the lambda that captures them by reference, and both are
    // assigned before the first OnNext, so the handler finds real subscriptions to dispose.
    Disposable self;
    Disposable later;
    self = subject.Subscribe([&](int value) {
        log.push_back("self " + std::to_string(value));
        self.Dispose();
        later.Dispose();
    });
    later = subject.Subscribe([&](int value) { log.push_back("later " + std::to_string(value)); });
    subject.Subscribe([&](int value) { log.push_back("last " + std::to_string(value)); });

    subject.OnNext(1);
    subject.OnNext(2);

    // "later" was subscribed when the delivery of 1 began, but it is disposed before its turn and
    // so is skipped. Removing two entries mid-delivery must not make "last" miss the value.
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "last 1", "last 2"}));
    EXPECT_TRUE(later.IsDisposed());
}

TEST(SubjectTest, NestedOnNextReachesEveryoneBeforeReturning) {
    Subject<int> subject;
    std::vector<std::string> log;
    subject.Subscribe([&](int value) {
        log.push_back("a" + std::to_string(value));
        if (value == 1) {
            // The inner delivery runs to its end before the outer one goes on, so the second
            // subscriber gets 2 before 1. A plain subject drops neither value, unlike the property
            // test further down.
            subject.OnNext(2);
            log.push_back("nested returned");
        }
    });
    subject.Subscribe([&](int value) { log.push_back("b" + std::to_string(value)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "nested returned", "b1"}));
}

TEST(SubjectTest, CompletedSubjectDropsSubscribersAndAcceptsNoNewOnes) {
    Subject<Unit> subject;
    int calls = 0;
    const Disposable before = subject.Subscribe([&](const Unit&) { ++calls; });
    subject.OnCompleted();
    EXPECT_TRUE(before.IsDisposed());
    const Disposable after = subject.Subscribe([&](const Unit&) { ++calls; });
    // Subscribing after completion is allowed but yields a handle that is already disposed.
    EXPECT_TRUE(after.IsDisposed());
    subject.OnNext();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, DisposingAfterTheSubjectIsGoneIsSafe) {
    Disposable subscription;
    Observable<int> stream;
    {
        Subject<int> subject;
        subscription = subject.Subscribe([](int) {});
        // Both the handle and the stream outlive the subject, so neither may keep using it
        // directly. Later calls must notice that it is gone and do nothing.
        stream = subject.AsObservable();
    }
    EXPECT_TRUE(subscription.IsDisposed());
    subscription.Dispose();
    EXPECT_TRUE(stream.Subscribe([](int) {}).IsDisposed());
}

TEST(SubjectTest, SubscriberDestroyingTheSubjectStopsTheDelivery) {
    auto subject = std::make_unique<Subject<int>>();
    int later_calls = 0;
    // The subject is destroyed while its own OnNext is still on the stack. The delivery must not
    // touch the subject's members after this handler returns, and the handler itself has to stay
    // alive until then. The second subscriber is not called.
    subject->Subscribe([&](int) { subject.reset(); });
    subject->Subscribe([&](int) { ++later_calls; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(later_calls, 0);
}

TEST(SubjectTest, HasObserversFollowsSubscriptions) {
    Subject<int> subject;
    EXPECT_FALSE(subject.HasObservers());
    const Disposable subscription = subject.Subscribe([](int) {});
    EXPECT_TRUE(subject.HasObservers());
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ReactivePropertyTest, SubscribeCallsAtOnceThenOnEveryChange) {
    ReactiveProperty<int> gold(10);
    std::vector<int> seen;
    gold.Subscribe([&](int value) { seen.push_back(value); });
    // The current value arrives during Subscribe itself, before any change.
    EXPECT_EQ(seen, std::vector<int>{10});
    gold.SetValue(15);
    EXPECT_EQ(seen, (std::vector<int>{10, 15}));
    EXPECT_EQ(gold.Value(), 15);
}

TEST(ReactivePropertyTest, EqualValueNotifiesOnlyWhenForced) {
    ReactiveProperty<std::string> name("Ada");
    int calls = 0;
    name.Subscribe([&](const std::string&) { ++calls; });
    // Clears the call made at subscribe time, so that only notifications from the setters are
    // counted.
    calls = 0;
    name.SetValue("Ada");
    EXPECT_EQ(calls, 0);
    name.SetValueAndForceNotify("Ada");
    EXPECT_EQ(calls, 1);
}

TEST(ReactivePropertyTest, ReadOnlyViewSubscribesWithoutSetting) {
    ReactiveProperty<int> level(1);
    // The view is a reference to the same property, not a snapshot, so it follows later changes.
    const engine::ReadOnlyReactiveProperty<int>& view = level.AsReadOnly();
    int last = 0;
    view.Subscribe([&](int value) { last = value; });
    level.SetValue(2);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(view.Value(), 2);
}

TEST(ReactivePropertyTest, ChangeDuringDeliveryLeavesEveryoneWithTheCurrentValue) {
    ReactiveProperty<int> score(0);
    std::vector<int> first_seen;
    std::vector<int> second_seen;
    score.Subscribe([&](int value) {
        first_seen.push_back(value);
        if (value < 0) {
            // Setting the value here starts a nested delivery of 0 to both subscribers while -5 is
            // still on its way to the second.
            score.SetValue(0);
        }
    });
    score.Subscribe([&](int value) { second_seen.push_back(value); });
    score.SetValue(-5);
    EXPECT_EQ(first_seen, (std::vector<int>{0, -5, 0}));
    // The first 0 comes from subscribing and the second from the nested change. When the outer
    // delivery resumes, -5 is no longer current and is dropped, so nobody ends on an outdated
    // value.
    EXPECT_EQ(second_seen, (std::vector<int>{0, 0}));
    EXPECT_EQ(score.Value(), 0);
}

TEST(ReactivePropertyTest, SubscriberAddedDuringChangeGetsOnlyTheSubscribeTimeCall) {
    ReactiveProperty<int> value(0);
    std::vector<int> late_seen;
    bool added = false;
    value.Subscribe([&](int) {
        if (!added) {
            added = true;
            // This is the subscribe-time call with 0. It returns early so that the inner
            // subscription is made during SetValue(1) instead.
            return;
        }
        value.Subscribe([&](int current) { late_seen.push_back(current); });
    });
    value.SetValue(1);
    // The late subscriber gets 1 from its own Subscribe call, and the delivery in progress must
    // not hand it the same value again.
    EXPECT_EQ(late_seen, std::vector<int>{1});
}

TEST(ReactivePropertyTest, DisposedPropertyNotifiesNobody) {
    ReactiveProperty<int> value(0);
    int calls = 0;
    const Disposable subscription = value.Subscribe([&](int) { ++calls; });
    value.Dispose();
    EXPECT_TRUE(subscription.IsDisposed());
    value.SetValue(3);
    // Disposing ends notifications only; the value can still be set and read.
    EXPECT_EQ(value.Value(), 3);
    value.Subscribe([&](int) { ++calls; });
    // The single call is the one from the first Subscribe. Subscribing to a disposed property does
    // not even deliver the current value.
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, SkipDropsTheFirstValues) {
    Subject<int> subject;
    std::vector<int> seen;
    // The observables in this chain are temporaries that die with the statement, so the
    // subscription must own the skip count and the handler.
    subject.AsObservable().Skip(2).Subscribe([&](int value) { seen.push_back(value); });
    for (int value : {1, 2, 3, 4}) {
        subject.OnNext(value);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(ObservableTest, TakeDisposesItsUpstreamAfterTheLastValue) {
    Subject<int> subject;
    std::vector<int> seen;
    const Disposable subscription = subject.AsObservable().Take(2).Subscribe([&](int value) { seen.push_back(value); });
    subject.OnNext(1);
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(2);
    // Take lets go of the subject during the delivery of its last value, not when a third one
    // arrives.
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ObservableTest, DisposingTakeEarlyDisposesItsUpstream) {
    Subject<int> subject;
    const Disposable subscription = subject.AsObservable().Take(5).Subscribe([](int) {});
    // The handle returned by the end of the chain must reach back to the subject, even with five
    // values still to take.
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, FirstOnAPropertyTakesTheCurrentValueAndLetsGo) {
    ReactiveProperty<int> hp(30);
    std::vector<int> seen;
    // The property delivers 30 while Subscribe is still running, so First is finished before it
    // has the upstream handle. It must still dispose that handle once it receives it, or the
    // property would keep an observer.
    hp.AsObservable().First().Subscribe([&](int value) { seen.push_back(value); });
    EXPECT_FALSE(hp.HasObservers());
    hp.SetValue(20);
    EXPECT_EQ(seen, std::vector<int>{30});
}

TEST(ObservableTest, SkipOnAPropertyWaitsForAChange) {
    ReactiveProperty<int> hp(30);
    std::vector<int> seen;
    // The subscribe-time call with 30 counts as the first value, so Skip(1) turns a property into
    // a stream of changes only.
    hp.AsObservable().Skip(1).Subscribe([&](int value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty());
    hp.SetValue(20);
    EXPECT_EQ(seen, std::vector<int>{20});
}

TEST(ObservableTest, WhereAndSelectFilterAndMap) {
    Subject<int> subject;
    std::vector<std::string> seen;
    subject.AsObservable()
        .Where([](int value) { return value % 2 == 0; })
        .Select([](int value) { return "#" + std::to_string(value); })
        .Subscribe([&](const std::string& text) { seen.push_back(text); });
    for (int value : {1, 2, 3, 4}) {
        subject.OnNext(value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"#2", "#4"}));
}

// A source that forgets a handler the moment its subscription is disposed, as a frame-loop stream might.
class CallbackList {
public:
    Observable<int> Stream() {
        // The stream and the handles it gives out hold a plain pointer to this list, so the list
        // must outlive their use.
        return Observable<int>([this](std::function<void(const int&)> handler) {
            // Entries are found by id because their positions shift when an earlier one is erased.
            const int id = m_next_id++;
            m_handlers.emplace_back(id, std::move(handler));
            return Disposable::Create(
                [this, id] { std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; }); });
        });
    }
    // Calls the stored handlers in place, so a handler that disposes itself is destroyed while it runs.
    void Fire(int value) {
        // Goes by index and reads the size again each time, because a handler may erase entries,
        // which would invalidate iterators.
        for (std::size_t index = 0; index < m_handlers.size(); ++index) {
            m_handlers[index].second(value);
        }
    }
    bool Empty() const { return m_handlers.empty(); }

private:
    std::vector<std::pair<int, std::function<void(const int&)>>> m_handlers;
    int m_next_id = 0;
};

TEST(ObservableTest, TakeSurvivesASourceThatDropsItsHandlerOnDispose) {
    CallbackList source;
    int seen = 0;
    source.Stream().First().Subscribe([&](int value) { seen = value; });
    // First disposes its upstream on this value, which erases the stored handler while it is
    // running. Its captures go with it, so whatever First still needs after that point has to be
    // kept alive elsewhere.
    source.Fire(4);
    source.Fire(5);
    EXPECT_EQ(seen, 4);
    EXPECT_TRUE(source.Empty());
}

TEST(LiveSubscriptionCountTest, FollowsEveryWaySubscriptionsStartAndEnd) {
    // Later checks are relative to this count, so subscriptions that already exist do not disturb
    // them.
    const std::size_t baseline = engine::LiveSubscriptionCount();
    {
        Subject<int> subject;
        ReactiveProperty<int> property{0};
        const Disposable first = subject.Subscribe([](int) {});
        subject.Subscribe([](int) {});
        property.Subscribe([](int) {});
        property.AsObservable().Skip(1).Subscribe([](int) {});
        // Two on the subject and two on the property. The Skip chain counts as one subscription,
        // not one per stage.
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 4);

        first.Dispose();
        first.Dispose();
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 3) << "a second dispose counts nothing";

        subject.AsObservable().First().Subscribe([](int) {});
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 4);
        subject.OnNext(1);
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 3) << "First lets go after its value";

        Disposable inside;
        // The handler captures the variable, not the handle, and the assignment is complete before
        // OnNext(2) runs it. The subscription adds one and removes it again, so the count returns
        // to baseline + 3.
        inside = subject.Subscribe([&inside](int) { inside.Dispose(); });
        subject.OnNext(2);
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 3) << "an end during a delivery counts at once";

        subject.OnCompleted();
        // Completion ends the one subscription left on the subject; the two on the property remain
        // until the block closes.
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 2);
        EXPECT_TRUE(subject.Subscribe([](int) {}).IsDisposed());
        EXPECT_EQ(engine::LiveSubscriptionCount(), baseline + 2) << "a completed subject takes nobody";
    }
    EXPECT_EQ(engine::LiveSubscriptionCount(), baseline) << "destroying the sources ends what they held";
}

TEST(ObservableTest, DefaultObservableNeverDelivers) {
    const Observable<int> never;
    // A default observable has no source to subscribe to, and an operator on top of it must pass
    // that on as a disposed handle rather than fail.
    EXPECT_TRUE(never.Take(1).Subscribe([](int) {}).IsDisposed());
}

} // namespace
