/*
 * Fills a skeleton's lists of animations, skins and bones by appending, and finds entries by name
 * with a linear scan. Each Add method runs the matching lookup before it stores, so names are
 * unique within one list, while a bone and a skin may share a name. The lists keep the order of
 * insertion.
 */
#include "engine/widgets/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

SkeletonData::SkeletonData(std::string name) : m_name(std::move(name)) {
    // Seeded here, so a later AddSkin("default") is refused as a duplicate.
    m_skins.emplace_back(DEFAULT_SKIN);
}

bool SkeletonData::AddAnimation(std::string name, float duration) {
    // The negated comparison also refuses NaN, for which >= is false. A duration of zero passes.
    if (name.empty() || FindAnimation(name) || !(duration >= 0.0f) || !std::isfinite(duration)) {
        return false;
    }
    m_animations.push_back({std::move(name), duration});
    return true;
}

bool SkeletonData::AddSkin(std::string name) {
    if (name.empty() || HasSkin(name)) {
        return false;
    }
    m_skins.push_back(std::move(name));
    return true;
}

bool SkeletonData::AddBone(std::string name, Vector2 local_position) {
    if (name.empty() || FindBone(name)) {
        return false;
    }
    m_bones.push_back({std::move(name), local_position});
    return true;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](const auto& a) { return a.name == name; });
    // Points into the vector, so it holds only until an AddAnimation call makes the vector
    // reallocate.
    return it == m_animations.end() ? nullptr : &*it;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(m_skins.begin(), m_skins.end(), name) != m_skins.end();
}

const SkeletonBoneData* SkeletonData::FindBone(std::string_view name) const {
    auto it = std::find_if(m_bones.begin(), m_bones.end(), [&](const auto& b) { return b.name == name; });
    return it == m_bones.end() ? nullptr : &*it;
}

} // namespace engine
