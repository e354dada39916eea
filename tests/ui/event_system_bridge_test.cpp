/*
 * Checks that the UI kit's pointer helpers, wheel and press observers see the same pointer as the
 * event system, to which ui::EventSystemBridge connects them. The tests move the pointer or the
 * wheel through the engine's input, run frames, and compare what the helpers and observers report
 * with the objects on the screen. Some switch the bridge off to show what the helpers answer
 * without it. The last test compares the kit's rectangle check with the raycaster point by point
 * on turned and scaled boxes.
 */
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/util.h"
#include "ui/observable_utils.h"
#include "ui/pointer_input.h"
#include "window_screen.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::Vector2;
using ::testing::ElementsAre;

class EventSystemBridgeTest : public WindowScreenTest {
protected:
    // Moves the pointer and casts at once, without running a frame. The names keep the order of
    // the hits, so the front-most object comes first.
    std::vector<std::string> HitNames(Vector2 at) {
        engine.GetInput().MovePointer(at);
        std::vector<std::string> names;
        for (const engine::GameObject* hit : foundation::Util::RaycastAllAtMousePos()) {
            names.push_back(hit->Name());
        }
        return names;
    }
    // A press and a release straight through the input, wherever the point is.
    void Tap(Vector2 at) {
        engine.GetInput().PressPointer(at);
        driver.Frames(1);
        engine.GetInput().ReleasePointer();
        driver.Frames(1);
    }
    // The component is dereferenced unchecked, so the object must have a RectTransform.
    engine::RectTransform& RectOf(engine::GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

    // Nothing is hit here while only the screen is up; an open window's shade covers it. Tests use
    // it for both cases.
    static constexpr Vector2 EMPTY_SPOT{60, 60};
};

TEST_F(EventSystemBridgeTest, PointerHelpersSeeWhatTheEventSystemSees) {
    const Vector2 play_center = *driver.ScreenCenter(*play_button);
    EXPECT_THAT(HitNames(play_center), ElementsAre("Play"));
    EXPECT_TRUE(foundation::Util::IsPointerOverUIObject());
    EXPECT_THAT(HitNames(EMPTY_SPOT), ElementsAre());
    EXPECT_FALSE(foundation::Util::IsPointerOverUIObject());

    PopupA* a = Open<PopupA>();
    // The window must have finished opening before its parts are looked up by screen position.
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(HitNames(*driver.ScreenCenter(a->Action())), ElementsAre("Action", "Content", "Shade"));
    EXPECT_THAT(HitNames(play_center), ElementsAre("Shade", "Play")) << "top-most first";

    // The platform is set before the question about blocked controls is asked, and a frame is run
    // with the pointer over the shade.
    engine.Device().platform = engine::Platform::WindowsPlayer;
    engine.GetInput().MovePointer(EMPTY_SPOT);
    driver.Frames(1);
    EXPECT_TRUE(foundation::Util::CheckIfUIBlocksControls()) << "the window's shade is under the pointer";

    auto* bridge = engine.Find("EventSystem")->GetComponent<ui::EventSystemBridge>();
    // The installed bridge is the component on the event system's object, so switching this one
    // off is what the helpers notice.
    ASSERT_EQ(ui::EventSystemBridge::Installed(), bridge);
    bridge->SetEnabled(false);
    EXPECT_EQ(ui::EventSystemBridge::Installed(), nullptr);
    EXPECT_FALSE(foundation::Util::IsPointerOverUIObject()) << "without the bridge nothing is under the pointer";
    EXPECT_FALSE(foundation::Util::CheckIfUIBlocksControls());
    // Enabling the same component is enough to install it again. The pointer has not moved, so the
    // shade is found under it once more.
    bridge->SetEnabled(true);
    EXPECT_TRUE(foundation::Util::IsPointerOverUIObject());
}

TEST_F(EventSystemBridgeTest, TheWheelIsTheOneTheEventSystemSaw) {
    std::vector<float> scrolls;
    engine::Disposable watching =
        ui::ObservableUtils::DoWhenMouseScroll(RectOf(*play_button), [&](float delta) { scrolls.push_back(delta); });
    EXPECT_TRUE(driver.Wheel(*play_button, -3.0f));
    // Further frames without wheel movement must not report the -3 again; one turn gives one
    // entry.
    driver.Frames(2);
    EXPECT_EQ(scrolls, (std::vector<float>{-3.0f}));

    // A frame driven by a finger: the event system leaves the mouse, wheel included, alone.
    engine.GetInput().SetTouches({{0, EMPTY_SPOT, engine::TouchPhase::Began}});
    engine.GetInput().SetMouseScrollDelta({0, 2.0f});
    driver.Frames(1);
    // With the finger gone, another frame shows that the 2.0 turned during the touch is not
    // delivered late.
    engine.GetInput().SetTouches({});
    driver.Frames(1);
    EXPECT_EQ(scrolls.size(), 1u);

    // From here the observer has no event system to ask and takes the value straight from the
    // input, so 1.5 arrives.
    engine.Find("EventSystem")->GetComponent<ui::EventSystemBridge>()->SetEnabled(false);
    engine.GetInput().SetMouseScrollDelta({0, 1.5f});
    driver.Frames(1);
    EXPECT_EQ(scrolls, (std::vector<float>{-3.0f, 1.5f})) << "without the bridge the input's own wheel counts";
    // The callback writes to the local `scrolls`, so the subscription is ended before the test
    // returns.
    watching.Dispose();
}

TEST_F(EventSystemBridgeTest, PressesOutsideARectOrOffTheUiFireThroughTheDriver) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    int downs = 0;
    std::vector<float> clicks;
    engine::RectTransform& content = RectOf(a->Part("Content"));
    // The first observer fires on the press, the second on a release that completes a click. Both
    // are bound to the window's content, and nothing here keeps a handle to end them.
    ui::ObservableUtils::DoWhenMouseDownOutsideOfRectOrNotOverUI(content, nullptr, [&downs] { ++downs; });
    ui::ObservableUtils::DoWhenMouseClickOutsideOfRectOrNotOverUI(content, nullptr,
                                                                  [&clicks](float d) { clicks.push_back(d); });

