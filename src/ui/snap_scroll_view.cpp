/*
 * Keeps a list of panel handles beside a scroll view and slides the content so that one panel
 * lines up with the viewport. Setup fills the list from the content's children, and AddPanelAtBack
 * and RemovePanelAtBack edit its end. Releasing a drag runs NearestPanel and passes the result to
 * GoToPanel, which records the panel and starts the snap tween. A handle goes null when its panel
 * is destroyed elsewhere, so lookups check for that.
 */
#include "ui/snap_scroll_view.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

engine::GameObject* SnapScrollView::AddPanelAtBack(const std::string& template_path) {
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        GetEngine().LogError("[SnapScrollView] no content to add a panel to on \"" + Name() + "\"");
        return nullptr;
    }
    engine::GameObject* panel = GetEngine().Instantiate(template_path, &content->GetGameObject());
    if (panel != nullptr) {
        m_panels.emplace_back(panel);
    }
    return panel;
}

void SnapScrollView::RemovePanelAtBack() {
    // Handles of panels already destroyed elsewhere are dropped on the way, so one call destroys
    // one live panel if there is any left.
    while (!m_panels.empty()) {
        engine::GameObject* panel = m_panels.back().Get();
        m_panels.pop_back();
        if (panel != nullptr) {
            GetEngine().Destroy(*panel);
            return;
        }
    }
}

engine::GameObject* SnapScrollView::Panel(int index) const {
    if (index < 0 || index >= PanelCount()) {
        return nullptr;
    }
    return m_panels[static_cast<size_t>(index)].Get();
}

void SnapScrollView::Setup() {
    m_panels.clear();
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    const engine::GameObject& object = content->GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject* child = object.Child(i);
        if (child->IsAlive()) {
            m_panels.emplace_back(child);
        }
    }
    // Keeps the index valid when panels have gone: 5 with three panels becomes 2, and with no
    // panels it becomes 0.
    m_current = std::clamp(m_current, 0, std::max(0, PanelCount() - 1));
}

int SnapScrollView::NearestPanel() const {
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (viewport == nullptr) {
        return m_current;
    }
    const engine::Vector3 centre = viewport->GetTransform().Position();
    int best = m_current;
    float best_distance = std::numeric_limits<float>::max();
    for (int i = 0; i < PanelCount(); ++i) {
        if (const engine::GameObject* panel = Panel(i)) {
            const engine::Vector3 d = panel->GetTransform().Position() - centre;
            // Squared distance is enough for comparing. The strict test below lets the lower index
            // win a tie.
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best_distance) {
                best_distance = distance;
                best = i;
            }
        }
    }
    return best;
}

void SnapScrollView::GoToPanel(int index, bool instant) {
    engine::ScrollRect* scroll = Scroll();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    engine::GameObject* panel = Panel(index);
    if (content == nullptr || viewport == nullptr || panel == nullptr) {
        return;
    }
    m_current = index;
    // Stops leftover scroll motion, which would otherwise act on the content together with the
    // snap.
    scroll->StopMovement();
    const engine::Vector3 offset = viewport->GetTransform().Position() - panel->GetTransform().Position();
    // The world offset has to be expressed in the parent's space, where the anchored position
    // moves. Subtracting two transformed points cancels the parent's translation and keeps its
    // scale and rotation: under a parent scaled by 2, a world offset of 100 becomes 50.
    const engine::Vector3 local = content->GetGameObject().Parent() != nullptr
                                      ? content->GetGameObject().Parent()->GetTransform().InverseTransformPoint(
                                            content->GetTransform().Position() + offset) -
                                            content->GetGameObject().Parent()->GetTransform().InverseTransformPoint(
                                                content->GetTransform().Position())
                                      : offset;
    engine::Vector2 target = content->AnchoredPosition();
    // An axis that the scroll view does not scroll keeps its position.
    if (scroll->Horizontal()) {
        target.x += local.x;
    }
    if (scroll->Vertical()) {
        target.y += local.y;
    }
    // Killed on both paths, since a running snap would go on overwriting an instant move.
    m_snap.Kill();
    if (instant) {
        content->SetAnchoredPosition(target);
        return;
    }
    m_snap = engine::DoAnchorPos(*content, target, SNAP_DURATION)
                 .SetLink(GetGameObject());
}

void SnapScrollView::OnEndDrag(engine::PointerEventData& event_data) {
    (void)event_data;
    GoToPanel(NearestPanel());
}

} // namespace ui
