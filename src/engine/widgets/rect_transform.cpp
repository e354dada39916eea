/*
 * Computes UI boxes lazily from their parents' boxes and writes the result to the Transforms.
 * Reads that depend on the parent or the Transform go through Refresh, which brings the ancestors
 * up to date first and recomputes only what changed. Setters settle pending Transform moves, store
 * the new value and call Changed, which pushes the effect down to the child boxes. Three file-wide
 * counters carry the invalidation: the structure epoch for cached parent lookups, stamps for size
 * and pivot, and batch numbers for skipping repeated refreshes.
 */
#include "engine/widgets/rect_transform.h"

#include "engine/game_object.h"

namespace engine {

namespace {

// Bumped whenever a box appears or goes, so every box looks its parent's box up again.
uint64_t s_structure_epoch = 1;
// Starts at 1 because 0 stands for "no parent box" in m_seen_parent_stamp.
uint64_t s_next_stamp = 1;
// The running RefreshBatch's number, 0 outside batches.
uint64_t s_batch = 0;
uint64_t s_next_batch = 1;

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform::RefreshBatch::RefreshBatch() : m_previous(s_batch) {
    // A nested batch also takes a fresh number, so boxes already seen by the outer one are checked
    // again.
    s_batch = s_next_batch++;
}

RectTransform::RefreshBatch::~RefreshBatch() {
    // An outer batch goes on under a new number: boxes may have changed inside this one.
    s_batch = m_previous == 0 ? 0 : s_next_batch++;
}

RectTransform::RectTransform() {
    BumpStructure();
}

RectTransform::~RectTransform() {
    BumpStructure();
}

void RectTransform::OnDestroy() {
    // The destructor bumps again, so a parent lookup cached between the two calls is not kept
    // either.
    BumpStructure();
}

uint64_t RectTransform::LayoutStamp() {
    // Both counters only go up, so a step of either one changes the sum.
    return s_next_stamp + s_structure_epoch;
}

void RectTransform::BumpStructure() {
    ++s_structure_epoch;
    // A running batch is renumbered because boxes it has already seen may now have a different
    // parent box.
    if (s_batch != 0) {
        s_batch = s_next_batch++;
    }
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    // The owner comparison catches a reparent; the epoch catches a box added to or removed from
    // the same parent. A null result is cached in the same way.
    if (parent != m_parent_rect_owner || m_parent_epoch != s_structure_epoch) {
        m_parent_rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        m_parent_rect_owner = parent;
        m_parent_epoch = s_structure_epoch;
    }
    return m_parent_rect.Get();
}

void RectTransform::Refresh() const {
    if (s_batch != 0 && m_batch_seen == s_batch) {
        return;
    }
    RefreshNow();
    m_batch_seen = s_batch;
}

// Works from the root downwards: the parent is refreshed first, so its size, pivot and stamp can
// be read directly afterwards.
void RectTransform::RefreshNow() const {
    const RectTransform* parent = ParentRect();
    if (parent) {
        parent->Refresh();
    }
    const uint64_t parent_stamp = parent ? parent->m_stamp : 0;
    const GameObject* parent_object = GetGameObject().Parent();
    Transform& transform = GetGameObject().GetTransform();
    const Vector3 local = transform.LocalPosition();
    // A local x or y that differs from the last one written here means something else moved the
    // Transform. Before the first sync nothing has been written, so there is nothing to compare
    // with.
    const bool moved = m_synced && (local.x != m_written_local.x || local.y != m_written_local.y);
    const bool reparented = m_synced && parent_object != m_written_parent;
    // Stamps are unique across boxes, so comparing the parent's stamp shows both a changed parent
    // and a different one.
    if (!m_dirty && !moved && !reparented && parent_stamp == m_seen_parent_stamp) {
        return;
    }

    // A 200 by 100 parent with pivot (0.5, 0.5) gives {-100, -50, 200, 100}.
    engine::Rect parent_rect =
        parent ? engine::Rect{-parent->m_pivot.x * parent->m_size.x, -parent->m_pivot.y * parent->m_size.y,
                              parent->m_size.x, parent->m_size.y}
               : engine::Rect{};
    const Vector2 anchor_min_point = parent_rect.Min() + Mul(m_anchor_min, parent_rect.Size());
    const Vector2 anchor_max_point = parent_rect.Min() + Mul(m_anchor_max, parent_rect.Size());
    // For that parent, x anchors 0 and 1 with a size delta of -20 give a width of 180; with pivot
    // 0.5 the reference x is -100 + 200 * 0.5 = 0.
    m_size = Mul(m_anchor_max - m_anchor_min, parent_rect.Size()) + m_size_delta;
    m_reference = anchor_min_point + Mul(anchor_max_point - anchor_min_point, m_pivot);

    if (!m_synced) {
        if (local.x != 0.0f || local.y != 0.0f) {
            m_anchored_position = local.XY() - m_reference;
        }
    } else if (moved) {
        // After a reparent the local position is relative to the new parent; otherwise the move is a
        // displacement the mover meant, whatever the parent's box did meanwhile.
        m_anchored_position =
            reparented ? local.XY() - m_reference : m_anchored_position + (local.XY() - m_written_local);
    }
    const Vector2 target = m_reference + m_anchored_position;
    // An unchanged position is not written, so the Transform is left untouched when only the size
    // differs.
    if (target.x != local.x || target.y != local.y) {
        transform.SetLocalPosition({target.x, target.y, local.z});
    }
    m_written_local = target;
    m_written_parent = parent_object;
    m_seen_parent_stamp = parent_stamp;
    m_dirty = false;
    // Taken before m_stamped_size is overwritten below. The first sync does not count as a resize,
    // so listeners are not called for it.
    const bool resized = m_synced && !(m_size == m_stamped_size);
    // A new stamp makes the children recompute. A change of position alone gives none: their boxes
    // depend only on this box's size and pivot, and the Transform hierarchy carries them along.
    if (!m_synced || !(m_size == m_stamped_size) || !(m_pivot == m_stamped_pivot)) {
        m_stamp = s_next_stamp++;
        m_stamped_size = m_size;
        m_stamped_pivot = m_pivot;
    }
    m_synced = true;
    // Comes last, when all derived state is stored, so a listener that reads this box gets the new
    // values and its nested refresh finds nothing left to do.
    if (resized && m_on_dimensions_changed.ListenerCount() > 0) {
        m_on_dimensions_changed.Invoke();
    }
}

void RectTransform::Changed() {
    // Without a new number, Refresh below would return early for a box the batch has already seen.
    if (s_batch != 0) {
        s_batch = s_next_batch++;
    }
    m_dirty = true;
    const uint64_t before = m_stamp;
    Refresh();
    // Children are visited only if the size or pivot changed, which is what a new stamp shows.
    if (m_stamp != before) {
        RefreshChildren();
    }
}

// Goes deeper only below children whose own stamp changed. A child object without a box ends the
// descent, since boxes under it take the empty rect as their parent.
void RectTransform::RefreshChildren() const {
    const GameObject& object = GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (!child->IsAlive()) {
            continue;
        }
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) {
            const uint64_t before = rect->m_stamp;
            rect->Refresh();
            if (rect->m_stamp != before) {
                rect->RefreshChildren();
            }
        }
    }
}

