/*
 * Walks from an object up through its parents and folds the enabled groups it meets into one alpha
 * or one yes/no answer. The three queries share that walk and differ only in the visitor they
 * pass. No result is kept here; a shared counter moves when a group's raycast state changes, so a
 * caller that stores answers can tell they are stale.
 */
#include "engine/widgets/canvas_group.h"

#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Calls visit for each group that applies to the object, nearest first, until visit returns
// false or a group ignores its parents.
template <class Visit> void ForEachGroup(const GameObject& object, Visit visit) {
    std::vector<CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        groups.clear();
        o->GetComponents(groups);
        bool stop = false;
        for (CanvasGroup* group : groups) {
            // Skipped before its flags are read, so a disabled group that ignores its parents does
            // not end the walk.
            if (!group->IsEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            stop = stop || group->IgnoreParentGroups();
        }
        // Tested after the loop, so other groups on the same object still count and just the
        // ancestors are cut off.
        if (stop) {
            return;
        }
    }
}

uint64_t s_raycast_version = 1;

} // namespace

uint64_t CanvasGroup::RaycastVersion() {
    return s_raycast_version;
}

CanvasGroup::~CanvasGroup() {
    ++s_raycast_version;
}

void CanvasGroup::OnEnable() {
    ++s_raycast_version;
}

void CanvasGroup::OnDisable() {
    ++s_raycast_version;
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks != m_blocks_raycasts) {
        m_blocks_raycasts = blocks;
        ++s_raycast_version;
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore != m_ignore_parent_groups) {
        m_ignore_parent_groups = ignore;
        ++s_raycast_version;
    }
}

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    // Groups at 0.5 on the object and 0.5 on its parent give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    // The first group that refuses settles the answer and ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        interactable = g.Interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace engine
