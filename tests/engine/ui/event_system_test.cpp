/*
 * Feeds simulated mouse and finger input to the engine and checks which pointer events reach which
 * UI objects, in what order and in which frame. Input set through engine.GetInput() is acted on
 * when Frame() runs, so a test sets the input, runs a frame and then looks at the result. Handler
 * components append strings such as "box:click" to the fixture's log, and comparing that list as a
 * whole catches missing, extra and misplaced events alike. A table of pointer sequences runs for a
 * mouse, a finger and a phone's mouse; the tests after it build a scene for one rule at a time.
 */
#include "engine/ui/event_system.h"
#include "engine/ui/ui_test.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using ui_test::Recorder;

// The middle of a screen 1000 wide and 2000 high. A box placed at {0, 0} in a canvas is centred
// here, so one of 200 x 200 spans 400 to 600 across and 900 to 1100 upwards.
constexpr Vector2 CENTER{500, 1000};

// Takes clicks and nothing else, like a button.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    // The log is held by reference, so the events of several objects land in one list in the order
    // they happened, and the vector has to outlive the component.
    explicit ClickOnly(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerClick(engine::PointerEventData& data) override {
        m_log.push_back(Name() + ":click");
        click_count = data.click_count;
    }
    // The count that came with the latest click; 0 means that no click has arrived yet.
    int click_count = 0;

private:
    std::vector<std::string>& m_log;
};

// Takes presses and clicks but no drags, like a game's own button.
class ButtonLike : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    explicit ButtonLike(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerDown(engine::PointerEventData&) override { m_log.push_back(Name() + ":down"); }
    void OnPointerUp(engine::PointerEventData& data) override {
        // The dragging flag separates a release that ends a drag from a plain one, so a test can
        // tell from the log alone why no click followed.
        m_log.push_back(Name() + (data.dragging ? ":up(drag)" : ":up"));
    }
    void OnPointerClick(engine::PointerEventData&) override { m_log.push_back(Name() + ":click"); }

private:
    std::vector<std::string>& m_log;
};

// The mouse of a desktop, a finger, or the mouse of a phone (which stands for a finger).
enum class Pointer { Mouse, Touch, PhoneMouse };

// One frame's worth of pointer input. The position is used by every kind but Idle, which leaves
// the input as it is.
struct Step {
    enum Kind { Press, Move, Release, PressAndRelease, Idle } kind;
    Vector2 at;
};

// Sets up the input for one step but runs no frame; the caller does that, once per step. The two
// mouse pointers share the same calls here, and what makes one of them a phone's is the platform
// the test sets beforehand.
void Feed(engine::Input& input, Pointer pointer, const Step& step) {
    using engine::TouchPhase;
    if (pointer != Pointer::Touch) {
        switch (step.kind) {
        case Step::Press:
            input.PressPointer(step.at);
            break;
        case Step::Move:
            input.MovePointer(step.at);
            break;
        case Step::Release:
            // ReleasePointer takes no position, so the pointer is moved first; otherwise it would
            // lift where the step before had left it.
            input.MovePointer(step.at);
            input.ReleasePointer();
            break;
        case Step::PressAndRelease:
            // Both calls come before the frame runs, so the event system gets the press and the
            // release together and has to deliver down, up and click from that single frame.
            input.PressPointer(step.at);
            input.ReleasePointer();
            break;
        case Step::Idle:
            break;
        }
        return;
    }
    switch (step.kind) {
    case Step::Press:
        // The id stays 0 in each phase, which is what ties the Began, Moved and Ended of the
        // separate steps into one finger.
        input.SetTouches({{0, step.at, TouchPhase::Began}});
        break;
    case Step::Move:
        input.SetTouches({{0, step.at, TouchPhase::Moved}});
        break;
    case Step::Release:
        input.SetTouches({{0, step.at, TouchPhase::Ended}});
        break;
    case Step::PressAndRelease:
        // A finger cannot begin and end in one frame's feed; a tap ends in the next frame.
        input.SetTouches({{0, step.at, TouchPhase::Began}});
        break;
    case Step::Idle:
        break;
    }
}

