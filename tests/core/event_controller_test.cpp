/*
 * Exercises the event bus both ways round: records triggered on the spot and records queued until
 * an engine frame delivers them. Listeners are EventDelegate values, built either from a Listener
 * method or, through the fixture's Tagged helper, from a lambda with a name. Callbacks mostly
 * append to one shared list, so a single comparison shows who ran, how often and in what order. An
 * engine has to exist before the bus is used, and its log is tapped to catch the bus's own
 * complaints. The last test drops the fixture to watch a static call create the bus.
 */
#include "core/event_controller.h"
#include "core/game_events.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using core::EventController;
using core::EventDelegate;
using core::GameEvents;

struct BaseRecord : core::Event {
    int value = 0;
};
// Adds no field, so its type is the one thing that tells it from BaseRecord when the bus looks for
// listeners.
struct DerivedRecord : BaseRecord {};

// Records what it receives, in order, across listeners.
class Listener {
public:
    // The log is held by reference and must outlive the listener. Sharing one log between
    // listeners is what makes the order across them visible.
    explicit Listener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnReload(const GameEvents::DeleteDataOnGameReload&) { m_log.push_back(m_name); }
    void OnBase(const BaseRecord& record) { m_log.push_back(m_name + ":" + std::to_string(record.value)); }

    // Builds a new delegate on each call. Tests can still look up or remove an earlier
    // registration with it, because delegates are matched by target and method and not by
    // instance.
    EventDelegate<GameEvents::DeleteDataOnGameReload> Reload() { return {*this, &Listener::OnReload}; }
    EventDelegate<BaseRecord> Base() { return {*this, &Listener::OnBase}; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class EventControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.Log().SetEcho(false);
        // Keeps the text of whatever is not a plain log line, so errors would land in m_warnings
        // too. Tests that check its size therefore also prove that nothing else went wrong.
        m_engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Log) {
                m_warnings.push_back(message);
            }
        });
        m_bus = &EventController::Create();
    }
    // The flag is static and would otherwise leak from the test that sets it into the ones that
    // run after it.
    void TearDown() override { EventController::LogNoListeners = false; }

    // A std::function cannot be compared with another, so the fixture pointer and the tag serve as
    // the identity. Give each listener within a test its own tag, or the bus has nothing to tell
    // them apart by.
    template <class T> EventDelegate<T> Tagged(const std::string& tag, std::function<void(const T&)> callback) {
        return EventDelegate<T>(this, tag, std::move(callback));
    }

    engine::Engine m_engine;
    EventController* m_bus = nullptr;
    std::vector<std::string> m_log;
    std::vector<std::string> m_warnings;
};

// The second trigger finds the registration already gone, which is why the name appears once.
TEST_F(EventControllerTest, OnceListenerGetsOnlyTheFirstRecord) {
    Listener player(m_log, "player");
    EventController::AddListenerOnce(player.Reload());
    EXPECT_TRUE(EventController::HasListener(player.Reload()));
    EventController::TriggerEvent(GameEvents::DeleteDataOnGameReload{});
    EventController::TriggerEvent(GameEvents::DeleteDataOnGameReload{});
    EXPECT_EQ(m_log, std::vector<std::string>{"player"});
    EXPECT_FALSE(EventController::HasListener(player.Reload()));
}

