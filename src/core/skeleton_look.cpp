/*
 * Finds or creates the SkeletonLook on a skeleton's object and works on its slots. Of adds the
 * component on first use while Find only looks, and Refresh makes changed values show at once.
 */
#include "core/skeleton_look.h"

#include "engine/game_object.h"
#include "engine/widgets/skeleton_component.h"

namespace core {

SkeletonLook& SkeletonLook::Of(engine::SkeletonComponent& skeleton) {
    engine::GameObject& object = skeleton.GetGameObject();
    if (SkeletonLook* look = object.GetComponent<SkeletonLook>()) {
        return *look;
    }
    return object.AddComponent<SkeletonLook>();
}

const SkeletonLook* SkeletonLook::Find(const engine::SkeletonComponent& skeleton) {
    return skeleton.GetGameObject().GetComponent<SkeletonLook>();
}

bool SkeletonLook::AddSlot(std::string name, std::string bone, engine::Color setup_color) {
    // Slot names are unique because FindSlot returns the first match; a second slot of that name
    // could not be reached through it.
    if (name.empty() || FindSlot(name)) {
        return false;
    }
    m_slots.push_back({std::move(name), std::move(bone), setup_color, setup_color});
    return true;
}

// The pointer leads into m_slots, so a later AddSlot may invalidate it.
SkeletonSlot* SkeletonLook::FindSlot(std::string_view name) {
    for (SkeletonSlot& slot : m_slots) {
        if (slot.name == name) {
            return &slot;
        }
    }
    return nullptr;
}

void SkeletonLook::SetSlotsToSetupPose() {
    for (SkeletonSlot& slot : m_slots) {
        slot.color = slot.setup_color;
    }
}

void SkeletonLook::Refresh(engine::SkeletonComponent& skeleton) {
    skeleton.AnimationState().Update(0.0f);
    ++m_mesh_builds;
}

} // namespace core
