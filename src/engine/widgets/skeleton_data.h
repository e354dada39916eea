#pragma once

#include "engine/math_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonBoneData {
    std::string name;
    Vector2 local_position; // relative to the skeleton's origin, in skeleton units
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f; // seconds
};

// What a bone-animated character is made of: its animations, skins and bones. Shared between the
// characters that use it through std::shared_ptr<const SkeletonData>. Every skeleton has the
// skin "default".
class SkeletonData {
public:
    static constexpr const char* DEFAULT_SKIN = "default";

    explicit SkeletonData(std::string name = {});

    const std::string& Name() const { return m_name; }

    // Each refuses (false) an empty or taken name; animations also a negative or non-finite
    // duration.
    bool AddAnimation(std::string name, float duration);
    bool AddSkin(std::string name);
    bool AddBone(std::string name, Vector2 local_position);

    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
    const SkeletonBoneData* FindBone(std::string_view name) const;

    const std::vector<SkeletonAnimationData>& Animations() const { return m_animations; }
    const std::vector<std::string>& Skins() const { return m_skins; }
    const std::vector<SkeletonBoneData>& Bones() const { return m_bones; }

private:
    std::string m_name;
    std::vector<SkeletonAnimationData> m_animations;
    std::vector<std::string> m_skins;
    std::vector<SkeletonBoneData> m_bones;
};

} // namespace engine
