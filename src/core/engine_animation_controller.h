#pragma once

#include "core/abstract_animation_controller.h"
#include "engine/disposable.h"
#include "engine/object.h"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class SkeletonAnimation;
class SpriteRenderer;
} // namespace engine

namespace core {

// Drives the engine's state-machine animator. Animations are its states, addressed by name; a
// non-looping play is watched each frame and completes when the state has played to its end or the
// animator has moved to another state. Skins and bones do not exist here; child objects stand in for
// bones. Opacity fades the sprite renderers and world skeletons of the tree and runs the animator only
// at full opacity.
class EngineAnimationController : public AbstractAnimationController {
public:
    // Takes the animator to drive (the factory hands it the one it found).
    void Init(engine::Animator& anim);
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    // Whether the alpha asks for a running animator: exactly 1.
    bool IsAnimatorNeedToBeActive() const { return m_alpha == 1.0f; }

    bool PlayOnInvisible() const override;
    void SetPlayOnInvisible(bool value) override;
    void SetChildVisible(const std::string& bone_name, bool visible) override;
    void SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) override;
    // Of the child object at that path under the animator's object.
    engine::Vector2 GetBoneLocalPosition(const std::string& bone_name) const override;
    bool HasBone(const std::string& bone_name) const override;
    engine::Promise<void> Play(const AnimationData& animation, bool loop) override;
    void GoToTime(float val) override;
    void StopOnTime(float val) override;
    void Pause() override { SetAnimationEnabled(false); }
    void Resume() override { SetAnimationEnabled(true); }
    bool HasAnimation(const AnimationData& animation) const override;
    bool AnimationEnabled() const override;
    void SetAnimationEnabled(bool value) override;
    float Alpha() const override { return m_alpha; }
    void SetAlpha(float value) override;
    void SetColor(engine::Color color) override;
    // Set the parameter only while the animator exists and its object is active.
    void SetTrigger(const AnimationData& trigger) override;
    void SetInteger(const AnimationData& name, int value) override;
    void SetFloat(const AnimationData& name, float value) override;
    void SetBoolean(const AnimationData& name, bool value) override;
    // The current play promise; before the first play, a promise that resolves once layer 0 has moved
    // to another state.
    engine::Promise<void> OnCompleteCurrentAnimation() override;
    void AddSkin(const std::string& value, const std::string& custom_name = {}) override;
    void RemoveSkin(const std::string& value) override;
    void ClearSkin() override {}
    void UpdateSkin() override {}
    // The names of the states of the animator's controller.
    std::vector<std::string> GetAnimations() const override;

protected:
    // Takes the first animator of the tree unless one was given already.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Promise<void> StartState(const AnimationData& animation, bool loop);
    // Ends the completion watch and puts back the off-screen setting the play changed.
    void StopWatch();
    void RestorePlayOnInvisible();
    bool AnimatorActive() const;

    engine::Handle<engine::Animator> m_animator;
    float m_alpha = 1.0f;
    bool m_alpha_is_valid = true;
    std::vector<engine::Handle<engine::SpriteRenderer>> m_renderers;
    std::vector<engine::Handle<engine::SkeletonAnimation>> m_skeletons;
    // The running per-frame completion watch of the current play.
    engine::Disposable m_subscription;
    // What PlayOnInvisible was before the play that forced it on.
    std::optional<bool> m_saved_play_on_invisible;
    // Counts plays, so that a finished watch clears the current animation only for its own play.
    unsigned m_play_serial = 0;
};

} // namespace core