// Four registrations leave two listeners. A duplicate kept for a would log it twice per trigger,
// and a once-registration replacing the standing one for b would lose b from the second round.
TEST_F(EventControllerTest, RegisteringAgainKeepsTheFirstRegistration) {
    Listener a(m_log, "a");
    Listener b(m_log, "b");
    EventController::AddListener(a.Reload());
    EventController::AddListener(a.Reload());
    EventController::AddListener(b.Reload());
    EventController::AddListenerOnce(b.Reload());
    EventController::TriggerEvent(GameEvents::DeleteDataOnGameReload{});
    EventController::TriggerEvent(GameEvents::DeleteDataOnGameReload{});
    EXPECT_EQ(m_log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(EventControllerTest, IdentityIsTargetAndMethod) {
    Listener a(m_log, "a");
    Listener b(m_log, "b");
    EventController::AddListener(a.Base());
    EXPECT_TRUE(EventController::HasListener(a.Base()));
    EXPECT_FALSE(EventController::HasListener(b.Base()));
    EXPECT_FALSE(EventController::HasListener(a.Reload())) << "same target, another method";
    // Removing a listener that was not registered must leave the other target's registration of
    // the same method alone.
    EventController::RemoveListener(b.Base());
    EXPECT_TRUE(EventController::HasListener(a.Base()));
    EventController::RemoveListener(a.Base());
    EXPECT_FALSE(EventController::HasListener(a.Base()));
}

TEST_F(EventControllerTest, ListenersRunInRegistrationOrderForTheExactType) {
    Listener first(m_log, "first");
    Listener second(m_log, "second");
    EventController::AddListener(first.Base());
    EventController::AddListener(second.Base());
    BaseRecord record;
    record.value = 7;
    EventController::TriggerEvent(record);
    DerivedRecord derived;
    derived.value = 8;
    EventController::TriggerEvent(derived);
    // Here the static type is BaseRecord, so a lookup by template argument would reach both
    // listeners. The expected log holds no entry with 8, which shows that the record's runtime
    // type decides.
    const BaseRecord& as_base = derived;
    EventController::TriggerEvent(as_base);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first:7", "second:7"}));
}

// Trace of the three triggers: the first logs adder alone. The second logs adder, late and late
// once, and uses up the once-registration. During the third, adder registers late once again, but
// that waits for a fourth trigger, so the round logs adder and late. Adding late again is a
// duplicate and changes nothing.
TEST_F(EventControllerTest, ListenersAddedDuringADeliveryWaitForTheNextOne) {
    auto late = Tagged<BaseRecord>("late", [this](const BaseRecord&) { m_log.push_back("late"); });
    auto late_once = Tagged<BaseRecord>("late once", [this](const BaseRecord&) { m_log.push_back("late once"); });
    auto adder = Tagged<BaseRecord>("adder", [&](const BaseRecord&) {
        m_log.push_back("adder");
        EventController::AddListener(late);
        EventController::AddListenerOnce(late_once);
    });
    EventController::AddListener(adder);
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(m_log, std::vector<std::string>{"adder"});
    EXPECT_TRUE(EventController::HasListener(late_once)) << "a once-listener added meanwhile is kept for later";
    EventController::TriggerEvent(BaseRecord{});
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(m_log, (std::vector<std::string>{"adder", "adder", "late", "late once", "adder", "late"}));
}

TEST_F(EventControllerTest, OnceListenerCanRegisterItselfForTheNextRecord) {
    int calls = 0;
    // Declared with an empty callback first, since the lambda has to capture the variable by
    // reference before the real delegate can be assigned to it. The same tag keeps the identity
    // unchanged.
    EventDelegate<BaseRecord> self(this, "self", nullptr);
    self = Tagged<BaseRecord>("self", [&](const BaseRecord&) {
        ++calls;
        if (calls < 3) {
            // This works only if the spent registration is out of the way before the callback
            // runs; otherwise the new one would be dropped as a duplicate. Calls 1 and 2 register
            // again, call 3 does not, and triggers 4 and 5 reach nobody.
            EventController::AddListenerOnce(self);
        }
    });
    EventController::AddListenerOnce(self);
    for (int i = 0; i < 5; ++i) {
        EventController::TriggerEvent(BaseRecord{});
    }
    EXPECT_EQ(calls, 3);
}

// The callback publishes the type it listens to. If the once-registration were still in place
// during the call, this would recurse without end instead of stopping at one.
TEST_F(EventControllerTest, OnceListenerRunsOnceEvenWhenTheTypeIsPublishedFromInside) {
    int calls = 0;
    auto once = Tagged<BaseRecord>("once", [&](const BaseRecord&) {
        ++calls;
        EventController::TriggerEvent(BaseRecord{});
    });
    EventController::AddListenerOnce(once);
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(calls, 1);
}

// The second listener was registered when the delivery began, so the bus has to check again before
// each call and cannot rely on the list it started with.
TEST_F(EventControllerTest, ListenerRemovedDuringADeliveryIsNotCalled) {
    auto second = Tagged<BaseRecord>("second", [this](const BaseRecord&) { m_log.push_back("second"); });
    auto first = Tagged<BaseRecord>("first", [&](const BaseRecord&) {
        m_log.push_back("first");
        EventController::RemoveListener(second);
    });
    EventController::AddListener(first);
    EventController::AddListener(second);
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(m_log, std::vector<std::string>{"first"});
}

// Removing the sole listener empties the list for this type while the bus is still working through
// it. The refused QueueEvent at the end confirms that no listener is left behind.
TEST_F(EventControllerTest, OnlyListenerRemovingItselfEndsTheDeliveryCleanly) {
    EventDelegate<BaseRecord> self(this, "self", nullptr);
    self = Tagged<BaseRecord>("self", [&](const BaseRecord&) {
        m_log.push_back("self");
        EventController::RemoveListener(self);
    });
    EventController::AddListener(self);
    EventController::TriggerEvent(BaseRecord{});
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(m_log, std::vector<std::string>{"self"});
    EXPECT_FALSE(m_bus->QueueEvent(BaseRecord{}));
}

// The thrower is registered first, so both others depend on the bus catching its exception. It is
// also a once-listener: throwing still uses up its registration.
TEST_F(EventControllerTest, ThrowingListenerDoesNotStopTheOthers) {
    auto thrower = Tagged<BaseRecord>("thrower", [](const BaseRecord&) { throw std::runtime_error("listener bug"); });
    auto after = Tagged<BaseRecord>("after", [this](const BaseRecord&) { m_log.push_back("after"); });
    auto once_after = Tagged<BaseRecord>("once after", [this](const BaseRecord&) { m_log.push_back("once after"); });
    EventController::AddListenerOnce(thrower);
    EventController::AddListener(after);
    EventController::AddListenerOnce(once_after);
    EXPECT_NO_THROW(EventController::TriggerEvent(BaseRecord{}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"after", "once after"}));
    EXPECT_FALSE(EventController::HasListener(thrower));
    EXPECT_FALSE(EventController::HasListener(once_after));
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_NE(m_warnings[0].find("listener bug"), std::string::npos);
    EXPECT_NE(m_warnings[0].find("[EventController]"), std::string::npos);
}

// Listeners are checked twice, when a record is queued and again when the frame delivers it. The
// record accepted in between still counts as queued after its listener has gone, and the frame
// then discards it.
TEST_F(EventControllerTest, QueueNeedsAListener) {
    EXPECT_FALSE(m_bus->QueueEvent(BaseRecord{}));
    auto listener = Tagged<BaseRecord>("l", [this](const BaseRecord&) { m_log.push_back("l"); });
    EventController::AddListener(listener);
    EXPECT_TRUE(m_bus->QueueEvent(BaseRecord{}));
    EventController::RemoveListener(listener);
    EXPECT_FALSE(m_bus->QueueEvent(BaseRecord{}));
    EXPECT_EQ(m_bus->QueuedCount(), 1u);
    m_engine.RunFrames(1);
    EXPECT_TRUE(m_log.empty()) << "a record whose listeners went is dropped";
    EXPECT_EQ(m_bus->QueuedCount(), 0u);
}

// A budget of zero still lets one record through per frame, so the queue cannot stall. Three
// records take three frames in order, and the fourth frame adds nothing.
TEST_F(EventControllerTest, QueueWithABudgetOfZeroDeliversOnePerFrame) {
    m_bus->SetLimitQueueProcesing(true);
    m_bus->SetQueueProcessTime(0.0f);
    auto listener = Tagged<BaseRecord>("l", [this](const BaseRecord& r) { m_log.push_back(std::to_string(r.value)); });
    EventController::AddListener(listener);
    for (int i = 1; i <= 3; ++i) {
        BaseRecord record;
        record.value = i;
        ASSERT_TRUE(m_bus->QueueEvent(record));
    }
    EXPECT_TRUE(m_log.empty()) << "queued records wait for the frame";
    m_engine.RunFrames(1);
    EXPECT_EQ(m_log, std::vector<std::string>{"1"});
    m_engine.RunFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"1", "2"}));
    m_engine.RunFrames(1);
    m_engine.RunFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(EventControllerTest, QueueBudgetCountsFrameTimePerRecord) {
    m_bus->SetLimitQueueProcesing(true);
    m_bus->SetQueueProcessTime(0.05f);
    int delivered = 0;
    auto listener = Tagged<BaseRecord>("l", [&](const BaseRecord&) { ++delivered; });
    EventController::AddListener(listener);
    for (int i = 0; i < 10; ++i) {
        m_bus->QueueEvent(BaseRecord{});
    }
    // Each record is charged the full frame time of 0.02: the sum is 0.02, then 0.04, then 0.06,
    // which exceeds 0.05 and ends the frame after the third of the ten records.
    m_engine.Tick(0.02);
    EXPECT_EQ(delivered, 3) << "floor(0.05 / 0.02) + 1";
}