void RectTransform::ForceUpdate() const {
    Refresh();
}

Vector2 RectTransform::AnchorMin() const {
    return m_anchor_min;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // Settles the box under the old anchors first. On a first sync or after a reparent the
    // anchored position is derived from the reference point, which the new anchors would shift.
    Refresh();
    if (anchor == m_anchor_min) {
        return;
    }
    m_anchor_min = anchor;
    Changed();
}

Vector2 RectTransform::AnchorMax() const {
    return m_anchor_max;
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Refresh();
    if (anchor == m_anchor_max) {
        return;
    }
    m_anchor_max = anchor;
    Changed();
}

Vector2 RectTransform::Pivot() const {
    return m_pivot;
}

void RectTransform::SetPivot(Vector2 pivot) {
    Refresh();
    if (pivot == m_pivot) {
        return;
    }
    m_pivot = pivot;
    Changed();
}

Vector2 RectTransform::AnchoredPosition() const {
    Refresh();
    return m_anchored_position;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Takes in a pending Transform move before the new value is stored. Otherwise a move of 10
    // followed by setting 50 would end at 60, because the refresh in Changed would add the move on
    // top.
    Refresh();
    if (position == m_anchored_position) {
        return;
    }
    m_anchored_position = position;
    Changed();
}

Vector2 RectTransform::SizeDelta() const {
    return m_size_delta;
}

