/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle, a Transform position and world corners, and how writes to the Transform come back as
 * an anchored position. The tests share a fixture that owns an engine and builds a 400 x 200
 * parent with children under it. Expected numbers are worked out by hand from that size, so
 * changing it invalidates most of them. Several tests build on the state left by their earlier
 * steps, so the order of statements inside a test matters.
 */
#include "engine/engine.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/rect_transform.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectEdge;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Floats are compared within 0.001 because the values pass through scaling, rotation and
// inversion. A failure is reported at the line inside this helper, so the label is what tells the
// caller's checks apart.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Takes no label, so inside the table loop a failing rectangle is identified only by the
// SCOPED_TRACE around it.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// GoogleTest constructs a new fixture for each TEST_F, so no objects carry over from one test to
// another.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() { engine.Log().SetEcho(false); }

    // A 400 x 200 box at the origin of the scene.
    RectTransform& MakeParent(Vector2 pivot = {0.5f, 0.5f}) {
        // The object has no parent box to stretch against, so the size delta is its whole size.
        // The pivot sits at the scene origin: {0.5, 0.5} makes the box span -200..200 by
        // -100..100, while {0, 0} makes it span 0..400 by 0..200.
        GameObject& object = engine.CreateObject("parent");
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetPivot(pivot);
        rect.SetSizeDelta({400, 200});
        return rect;
    }
    RectTransform& MakeChild(RectTransform& parent, const char* name = "child") {
        // The child keeps its initial anchors, pivot and size until the test sets them. Some tests
        // rely on the anchors starting at the parent's centre.
        return engine.CreateObject(name, &parent.GetGameObject()).AddComponent<RectTransform>();
    }

    // The member shares its name with the namespace. This works because a name before :: is looked
    // up only among namespaces and types, so engine::UiGeometry still resolves inside the tests
    // while engine.CreateObject reaches this object.
    engine::Engine engine;
};

// Each case is one child box under a 400 x 200 parent at the scene origin.
TEST_F(RectTransformTest, GeometryFollowsAnchorsPivotAndParent) {
    struct Case {
        const char* what;
        // Inputs come first: three values for the parent, then five for the child.
        Vector2 parent_pivot;
        Vector3 parent_scale;
        float parent_rotation_z;
        Vector2 anchor_min, anchor_max, pivot, anchored, size_delta;
        // Expected results, each in its own space: rect is relative to the child's pivot, local is
        // the pivot's place relative to the parent's pivot, and the two corners are in world
        // space.
        Rect rect;
        Vector2 local;
        Vector3 bottom_left, top_right;
    };
    // Size is the anchor span times the parent size plus the size delta: the stretched box with
    // delta {-20, -10} is 400 - 20 by 200 - 10, or 380 x 190. Position is the anchor point plus
    // the anchored position: the top-left anchor lies at {-200, 100}, so {5, -5} gives {-195, 95}.
    const Case cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {1, 1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5, 0},
         {60, 45, 0}},
        {"stretched with a margin",
         {0.5f, 0.5f},
         {1, 1, 1},
         0,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0},
         {-190, -95, 0},
         {190, 95, 0}},
        {"top-left corner, top-left pivot",
         {0.5f, 0.5f},
         {1, 1, 1},
         0,
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {50, 30},
         {0, -30, 50, 30},
         {-195, 95},
         {-195, 65, 0},
         {-145, 95, 0}},
        {"stretched across, pivot at the bottom",
         {0.5f, 0.5f},
         {1, 1, 1},
         0,
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 10},
         {-40, 60},
         {-180, 0, 360, 60},
         {0, 10},
         {-180, 10, 0},
         {180, 70, 0}},
        {"parent pivot at its lower-left corner",
         {0, 0},
         {1, 1, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 100},
         {-100, -100, 100, 100},
         {200, 100},
         {100, 0, 0},
         {200, 100, 0}},
        {"scaled parent",
         {0.5f, 0.5f},
         {2, 0.5f, 1},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {20, 20},
         {0, 0, 20, 20},
         {10, 10},
         {20, 5, 0},
         {60, 15, 0}},
        {"parent flattened to z scale 0",
         {0.5f, 0.5f},
         {1, 1, 0},
         0,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {20, 20},
         {-10, -10, 20, 20},
         {10, 0},
         {0, -10, 0},
         {20, 10, 0}},
        {"parent turned a quarter",
         {0.5f, 0.5f},
         {1, 1, 1},
         90,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {20, 10},
         {-10, -5, 20, 10},
         {10, 0},
         {5, 0, 0},
         {-5, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& parent = MakeParent(c.parent_pivot);
        parent.GetTransform().SetLocalScale(c.parent_scale);
        parent.GetTransform().SetLocalEulerAngles({0, 0, c.parent_rotation_z});
        RectTransform& child = MakeChild(parent);
        child.SetAnchorMin(c.anchor_min);
        child.SetAnchorMax(c.anchor_max);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchored);
        child.SetSizeDelta(c.size_delta);

        ExpectRect(child.Rect(), c.rect);
        ExpectNear(child.GetTransform().LocalPosition().XY(), c.local, "local position");
        const std::array<Vector3, 4> corners = child.WorldCorners();
        // Corners are named in the box's own space, so rotation can swap their world order. In the
        // quarter-turn case the local corner {0, -5} lands at {5, 0} and {20, 5} lands at {-5,
        // 20}, leaving "bottom-left" to the right of "top-right".
        ExpectNear(corners[0], c.bottom_left, "bottom-left corner");
        ExpectNear(corners[2], c.top_right, "top-right corner");
        // Every corner maps back into the box through the inverse transform, zero scale and all.
        const Vector2 local_corner = child.GetTransform().InverseTransformPoint(corners[2]).XY();
        ExpectNear(local_corner, c.rect.Max(), "top-right corner back in local space");
        // Each case builds its own parent and child in the one engine, so the parent is destroyed
        // before the next case starts.
        engine.Destroy(parent.GetGameObject());
    }
}

