#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/routine.h"

#include <string>

namespace core {
class AbstractAnimationController;
}

namespace engine {
class GameObject;
class SkeletonGraphic;
} // namespace engine

namespace tutorials {

// The animated pointing hand: it taps in place from the moment it wakes, or drags from one spot to another for
// ever once MoveFromTo is called. At most one hand is tracked (Instance); an untracked one is its creator's to
// destroy. The promises reject once the hand, its graphic or its animation facade is gone.
class TutorHandAnim : public engine::Component {
public:
    static constexpr const char* TAG = "[TutorHandAnim] ";
    static constexpr const char* ANIM_IN = "in";
    static constexpr const char* ANIM_CLICK = "cur";
    static constexpr const char* ANIM_ST_0 = "st_0";
    static constexpr const char* ANIM_ST_0_1 = "st_0_1";
    static constexpr const char* ANIM_ST_1 = "st_1";
    static constexpr const char* ANIM_ST_1_0 = "st_1-0";
    static constexpr float UP_DEGREES = 100.0f;
    static constexpr float MOVE_DURATION = 1.0f;

    enum class Rotation { UP = 0, DOWN = 1 };

    // The tracked hand, or null.
    static TutorHandAnim* Instance();
    // A new hand from the shared template under the parent; with need_clear the tracked one goes first and the new
    // one is tracked. Null (logged) when the template or the parent is missing.
    static TutorHandAnim* Of(engine::GameObject* parent, bool need_clear);
    // Destroys the tracked hand.
    static void Clear();

    // Set on the template, before the hand wakes.
    void SetHandGraphic(engine::SkeletonGraphic* hand_graphic);

    TutorHandAnim& SetRotation(Rotation rotation);
    // "in" once, then the animation looped.
    engine::Promise<void> PlayAnim(const std::string& anim);
    engine::Promise<void> PlayIfCan(const std::string& animation, bool loop);
    // The endless drag between two world positions; it ends with the hand's object.
    void MoveFromTo(engine::Vector3 from_position, engine::Vector3 to_position);

    engine::SkeletonGraphic* HandGraphic() const;
    core::AbstractAnimationController* AnimationController() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;
    void MoveCycle(engine::Vector3 from_position, engine::Vector3 to_position);

    engine::Handle<engine::SkeletonGraphic> m_hand_graphic;
    engine::Handle<core::AbstractAnimationController> m_animation_controller;
    // Bumped by every MoveFromTo, so that a cycle started earlier stops at its next step.
    int m_move_generation = 0;
};

} // namespace tutorials
