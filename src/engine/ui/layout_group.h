#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/widgets/rect_transform.h"

#include <cstddef>
#include <vector>

namespace engine {

// Where a layout puts its children inside its box when they take less room than it has.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const LayoutPadding&) const = default;
};

// Arranges the active children of its object (those that do not ignore layout) inside its box, pinned to its top
// left (the children's anchors go to (0, 1)), and reports the size that fits them as its preferred size.
//
// A layout runs when something rebuilds it (LayoutRebuilder), and by itself in LateUpdate after one of its
// settings changed, it was enabled or its number of children changed. Activating or resizing a child does not
// rebuild it: call SetDirty or rebuild.
class LayoutGroup : public Component {
public:
    const LayoutPadding& Padding() const { return m_padding; }
    void SetPadding(LayoutPadding padding);
    TextAnchor ChildAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor alignment);

    // The room the children need with the padding, per axis (computed by the last CalculateLayout).
    float PreferredWidth() const { return m_preferred.x; }
    float PreferredHeight() const { return m_preferred.y; }
    float MinWidth() const { return m_min.x; }
    float MinHeight() const { return m_min.y; }

    // Reads the children's sizes into the preferred size; the children must be laid out already.
    virtual void CalculateLayout() = 0;
    // Places the children in the object's box; CalculateLayout first.
    virtual void SetLayout() = 0;

    void SetDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }

protected:
    void OnEnable() override { m_dirty = true; }
    void LateUpdate() override;

    // The active children that take part, in child order (a reused buffer).
    const std::vector<RectTransform*>& Children();
    RectTransform* OwnRect() const { return GetComponent<RectTransform>(); }
    // The share of the free room that goes before the children on that axis: 0, 0.5 or 1.
    float AlignmentOnAxis(RectAxis axis) const;
    // Puts a child at its inset from the top left of the box with that size on one axis.
    static void PlaceChild(RectTransform& child, RectAxis axis, float inset, float size);

    // The children found by the last Children() call.
    const std::vector<RectTransform*>& LastChildren() const { return m_children; }

    Vector2 m_preferred;
    Vector2 m_min;

private:
    LayoutPadding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_dirty = true;
    size_t m_seen_child_count = static_cast<size_t>(-1);
    std::vector<RectTransform*> m_children;
};

// A row (horizontal) or a column (vertical) of children with spacing between them. With child size control on an
// axis, each child gets its preferred size there (its current size when nothing sets one); otherwise it keeps its
// size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return m_control_width; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const { return m_control_height; }
    void SetChildControlHeight(bool control);

    void CalculateLayout() override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    float ChildSize(RectTransform& child, RectAxis axis) const;

    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_control_width = false;
    bool m_control_height = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows, filled left to right and top to bottom. The number of columns is the constraint
// count (fixed columns), the children divided by the rows rounded up (fixed rows), or as many as fit the box's
// width (flexible; at least one).
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return m_cell_size; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing);
    GridConstraint Constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint);
    int ConstraintCount() const { return m_constraint_count; }
    // At least 1.
    void SetConstraintCount(int count);

    // Columns and rows for that many children in the current box.
    int Columns(size_t child_count) const;
    int Rows(size_t child_count) const;

    void CalculateLayout() override;
    void SetLayout() override;

private:
    Vector2 m_cell_size{100.0f, 100.0f};
    Vector2 m_spacing;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraint_count = 2;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own box to the layout sizes of what is on its object (a layout group or a text), per axis.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode mode) { m_horizontal = mode; }
    FitMode VerticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode mode) { m_vertical = mode; }

    void Apply();

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

// Rebuilds layouts at once, bottom up: a box's children first (so nested groups know their sizes), then its
// content-size fitter, then its layout group.
namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform& rect);
} // namespace LayoutRebuilder

} // namespace engine
