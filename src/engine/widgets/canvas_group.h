#pragma once

#include "engine/component.h"

namespace engine {

class GameObject;

// Fades and locks a whole UI subtree. Groups combine down the tree: the alpha multiplies and any
// group that is not interactable locks everything under it, up to a group that ignores its
// parents. Disabled groups do not count. Alpha plays no part in taps: a group faded to 0 still
// catches them until blocks-raycasts is turned off.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocks_raycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocks_raycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignore_parent_groups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignore_parent_groups = ignore; }

    // The product of the alphas of the groups on this object and its ancestors.
    float EffectiveAlpha() const { return AlphaAt(GetGameObject()); }

    // What the groups on an object and its ancestors say about the object.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocks_raycasts = true;
    bool m_ignore_parent_groups = false;
};

} // namespace engine
