// The tutorial overlay on a real HUD: the standard highlight of one button, what it leaves on the button, the lock
// of its creation, the arrow's follow of screen resizes and the text box's anchors.
#include "engine/transform.h"
#include "engine/widgets/rich_text.h"
#include "tutor_fixture.h"
#include "tutorials/tutor_arrow.h"
#include "tutorials/universal_tutor_screen.h"

#include <cmath>

namespace {

using tutor_test::TutorScreenTest;
using tutorials::UniversalTutorScreen;

// Gives null both when there is no overlay and when there are several, so a non-null result proves
// there is exactly one.
UniversalTutorScreen* OnlyOverlay(engine::Engine& engine) {
    auto overlays = engine.FindObjectsOfType<UniversalTutorScreen>();
    return overlays.size() == 1 ? overlays.front() : nullptr;
}

// Compares x and y only and leaves z out. The half-unit limit is strict: 10.0 against 10.4 is
// near, 10.0 against 10.5 is not.
bool NearInPlane(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f;
}

using SetupButtonTest = TutorScreenTest;

// With and without a canvas and raycaster of the button's own: the press resolves the step, the overlay goes, and the
// button keeps exactly what it had.
TEST_F(SetupButtonTest, ThePressedButtonKeepsWhatItHadAndLosesWhatTheHighlightAdded) {
    struct Case {
        const char* name;
        bool own_canvas;
        bool own_raycaster;
    };
    // The rows differ in what must survive the highlight. The second, for example, has to end with
    // its canvas still there but with no raycaster.
    const Case cases[] = {{"bare button", false, false}, {"own canvas", true, false}, {"own canvas and raycaster", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is also the button's name and the key for Presses, so the counts of one
        // pass do not mix with those of another.
        ui::BasicButton& button = LobbyButton(c.name, {200, -500}, {300, 120});
        engine::GameObject& object = button.GetGameObject();
        if (c.own_canvas) {
            auto& canvas = object.AddComponent<engine::Canvas>();
            // The order 3 differs from the highlight's 10, so the check after the press can tell a
            // restored value from one left behind.
            canvas.SetSortingOrder(3);
        }
        if (c.own_raycaster) {
            object.AddComponent<engine::GraphicRaycaster>();
        }
        driver.Frames(1);

        engine::Promise<void> pressed = UniversalTutorScreen::SetupButton(&button, 180.0f);
        // The lock covers just the creation: it has to be free as soon as SetupButton returns,
        // before a frame has run.
        EXPECT_FALSE(hud->Locker()->IsLockedByKey("UniveralTutorScreen"));
        UniversalTutorScreen* screen = OnlyOverlay(engine);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetGameObject().Parent(), hud->HudTopLayerNotSafe());
        ASSERT_NE(object.GetComponent<engine::Canvas>(), nullptr);
        // The same values are expected in all three cases, whether the canvas was put there by the
        // highlight or was the button's own with order 3.
        EXPECT_EQ(object.GetComponent<engine::Canvas>()->SortingOrder(), 10);
        EXPECT_EQ(object.GetComponent<engine::Canvas>()->SortingLayerName(), "Front");
        EXPECT_EQ(screen->ScreenCanvas()->SortingOrder(), UniversalTutorScreen::BACKGROUND_CANVAS_ORDER);
        EXPECT_FLOAT_EQ(screen->ShadeGroup()->Alpha(), 1.0f);
        driver.Frames(2);
        EXPECT_TRUE(driver.IsReachable(object));

        ASSERT_TRUE(driver.Click(object));
        // The promise has to be resolved by the time Click returns, while the overlay is looked
        // for only after one more frame.
        EXPECT_TRUE(pressed.IsResolved());
        EXPECT_EQ(Presses(c.name), 1) << "the button's own action runs as well";
        driver.Frames(1);
        EXPECT_EQ(OnlyOverlay(engine), nullptr);
        engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
        // Presence must equal the flag of the case: a canvas the highlight added is gone, and one
        // the button brought along is still there.
        EXPECT_EQ(canvas != nullptr, c.own_canvas);
        if (canvas != nullptr) {
            EXPECT_EQ(canvas->SortingOrder(), 3) << "its own sorting back";
            EXPECT_FALSE(canvas->OverrideSorting());
        }
        EXPECT_EQ(object.GetComponent<engine::GraphicRaycaster>() != nullptr, c.own_raycaster);

        // Leaves out just the "own canvas" row, which ends with a canvas and no raycaster. In the
        // other two the second click takes the count from 1 to 2.
        if (!c.own_canvas || c.own_raycaster) {
            ASSERT_TRUE(driver.Click(object));
            EXPECT_EQ(Presses(c.name), 2) << "a later press is the button's alone";
        }
        // Every pass puts its button at the same place, so the old one has to be gone before the
        // next is created, or the two would overlap.
        engine.Destroy(object);
        driver.Frames(1);
    }
}

// The target and the other button stand well apart, so a tap in the middle of the other one falls
// outside the hole around the target.
TEST_F(SetupButtonTest, TheShadeSwallowsTapsOutsideTheHoleAndTheHoleFitsTheButton) {
    ui::BasicButton& target = LobbyButton("Target", {-200, 300}, {240, 100});
    ui::BasicButton& other = LobbyButton("Other", {200, -300}, {240, 100});
    driver.Frames(1);
    engine::Promise<void> pressed = UniversalTutorScreen::SetupButton(&target, 0.0f);
    UniversalTutorScreen* screen = OnlyOverlay(engine);
    ASSERT_NE(screen, nullptr);
    driver.Frames(2);

    EXPECT_FALSE(driver.IsReachable(other.GetGameObject()));
    // The tap is made with raw pointer input at the button's screen centre, with a frame between
    // press and release, so it goes to whatever lies on top there.
    const std::optional<engine::Vector2> spot = driver.ScreenCenter(other.GetGameObject());
    ASSERT_TRUE(spot.has_value());
    engine.GetInput().PressPointer(*spot);
    driver.Frames(1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    EXPECT_EQ(Presses("Other"), 0) << "the background button takes the tap";
    // A tap on the shade must not count as the awaited press. The step stays open until the target
    // itself is clicked below.
    EXPECT_FALSE(pressed.IsResolved());

    engine::RectTransform* mask = screen->ReverseMask();
    ASSERT_TRUE(mask->GetGameObject().ActiveSelf());
    // The hole takes the button's own size, 240 x 100, with no margin around it.
    EXPECT_EQ(mask->SizeDelta(), (engine::Vector2{240, 100}));
    EXPECT_TRUE(NearInPlane(mask->GetTransform().Position(), target.GetTransform().Position()));
    EXPECT_TRUE(NearInPlane(screen->Arrow()->GetTransform().Position(), target.GetTransform().Position()));
    driver.Advance(0.5);
    EXPECT_TRUE(screen->Arrow()->IntensiveTween().IsActive()) << "the standard highlight's arrow is the intensive one";
    ASSERT_TRUE(driver.Click(target.GetGameObject()));
    EXPECT_TRUE(pressed.IsResolved());
}

// The arrow and the mask both start on the button. Moving the button and then sending a resize
// separates them: the arrow is placed again, the mask stays where it was.
TEST_F(SetupButtonTest, AResizeMovesTheArrowOntoTheButtonsNewPlaceButNotTheMask) {
    ui::BasicButton& target = LobbyButton("Target", {-200, 300}, {240, 100});
    driver.Frames(1);
    // The promise is not needed here, so the empty handler takes a rejection if one comes.
    UniversalTutorScreen::SetupButton(&target, 90.0f).Catch([](const engine::Error&) {});
    UniversalTutorScreen* screen = OnlyOverlay(engine);
    ASSERT_NE(screen, nullptr);
    const engine::Vector3 mask_before = screen->ReverseMask()->GetTransform().Position();
    // The angle given to SetupButton is in degrees and becomes the arrow's turn about the z axis.
    EXPECT_EQ(screen->Arrow()->GetTransform().LocalRotation(), engine::Quaternion::Euler({0.0f, 0.0f, 90.0f}));

    // The button moves 350 units sideways and 700 down, far beyond the tolerance of NearInPlane,
    // so a stale arrow cannot pass for one that followed.
    target.GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, -400});
    driver.Frames(1);
    EXPECT_FALSE(NearInPlane(screen->Arrow()->GetTransform().Position(), target.GetTransform().Position()))
        << "nothing follows before the resize";
    // No frame runs between the event and the checks, so the arrow has to be moved within the
    // event's own call.
    resize.OnNext();
    EXPECT_TRUE(NearInPlane(screen->Arrow()->GetTransform().Position(), target.GetTransform().Position()));
    EXPECT_TRUE(NearInPlane(screen->ReverseMask()->GetTransform().Position(), mask_before));

