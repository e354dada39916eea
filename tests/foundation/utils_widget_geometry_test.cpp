/*
 * Tests geometry helpers for widgets, the pointer and sprites, plus the deferred layout rebuild.
 * The fixture replaces the screen-size hook with a fixed 1080 x 1920 screen, and small factories
 * create rectangles and a tagged main camera. Expected positions are worked out by hand from
 * pivot, scale, rotation and parent, or taken from a second conversion that must agree. The layout
 * test replaces another hook to record which rectangles are rebuilt and when.
 */
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/display_fixture.h"
#include "foundation/util.h"
#include "foundation/utils_widget_geometry.h"

#include <gtest/gtest.h>

namespace {

namespace Utils = foundation::Utils;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The tolerance absorbs float rounding from chained transforms; tests that need exact results use
// EXPECT_EQ instead.
void ExpectVectorNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class UtilsWidgetGeometryTest : public foundation_test::DisplayTest {
protected:
    UtilsWidgetGeometryTest() {
        foundation::Hooks().screen_size = [] { return Vector2{1080.0f, 1920.0f}; };
    }

    // The pivot keeps its default, the centre, which the pivot test relies on when it expects a
    // shift of half the size.
    RectTransform& MakeRect(const std::string& name, Vector2 size, engine::GameObject* parent = nullptr) {
        auto& rect = Make(name, parent).AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }

    engine::Camera& MakeMainCamera() {
        auto& object = Make("camera");
        // GetMouseWorldPoint takes no camera, so the tag is what lets it find this one.
        object.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        object.GetTransform().SetPosition({3.0f, 4.0f, -10.0f});
        return object.AddComponent<engine::Camera>();
    }
};

TEST_F(UtilsWidgetGeometryTest, WidgetWorldPointIsTheCentreThroughTheParent) {
    auto& parent = Make("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& rect = MakeRect("rect", {100.0f, 50.0f}, &parent);
    rect.SetPivot({0.0f, 0.0f});
    rect.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});

    const Vector3 centre = Utils::GetWidgetWorldPoint(rect);
    // With the pivot in the corner the centre lies at (50, 25) from it. Adding the local position
    // gives (55, 30), and the parent doubles that and adds 10 to x: (120, 60).
    ExpectVectorNear(centre, {10.0f + 2.0f * 55.0f, 2.0f * 30.0f, 0.0f});
    // The way back yields the point relative to the pivot, without the rectangle's own position.
    ExpectVectorNear(Utils::GetWorldPointInWidget(rect, centre), {50.0f, 25.0f, 0.0f});
}

TEST_F(UtilsWidgetGeometryTest, SetPivotLeavesTheRectangleWhereItWas) {
    auto& plain = MakeRect("plain", {100.0f, 50.0f});
    Utils::SetPivot(plain, {0.0f, 0.0f});
    EXPECT_EQ(plain.Pivot(), (Vector2{0.0f, 0.0f}));
    // The pivot moves by half the size, 100 x 0.5 and 50 x 0.5, and the position follows it so
    // that the drawn area stays put.
    EXPECT_EQ(plain.GetTransform().LocalPosition(), (Vector3{-50.0f, -25.0f, 0.0f}));
    EXPECT_EQ(plain.AnchoredPosition(), (Vector2{-50.0f, -25.0f}));

    auto& parent = Make("parent");
    auto& turned = MakeRect("turned", {80.0f, 40.0f}, &parent);
    turned.GetTransform().SetLocalPosition({7.0f, -3.0f, 0.0f});
    turned.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    turned.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    // The lower left corner is measured from the pivot, so its local value changes, from (-40,
    // -20) to (-80, -10), while its world position must not.
    const Vector3 corner_before = turned.GetTransform().TransformPoint(Vector3{turned.Rect().x, turned.Rect().y, 0});

    // The shift has to pass through scale, then rotation. The pivot moves by (40, -10) in the
    // rectangle, (80, -5) after scaling and (5, 80) after the quarter turn, so the position goes
    // from (7, -3) to (12, 77).
    Utils::SetPivot(turned, {1.0f, 0.25f});

    const Vector3 corner_after = turned.GetTransform().TransformPoint(Vector3{turned.Rect().x, turned.Rect().y, 0});
    ExpectVectorNear(corner_after, corner_before);
}

