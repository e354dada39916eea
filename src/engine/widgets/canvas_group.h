#pragma once

#include "engine/component.h"

#include <cstdint>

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
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return m_ignore_parent_groups; }
    void SetIgnoreParentGroups(bool ignore);

    // The product of the alphas of the groups on this object and its ancestors.
    float EffectiveAlpha() const { return AlphaAt(GetGameObject()); }

    // What the groups on an object and its ancestors say about the object.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
    // Goes up whenever a group comes, goes, is enabled or disabled, or changes what BlocksRaycastsAt reads.
    static uint64_t RaycastVersion();

    ~CanvasGroup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocks_raycasts = true;
    bool m_ignore_parent_groups = false;
};

} // namespace engine