// No limit is set, so records queued by a callback during the drain are delivered in the same
// frame. Each starting record runs through the values 0, 1, 2 and 3, which makes four deliveries,
// and two starting records make eight.
TEST_F(EventControllerTest, UnlimitedQueueDrainsEverythingInOneFrame) {
    int delivered = 0;
    auto listener = Tagged<BaseRecord>("l", [&](const BaseRecord& r) {
        ++delivered;
        if (r.value < 3) {
            BaseRecord next;
            next.value = r.value + 1;
            m_bus->QueueEvent(next);
        }
    });
    EventController::AddListener(listener);
    m_bus->QueueEvent(BaseRecord{});
    m_bus->QueueEvent(BaseRecord{});
    m_engine.RunFrames(1);
    EXPECT_EQ(delivered, 8);
    EXPECT_EQ(m_bus->QueuedCount(), 0u);
}

// With the flag off, both calls stay silent. With it on, triggering and queueing each warn in
// their own wording, with the fully qualified type name.
TEST_F(EventControllerTest, NoListenerWarningsOnlyWhenAskedFor) {
    EventController::TriggerEvent(BaseRecord{});
    m_bus->QueueEvent(BaseRecord{});
    EXPECT_TRUE(m_warnings.empty());
    EventController::LogNoListeners = true;
    EventController::TriggerEvent(GameEvents::UserAdsUpdated{});
    m_bus->QueueEvent(GameEvents::UserAdsUpdated{});
    ASSERT_EQ(m_warnings.size(), 2u);
    EXPECT_EQ(m_warnings[0], "Event: core::GameEvents::UserAdsUpdated has no listeners");
    EXPECT_EQ(m_warnings[1],
              "EventManager: QueueEvent failed due to no listeners for event: core::GameEvents::UserAdsUpdated");
}