void RectTransform::SetSizeDelta(Vector2 size_delta) {
    Refresh();
    if (size_delta == m_size_delta) {
        return;
    }
    m_size_delta = size_delta;
    Changed();
}

Vector2 RectTransform::OffsetMin() const {
    Refresh();
    return m_anchored_position - Mul(m_size_delta, m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - OffsetMin();
    if (shift == Vector2{}) {
        return;
    }
    // With pivot 0.5, size delta 100 and position 0 the offsets are -50 and 50. Setting the
    // minimum to -30 shifts by 20: size delta 80, position 10, so the maximum stays at 50.
    m_size_delta -= shift;
    m_anchored_position += Mul(shift, Vector2::One() - m_pivot);
    Changed();
}

Vector2 RectTransform::OffsetMax() const {
    Refresh();
    return m_anchored_position + Mul(m_size_delta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - OffsetMax();
    if (shift == Vector2{}) {
        return;
    }
    // From the same start, setting the maximum to 70 gives size delta 120 and position 10, and the
    // minimum stays at -50.
    m_size_delta += shift;
    m_anchored_position += Mul(shift, m_pivot);
    Changed();
}

Vector2 RectTransform::Size() const {
    Refresh();
    return m_size;
}

engine::Rect RectTransform::Rect() const {
    Refresh();
    return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

Vector2 RectTransform::AnchorReferencePoint() const {
    Refresh();
    return m_reference;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parent_size = parent ? parent->Size() : Vector2{};
    Vector2 size_delta = SizeDelta();
    if (axis == RectAxis::Horizontal) {
        // With anchors 0 and 1 under a parent 200 wide, a size of 150 needs a delta of -50.
        // Without a parent box the delta is the size itself.
        size_delta.x = size - (m_anchor_max.x - m_anchor_min.x) * parent_size.x;
    } else {
        size_delta.y = size - (m_anchor_max.y - m_anchor_min.y) * parent_size.y;
    }
    SetSizeDelta(size_delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Refresh();
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool far_end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = far_end ? 1.0f : 0.0f;
    // References to the members on the chosen axis; the other axis is left alone, and one Changed
    // call covers all four writes.
    float& anchor_min = vertical ? m_anchor_min.y : m_anchor_min.x;
    float& anchor_max = vertical ? m_anchor_max.y : m_anchor_max.x;
    float& size_delta = vertical ? m_size_delta.y : m_size_delta.x;
    float& position = vertical ? m_anchored_position.y : m_anchored_position.x;
    const float pivot = vertical ? m_pivot.y : m_pivot.x;
    anchor_min = anchor;
    anchor_max = anchor;
    size_delta = size;
    // For the right edge with inset 10, size 100 and pivot 0.5 the position is -60, which puts the
    // box's right side at -10. For the left edge it is 60, with the left side at 10.
    position = far_end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Changed();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // Has to come before the points are transformed, since the refresh inside it may rewrite the
    // local position.
    const engine::Rect rect = Rect();
    const Transform& transform = GetGameObject().GetTransform();
    return {transform.TransformPoint({rect.XMin(), rect.YMin(), 0.0f}),
            transform.TransformPoint({rect.XMin(), rect.YMax(), 0.0f}),
            transform.TransformPoint({rect.XMax(), rect.YMax(), 0.0f}),
            transform.TransformPoint({rect.XMax(), rect.YMin(), 0.0f})};
}

bool RectTransform::SetParent(GameObject* parent, bool world_position_stays) {
    Refresh();
    // The world position to keep is read through both chains of Transforms, so both must be current.
    if (const RectTransform* new_parent = parent ? parent->GetComponent<RectTransform>() : nullptr) {
        new_parent->Refresh();
    }
    if (!GetGameObject().SetParent(parent, world_position_stays)) {
        return false;
    }
    // If the reparent rewrote local x or y, the anchored position is derived anew from them; if
    // not, it is kept and the Transform moves to match the new parent's box.
    Changed();
    RefreshChildren();
    return true;
}

} // namespace engine
