/*
 * Checks the vector helpers: grid neighbours, conversions, clamping, partial changes, bounds and
 * closeness. Most tests compare returned values directly and need no engine state. InScreenRect is
 * the exception, as it reads the screen size from a global hook, so its tests use a fixture. Two
 * rules run through the file: optional components left out stay unchanged, and bounds include
 * their edges.
 */
#include "foundation/formatting_fixture.h"
#include "foundation/game_hooks.h"
#include "foundation/vector_utils.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector3;
using foundation::RectOffset;
using foundation::Vector2Int;
using foundation::Vector3Int;
using foundation::VectorUtils;

TEST(VectorUtilsTest, NeighboursComeLeftUpRightDown) {
    // The order is part of the result, since arrays compare element by element; up means y + 1,
    // and diagonals are not included.
    const std::array<Vector2Int, 4> expected{Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{1, 0}, Vector2Int{0, -1}};
    EXPECT_EQ(VectorUtils::GetNear({0, 0}), expected);
    const std::array<Vector2Int, 4> shifted{Vector2Int{2, 5}, Vector2Int{3, 6}, Vector2Int{4, 5}, Vector2Int{3, 4}};
    EXPECT_EQ(VectorUtils::GetNear({3, 5}), shifted);
}

TEST(VectorUtilsTest, DirectionsAndDeltasMoveOnTheGrid) {
    const Vector2Int cell{3, 5};
    // Each pair holds the result and the expected cell. GetDelta adds its offsets: (3 - 3, 5 + 2)
    // = (0, 7).
    const std::pair<Vector2Int, Vector2Int> cases[] = {
        {VectorUtils::GetLeft(cell), {2, 5}},         {VectorUtils::GetUp(cell), {3, 6}},
        {VectorUtils::GetRight(cell), {4, 5}},        {VectorUtils::GetDown(cell), {3, 4}},
        {VectorUtils::GetDownLeft(cell), {2, 4}},     {VectorUtils::GetDownRight(cell), {4, 4}},
        {VectorUtils::GetDelta(cell, -3, 2), {0, 7}}, {VectorUtils::GetDelta(cell, {1, -1}), {4, 4}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].first, cases[i].second);
    }
}

