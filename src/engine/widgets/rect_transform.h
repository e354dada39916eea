#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/callback_list.h"

#include <array>
#include <cstdint>

namespace engine {

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// The layout box of a UI object, kept beside its Transform and driving the Transform's local x and y.
//
// All vectors below are per axis (x and y apart). P is the parent's Rect() in the parent's own space, or the
// empty rect at the origin when the parent object has no RectTransform:
//     anchor_min_point = P.min + anchor_min * P.size
//     anchor_max_point = P.min + anchor_max * P.size
//     size             = (anchor_max - anchor_min) * P.size + size_delta
//     reference        = anchor_min_point + (anchor_max_point - anchor_min_point) * pivot
//     local position   = reference + anchored_position        (the pivot, in the parent's space; z is kept)
//     rect             = {-pivot * size, size}                  (this box in its own space, origin at the pivot)
//     offset_min       = anchored_position - size_delta * pivot           (rect min minus anchor_min_point)
//     offset_max       = anchored_position + size_delta * (1 - pivot)     (rect max minus anchor_max_point)
// World corners are the rect's corners through the object's Transform, so scaled, rotated and z-flattened
// (z scale 0) parents all work.
//
// The anchored position is the truth; the Transform's local x/y follow it. Moving the Transform directly (a
// tween, SetPosition, a reparent keeping the world position) is taken back into the anchored position at the
// next read. A RectTransform added to an object whose Transform was already moved takes its anchored position
// from there; one added at the local origin starts at anchored position (0, 0). Setters update this box and
// the boxes below it at once, so Transform reads stay true; a reparent through GameObject::SetParent is caught
// up at the next read of any box in the moved subtree.
class RectTransform : public Component {
public:
    // While one lives, each box brings itself up to date at most once: for loops that read many boxes while
    // nothing changes them (the UI raycast). A change to any box meanwhile starts the shortcut afresh.
    class RefreshBatch {
    public:
        RefreshBatch();
        ~RefreshBatch();
        RefreshBatch(const RefreshBatch&) = delete;
        RefreshBatch& operator=(const RefreshBatch&) = delete;

    private:
        uint64_t m_previous;
    };

    RectTransform();
    ~RectTransform() override;

    Vector2 AnchorMin() const;
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const;
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const;
    // Keeps the anchored position, so the box moves around its new pivot.
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 size_delta);
    Vector2 OffsetMin() const;
    // Moves the lower-left edge of the box and keeps the upper-right one.
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    engine::Rect Rect() const;
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Where the anchored position is measured from, in the parent's space.
    Vector2 AnchorReferencePoint() const;

    // Sets the size delta on one axis so that the box gets that size with its current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins the box to one edge of the parent: both anchors on that axis go to the edge, the box gets the size
    // and its near edge sits inset from the parent's edge.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> WorldCorners() const;
    // Moves the object under another parent (null: the scene root). With world_position_stays the pivot keeps
    // its world place and the anchored position is recomputed; without, the anchored position, anchors and
    // size delta are kept and the box moves with its new parent. Refuses what GameObject::SetParent refuses.
    bool SetParent(GameObject* parent, bool world_position_stays = true);

    // Brings this box and its ancestors' boxes up to date with the Transforms and the parents' sizes. Reads
    // do it themselves; it is public for code that reads the Transform after changing the hierarchy.
    void ForceUpdate() const;

    // Called when this box's size changes, found when the box is brought up to date: at once for a change of this
    // box or its parents' through their setters, at the next read after a reparent. Listeners must not change the
    // boxes above this one.
    CallbackList<>& OnDimensionsChanged() const { return m_on_dimensions_changed; }

    // Goes up whenever a box's size or pivot changes or a box appears or goes: with Transform::ChangeCount, a
    // cache of boxes on the screen is current while both stay the same.
    static uint64_t LayoutStamp();

protected:
    void OnDestroy() override;

private:
    // Takes in direct Transform moves, recomputes the size and pushes the local position when anything this
    // box depends on changed. Recurses into the parent first.
    void Refresh() const;
    void RefreshNow() const;
    // After a change of this box: refreshes it and the boxes under it that depend on it.
    void Changed();
    void RefreshChildren() const;
    static void BumpStructure();

    Vector2 m_anchor_min{0.5f, 0.5f};
    Vector2 m_anchor_max{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    mutable Vector2 m_anchored_position;
    Vector2 m_size_delta{100.0f, 100.0f};

    // Derived state, kept in step by Refresh().
    mutable Vector2 m_size{100.0f, 100.0f};
    mutable Vector2 m_reference;
    mutable Vector2 m_written_local;
    mutable const GameObject* m_written_parent = nullptr;
    mutable bool m_synced = false;
    mutable bool m_dirty = true;
    // Changes whenever size or pivot (what the children read) change; unique across all boxes.
    mutable uint64_t m_stamp = 0;
    mutable Vector2 m_stamped_size;
    mutable Vector2 m_stamped_pivot;
    mutable uint64_t m_seen_parent_stamp = 0;
    // The parent's box, looked up again when the parent object changes or boxes come or go.
    mutable Handle<RectTransform> m_parent_rect;
    mutable const GameObject* m_parent_rect_owner = nullptr;
    mutable uint64_t m_parent_epoch = 0;
    mutable uint64_t m_batch_seen = 0;
    mutable CallbackList<> m_on_dimensions_changed;
};

} // namespace engine