struct SequenceCase {
    const char* name;
    // How far, in pixels, a press may travel before it becomes a drag. With 10, a move by (5, 5)
    // is about 7.1 long and leaves the click alone, while a move by 12 starts a drag. With 50, a
    // move by (30, 20), about 36 long, is still a click.
    int drag_threshold;
    std::vector<Step> steps;
    // A mouse stays over the box after its button is released, so no exit ends its list. A finger
    // is gone once it lifts, so where it lifts over the box its list has a closing "box:exit".
    // When the pointer has already left the box the two lists are the same.
    std::vector<std::string> mouse_events;
    // A finger's, and a phone's mouse's.
    std::vector<std::string> touch_events;
};

// "box" (a Recorder, 200 x 200 at the centre) in a canvas; "far" is a point off it.
const SequenceCase SEQUENCES[] = {
    {"DownAndUpOnOneObjectIsAClick",
     10,
     {{Step::Press, CENTER}, {Step::Release, CENTER}},
     {"box:enter", "box:down", "box:up", "box:click"},
     {"box:enter", "box:down", "box:up", "box:click", "box:exit"}},
    {"DownExitUpIsNoClick",
     10,
     {{Step::Press, CENTER}, {Step::Move, {500, 1500}}, {Step::Release, {500, 1500}}},
     // The move is a drag on the box as well: it left at once, far past the threshold.
     {"box:enter", "box:down", "box:exit", "box:begin-drag", "box:drag", "box:up(drag)", "box:end-drag"},
     {"box:enter", "box:down", "box:exit", "box:begin-drag", "box:drag", "box:up(drag)", "box:end-drag"}},
    {"DragPastTheThresholdIsNoClick",
     10,
     {{Step::Press, CENTER}, {Step::Move, {505, 1000}}, {Step::Move, {512, 1000}}, {Step::Release, {512, 1000}}},
     {"box:enter", "box:down", "box:begin-drag", "box:drag", "box:up(drag)", "box:end-drag"},
     {"box:enter", "box:down", "box:begin-drag", "box:drag", "box:up(drag)", "box:end-drag", "box:exit"}},
    {"DragBelowTheThresholdIsAClick",
     10,
     {{Step::Press, CENTER}, {Step::Move, {505, 1005}}, {Step::Release, {506, 1006}}},
     {"box:enter", "box:down", "box:up", "box:click"},
     {"box:enter", "box:down", "box:up", "box:click", "box:exit"}},
    {"ALargerThresholdKeepsALongerMoveAClick",
     50,
     {{Step::Press, CENTER}, {Step::Move, {530, 1020}}, {Step::Release, {530, 1020}}},
     {"box:enter", "box:down", "box:up", "box:click"},
     {"box:enter", "box:down", "box:up", "box:click", "box:exit"}},
    {"PressAndReleaseInOneFrameIsAClick",
     10,
     {{Step::PressAndRelease, CENTER}, {Step::Release, CENTER}},
     {"box:enter", "box:down", "box:up", "box:click"},
     {"box:enter", "box:down", "box:up", "box:click", "box:exit"}},
    {"LeavingAndComingBackBeforeTheReleaseIsAClick",
     150,
     {{Step::Press, CENTER}, {Step::Move, {620, 1000}}, {Step::Move, {540, 1000}}, {Step::Release, {540, 1000}}},
     {"box:enter", "box:down", "box:exit", "box:enter", "box:up", "box:click"},
     {"box:enter", "box:down", "box:exit", "box:enter", "box:up", "box:click", "box:exit"}},
};

// Each sequence is combined with each kind of pointer, so the 7 sequences give 21 tests, and a new
// table row adds three more.
class PointerSequenceTest : public ui_test::UiTest,
                            public ::testing::WithParamInterface<std::tuple<SequenceCase, Pointer>> {};

TEST_P(PointerSequenceTest, EventsFollowThePointer) {
    const auto& [sequence, pointer] = GetParam();
    Events().SetPixelDragThreshold(sequence.drag_threshold);
    // Set before the first step, as the platform is what makes the same mouse calls count as a
    // finger's and the log match touch_events.
    if (pointer == Pointer::PhoneMouse) {
        engine.Device().platform = engine::Platform::Android;
    }
    engine::Canvas& canvas = MakeCanvas("canvas");
    Record(MakeBox("box", canvas, {0, 0}, {200, 200}));
    // One frame per step, so that each step is seen on its own. Feeding two steps before a frame
    // would let the second overwrite the first: a finger's Began would be replaced by its Moved.
    for (const Step& step : sequence.steps) {
        Feed(engine.GetInput(), pointer, step);
        Frame();
    }
    // One frame beyond the last step, with no new input, so that an event which comes late or is
    // sent twice also shows up in the comparison.
    Frame();
    EXPECT_EQ(log, pointer == Pointer::Mouse ? sequence.mouse_events : sequence.touch_events);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PointerSequenceTest,
                         ::testing::Combine(::testing::ValuesIn(SEQUENCES),
                                            ::testing::Values(Pointer::Mouse, Pointer::Touch, Pointer::PhoneMouse)),
                         [](const auto& test) {
                             // The pointer's name is appended because test names have to be unique
                             // within a suite; this gives names such as DownExitUpIsNoClick_Touch.
                             const Pointer pointer = std::get<1>(test.param);
                             return std::string(std::get<0>(test.param).name) +
                                    (pointer == Pointer::Mouse   ? "_Mouse"
                                     : pointer == Pointer::Touch ? "_Touch"
                                                                 : "_PhoneMouse");
                         });