    EXPECT_TRUE(driver.Click(a->Action()));
    EXPECT_EQ(downs, 0) << "over the UI and inside the rect";
    EXPECT_TRUE(clicks.empty());
    // The shade is part of the UI but lies outside the content, which is enough for both
    // observers. The click passes on 0 because the pointer did not move.
    Tap(EMPTY_SPOT);
    EXPECT_EQ(downs, 1) << "over the window's shade, outside the rect";
    EXPECT_EQ(clicks, (std::vector<float>{0.0f}));
    engine.GetInput().PressPointer(EMPTY_SPOT);
    driver.Frames(1);
    // Moving 40 px between press and release turns the gesture into a drag: the press has already
    // been counted, the click is not.
    engine.GetInput().MovePointer(EMPTY_SPOT + Vector2{0, 40});
    driver.Frames(1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks.size(), 1u) << "a drag is no click";

    // Closing the windows takes the content away. The tap that follows is off the UI and would
    // count if the observers were still subscribed.
    controller->CloseAllScreensPromise("test", true);
    ASSERT_TRUE(driver.Settle());
    Tap(EMPTY_SPOT);
    EXPECT_EQ(downs, 2) << "the subscriptions ended with the window";
}

TEST_F(EventSystemBridgeTest, DraggingAScrollListFromAnImageInItIsNoClickOrTapOfTheImage) {
    engine::GameObject& list = Box("List", *engine.Find("Hud"), {0, 300}, {400, 400});
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    // Without inertia the list stops with the pointer, and unrestricted movement lets it go either
    // way without being pulled back.
    scroll.SetInertia(false);
    scroll.SetMovementType(engine::ScrollMovementType::Unrestricted);
    engine::GameObject& content = engine.CreateObject("Rows", &list);
    auto& content_rect = content.AddComponent<engine::RectTransform>();
    content_rect.SetSizeDelta({400, 1000});
    scroll.SetContent(&content_rect);
    engine::GameObject& row = Box("Row", content, {0, 0}, {400, 100});
    int clicks = 0;
    int taps = 0;
    // Click and tap are watched on the same image, which lies inside the list and so competes with
    // it for the gesture.
    ui::ObservableUtils::OnClickAsObservable(*row.GetComponent<engine::Image>(), [&clicks] { ++clicks; });
    ui::ObservableUtils::OnTapAsObservable(
        *row.GetComponent<engine::Image>(), [&taps] { ++taps; }, 1.0f);
    driver.Frames(1);

    const float before = content_rect.AnchoredPosition().y;
    // 30 px is less than the 50 from the row's centre to its edge, so the pointer never leaves the
    // row. Only the drag itself can keep the click and the tap from firing.
    EXPECT_TRUE(driver.Drag(row, {0, 30}, 3));
    EXPECT_GT(content_rect.AnchoredPosition().y, before) << "the list moved";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taps, 0);
    // The plain click proves that both observers work, so the zeros above are not the silence of a
    // broken subscription.
    EXPECT_TRUE(driver.Click(row));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 1);
}

