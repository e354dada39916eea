/*
 * Measures and places child boxes in rows, columns or grids, and fits a box to its content.
 * Setters only mark a group dirty; LateUpdate then starts a rebuild of the group's subtree through
 * LayoutRebuilder. For each object the rebuild handles the children first, then measures with
 * CalculateLayout, lets a ContentSizeFitter resize the box, and places the children with
 * SetLayout. That order matters, because each step reads sizes left by the one before.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Along(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

} // namespace

// --- LayoutGroup ---

void LayoutGroup::SetPadding(LayoutPadding padding) {
    m_padding = padding;
    m_dirty = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    m_dirty = true;
}

// Comparing the child count catches added or removed children, which do not set the dirty flag
// here. The flag is cleared in Children(), during the rebuild, so a group without a rect stays
// dirty and tries again.
void LayoutGroup::LateUpdate() {
    const size_t count = GetGameObject().ChildCount();
    if (!m_dirty && count == m_seen_child_count) {
        return;
    }
    if (RectTransform* rect = OwnRect()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

// Collects the children that take part in the layout and marks the group as up to date. The
// returned list is a member refilled by each call, so references into it do not outlast the next
// one.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    m_children.clear();
    const GameObject& object = GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (!child->IsAlive() || !child->ActiveSelf()) {
            continue;
        }
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || LayoutUtility::IsIgnored(*child)) {
            continue;
        }
        m_children.push_back(rect);
    }
    // The full count is stored, skipped children included, because LateUpdate compares it with the
    // full ChildCount().
    m_seen_child_count = object.ChildCount();
    m_dirty = false;
    return m_children;
}

// Gives 0, 0.5 or 1 as the share of free room put before the content. It relies on TextAnchor
// being numbered row by row, three to a row: index 5 gives 5 % 3 = 2, so 1.0 horizontally, and 5 /
// 3 = 1, so 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    const int index = static_cast<int>(m_alignment);
    if (axis == RectAxis::Horizontal) {
        return static_cast<float>(index % 3) * 0.5f;
    }
    return static_cast<float>(index / 3) * 0.5f;
}

// Vertical insets are measured from the top edge, so a growing inset moves a child down.
void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float inset, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, inset, size);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    m_control_width = control;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    m_control_height = control;
    SetDirty();
}

// A child whose size is not controlled keeps its current size. A controlled one takes its
// preferred size, or its current size when no source sets one.
float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, RectAxis axis) const {
    const bool control = axis == RectAxis::Horizontal ? m_control_width : m_control_height;
    const float current = Along(child.Size(), axis);
    return control ? LayoutUtility::GetPreferredSize(child, axis, current) : current;
}

// Sums the children on the main axis and takes the largest on the cross axis. In a row, three
// children 100 wide with spacing 10 and padding 5 on both sides need 300 + 20 + 10 = 330.
void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    const RectAxis main = m_vertical ? RectAxis::Vertical : RectAxis::Horizontal;
    const RectAxis cross = m_vertical ? RectAxis::Horizontal : RectAxis::Vertical;
    const std::vector<RectTransform*>& children = Children();
    float along = 0.0f;
    float across = 0.0f;
    for (RectTransform* child : children) {
        along += ChildSize(*child, main);
        across = std::max(across, ChildSize(*child, cross));
    }
    // Without this check an empty list would wrap the unsigned size() - 1 to a huge number.
    if (!children.empty()) {
        along += m_spacing * static_cast<float>(children.size() - 1);
    }
    const LayoutPadding& p = Padding();
    const float horizontal_padding = p.left + p.right;
    const float vertical_padding = p.top + p.bottom;
    if (m_vertical) {
        m_preferred = {across + horizontal_padding, along + vertical_padding};
    } else {
        m_preferred = {along + horizontal_padding, across + vertical_padding};
    }
    m_min = m_preferred;
}

// Needs m_preferred from a CalculateLayout made for the same children, since the free room is
// worked out from it.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    const RectAxis main = m_vertical ? RectAxis::Vertical : RectAxis::Horizontal;
    const RectAxis cross = m_vertical ? RectAxis::Horizontal : RectAxis::Vertical;
    const LayoutPadding& p = Padding();
    const Vector2 size = own->Size();
    const float main_start = m_vertical ? p.top : p.left;
    const float main_room = Along(size, main) - (m_vertical ? p.top + p.bottom : p.left + p.right);
    const float cross_start = m_vertical ? p.left : p.top;
    const float cross_room = Along(size, cross) - (m_vertical ? p.left + p.right : p.top + p.bottom);
    const float needed = Along(m_preferred, main) - (m_vertical ? p.top + p.bottom : p.left + p.right);
    // Only spare room is shared out: with 400 available, 320 needed and centre alignment the first
    // child starts 40 further in. When the children need more than there is, they start at the
    // padding and run over the far edge.
    float position = main_start + std::max(0.0f, main_room - needed) * AlignmentOnAxis(main);
    for (RectTransform* child : LastChildren()) {
        const float child_main = ChildSize(*child, main);
        const float child_cross = ChildSize(*child, cross);
        PlaceChild(*child, main, position, child_main);
        // The difference is not clamped here, so a centred child larger than the room sticks out
        // equally on both sides.
        PlaceChild(*child, cross, cross_start + (cross_room - child_cross) * AlignmentOnAxis(cross), child_cross);
        position += child_main + m_spacing;
    }
}

// --- GridLayoutGroup ---

void GridLayoutGroup::SetCellSize(Vector2 size) {
    m_cell_size = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    m_spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    m_constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Columns() divides by this count, so it must never reach 0.
    m_constraint_count = std::max(1, count);
    SetDirty();
}

// Returns at least 1, which Rows() and SetLayout() need because they divide by it.
int GridLayoutGroup::Columns(size_t child_count) const {
    const int n = static_cast<int>(child_count);
    switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
        return m_constraint_count;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 fixed rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, (n + m_constraint_count - 1) / m_constraint_count);
    case GridConstraint::Flexible:
        break;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    const float width = own != nullptr ? own->Width() - Padding().left - Padding().right : 0.0f;
    const float step = m_cell_size.x + m_spacing.x;
    // One spacing is added to the width because n cells have only n - 1 gaps: width 320, cell 100
    // and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps a rounding error from losing a
    // column that just fits.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((width + m_spacing.x + 0.001f) / step)) : 1;
    return std::max(1, fit);
}

int GridLayoutGroup::Rows(size_t child_count) const {
    const int columns = Columns(child_count);
    const int n = static_cast<int>(child_count);
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::CalculateLayout() {
    const size_t n = Children().size();
    const int columns = n == 0 ? 0 : std::min(Columns(n), static_cast<int>(n));
    const int rows = n == 0 ? 0 : Rows(n);
    const LayoutPadding& p = Padding();
    auto extent = [](int count, float cell, float spacing) {
        return count <= 0 ? 0.0f : static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing;
    };
    // A fixed column count reserves its full width even with fewer children: 4 columns of 100 with
    // spacing 10 ask for 430 before padding, though only 2 cells are filled.
    const int width_columns = m_constraint == GridConstraint::FixedColumnCount ? m_constraint_count : columns;
    m_preferred = {p.left + p.right + extent(width_columns, m_cell_size.x, m_spacing.x),
                   p.top + p.bottom + extent(rows, m_cell_size.y, m_spacing.y)};
    m_min = m_preferred;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* own = OwnRect();
    const std::vector<RectTransform*>& children = LastChildren();
    const size_t n = children.size();
    if (own == nullptr || n == 0) {
        return;
    }
    // Worked out again instead of kept from CalculateLayout, because a ContentSizeFitter may have
    // changed the width in between, and a flexible grid then fits a different number of columns.
    const int columns = Columns(n);
    // Alignment goes by the columns really filled, so 2 children in a 4 column grid are centred as
    // a block of 2.
    const int used_columns = std::min(columns, static_cast<int>(n));
    const int rows = Rows(n);
    const LayoutPadding& p = Padding();
    const float block_width = static_cast<float>(used_columns) * m_cell_size.x +
                              static_cast<float>(used_columns - 1) * m_spacing.x;
    const float block_height = static_cast<float>(rows) * m_cell_size.y + static_cast<float>(rows - 1) * m_spacing.y;
    const float room_x = own->Width() - p.left - p.right;
    const float room_y = own->Height() - p.top - p.bottom;
    const float start_x = p.left + (room_x - block_width) * AlignmentOnAxis(RectAxis::Horizontal);
    const float start_y = p.top + (room_y - block_height) * AlignmentOnAxis(RectAxis::Vertical);
    for (size_t i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child index 4 lands in column 1, row 1.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        PlaceChild(*children[i], RectAxis::Horizontal,
                   start_x + static_cast<float>(column) * (m_cell_size.x + m_spacing.x), m_cell_size.x);
        PlaceChild(*children[i], RectAxis::Vertical, start_y + static_cast<float>(row) * (m_cell_size.y + m_spacing.y),
                   m_cell_size.y);
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // The current size is the fallback, so an axis for which no source sets a value keeps its
    // size. Width is fitted before height, so a preferred height that depends on the width is read
    // at the new width.
    auto fit = [rect](FitMode mode, RectAxis axis) {
        if (mode == FitMode::Unconstrained) {
            return;
        }
        const float current = axis == RectAxis::Horizontal ? rect->Width() : rect->Height();
        const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis, current)
                                                    : LayoutUtility::GetPreferredSize(*rect, axis, current);
        rect->SetSizeWithCurrentAnchors(axis, size);
    };
    fit(m_horizontal, RectAxis::Horizontal);
    fit(m_vertical, RectAxis::Vertical);
}

// --- LayoutRebuilder ---

namespace LayoutRebuilder {

namespace {

// The first component is tried alone, so the usual case needs no list. The result points to the
// component, not into the shared buffer, and so stays usable while Rebuild makes further calls.
template <class T> T* FirstEnabled(const GameObject& object) {
    T* first = object.GetComponent<T>();
    if (first == nullptr || first->IsEnabled()) {
        return first;
    }
    // Rare: a disabled one first. The buffer is reused, so rebuilding a long list allocates nothing per child.
    static thread_local std::vector<T*> found;
    found.clear();
    object.GetComponents(found);
    for (T* component : found) {
        if (component->IsEnabled()) {
            return component;
        }
    }
    return nullptr;
}

// Goes depth first so that a parent measures children whose own groups and fitters have already
// run. Inactive children are skipped with their whole subtree.
void Rebuild(GameObject& object) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->IsAlive() && child->ActiveSelf()) {
            Rebuild(*child);
        }
    }
    LayoutGroup* group = FirstEnabled<LayoutGroup>(object);
    if (group != nullptr) {
        group->CalculateLayout();
    }
    // The fitter must run between the two group steps: it reads the sizes just calculated, and
    // SetLayout aligns the children inside the box it leaves.
    if (ContentSizeFitter* fitter = FirstEnabled<ContentSizeFitter>(object)) {
        fitter->Apply();
    }
    if (group != nullptr) {
        group->SetLayout();
    }
}

} // namespace

// Runs at once and covers this object and its descendants; ancestors are not laid out again.
// Nested groups measured on the way lose their dirty flag too.
void ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(rect.GetGameObject());
}

} // namespace LayoutRebuilder

} // namespace engine
