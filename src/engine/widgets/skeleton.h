#pragma once

#include "engine/math_types.h"
#include "engine/widgets/skeleton_bone.h"
#include "engine/widgets/skeleton_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// The posed instance of a SkeletonData on one object: its skin, its bones, its flip and its tint.
class Skeleton {
public:
    // Warnings go to the owner's engine.
    explicit Skeleton(const Component& owner);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const Component& Owner() const { return m_owner; }
    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }
    // Rebuilds the bones in the setup pose and puts on the default skin.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // An unknown skin logs a warning, returns false and keeps the skin on.
    bool SetSkin(std::string_view name);
    // Empty without data.
    const std::string& Skin() const { return m_skin; }

    void SetToSetupPose() { SetBonesToSetupPose(); }
    void SetBonesToSetupPose();
    // Null for an unknown bone.
    SkeletonBone* FindBone(std::string_view name);
    const SkeletonBone* FindBone(std::string_view name) const;
    const std::vector<std::unique_ptr<SkeletonBone>>& Bones() const { return m_bones; }

    // 1 or -1 on each axis; other values are taken as their sign (0 as 1).
    float ScaleX() const { return m_scale_x; }
    void SetScaleX(float scale) { m_scale_x = scale < 0.0f ? -1.0f : 1.0f; }
    float ScaleY() const { return m_scale_y; }
    void SetScaleY(float scale) { m_scale_y = scale < 0.0f ? -1.0f : 1.0f; }
    bool FlipX() const { return m_scale_x < 0.0f; }
    void SetFlipX(bool flip) { m_scale_x = flip ? -1.0f : 1.0f; }
    bool FlipY() const { return m_scale_y < 0.0f; }
    void SetFlipY(bool flip) { m_scale_y = flip ? -1.0f : 1.0f; }

    // The tint of the whole skeleton, alpha included; fades of world skeletons go through its alpha.
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }

private:
    const Component& m_owner;
    std::shared_ptr<const SkeletonData> m_data;
    std::string m_skin;
    std::vector<std::unique_ptr<SkeletonBone>> m_bones;
    float m_scale_x = 1.0f;
    float m_scale_y = 1.0f;
    engine::Color m_color = engine::Color::White();
};

} // namespace engine
