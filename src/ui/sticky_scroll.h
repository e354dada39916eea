#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"

#include <string>

namespace ui {

// The marked element of a list whose copy stays pinned to the edge of the view while the element is scrolled out.
class StickyScrollElement : public engine::Component {
public:
    // The template the element was made from; the pinned copy is made from it too.
    void SetTemplatePath(std::string path) { m_template_path = std::move(path); }
    const std::string& TemplatePath() const { return m_template_path; }

    // Follows t's width and height every frame until either is destroyed.
    void AttachForSizeSetter(engine::RectTransform& t);
    float Alpha() const;
    void SetAlpha(float alpha);
    engine::RectTransform* Rect() const { return m_rect.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override { m_attach_sub.Dispose(); }

private:
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    engine::Handle<engine::RectTransform> m_rect;
    engine::Disposable m_attach_sub;
    std::string m_template_path;
};

// Keeps the marked element of its scroll view visible: while the element crosses an edge of the view, a copy of it
// is pinned to that edge (or corner) and the element itself is made transparent.
class StickyScrollController : public engine::Component {
public:
    enum Sides : int { None = 0, Top = 1, Bot = 2, Left = 4, Right = 8 };

    Sides ignoreSides = None;

    // The marked element; the first call that finds one builds the pinned copy.
    StickyScrollElement* Element();
    StickyScrollElement* Clone() const { return m_clone.Get(); }
    void OnScrollValueChanged2(engine::Vector2 value);
    Sides CountInsideCornersWithIgnore(const engine::RectTransform& target, const engine::Rect& bounds,
                                       Sides ignore_sides) const;
    // How many of target's corners lie inside bounds.
    int CountInsideCorners(const engine::RectTransform& target, const engine::Rect& bounds) const;

protected:
    void Start() override;

private:
    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<StickyScrollElement> m_element;
    engine::Handle<StickyScrollElement> m_clone;
};

std::string SidesName(int sides);

} // namespace ui
