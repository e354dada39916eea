#pragma once

#include "core/skeletal_animation_controller.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace core {

// Drives a skeleton drawn in the world: running is the component's enabled flag, opacity and tint go
// to the skeleton's own colour (its SkeletonLook).
class SkeletonWorldAnimationController : public SkeletalAnimationController {
public:
    void Init(engine::SkeletonAnimation& skeleton_animation);
    engine::SkeletonAnimation* Animator() const;

    // Binds the override material of each atlas material to the shader of the same name as the
    // material's own, first filling the overrides from the atlases when there are none. Without skeleton
    // data, or with an atlas missing, logs an error and changes nothing.
    static void ChangeShader(engine::SkeletonAnimation& skeleton_animation);

    // The bone's posed position relative to the skeleton's origin: the bones of this skeleton have no
    // parent bones. (0, 0) without skeleton or bone.
    engine::Vector2 GetBoneLocalPosition(const std::string& bone_name) const override;
    bool HasBone(const std::string& bone_name) const override;
    // The shared play, then a refresh so that the new pose shows in this frame.
    engine::Promise<void> Play(const AnimationData& animation, bool loop) override;
    bool AnimationEnabled() const override;
    void SetAnimationEnabled(bool value) override;
    float Alpha() const override { return m_alpha; }
    void SetAlpha(float value) override;
    // Leaves the stored alpha as it is.
    void SetColor(engine::Color color) override;

protected:
    // Takes the first world skeleton of the tree unless one was given already.
    void Awake() override;
    void ReportMissingSkin(const std::string& skin_name) const override;

private:
    float m_alpha = 1.0f;
};

} // namespace core