// Helpers for tests that steer the mouse by hand. Each runs a frame after its input, so the events
// are in the log when it returns.
class EventSystemTest : public ui_test::UiTest {
protected:
    void Press(Vector2 at) {
        engine.GetInput().PressPointer(at);
        Frame();
    }
    void MoveTo(Vector2 at) {
        engine.GetInput().MovePointer(at);
        Frame();
    }
    void Release() {
        engine.GetInput().ReleasePointer();
        Frame();
    }
    // Takes two frames, one for the press and one for the release, unlike the PressAndRelease
    // step, which puts both into one.
    void Tap(Vector2 at) {
        Press(at);
        Release();
    }
};

TEST_F(EventSystemTest, AButtonInsideADragAreaHandsTheDragOver) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    GameObject& list = MakeBox("list", canvas, {0, 0}, {600, 600});
    Record(list);
    GameObject& item = MakeBox("item", list, {0, 0}, {200, 100});
    // The item handles presses and clicks but no drags, so the search for a drag handler goes on
    // to its parent, the list, while the press itself stays with the item.
    item.AddComponent<ButtonLike>(log);

    Press(CENTER);
    // A move of 4 pixels. The item also logs no enter, since ButtonLike does not handle that
    // event.
    MoveTo({500, 1004});
    EXPECT_EQ(log, (std::vector<std::string>{"list:enter", "item:down"}))
        << "below the threshold the item still holds the press";
    // Now 30 pixels from the press, which starts the drag. In this one frame the list gets
    // begin-drag, the item gets its up, and then the list gets its first drag; the release later
    // brings the item nothing more.
    MoveTo({500, 1030});
    MoveTo({500, 1060});
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"list:enter", "item:down", "list:begin-drag", "item:up(drag)", "list:drag",
                                             "list:drag", "list:end-drag"}))
        << "the list takes the drag, the item lets go at once and never clicks";
    // The delta is the movement since the frame before, 1060 - 1030 = 30, and not the 60 pixels
    // travelled since the press.
    EXPECT_EQ(engine.Find("list")->GetComponent<Recorder>()->last_delta, (Vector2{0, 30}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    GameObject& panel = MakeBox("panel", canvas, {0, 0}, {600, 600});
    Record(panel);
    // Across the screen the panel spans 200 to 800, the icon 450 to 550 and the badge 650 to 750,
    // which leaves bare panel between and beside the two children.
    Record(MakeBox("icon", panel, {0, 0}, {100, 100}));
    Record(MakeBox("badge", panel, {200, 0}, {100, 100}));

    // Starts from a point off the panel, so that the move to the centre is a real entry; this one
    // must log nothing.
    MoveTo({0, 0});
    MoveTo(CENTER);
    // The innermost object is entered first, then its ancestors outwards.
    EXPECT_EQ(log, (std::vector<std::string>{"icon:enter", "panel:enter"}));
    log.clear();
    MoveTo({700, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"icon:exit", "badge:enter"})) << "the panel is never left";
    log.clear();
    // 760 is past the badge's right edge at 750 but still within the panel, so the badge alone is
    // left.
    MoveTo({760, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"badge:exit"}));
    log.clear();
    MoveTo({900, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:exit"}));
    EXPECT_FALSE(Events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ClickGoesToTheNearestAncestorThatTakesIt) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    GameObject& button = MakeBox("button", canvas, {0, 0}, {300, 100});
    auto& clicks = button.AddComponent<ClickOnly>(log);
    // The label lies over the button and is what the raycast hits. It has no click handler, so the
    // click climbs to its parent.
    MakeBox("label", button, {0, 0}, {200, 50});
    Tap(CENTER);
    EXPECT_EQ(log, (std::vector<std::string>{"button:click"}));
    // A second tap soon after counts as a double click; a later one starts over.
    Tap(CENTER);
    EXPECT_EQ(clicks.click_count, 2);
    // The frames let enough game time pass for the next tap to count as a new first click rather
    // than a third one.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    Tap(CENTER);
    EXPECT_EQ(clicks.click_count, 1);
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheRaycast) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    MakeBox("box", canvas, {0, 0}, {200, 200});
    MoveTo(CENTER);
    EXPECT_TRUE(Events().IsPointerOverGameObject());
    // Asking without an id and asking for the mouse's id have to agree here, and so does the Input
    // class's own answer.
    EXPECT_TRUE(Events().IsPointerOverGameObject(engine::PointerEventData::MOUSE_POINTER_ID));
    EXPECT_TRUE(engine.GetInput().IsPointerOverUi());
    MoveTo({10, 10});
    EXPECT_FALSE(Events().IsPointerOverGameObject());
    EXPECT_FALSE(engine.GetInput().IsPointerOverUi());

    // A finger over the box is over the UI in the frame it lifts, and gone the frame after.
    engine.GetInput().SetTouches({{3, CENTER, engine::TouchPhase::Began}});
    // Id 3 instead of 0 shows that a pointer is looked up by its finger id and not by its place in
    // the list of touches.
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(3));
    EXPECT_FALSE(Events().IsPointerOverGameObject(engine::PointerEventData::MOUSE_POINTER_ID))
        << "the mouse is not read while fingers are down";
    engine.GetInput().SetTouches({{3, CENTER, engine::TouchPhase::Ended}});
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(3));
    Frame();
    // The pointer's record is dropped and not merely marked as off the UI, so callers have to
    // expect null for a finger that has gone.
    EXPECT_EQ(Events().Pointer(3), nullptr);
}