TEST_F(EventControllerTest, RemoveAllKeepsTheQueueAndQuitClearsBoth) {
    auto listener = Tagged<BaseRecord>("l", [this](const BaseRecord&) { m_log.push_back("l"); });
    EventController::AddListener(listener);
    m_bus->QueueEvent(BaseRecord{});
    EventController::RemoveAll();
    EXPECT_FALSE(EventController::HasListener(listener));
    EXPECT_EQ(m_bus->QueuedCount(), 1u);
    // Registered again so that Quit has both a listener and a queued record to clear.
    EventController::AddListener(listener);
    m_engine.Quit();
    EXPECT_FALSE(EventController::HasListener(listener));
    EXPECT_EQ(m_bus->QueuedCount(), 0u);
}

TEST_F(EventControllerTest, RecordsCarryTheirFields) {
    std::vector<core::AdUpdateStatus> statuses;
    std::string product;
    auto on_status = Tagged<GameEvents::UserAdsWatchStatusUpdate>(
        "status", [&](const GameEvents::UserAdsWatchStatusUpdate& e) { statuses.push_back(e.status); });
    auto on_product = Tagged<GameEvents::SomeProductInintedEvent>(
        "product", [&](const GameEvents::SomeProductInintedEvent& e) { product = e.product_id; });
    EventController::AddListener(on_status);
    EventController::AddListener(on_product);
    // A default-built record must arrive with the status None, which the first expected entry
    // checks.
    EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate{});
    EventController::TriggerEvent(GameEvents::UserAdsWatchStatusUpdate{core::AdUpdateStatus::Successed});
    EventController::TriggerEvent(GameEvents::SomeProductInintedEvent{"pack_12"});
    EXPECT_EQ(statuses,
              (std::vector<core::AdUpdateStatus>{core::AdUpdateStatus::None, core::AdUpdateStatus::Successed}));
    EXPECT_EQ(product, "pack_12");
    EXPECT_EQ(static_cast<int>(core::AdUpdateStatus::Failed), 3);
}

// Uses TEST and not the fixture, whose SetUp would already have created the bus. Here AddListener
// is the first call to reach it, and the later Create has to return that same instance.
TEST(EventControllerSingletonTest, StaticCallsUseOneBusCreatedOnFirstUse) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    int calls = 0;
    // No listener object exists, so the address of the counter serves as the target half of the
    // identity.
    EventDelegate<BaseRecord> listener(&calls, "count", [&](const BaseRecord&) { ++calls; });
    EventController::AddListener(listener);
    ASSERT_NE(EventController::Instance(), nullptr);
    EXPECT_EQ(EventController::Instance()->GetGameObject().Name(), "(singleton) core::EventController");
    EXPECT_EQ(&EventController::Create(), EventController::Instance());
    EventController::TriggerEvent(BaseRecord{});
    EXPECT_EQ(calls, 1);
}

} // namespace