// The rectangle test of the UI kit and the raycast are one geometry: for every point of a grid over the box, the
// kit's answer is whether the raycast hits it.
TEST_F(EventSystemBridgeTest, RectContainsScreenPointAgreesWithTheRaycast) {
    // `build` makes the box under a canvas of its own; `world_space` says whether the points must
    // be tested through that canvas's camera.
    struct Case {
        const char* name;
        std::function<engine::GameObject&(EventSystemBridgeTest&)> build;
        bool world_space;
    };
    const Case cases[] = {
        {"rotated box under a scaled parent",
         [](EventSystemBridgeTest& t) -> engine::GameObject& {
             engine::GameObject& canvas = t.engine.CreateObject("Flat");
             canvas.AddComponent<engine::Canvas>().SetSortingOrder(50);
             canvas.AddComponent<engine::GraphicRaycaster>();
             engine::GameObject& parent = t.Box("Parent", canvas, {100, 200}, {400, 400});
             // Only the turned box is to be hit, so the parent's image is taken out of the
             // raycast.
             parent.GetComponent<engine::Image>()->SetRaycastTarget(false);
             // An uneven scale above a rotated child skews the box on the screen. A check against
             // an upright rectangle, or one that applied rotation and scale in the wrong order,
             // would disagree with the raycast.
             parent.GetTransform().SetLocalScale({1.5f, 0.75f, 1.0f});
             engine::GameObject& box = t.Box("Turned", parent, {20, -30}, {200, 120});
             box.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, 30}));
             return box;
         },
         false},
        {"box on a world-space canvas seen by its camera",
         [](EventSystemBridgeTest& t) -> engine::GameObject& {
             engine::GameObject& camera_object = t.engine.CreateObject("Camera");
             camera_object.GetTransform().SetLocalPosition({0, 0, -10});
             auto& camera = camera_object.AddComponent<engine::Camera>();
             camera.SetPixelSize(SCREEN_WIDTH, SCREEN_HEIGHT);
             camera.SetOrthographicSize(10);
             engine::GameObject& canvas_object = t.engine.CreateObject("World");
             auto& canvas = canvas_object.AddComponent<engine::Canvas>();
             canvas.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
             // The canvas gets its camera explicitly; the same camera is later read back as the
             // event camera and given to the kit's check.
             canvas.SetWorldCamera(&camera);
             canvas.SetSortingOrder(50);
             canvas_object.AddComponent<engine::GraphicRaycaster>();
             canvas_object.GetComponent<engine::RectTransform>()->SetSizeDelta({8, 8});
             engine::GameObject& box = t.Box("Sign", canvas_object, {1, 2}, {3, 2});
             box.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, 0, -20}));
             return box;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& box = c.build(*this);
        // No frame has run since the box was built, so the layout is brought up to date before its
        // screen rectangle is taken.
        engine::Canvas::ForceUpdateCanvases(engine);
        // The flat canvas is tested with a null camera, for which screen points are used as they
        // are.
        const engine::Camera* camera = c.world_space ? engine::UiGeometry::CanvasOf(box)->EventCamera() : nullptr;
        const engine::Image& image = *box.GetComponent<engine::Image>();
        const engine::Rect area = engine::UiGeometry::ScreenRect(RectOf(box), engine::UiGeometry::CanvasOf(box));
        int inside = 0;
        int outside = 0;
        // The grid reaches 20 px beyond the box's bounds on each side and divides them into 23 by
        // 19 steps, so it has points within the box, in the corners left free by the rotation and
        // clearly outside.
        for (float x = area.x - 20; x <= area.XMax() + 20; x += area.width / 23.0f) {
            for (float y = area.y - 20; y <= area.YMax() + 20; y += area.height / 19.0f) {
                const bool hit = engine::UiRaycaster::Test(image, {x, y}) == engine::RaycastMiss::None;
                ASSERT_EQ(ui::PointerInput::RectContainsScreenPoint(RectOf(box), {x, y}, camera), hit)
                    << "at " << x << ", " << y;
                (hit ? inside : outside) += 1;
            }
        }
        // Agreement would mean little if all points fell on one side; at least 51 of each are
        // required.
        EXPECT_GT(inside, 50);
        EXPECT_GT(outside, 50);
        // Climbs to the canvas at the top, so that destroying it removes the parent and the box
        // along with it.
        engine::GameObject* root = &box;
        while (root->Parent() != nullptr) {
            root = root->Parent();
        }
        engine.Destroy(*root);
        // The frame lets the destruction finish before the next row builds its scene.
        driver.Frames(1);
    }
}

} // namespace
} // namespace ui_test
