/*
 * Checks the subscriptions that turn pointer input, image events, frame polling and game time into
 * callbacks. Presses, releases and touches are fed to the engine's input and a frame is run so
 * that the subscriptions notice them; the image tests instead send events straight to the image's
 * trigger. A fake event system decides whether the pointer is over UI, independently of its
 * position. Much of the checking concerns lifetime: callbacks must stop when the subscription is
 * disposed or the object it is bound to is destroyed.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_time.h"
#include "foundation/ui_event_system.h"
#include "foundation/util.h"
#include "ui/observable_utils.h"
#include "ui/pointer_event_trigger.h"
#include "ui/pointer_input.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Vector2;
namespace ObservableUtils = ui::ObservableUtils;

// Says the pointer is over a UI element while `over` is set.
class FakeEventSystem : public foundation::UiEventSystem {
public:
    explicit FakeEventSystem(engine::GameObject& hit) : m_hit(&hit) {}
    bool over = false;
    // The position is ignored: both queries follow the flag alone, so a test can combine any point
    // with either answer.
    std::vector<engine::GameObject*> RaycastAll(engine::Vector2) override {
        return over ? std::vector<engine::GameObject*>{m_hit} : std::vector<engine::GameObject*>{};
    }
    bool IsPointerOverGameObject() override { return over; }

private:
    engine::GameObject* m_hit;
};

class ObservableUtilsTest : public ::testing::Test {
protected:
    ObservableUtilsTest() {
        engine.Log().SetEcho(false);
        // A 100 x 100 box centred on (100, 100) of a screen-space canvas: screen x and y from 50 to 150.
        rect = &MakeRect("panel", {100.0f, 100.0f});
        other = &MakeRect("other", {400.0f, 400.0f});
        foundation::Util::SetEventSystem(&events);
        Frame();
    }
    ~ObservableUtilsTest() override {
        // The event system was registered by address and is a member of this fixture, so it must
        // be unregistered before it is destroyed. The scroll source is cleared as well because a
        // test's source may refer to that test's local variables.
        foundation::Util::SetEventSystem(nullptr);
        ui::PointerInput::SetScrollDeltaSource(nullptr);
    }

    engine::RectTransform& MakeRect(const std::string& name, Vector2 centre) {
        engine::GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        return object.AddComponent<engine::RectTransform>();
    }
    void Frame() { engine.RunFrames(1); }
    // Press and release each run their own frame, so the subscriptions see two separate changes
    // and not both in one frame.
    void Press(Vector2 at) {
        engine.GetInput().PressPointer(at);
        Frame();
    }
    void Release(Vector2 at) {
        // The pointer moves before the button goes up, so the release is seen at the new point.
        // This is what turns a press and release into a drag.
        engine.GetInput().MovePointer(at);
        engine.GetInput().ReleasePointer();
        Frame();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    std::function<void()> Count(int& counter) {
        // The closure holds the counter by reference, so the counter must live as long as the
        // callback can still fire.
        return [&counter] { ++counter; };
    }

    engine::Engine engine;
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* other = nullptr;
    // Must stay declared after engine, because its initializer creates an object in that engine.
    FakeEventSystem events{engine.CreateObject("ui hit")};
};

constexpr Vector2 INSIDE{100.0f, 100.0f};
// Outside both boxes: rect ends at 150 and other starts at 350 on each axis.
constexpr Vector2 OUTSIDE{300.0f, 300.0f};

TEST_F(ObservableUtilsTest, PressesAndScrollsAnywhereFireWhileTheRectExists) {
    int presses = 0;
    std::vector<float> scrolls;
    float wheel = 0.0f;
    ui::PointerInput::SetScrollDeltaSource([&wheel](const engine::Input&) { return wheel; });
    ObservableUtils::DoWhenMouseDown(*rect, Count(presses));
    ObservableUtils::DoWhenMouseScroll(*rect, [&](float delta) { scrolls.push_back(delta); });
    Tap(INSIDE);
    Tap(OUTSIDE);
    wheel = -2.5f;
    Frame();
    // A zero delta must not fire, so this frame adds nothing and one scroll is recorded in all.
    wheel = 0.0f;
    Frame();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(scrolls, (std::vector<float>{-2.5f}));
    engine.Destroy(rect->GetGameObject());
    wheel = 1.0f;
    // A tap runs two frames, so a surviving subscription would add one press and two scrolls here.
    Tap(INSIDE);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(scrolls.size(), 1u);
}

TEST_F(ObservableUtilsTest, ClickedOutsideFiresOnlyForPressesOutsideEveryRect) {
    int single = 0;
    int listed = 0;
    int empty = 0;
    ObservableUtils::DoWhenClickedOutside(*rect, nullptr, Count(single));
    ObservableUtils::DoWhenClickedOutside(std::vector<engine::RectTransform*>{rect, other}, nullptr, Count(listed));
    ObservableUtils::DoWhenClickedOutside(std::vector<engine::RectTransform*>{}, nullptr, Count(empty));
    Tap(INSIDE);
    Tap({400.0f, 400.0f});
    Tap(OUTSIDE);
    // The single form hears the taps at 400 and at OUTSIDE. The listed form hears OUTSIDE alone,
    // since 400 lies in its second rect. With an empty list no point is inside, so all three taps
    // count.
    EXPECT_EQ(single, 2);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(empty, 3);
}

TEST_F(ObservableUtilsTest, TouchesCountAsThePointer) {
    int outside = 0;
    ObservableUtils::DoWhenClickedOutside(*rect, nullptr, Count(outside));
    engine.GetInput().SetTouches({engine::Touch{0, INSIDE, engine::TouchPhase::Began}});
    Frame();
    // Began in a new frame counts as a new press even though the touch id is the same. Of the two
    // presses only this one lies outside.
    engine.GetInput().SetTouches({engine::Touch{0, OUTSIDE, engine::TouchPhase::Began}});
    Frame();
    EXPECT_EQ(outside, 1);
}

TEST_F(ObservableUtilsTest, ReleasesOutsideFireAndTheSkippingFormMissesTheFirst) {
    int ups = 0;
    int skipped = 0;
    ObservableUtils::DoWhenMouseUpOutside(*rect, nullptr, Count(ups));
    ObservableUtils::DoWhenMouseUpOutsideSkipOne(*rect, nullptr, Count(skipped));
    Tap(OUTSIDE);
    Tap(INSIDE);
    Tap(OUTSIDE);
    EXPECT_EQ(ups, 2);
    // The first and third taps end outside; the skipping form drops the first of them and reports
    // the third.
    EXPECT_EQ(skipped, 1);
}

TEST_F(ObservableUtilsTest, ClickOutsideOfRectOrNotOverUiNeedsAShortMove) {
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 release;
        bool over_ui;
        bool fires;
    };
    // A click must move less than 10 px and also be outside the rect or not over UI. The first
    // case fails on distance alone, at exactly 10 px. The second is short but both inside and over
    // UI. The last two each meet one of the alternatives.
    const Case cases[] = {
        {"drag of 10 px outside", OUTSIDE, {310.0f, 300.0f}, false, false},
        {"9 px over UI inside", INSIDE, {109.0f, 100.0f}, true, false},
        {"9 px over UI outside", OUTSIDE, {309.0f, 300.0f}, true, true},
        {"not over UI inside", INSIDE, {105.0f, 100.0f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> distances;
        engine::Disposable subscription = ObservableUtils::DoWhenMouseClickOutsideOfRectOrNotOverUI(
            *rect, nullptr, [&](float distance) { distances.push_back(distance); });
        Frame();
        // The flag holds through both the press and the release, so the result does not depend on
        // which of them the check looks at.
        events.over = c.over_ui;
        Press(c.press);
        Release(c.release);
        events.over = false;
        EXPECT_EQ(distances.size(), c.fires ? 1u : 0u);
        // Without this the subscription would hear the next case's click, and its handler refers
        // to a vector that ends with this pass.
        subscription.Dispose();
    }
}

TEST_F(ObservableUtilsTest, PressOutsideOfRectOrNotOverUiEndsWithTheRect) {
    int presses = 0;
    engine::Disposable subscription =
        ObservableUtils::DoWhenMouseDownOutsideOfRectOrNotOverUI(*rect, nullptr, Count(presses));
    events.over = true;
    Tap(INSIDE);
    Tap(OUTSIDE);
    events.over = false;
    Tap(INSIDE);
    // Over UI only the outside press counts; once the pointer is not over UI the inside press
    // counts too.
    EXPECT_EQ(presses, 2);
    engine.Destroy(rect->GetGameObject());
    // Destroying the object disposes the subscription at once, with no frame in between.
    EXPECT_TRUE(subscription.IsDisposed());
}

// Adds an image with a child object and an unrelated object. Hits are named by the object passed
// with each event, so neither the position nor the fake event system affects them.
class ImageClickTest : public ObservableUtilsTest {
protected:
    ImageClickTest() {
        engine::GameObject& button = engine.CreateObject("button");
        image = &button.AddComponent<engine::Image>();
        child = &engine.CreateObject("label", &button);
        elsewhere = &engine.CreateObject("elsewhere");
    }
    // The fixture adds no trigger itself, so call this only after a subscription has put one on
    // the image.
    ui::PointerEventTrigger& Trigger() { return *image->GetGameObject().GetComponent<ui::PointerEventTrigger>(); }
    void Down() { Trigger().SendPointerDown({INSIDE, engine::Handle<engine::GameObject>(&image->GetGameObject())}); }
    // Takes the object under the pointer at release, or null when there is none.
    void Up(engine::GameObject* over) { Trigger().SendPointerUp({INSIDE, engine::Handle<engine::GameObject>(over)}); }

    engine::Image* image = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* elsewhere = nullptr;
};

TEST_F(ImageClickTest, AClickIsAPressAndAReleaseOverTheImageOrItsChildren) {
    int clicks = 0;
    ObservableUtils::OnClickAsObservable(*image, Count(clicks));
    Down();
    Up(&image->GetGameObject());
    Down();
    Up(child);
    Down();
    Up(elsewhere);
    Down();
    Up(nullptr);
    // The releases over the image and over its child count; those over the unrelated object and
    // over nothing do not.
    EXPECT_EQ(clicks, 2);
    Down();
    Down();
    Up(&image->GetGameObject());
    EXPECT_EQ(clicks, 3) << "one pending release per image";
}

TEST_F(ImageClickTest, ClicksEndWithTheImageOrTheSubscription) {
    int clicks = 0;
    engine::Disposable subscription = ObservableUtils::OnClickAsObservable(*image, Count(clicks));
    Down();
    subscription.Dispose();
    // The press was already pending, so disposal has to cancel the half-finished click too. The
    // trigger itself stays on the image and can still take events.
    Up(&image->GetGameObject());
    EXPECT_EQ(clicks, 0);
    engine::Disposable again = ObservableUtils::OnClickAsObservable(*image, Count(clicks));
    engine.Destroy(image->GetGameObject());
    EXPECT_TRUE(again.IsDisposed());
}

TEST_F(ImageClickTest, ATapIsAReleaseWithinTheThreshold) {
    int taps = 0;
    ObservableUtils::OnTapAsObservable(*image, Count(taps), 0.3f);
    Down();
    // At 60 frames a second this holds for 0.5 s, above the 0.3 s threshold; the 6 frames further
    // down hold for only 0.1 s.
    engine.RunFrames(30);
    Up(&image->GetGameObject());
    EXPECT_EQ(taps, 0) << "held for half a second";
    Down();
    engine.RunFrames(6);
    Up(elsewhere);
    EXPECT_EQ(taps, 1) << "a new press measures again; a tap need not end on the image";
}

TEST_F(ObservableUtilsTest, OnceOperationsRunOnTheFirstFrameTheirConditionHolds) {
    bool ready = true;
    int tries = 0;
    int onces = 0;
    std::vector<int> values;
    ObservableUtils::TryEachFrame([&] { return ready; }, Count(tries));
    ObservableUtils::DoOnceWhenPredicateTrue([&] { return ready; }, Count(onces));
    ObservableUtils::TryGetEachFrame<int>(
        [&] {
            // The first value says whether a result is ready, and the second is passed to the
            // handler only when it is.
            return std::pair<bool, int>{ready, 7};
        },
        [&](const int& v) { values.push_back(v); });
    EXPECT_EQ(tries, 0) << "not before the next frame";
    Frame();
    Frame();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(onces, 1);
    EXPECT_EQ(values, (std::vector<int>{7}));

    ready = false;
    // Declared before it is assigned so that the callback can capture it and dispose its own
    // subscription while running. This relies on the callback never firing inside the subscribing
    // call, when the handle would still be empty.
    engine::Disposable self_disposing;
    int later = 0;
    self_disposing = ObservableUtils::TryEachFrame([&] { return ready; },
                                                   [&] {
                                                       ++later;
                                                       self_disposing.Dispose();
                                                   });
    engine::Disposable once;
    once = ObservableUtils::DoOnceWhenPredicateTrue([&] { return ready; },
                                                    [&] {
                                                        ++later;
                                                        once.Dispose();
                                                    });
    Frame();
    EXPECT_EQ(later, 0);
    ready = true;
    Frame();
    Frame();
    // One call from each operation, although two frames ran with the condition true.
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(self_disposing.IsDisposed());
    EXPECT_TRUE(once.IsDisposed());
}

class GameTimerTest : public ObservableUtilsTest {
protected:
    GameTimerTest() {
        auto manual = std::make_unique<engine::ManualClock>(1700000000000);
        // The raw pointer is taken before ownership moves to the engine, so the tests can still
        // advance the clock; it is valid while the engine keeps that clock.
        clock = manual.get();
        engine.SetClock(std::move(manual));
    }
    engine::ManualClock* clock = nullptr;
};

TEST_F(GameTimerTest, APastDueTimeTicksAndEndsAtOnce) {
    foundation::GameTime time(engine);
    int ticks = 0;
    int done = 0;
    engine::Disposable timer =
        ObservableUtils::SetupGameTimer(rect->GetGameObject(), time, time.Now() - 5, Count(ticks), Count(done));
    // With the due time 5 s in the past, the single tick, the completion and the disposal all
    // happen inside the call, before any frame.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(timer.IsDisposed());
    engine.RunFrames(120);
    EXPECT_EQ(ticks, 1);
}

TEST_F(GameTimerTest, TicksEverySecondUntilTheDueTimeOrTheObjectGoes) {
    foundation::GameTime time(engine);
    int ticks = 0;
    int done = 0;
    ObservableUtils::SetupGameTimer(rect->GetGameObject(), time, time.Now() + 2, Count(ticks), Count(done));
    EXPECT_EQ(ticks, 1);
    for (int second = 0; second < 4; ++second) {
        // Game time follows the clock while the timer is run by frames, so each pass moves both on
        // by one second.
        clock->AdvanceMs(1000);
        engine.RunFrames(60);
    }
    // One tick comes at set-up and one at each of the two seconds up to the due time; the last two
    // passes add nothing.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);

    int other_ticks = 0;
    ObservableUtils::SetupGameTimer(other->GetGameObject(), time, time.Now() + 100, Count(other_ticks), Count(done));
    engine.Destroy(other->GetGameObject());
    engine.RunFrames(180);
    EXPECT_EQ(other_ticks, 1);
    // Destroying the object stops the timer without completing it, so done keeps the value from
    // the first timer.
    EXPECT_EQ(done, 1);
}

} // namespace