TEST_F(EventSystemTest, OnAPhoneARestingMouseIsOverNothingAndFollowsNoChangeUnderIt) {
    engine.Device().platform = engine::Platform::Android;
    engine::Canvas& canvas = MakeCanvas("canvas");
    Record(MakeBox("box", canvas, {0, 0}, {200, 200}));
    // The same move enters a box on a desktop. On a phone the mouse stands for a finger, and a
    // finger that is not down is nowhere.
    MoveTo(CENTER);
    EXPECT_TRUE(log.empty()) << "no finger is down, so nothing is entered";
    EXPECT_FALSE(Events().IsPointerOverGameObject());
    EXPECT_FALSE(engine.GetInput().IsPointerOverUi());

    Tap(CENTER);
    EXPECT_EQ(log, (std::vector<std::string>{"box:enter", "box:down", "box:up", "box:click", "box:exit"}));
    EXPECT_TRUE(Events().IsPointerOverGameObject()) << "over the UI in the frame it lifts, as a finger is";
    // The exit was logged in the frame of the release, yet the query stays true until this next
    // frame. Code that asks about the UI while handling a release relies on that one frame.
    Frame();
    EXPECT_FALSE(Events().IsPointerOverGameObject()) << "and over nothing from the next one";
    EXPECT_FALSE(engine.GetInput().IsPointerOverUi());

    // A popup that appears under the resting pointer is not entered, nor is the box left again when it goes.
    log.clear();
    Record(MakeBox("popup", canvas, {0, 0}, {400, 400}));
    // The popup is centred on the resting pointer and covers the box, so a mouse on a desktop
    // would leave the box and enter the popup here, and do the reverse once the popup is switched
    // off.
    Frame();
    engine.Find("popup")->SetActive(false);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Events().IsPointerOverGameObject());

    // Held down, it is over what lies under it, as a finger is.
    engine.GetInput().PressPointer({500, 900});
    // The point lies on the box's edge, 1000 - 100 = 900, and the edge still counts as inside.
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject());
    EXPECT_TRUE(engine.GetInput().IsPointerOverUi());
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"box:enter", "box:down", "box:up", "box:click", "box:exit"}));
}

