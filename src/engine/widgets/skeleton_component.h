#pragma once

#include "engine/component.h"
#include "engine/widgets/animation_state.h"
#include "engine/widgets/skeleton.h"
#include "engine/widgets/skeleton_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the world and UI skeleton components share: a skeleton, its animation state and the frame
// clock that drives it. Each frame the state moves on by the scaled frame time (unscaled with
// UnscaledTime()), not at all while frozen.
class SkeletonComponent : public Component {
public:
    SkeletonComponent();

    const std::shared_ptr<const engine::SkeletonData>& SkeletonData() const { return m_data; }
    // Rebuilds the skeleton and clears every track.
    void SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data);

    engine::Skeleton& Skeleton() { return m_skeleton; }
    const engine::Skeleton& Skeleton() const { return m_skeleton; }
    engine::AnimationState& AnimationState() { return m_state; }
    const engine::AnimationState& AnimationState() const { return m_state; }

    // Track 0's animation; setting it plays the animation on track 0 with Loop(), unless it is
    // already the one playing there.
    std::string AnimationName() const;
    void SetAnimationName(std::string_view name);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    bool Freeze() const { return m_freeze; }
    void SetFreeze(bool freeze) { m_freeze = freeze; }
    bool UnscaledTime() const { return m_unscaled_time; }
    void SetUnscaledTime(bool unscaled) { m_unscaled_time = unscaled; }

protected:
    void Update() override;

private:
    std::shared_ptr<const engine::SkeletonData> m_data;
    engine::Skeleton m_skeleton;
    engine::AnimationState m_state;
    bool m_loop = false;
    bool m_freeze = false;
    bool m_unscaled_time = false;
};

} // namespace engine