TEST_F(UtilsWidgetGeometryTest, PointerOutsideTheScreenGivesTheZeroPoint) {
    engine::Camera& camera = MakeMainCamera();
    struct Case {
        Vector2 pointer;
        bool inside;
    };
    // The lower edges belong to the screen, the upper ones do not: x = 0 is inside, x = 1080 is
    // already outside.
    const Case cases[] = {
        {{540.0f, 960.0f}, true},  {{0.0f, 0.0f}, true},    {{1080.0f, 10.0f}, false},
        {{10.0f, 1920.0f}, false}, {{-1.0f, 10.0f}, false}, {{10.0f, -0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        engine.GetInput().MovePointer(c.pointer);
        const Vector3 expected = c.inside ? foundation::Util::MousePosition(camera) : Vector3::Zero();
        EXPECT_EQ(Utils::GetMouseWorldPoint(), expected);
    }
    engine.GetInput().MovePointer({540.0f, 960.0f});
    // Without this check the table would also pass if both conversions returned zero for every
    // pointer.
    EXPECT_FLOAT_EQ(Utils::GetMouseWorldPoint().x, 3.0f) << "the centre of the screen is under the camera";
}

TEST_F(UtilsWidgetGeometryTest, SpriteStretchesOverTheScreenDividedByTheFitValues) {
    engine::Camera& camera = MakeMainCamera();
    camera.SetOrthographicSize(5.0f);
    auto& renderer = Make("background").AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Create(nullptr, {0.0f, 0.0f, 100.0f, 200.0f}));
    struct Case {
        int fit_width;
        int fit_height;
        // Scale is view size / sprite size / fit value: 5.625 / 1 / 2 = 2.8125 across and 10 / 2 /
        // 1 = 5 up. A fit value of 0 leaves that axis at 1. Once an axis is fitted, z becomes 0;
        // with both at 0 the scale is plain (1, 1, 1).
        Vector3 expected;
    };
    // The view is 10 high and 10 * 1080 / 1920 = 5.625 wide; the sprite is 1 x 2.
    const Case cases[] = {
        {1, 1, {5.625f, 5.0f, 0.0f}},
        {2, 1, {2.8125f, 5.0f, 0.0f}},
        {1, 0, {5.625f, 1.0f, 0.0f}},
        {0, 0, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fit_width << " x " << c.fit_height);
        // An odd starting scale shows that the old value is replaced, not multiplied, and that no
        // result is left over from the previous case.
        renderer.GetTransform().SetLocalScale({9.0f, 9.0f, 9.0f});
        Utils::ResizeSpriteToScreen(renderer, camera, c.fit_width, c.fit_height);
        ExpectVectorNear(renderer.GetTransform().LocalScale(), c.expected);
    }

    renderer.SetSprite(nullptr);
    renderer.GetTransform().SetLocalScale({9.0f, 9.0f, 9.0f});
    Utils::ResizeSpriteToScreen(renderer, camera);
    EXPECT_EQ(renderer.GetTransform().LocalScale(), (Vector3{9.0f, 9.0f, 9.0f}));
    // The count covers the whole test, so the fitted cases above must have logged no warning
    // either.
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(UtilsWidgetGeometryTest, LayoutIsRebuiltOnceOnTheNextFrameWhileTheRectangleLives) {
    std::vector<RectTransform*> rebuilt;
    foundation::Hooks().rebuild_layout = [&](RectTransform& rect) { rebuilt.push_back(&rect); };
    auto& kept = MakeRect("kept", {10.0f, 10.0f});
    auto& gone = MakeRect("gone", {10.0f, 10.0f});

    Utils::ForceRebuildLayoutOnNextFrame(kept);
    Utils::ForceRebuildLayoutOnNextFrame(gone);
    EXPECT_TRUE(rebuilt.empty());
    // Destroyed between the request and the frame that serves it; the pending rebuild has to
    // notice and skip it.
    engine.Destroy(gone.GetGameObject());
    // The first frame does the work; the other two would reveal a rebuild that repeats.
    engine.RunFrames(3);

    EXPECT_EQ(rebuilt, (std::vector<RectTransform*>{&kept}));
}

} // namespace
