#pragma once

#include "core/skeletal_animation_controller.h"
#include "engine/object.h"

#include <string>

namespace engine {
class SkeletonGraphic;
}

namespace core {

// Drives a skeleton drawn on the UI canvas: running means not frozen, opacity goes to the graphic's
// colour and tint to the renderers that draw it (its SkeletonLook). Bones are not exposed here.
class SkeletonUIAnimationController : public SkeletalAnimationController {
public:
    // Takes the UI skeleton; without one, a warning and nothing changes.
    void Init(engine::SkeletonGraphic* skeleton_graphic);
    engine::SkeletonGraphic* Animator() const;
    // The UI skeleton a template assigns (`_animator`): taken when the controller wakes, before any
    // other of the tree.
    void SetTemplateAnimator(engine::SkeletonGraphic* skeleton_graphic);
    // The body of the alpha setter.
    void SetAlpha2(float value);

    engine::Vector2 GetBoneLocalPosition(const std::string& bone_name) const override;
    bool HasBone(const std::string& bone_name) const override;
    // The shared play, then a refresh; a promise rejected without an error when the controller or its
    // UI skeleton is gone.
    engine::Promise<void> Play(const AnimationData& animation, bool loop) override;
    bool AnimationEnabled() const override;
    void SetAnimationEnabled(bool value) override;
    float Alpha() const override { return m_alpha; }
    void SetAlpha(float value) override { SetAlpha2(value); }
    // Also stores the colour's alpha as the alpha.
    void SetColor(engine::Color color) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::SkeletonGraphic> m_template_animator;
    float m_alpha = 1.0f;
};

} // namespace core
