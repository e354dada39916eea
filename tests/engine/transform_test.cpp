#include "engine/engine.h"
#include "engine/math_types.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {10, 20, 30}, {0, 180, 45}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Same rotation (possibly different angles): compare the effect on two vectors.
        ExpectNear(q * Vector3{1, 0, 0}, back * Vector3{1, 0, 0});
        ExpectNear(q * Vector3{0, 1, 0}, back * Vector3{0, 1, 0});
    }
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quaternion::Euler({0, 0, 90}).EulerAngles(), {0, 0, 90});
}

TEST(TransformTest, WorldPointsComposeUpTheChain) {
    engine::Engine e;
    auto& parent = e.CreateObject("p");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = e.CreateObject("c", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {5, 2, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({5, 2, 0}), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
}

TEST(TransformTest, ZeroScaleDoesNotBreakTheInverse) {
    engine::Engine e;
    auto& flat = e.CreateObject("flat");
    flat.GetTransform().SetLocalScale({1, 1, 0});
    Vector3 local = flat.GetTransform().InverseTransformPoint({3, 4, 7});
    EXPECT_FLOAT_EQ(local.x, 3);
    EXPECT_FLOAT_EQ(local.y, 4);
    EXPECT_FLOAT_EQ(local.z, 0);
}

} // namespace