    // With the button gone, a resize has nothing to follow. It must neither fail nor close the
    // overlay, so the close promise stays pending.
    engine.Destroy(target.GetGameObject());
    resize.OnNext();
    EXPECT_TRUE(screen->ClosePromise().IsPending());
    // Destroying the overlay, rather than pressing the button, must settle the close promise too,
    // and without waiting for a frame.
    engine.Destroy(screen->GetGameObject());
    EXPECT_TRUE(screen->ClosePromise().IsResolved());
    // There is nothing left to compare after this one: the point is that a resize sent after the
    // overlay's destruction does no harm.
    resize.OnNext();
}

// A null button has to give a rejected promise at once. The lock check at the end asks about locks
// under any key, not only the overlay's own.
TEST_F(SetupButtonTest, AGoneButtonIsRefusedWithoutLeavingAnOverlayOrALock) {
    engine::Promise<void> pressed = UniversalTutorScreen::SetupButton(nullptr, 0.0f);
    EXPECT_TRUE(pressed.IsRejected());
    pressed.Catch([](const engine::Error&) {});
    driver.Frames(1);
    EXPECT_EQ(OnlyOverlay(engine), nullptr);
    EXPECT_FALSE(hud->Locker()->IsLocked().Value());
}

// The game without the overlay's template.
class SetupButtonWithoutOverlayTest : public TutorScreenTest {
public:
    SetupButtonWithoutOverlayTest() : TutorScreenTest(false) {}
};

