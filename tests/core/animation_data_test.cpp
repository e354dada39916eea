/*
 * Checks that AnimationData is identified by the animator's hash of its name, and that equality,
 * set lookup and comparison through std::optional all follow from that.
 */
#include "core/animation_data.h"
#include "engine/widgets/animator.h"

#include <gtest/gtest.h>
#include <optional>
#include <unordered_set>

namespace {

using core::AnimationData;

TEST(AnimationDataTest, HashIsTheAnimatorsHashOfTheName) {
    AnimationData attack("attack");
    EXPECT_EQ(attack.Name(), "attack");
    EXPECT_EQ(attack.Hash(), engine::Animator::StringToHash("attack"));
}

TEST(AnimationDataTest, EqualityIsByHashAlone) {
    EXPECT_EQ(AnimationData("idle"), AnimationData("idle"));
    EXPECT_NE(AnimationData("idle"), AnimationData("Idle"));
    // Two names of one 32-bit hash: the controllers take them for the same animation.
    AnimationData first("anim_462789");
    AnimationData second("anim_679192");
    ASSERT_EQ(first.Hash(), second.Hash());
    EXPECT_EQ(first, second);
    // The set holds only first, yet finds second: both the bucket and the equality check go by the
    // hash, so one of two colliding names hides the other.
    std::unordered_set<AnimationData> set{first};
    EXPECT_EQ(set.count(second), 1u);
    EXPECT_EQ(std::hash<AnimationData>{}(AnimationData("idle")), std::hash<AnimationData>{}(AnimationData("idle")));
}

TEST(AnimationDataTest, MissingValuesCompareNullSafely) {
    std::optional<AnimationData> none;
    std::optional<AnimationData> other_none;
    std::optional<AnimationData> idle = AnimationData("idle");
    EXPECT_EQ(none, other_none);
    EXPECT_NE(none, idle);
    EXPECT_NE(idle, none);
    // An optional with a value also compares directly with a plain AnimationData.
    EXPECT_EQ(idle, AnimationData("idle"));
}

} // namespace
