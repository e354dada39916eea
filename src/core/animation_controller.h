#pragma once

#include "core/abstract_animation_controller.h"
#include "engine/object.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace core {

// The controller of objects that nothing animates: plays resolve at once, and only opacity and tint do
// anything, on the sprite renderers of the object. The renderers are gathered once, at the first
// opacity or tint change, from the active objects of the tree; renderers added or activated later are
// left as they are. (Sprite renderers are all this engine draws plain objects with: it has no tile maps.)
class AnimationController : public AbstractAnimationController {
public:
    bool PlayOnInvisible() const override { return m_play_on_invisible; }
    void SetPlayOnInvisible(bool value) override { m_play_on_invisible = value; }
    void SetChildVisible(const std::string& bone_name, bool visible) override;
    void SetChildVisibleByPattern(const std::string& bone_name_pattern, bool visible) override;
    // Of the descendant object of that name, found breadth-first.
    engine::Vector2 GetBoneLocalPosition(const std::string& bone_name) const override;
    bool HasBone(const std::string& bone_name) const override;
    engine::Promise<void> Play(const AnimationData& animation, bool loop) override;
    void GoToTime(float val) override;
    void StopOnTime(float val) override;
    void Pause() override {}
    void Resume() override {}
    bool HasAnimation(const AnimationData& animation) const override;
    bool AnimationEnabled() const override { return m_animation_enabled; }
    void SetAnimationEnabled(bool value) override { m_animation_enabled = value; }
    float Alpha() const override { return m_alpha; }
    // Fades the renderers (red, green and blue kept) and plays the particle systems of the tree at
    // exactly 1, stops them below.
    void SetAlpha(float value) override;
    void SetColor(engine::Color color) override;
    void SetTrigger(const AnimationData& trigger) override;
    void SetInteger(const AnimationData& name, int value) override;
    void SetFloat(const AnimationData& name, float value) override;
    void SetBoolean(const AnimationData& name, bool value) override;
    engine::Promise<void> OnCompleteCurrentAnimation() override;
    void AddSkin(const std::string& value, const std::string& custom_name = {}) override;
    void RemoveSkin(const std::string& value) override;
    void ClearSkin() override {}
    void UpdateSkin() override {}
    std::vector<std::string> GetAnimations() const override { return {}; }

private:
    void FillCaches();

    float m_alpha = 1.0f;
    // Cleared by the first change of alpha and never set again: from then on every set is applied.
    bool m_alpha_is_valid = true;
    std::vector<engine::Handle<engine::SpriteRenderer>> m_renderers;
    bool m_play_on_invisible = false;
    bool m_animation_enabled = false;
};

} // namespace core
