#include "engine/widgets/skeleton.h"

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

Skeleton::Skeleton(const Component& owner) : m_owner(owner) {}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    m_bones.clear();
    m_skin.clear();
    if (!m_data) {
        return;
    }
    m_skin = SkeletonData::DEFAULT_SKIN;
    for (const SkeletonBoneData& bone : m_data->Bones()) {
        m_bones.push_back(std::make_unique<SkeletonBone>(*this, bone.name, bone.local_position));
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!m_data || !m_data->HasSkin(name)) {
        m_owner.GetEngine().LogWarning("[Skeleton] \"" + m_owner.Name() + "\" has no skin \"" + std::string(name) +
                                       "\"" + (m_data ? "" : " (no skeleton data)"));
        return false;
    }
    m_skin = std::string(name);
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : m_bones) {
        bone->SetToSetupPose();
    }
}

SkeletonBone* Skeleton::FindBone(std::string_view name) {
    for (auto& bone : m_bones) {
        if (bone->Name() == name) {
            return bone.get();
        }
    }
    return nullptr;
}

const SkeletonBone* Skeleton::FindBone(std::string_view name) const {
    for (const auto& bone : m_bones) {
        if (bone->Name() == name) {
            return bone.get();
        }
    }
    return nullptr;
}

} // namespace engine