TEST_F(RectTransformTest, NestedBoxesFollowTheirParentsAtOnce) {
    RectTransform& outer = MakeParent();
    RectTransform& middle = MakeChild(outer, "middle");
    middle.SetAnchorMin({0, 0});
    middle.SetAnchorMax({1, 1});
    middle.SetSizeDelta({-20, -20});
    RectTransform& inner = MakeChild(middle, "inner");
    inner.SetAnchorMin({0, 0});
    inner.SetAnchorMax({0.5f, 1});
    inner.SetPivot({0, 0.5f});
    inner.SetSizeDelta({0, 0});

    // The middle box is 400 - 20 by 200 - 20. The inner one covers the left half of that, 190
    // wide, and its pivot on the left edge makes its rectangle start at x = 0 and puts the pivot
    // at world x = -190.
    ExpectRect(middle.Rect(), {-190, -90, 380, 180});
    ExpectRect(inner.Rect(), {0, -90, 190, 180});
    ExpectNear(inner.GetTransform().Position(), {-190, 0, 0}, "inner pivot");

    // Growing the outer box moves and resizes what is under it, and the Transforms say so without a read of
    // the inner boxes first.
    outer.SetSizeDelta({600, 200});
    // The middle box is now 600 - 20 = 580 wide, so its left edge is at -290 and half its width is
    // 290.
    ExpectNear(inner.GetTransform().Position(), {-290, 0, 0}, "inner pivot after the resize");
    EXPECT_FLOAT_EQ(inner.Width(), 290);
    EXPECT_EQ(inner.AnchoredPosition(), (Vector2{0, 0})) << "anchored positions do not move with the parent";
}

// The child stretches with no margin, so its width must equal the parent's at each read. The reads
// cover a nested batch, the outer batch after the nested one has ended, and the time after both.
TEST_F(RectTransformTest, ChangesInsideARefreshBatchAreStillSeen) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    {
        const RectTransform::RefreshBatch outer;
        EXPECT_FLOAT_EQ(child.Width(), 400);
        {
            const RectTransform::RefreshBatch inner;
            parent.SetSizeDelta({500, 200});
            EXPECT_FLOAT_EQ(child.Width(), 500);
        }
        parent.SetSizeDelta({600, 200});
        EXPECT_FLOAT_EQ(child.Width(), 600);
    }
    EXPECT_FLOAT_EQ(child.Width(), 600);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetAnchoredPosition({30, 40});
    // The lower-left anchor lies at {-200, -100} from the parent's pivot, and adding {30, 40}
    // gives {-170, -60}. The moves below run the same sum backwards: a pivot at the origin is
    // {200, 100} away from that anchor.
    ExpectNear(child.GetTransform().LocalPosition().XY(), {-170, -60}, "pivot from the lower-left anchor");

    child.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.AnchoredPosition(), {200, 100}, "anchored position after a world move");
    child.GetTransform().SetLocalPosition({-200, -100, 7});
    ExpectNear(child.AnchoredPosition(), {0, 0}, "anchored position after a local move");
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().z, 7) << "z is left alone";

    // A box added to an object that was moved before takes its anchored position from there.
    GameObject& late = engine.CreateObject("late", &parent.GetGameObject());
    late.GetTransform().SetLocalPosition({50, 60, 0});
    auto& late_rect = late.AddComponent<RectTransform>();
    late_rect.SetAnchorMin({1, 1});
    late_rect.SetAnchorMax({1, 1});
    // The component first takes {50, 60} as measured from the parent's centre. Moving both anchors
    // to the upper-right corner at {200, 100} keeps that value and shifts the box instead, to
    // {250, 160}.
    ExpectNear(late.GetTransform().LocalPosition().XY(), {250, 160}, "anchors changed after the adoption");
    ExpectNear(late_rect.AnchoredPosition(), {50, 60}, "adopted anchored position");
}

