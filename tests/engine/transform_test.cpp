/*
 * Checks the rotation maths and how a transform combines its local position, rotation and scale
 * with those of its parents. Simple chains are compared with values worked out by hand. The last
 * test recomputes world positions from the local values and compares them exactly with what the
 * transforms report after writes and parent changes, so a world position that was kept too long
 * shows up.
 */
#include "engine/engine.h"
#include "engine/math_types.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares each component by itself, for results that pass through trigonometry and so miss round
// numbers slightly.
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
    // Pins the direction of turning, which the round trip alone cannot: a quarter turn about z
    // takes x to y.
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
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by 5 to (5, 2,
    // 0). The inverse below undoes this in the opposite order.
    ExpectNear(child.GetTransform().Position(), {5, 2, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({5, 2, 0}), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
}

// A flattened axis has no inverse. The point's z of 7 must come back as 0 and not as an infinity
// or NaN, while x and y stay usable.
TEST(TransformTest, ZeroScaleDoesNotBreakTheInverse) {
    engine::Engine e;
    auto& flat = e.CreateObject("flat");
    flat.GetTransform().SetLocalScale({1, 1, 0});
    Vector3 local = flat.GetTransform().InverseTransformPoint({3, 4, 7});
    EXPECT_FLOAT_EQ(local.x, 3);
    EXPECT_FLOAT_EQ(local.y, 4);
    EXPECT_FLOAT_EQ(local.z, 0);
}

// The world position composed from the local values alone, level by level, as the transform composes it.
Vector3 Composed(const engine::GameObject& object) {
    Vector3 p = object.GetTransform().LocalPosition();
    for (const engine::GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        const engine::Transform& t = up->GetTransform();
        // Scale, then rotation, then translation, one ancestor at a time from the nearest up. The
        // results are compared with EXPECT_EQ, so even the order of the float operations matters.
        p = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), p);
    }
    return p;
}

// A kept world position must never outlive a write above it: after each write, the positions read (in either order,
// or only the deepest) are exactly what the chain composes.
TEST(TransformTest, AKeptWorldPositionFollowsEveryWriteAboveItAndEveryMoveToAnotherParent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and get
        // every object as an argument.
        void (*write)(engine::GameObject& root, engine::GameObject& a, engine::GameObject& b,
                      engine::GameObject& other);
    };
    const Case cases[] = {
        {"root moved", [](auto& root, auto&, auto&, auto&) { root.GetTransform().SetLocalPosition({3, -2, 0}); }},
        {"root rotated", [](auto& root, auto&, auto&, auto&) { root.GetTransform().SetLocalEulerAngles({0, 0, 30}); }},
        {"middle scaled", [](auto&, auto& a, auto&, auto&) { a.GetTransform().SetLocalScale({2, 0.5f, 1}); }},
        {"middle placed in the world", [](auto&, auto& a, auto&, auto&) { a.GetTransform().SetPosition({7, 7, 0}); }},
        {"middle turned in the world", [](auto&, auto& a, auto&, auto&) { a.GetTransform().SetEulerAngles({0, 0, 45}); }},
        {"leaf's parent moved under another, world kept",
         [](auto&, auto&, auto& b, auto& other) { b.SetParent(&other, true); }},
        {"leaf's parent moved under another, local kept",
         [](auto&, auto&, auto& b, auto& other) { b.SetParent(&other, false); }},
        {"the other parent moved after the move", [](auto&, auto&, auto& b, auto& other) {
             b.SetParent(&other, false);
             // This read makes the transform work out its position under the new parent, so the
             // write that follows has a kept value to outdate. The leaf then goes from (1, 1, 0)
             // to (3, 3, 0) by b's scale, to (6, 6, 0) by the other's and to (2, 7, 0) by its new
             // position.
             static_cast<void>(b.GetTransform().Position());
             other.GetTransform().SetLocalPosition({-4, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        // Reading the middle object first brings it up to date before the leaf is read, which must
        // not hide from the leaf that something above it changed.
        for (const bool read_middle_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (read_middle_first ? ", middle read first" : ""));
            // A new engine for every combination, so that no kept position carries over from the
            // one before.
            engine::Engine e;
            auto& root = e.CreateObject("root");
            auto& a = e.CreateObject("a", &root);
            auto& b = e.CreateObject("b", &a);
            auto& leaf = e.CreateObject("leaf", &b);
            auto& other = e.CreateObject("other");
            root.GetTransform().SetLocalPosition({1, 2, 0});
            a.GetTransform().SetLocalPosition({0.5f, 0, 0});
            a.GetTransform().SetLocalEulerAngles({0, 0, 90});
            b.GetTransform().SetLocalScale({3, 3, 1});
            leaf.GetTransform().SetLocalPosition({1, 1, 0});
            other.GetTransform().SetLocalPosition({10, 0, 0});
            other.GetTransform().SetLocalScale({2, 2, 1});
            // Not only a check: this first read gives the chain something to keep before the
            // write. The leaf goes from (1, 1, 0) to (3, 3, 0) under b, to about (-2.5, 3, 0)
            // under a and to about (-1.5, 5, 0) under the root.
            EXPECT_EQ(leaf.GetTransform().Position(), Composed(leaf));

            c.write(root, a, b, other);
            if (read_middle_first) {
                EXPECT_EQ(a.GetTransform().Position(), Composed(a));
            }
            EXPECT_EQ(leaf.GetTransform().Position(), Composed(leaf));
            // Read after the leaf below it, so both reading orders are covered: deepest first
            // here, and from the middle down in the other pass.
            EXPECT_EQ(b.GetTransform().Position(), Composed(b));
            // A write on the leaf itself must outdate its position too, although nothing above it
            // changed.
            leaf.GetTransform().SetLocalPosition({-1, 0, 0});
            EXPECT_EQ(leaf.GetTransform().Position(), Composed(leaf));
        }
    }
}

} // namespace