TEST_F(EventSystemTest, HandlersRunBeforeUpdateInTheSameFrame) {
    struct Watcher : engine::Component, engine::IPointerClickHandler {
        void OnPointerClick(engine::PointerEventData&) override { clicked_frame = GetEngine().Time().frame_count; }
        void Update() override {
            // Equal only if the click came earlier in this same frame. Were handlers run after
            // Update, the frame count would have moved on by the next Update and the flag would
            // stay false.
            if (clicked_frame == GetEngine().Time().frame_count) {
                seen_in_update = true;
            }
        }
        // Starts at -1, which no frame count equals, so nothing is seen before a click has
        // happened.
        long long clicked_frame = -1;
        bool seen_in_update = false;
    };
    engine::Canvas& canvas = MakeCanvas("canvas");
    auto& watcher = MakeBox("box", canvas, {0, 0}, {200, 200}).AddComponent<Watcher>();
    Frame(); // Start runs
    Tap(CENTER);
    EXPECT_TRUE(watcher.seen_in_update);

    // The component and the callback both write to this vector by reference, so it has to live
    // through each frame that runs after they are added.
    std::vector<std::string> order;
    struct Stages : engine::Component {
        explicit Stages(std::vector<std::string>& o) : out(o) {}
        void FixedUpdate() override { out.push_back("fixed"); }
        void Update() override { out.push_back("update"); }
        std::vector<std::string>& out;
    };
    engine.CreateObject("stages").AddComponent<Stages>(order);
    // Lets the new component go through a first frame; what that frame records is thrown away
    // below, so that the comparison covers exactly one settled frame.
    Frame();
    engine.AddStageCallback(engine::FrameStage::Input, [&] { order.push_back("input"); });
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "input", "update"}));
}

TEST_F(EventSystemTest, WheelGoesToTheScrollHandlerUnderTheMouseForOneFrame) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    GameObject& list = MakeBox("list", canvas, {0, 0}, {600, 600});
    Recorder& recorder = Record(list);
    // The row lies under the pointer and takes no wheel events, so the scroll has to climb to the
    // list.
    MakeBox("row", list, {0, 0}, {600, 100});
    // Position and wheel are set without a frame between them, so the scroll has to go to what
    // lies under the pointer's new place and not its old one.
    engine.GetInput().MovePointer(CENTER);
    engine.GetInput().SetMouseScrollDelta({0, 3});
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"list:enter", "list:scroll"})) << "one frame of wheel, one event";
    EXPECT_EQ(recorder.last_scroll, (Vector2{0, 3}));
    // The wheel's delta is cleared by the engine once its frame is over; if it stayed, the second
    // frame would have logged another scroll.
    EXPECT_EQ(engine.GetInput().MouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    MakeBox("left", canvas, {-300, 0}, {200, 200}).AddComponent<ClickOnly>(log);
    MakeBox("right", canvas, {300, 0}, {200, 200}).AddComponent<ClickOnly>(log);
    using engine::TouchPhase;
    // The two boxes are centred at 500 - 300 = 200 and 500 + 300 = 800, so each finger presses a
    // box of its own.
    engine.GetInput().SetTouches({{0, {200, 1000}, TouchPhase::Began}, {1, {800, 1000}, TouchPhase::Began}});
    Frame();
    // The second finger has to be listed again as Stationary. Left out, it would count as
    // vanished, which is what the last step of this test does on purpose.
    engine.GetInput().SetTouches({{0, {200, 1000}, TouchPhase::Ended}, {1, {800, 1000}, TouchPhase::Stationary}});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left:click"}));
    // A finger that vanishes without an end (the app lost focus) is no click.
    engine.GetInput().SetTouches({});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left:click"}));
    EXPECT_EQ(Events().Pointer(1), nullptr);
}

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheyAreCalledOn) {
    struct SelfDestruct : engine::Component, engine::IPointerDownHandler, engine::IPointerExitHandler {
        void OnPointerDown(engine::PointerEventData&) override { GetEngine().Destroy(GetGameObject()); }
        // Fails the test if it is ever called: moving off a destroyed object must not send it an
        // exit.
        void OnPointerExit(engine::PointerEventData&) override { ADD_FAILURE() << "exit after destruction"; }
    };
    struct Thrower : engine::Component, engine::IPointerClickHandler {
        void OnPointerClick(engine::PointerEventData&) override { throw std::runtime_error("broken handler"); }
    };
    engine::Canvas& canvas = MakeCanvas("canvas");
    GameObject& doomed = MakeBox("doomed", canvas, {0, 0}, {200, 200});
    doomed.AddComponent<SelfDestruct>();
    GameObject& faulty = MakeBox("faulty", canvas, {300, 0}, {200, 200});
    // Added before ClickOnly on the same object, so the exception comes from the first of two
    // handlers and the second one's log entry proves that the dispatch went on.
    faulty.AddComponent<Thrower>();
    faulty.AddComponent<ClickOnly>(log);

    // The press destroys the box, so the release in the next frame has to cope with a pressed
    // object that no longer exists.
    Tap(CENTER);
    MoveTo({10, 10});
    EXPECT_EQ(engine.Find("doomed"), nullptr);
    Tap({800, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"faulty:click"})) << "the other handler still ran";
    // The exception is caught during dispatch and ends up as one reported error that carries its
    // message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken handler"), std::string::npos) << errors[0];
}