TEST_F(RectTransformTest, SetParentKeepsTheWorldPositionOrTheLayout) {
    RectTransform& left = MakeParent();
    left.GetTransform().SetLocalPosition({-1000, 0, 0});
    RectTransform& right = MakeParent();
    right.GetTransform().SetLocalPosition({1000, 0, 0});
    right.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& child = MakeChild(left);
    child.SetAnchoredPosition({10, 10});
    const Vector3 world = child.GetTransform().Position();

    ASSERT_TRUE(child.SetParent(&right.GetGameObject()));
    ExpectNear(child.GetTransform().Position(), world, "world position kept");
    // The child's world position is {-990, 10}. Relative to the right parent at x = 1000 with
    // scale 2, that is (-990 - 1000) / 2 = -995 and 10 / 2 = 5.
    ExpectNear(child.AnchoredPosition(), {-995, 5}, "anchored position in the new parent's space");
    ExpectNear(child.GetTransform().LossyScale().XY(), {1, 1}, "world scale kept");

    // Passing false keeps the anchored position rather than the world position, so the box jumps
    // to -1000 - 995 = -1995.
    ASSERT_TRUE(child.SetParent(&left.GetGameObject(), false));
    ExpectNear(child.AnchoredPosition(), {-995, 5}, "anchored position kept");
    ExpectNear(child.GetTransform().Position(), {-1995, 5, 0}, "moved with the layout");

    // A reparent that bypasses the box is caught up at the next read.
    ASSERT_TRUE(child.GetGameObject().SetParent(&right.GetGameObject()));
    ExpectNear(child.GetTransform().Position(), {-1995, 5, 0}, "world position kept by the scene");
    // Same conversion as before, from the new world position: (-1995 - 1000) / 2 = -1497.5 and 5 /
    // 2 = 2.5.
    ExpectNear(child.AnchoredPosition(), {-1497.5f, 2.5f}, "anchored position read from the new place");
    EXPECT_FALSE(child.SetParent(&child.GetGameObject())) << "an object cannot be its own parent";
}

TEST_F(RectTransformTest, EdgeInsetsAndOffsetsPlaceTheBox) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    struct Case {
        RectEdge edge;
        float inset;
        float size;
        Vector3 bottom_left;
        Vector3 top_right;
    };
    // The cases run in order on one child, and each call changes a single axis. The Top and Bottom
    // rows therefore still expect the 140..190 span left by the Right row, where the right edge is
    // 200 - 10 = 190.
    const Case cases[] = {
        {RectEdge::Left, 10, 50, {-190, -50, 0}, {-140, 50, 0}},
        {RectEdge::Right, 10, 50, {140, -50, 0}, {190, 50, 0}},
        {RectEdge::Top, 20, 30, {140, 50, 0}, {190, 80, 0}},
        {RectEdge::Bottom, 0, 40, {140, -100, 0}, {190, -60, 0}},
    };
    child.SetSizeDelta({50, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        child.SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        const auto corners = child.WorldCorners();
        ExpectNear(corners[0], c.bottom_left, "bottom-left");
        ExpectNear(corners[2], c.top_right, "top-right");
    }

    // Offsets are the box's edges measured from its anchors.
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    ExpectNear(child.OffsetMin(), {10, 20}, "offset min");
    ExpectNear(child.OffsetMax(), {-30, -40}, "offset max");
    const auto corners = child.WorldCorners();
    // The anchors sit on the parent's corners, so the box runs from {-200 + 10, -100 + 20} to {200
    // - 30, 100 - 40}. Setting the second offset must leave the first edge where it was.
    ExpectNear(corners[0], {-190, -80, 0}, "bottom-left from the offsets");
    ExpectNear(corners[2], {170, 60, 0}, "top-right from the offsets");
}

TEST_F(RectTransformTest, ScreenPointsMapIntoAFlattenedBox) {
    RectTransform& parent = MakeParent();
    parent.GetTransform().SetLocalPosition({500, 500, 0});
    parent.GetTransform().SetLocalScale({2, 2, 0});
    // With nullptr as the second argument, screen coordinates line up with world x and y here. The
    // point is {100, 50} from the pivot, and dividing by the scale of 2 gives {50, 25}, even
    // though the z scale is 0.
    const std::optional<Vector2> local = engine::UiGeometry::ScreenToLocalPoint(parent, nullptr, {600, 550});
    // Stops the test here if there is no value, since the next line dereferences the optional.
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {50, 25}, "local point");
    // The box covers 100..900 by 300..700 on screen, so x = 100 lies exactly on the left edge and
    // counts as inside, while 99 is outside.
    EXPECT_TRUE(engine::UiGeometry::ContainsScreenPoint(parent, nullptr, {100, 301}));
    EXPECT_FALSE(engine::UiGeometry::ContainsScreenPoint(parent, nullptr, {99, 301}));
    ExpectRect(engine::UiGeometry::ScreenRect(parent, nullptr), {100, 300, 800, 400});

    // Turned edge-on to the view, the box has no point under the pointer.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(engine::UiGeometry::ScreenToLocalPoint(parent, nullptr, {500, 500}).has_value());
}

} // namespace