TEST(VectorUtilsTest, ConversionsKeepComponents) {
    // A missing z becomes 0, whereas a single number fills all three components.
    EXPECT_EQ(VectorUtils::toVector3(Vector2{1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(VectorUtils::toVector3(4.0f), Vector3(4, 4, 4));
    EXPECT_EQ(VectorUtils::toVector2(Vector3{1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(VectorUtils::ToVector3Int({1, 2}), Vector3Int(1, 2, 0));
    EXPECT_EQ(VectorUtils::ToVector3Int({1, 2}, 7), Vector3Int(1, 2, 7));
    EXPECT_EQ(VectorUtils::ToVector3(Vector2Int{1, 2}, 0.5f), Vector3(1, 2, 0.5f));
}

TEST(VectorUtilsTest, ClampWorksPerComponent) {
    // Each component is clamped against its own limits: -5 rises to 0 while 50 drops to 10.
    EXPECT_EQ(VectorUtils::Clamp(Vector2{-5, 50}, {0, 0}, {10, 10}), Vector2(0, 10));
    EXPECT_EQ(VectorUtils::Clamp(Vector3{5, -1, 20}, {0, 0, 0}, {10, 10, 10}), Vector3(5, 0, 10));
}

TEST(VectorUtilsTest, SetAddAndMultiplyTouchOnlyGivenComponents) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorUtils::Set(v, std::nullopt, 9.0f), Vector3(1, 9, 3));
    EXPECT_EQ(VectorUtils::Set(v), v);
    // Left-out y stays 2, while the others become 1 + 1 = 2 and 3 - 3 = 0.
    EXPECT_EQ(VectorUtils::Add(v, 1.0f, std::nullopt, -3.0f), Vector3(2, 2, 0));
    // An explicit 0 is a real factor and clears z; only nullopt means "leave alone".
    EXPECT_EQ(VectorUtils::MultiplyElementWise(v, std::nullopt, 2.0f, 0.0f), Vector3(1, 4, 0));
    const Vector2 w{1, 2};
    EXPECT_EQ(VectorUtils::Set(w, 5.0f), Vector2(5, 2));
    EXPECT_EQ(VectorUtils::Add(w, std::nullopt, 1.0f), Vector2(1, 3));
    // The third factor has no component to act on in a Vector2, so 10 has no effect.
    EXPECT_EQ(VectorUtils::MultiplyElementWise(w, 3.0f, std::nullopt, 10.0f), Vector2(3, 2));
}

TEST(VectorUtilsTest, SetOnAnOffsetLeavesTheTargetAlone) {
    const RectOffset target{1, 2, 3, 4};
    // Values are given in the order of the offset's own fields; the change appears only in the
    // returned copy.
    EXPECT_EQ(VectorUtils::Set(target, std::nullopt, 20, std::nullopt, 40), (RectOffset{1, 20, 3, 40}));
    EXPECT_EQ(target, (RectOffset{1, 2, 3, 4}));
}

TEST(VectorUtilsTest, InsideIncludesTheEdges) {
    EXPECT_TRUE(VectorUtils::IsInside(Vector2{5, 50}, {0, 0}, {10, 100}));
    EXPECT_FALSE(VectorUtils::IsInside(Vector2{5, 150}, {0, 0}, {10, 100}));
    EXPECT_TRUE(VectorUtils::IsInside(Vector2{10, 0}, {0, 0}, {10, 100}));
    EXPECT_TRUE(VectorUtils::IsInside(Vector3{1, 1, 1}, {0, 0, 0}, {1, 1, 1}));
    // One component out of range is enough to be outside, here z.
    EXPECT_FALSE(VectorUtils::IsInside(Vector3{1, 1, 1.5f}, {0, 0, 0}, {1, 1, 1}));

    // The last two values are width and height, so the far corner is (10 + 30, 20 + 40) = (40,
    // 60).
    const engine::Rect rect{10, 20, 30, 40};
    EXPECT_TRUE(VectorUtils::IsInside(Vector2{10, 20}, rect));
    EXPECT_TRUE(VectorUtils::IsInside(Vector2{40, 60}, rect)); // unlike Rect::Contains, the far edges count
    EXPECT_FALSE(VectorUtils::IsInside(Vector2{40.5f, 60}, rect));
    EXPECT_FALSE(VectorUtils::IsInside(Vector2{20, 19}, rect));
}

// These tests depend on the screen-size hook, which is global, so they do not share the plain TEST
// suite.
class ScreenRectTest : public foundation_test::FormattingTest {};

TEST_F(ScreenRectTest, InScreenRectUsesTheScreenSizeInPixels) {
    foundation::Hooks().screen_size = [] { return Vector2{1920, 1080}; };
    EXPECT_TRUE(VectorUtils::InScreenRect(Vector2{0, 0}));
    EXPECT_TRUE(VectorUtils::InScreenRect(Vector2{1920, 1080}));
    EXPECT_FALSE(VectorUtils::InScreenRect(Vector2{1921, 5}));
    EXPECT_FALSE(VectorUtils::InScreenRect(Vector2{-1, 0}));
    // Only x and y are compared with the screen; a negative z does not matter.
    EXPECT_TRUE(VectorUtils::InScreenRect(Vector3{100, 100, -50}));
}

// With no hook set the size acts as zero. As the edges count, 0 <= 0 <= 0 still holds for the
// origin, and nothing else fits.
TEST_F(ScreenRectTest, WithoutAScreenOnlyTheOriginIsInside) {
    EXPECT_TRUE(VectorUtils::InScreenRect(Vector2{0, 0}));
    EXPECT_FALSE(VectorUtils::InScreenRect(Vector2{1, 1}));
}

TEST(VectorUtilsTest, CloseToChecksEveryComponent) {
    EXPECT_TRUE(VectorUtils::CloseTo(Vector2{1, 2}, Vector2{1, 2}));
    // The default tolerance is tighter than 0.001.
    EXPECT_FALSE(VectorUtils::CloseTo(Vector2{1, 2}, Vector2{1, 2.001f}));
    EXPECT_TRUE(VectorUtils::CloseTo(Vector2{1, 2}, Vector2{1.1f, 2.1f}, 0.2f));
    EXPECT_TRUE(VectorUtils::CloseTo(Vector2{3, 3}, 3.0f));
    // A single number is compared with every component: x matches 3, but y is off by 1, more than
    // 0.5.
    EXPECT_FALSE(VectorUtils::CloseTo(Vector2{3, 4}, 3.0f, 0.5f));
    EXPECT_TRUE(VectorUtils::CloseTo(Vector3{1, 2, 3}, Vector3{1, 2, 3.05f}, 0.1f));
    EXPECT_FALSE(VectorUtils::CloseTo(Vector3{1, 2, 3}, Vector3{1, 2, 3.05f}));
    // A difference equal to the tolerance still counts as close.
    EXPECT_TRUE(VectorUtils::CloseTo(Vector3{0, 0, 0.01f}, 0.0f, 0.01f));
}

} // namespace