TEST_F(EventSystemTest, AClickMayTearTheSceneDownWithTheEventSystem) {
    struct Unloader : engine::Component, engine::IPointerClickHandler, engine::IPointerUpHandler {
        // Handling the up as well means that two handlers run on this object for one release, with
        // the click, which unloads the scene, as the second.
        void OnPointerUp(engine::PointerEventData&) override {}
        void OnPointerClick(engine::PointerEventData&) override { GetEngine().UnloadScene(); }
    };
    engine::Canvas& canvas = MakeCanvas("canvas");
    MakeBox("quit", canvas, {0, 0}, {200, 200}).AddComponent<Unloader>();
    engine.GetInput().SetTouches({{0, {10, 10}, engine::TouchPhase::Began}, {1, CENTER, engine::TouchPhase::Began}});
    Frame();
    // Finger 1 is listed first on purpose. Its click unloads the scene, event system included,
    // while the end of finger 0 is still waiting in the same list, so the dispatch must not go on
    // with state that has been destroyed.
    engine.GetInput().SetTouches({{1, CENTER, engine::TouchPhase::Ended}, {0, {10, 10}, engine::TouchPhase::Ended}});
    Frame();
    EXPECT_EQ(engine::EventSystem::Current(engine), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
    // One more frame shows that the engine keeps running with neither a scene nor an event system.
    Frame();
}

TEST_F(EventSystemTest, NonInteractableGroupStillCoversButLocksItsControls) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    // As large as the popup and made before it, so it lies wholly beneath and would log a click if
    // the locked popup let the tap through.
    GameObject& under = MakeBox("under", canvas, {0, 0}, {400, 400});
    under.AddComponent<ClickOnly>(log);
    GameObject& popup = MakeBox("popup", canvas, {0, 0}, {400, 400});
    popup.AddComponent<engine::CanvasGroup>().SetInteractable(false);
    auto& button = MakeBox("button", popup, {0, 0}, {200, 100}).AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Tap(CENTER);
    EXPECT_EQ(clicks, 0) << "locked by the group";
    EXPECT_TRUE(log.empty()) << "and what lies under the popup is covered";
    // The same tap at the same place now clicks, so it was the group's flag and nothing else that
    // held the first one back.
    popup.GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    Tap(CENTER);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyOneEventSystemDispatches) {
    engine::Canvas& canvas = MakeCanvas("canvas");
    MakeBox("box", canvas, {0, 0}, {200, 200}).AddComponent<ClickOnly>(log);
    GameObject& second = engine.CreateObject("second");
    // The fixture already has an event system, so this second one warns and waits instead of
    // sending each event twice.
    auto& spare = second.AddComponent<engine::EventSystem>();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("stays idle"), std::string::npos) << warnings[0];
    Tap(CENTER);
    EXPECT_EQ(log.size(), 1u);
    // Switching off the first system's object is enough for the spare to take over; it needs no
    // call of its own. The log grows from 1 to 2, so the tap was handled once.
    engine.Find("EventSystem")->SetActive(false);
    EXPECT_EQ(engine::EventSystem::Current(engine), &spare);
    Tap(CENTER);
    EXPECT_EQ(log.size(), 2u) << "the spare took over";
}

TEST_F(EventSystemTest, BackKeyIsReportedOnce) {
    int backs = 0;
    Events().OnBackPressed().AddListener([&] { ++backs; });
    // The key stays down over two frames, and its release takes a third. The listener still has to
    // run a single time, in the frame of the press.
    engine.GetInput().PressKey(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(Events().BackPressedThisFrame());
    Frame();
    EXPECT_FALSE(Events().BackPressedThisFrame()) << "held, not pressed again";
    engine.GetInput().ReleaseKey(engine::Key::Escape);
    Frame();
    EXPECT_EQ(backs, 1);
}

} // namespace