// The failure happens while the overlay is being created, so the lock has to be released on this
// path as well, or the HUD would stay locked. If it is still held, the message lists the locks.
TEST_F(SetupButtonWithoutOverlayTest, AMissingOverlayIsLoggedReleasesItsLockAndRejects) {
    ui::BasicButton& target = LobbyButton("Target", {0, 0}, {240, 100});
    driver.Frames(1);
    engine::Promise<void> pressed = UniversalTutorScreen::SetupButton(&target, 0.0f);
    EXPECT_TRUE(pressed.IsRejected());
    pressed.Catch([](const engine::Error&) {});
    EXPECT_FALSE(hud->Locker()->IsLocked().Value()) << hud->Locker()->GetAllLocksString();
    EXPECT_TRUE(Logged("Windows/UniversalTutorScreen"));
    // The button must be untouched after the failure: no canvas was added to it, and a frame later
    // it can still be reached.
    EXPECT_EQ(target.GetGameObject().GetComponent<engine::Canvas>(), nullptr);
    driver.Frames(1);
    EXPECT_TRUE(driver.IsReachable(target.GetGameObject()));
}

using TutorScreenTextTest = TutorScreenTest;

TEST_F(TutorScreenTextTest, TheTextBoxTakesItsAnchorAndTheSafeAreaOffsets) {
    using X = UniversalTutorScreen::TextAnchorPositionX;
    using Y = UniversalTutorScreen::TextAnchorPositionY;
    struct Case {
        X x;
        Y y;
        bool safe_area;
        engine::Vector2 anchor;
        // Expected places, starting from (10, 20): Left adds 40 and Top adds 1920 - 1780 = 140,
        // giving (50, 160). Right adds 1080 - 1000 = 80 and Bot adds 60, giving (90, 80). Middle
        // takes off 40 and 80, giving (-30, -60).
        engine::Vector2 position;
    };
    // Screen 1080 x 1920, safe area x 40, y 60, 1000 x 1780; the box asked at (10, 20).
    const Case cases[] = {
        {X::Left, Y::Top, false, {0.0f, 1.0f}, {10.0f, 20.0f}},
        {X::Left, Y::Top, true, {0.0f, 1.0f}, {50.0f, 160.0f}},
        {X::Right, Y::Bot, true, {1.0f, 0.0f}, {90.0f, 80.0f}},
        {X::Middle, Y::Middle, true, {0.5f, 0.5f}, {-30.0f, -60.0f}},
    };
    // The area is looked up when SetText runs, not when the screen is created: the last part of
    // the test removes it and the same screen then places its box differently.
    engine.Device().safe_area = engine::Rect{40.0f, 60.0f, 1000.0f, 1780.0f};
    auto* screen = UniversalTutorScreen::Create(hud->HudTopLayerNotSafe());
    ASSERT_NE(screen, nullptr);
    screen->Init();
    // The box stays hidden after Init until the first SetText makes it active.
    EXPECT_FALSE(screen->TextContainer()->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->TextContainer()->GetGameObject().GetComponent<engine::Canvas>()->SortingOrder(),
              UniversalTutorScreen::TEXT_CANVAS_ORDER);
    // One screen serves all the rows, so each SetText has to work from the position it is given
    // and not add to the last result: the third row starts again from (10, 20), not from (50,
    // 160).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.x) << "/" << static_cast<int>(c.y) << " " << c.safe_area);
        screen->SetText({10.0f, 20.0f}, {500.0f, 200.0f}, "tutor_hint", std::vector<std::string>{"3"}, c.x, c.y,
                        c.safe_area);
        engine::RectTransform& box = *screen->TextContainer();
        EXPECT_TRUE(box.GetGameObject().ActiveSelf());
        // Both anchors sit on one point, so the box does not stretch with its parent and SizeDelta
        // is its actual size.
        EXPECT_EQ(box.AnchorMin(), c.anchor);
        EXPECT_EQ(box.AnchorMax(), c.anchor);
        EXPECT_EQ(box.AnchoredPosition(), c.position);
        EXPECT_EQ(box.SizeDelta(), (engine::Vector2{500.0f, 200.0f}));
    }
    EXPECT_EQ(screen->Text()->Text(), "@tutor_hint") << "localised through the game's texts";
    // Two spaces count as blank just as an empty string does, so the text set in the loop is still
    // there.
    screen->SetText({}, {100.0f, 100.0f}, "  ", std::nullopt, X::Left, Y::Bot, false);
    EXPECT_EQ(screen->Text()->Text(), "@tutor_hint") << "a blank text leaves the shown one";

    engine.Device().safe_area.reset();
    // The text is empty here, yet the box is still placed: blank text holds back only the change
    // of text, not the layout.
    screen->SetText({10.0f, 20.0f}, {500.0f, 200.0f}, "", std::nullopt, X::Right, Y::Top, true);
    EXPECT_EQ(screen->TextContainer()->AnchoredPosition(), (engine::Vector2{10.0f, 20.0f}))
        << "without a safe area the whole screen is safe";
}

} // namespace
