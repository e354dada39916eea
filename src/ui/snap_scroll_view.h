#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/scroll_rect.h"

#include <string>
#include <vector>

namespace ui {

// A paged scroll view: the content's children are panels, and a released drag settles on the nearest one. It sits
// beside the engine scroll view and moves that view's content.
class SnapScrollView : public engine::Component, public engine::IEndDragHandler {
public:
    static constexpr float SNAP_DURATION = 0.25f;

    // A new panel from the template at the back of the content; null when the template is unknown.
    engine::GameObject* AddPanelAtBack(const std::string& template_path);
    // Removes (destroys) the last panel; nothing without panels.
    void RemovePanelAtBack();
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    engine::GameObject* Panel(int index) const;
    // Takes the content's children as the panels again (its start routine).
    void Setup();
    int CurrentPanel() const { return m_current; }
    // Moves the content so that the panel's centre meets the viewport's centre.
    void GoToPanel(int index, bool instant = false);

    void OnEndDrag(engine::PointerEventData& event_data) override;

protected:
    void Start() override { Setup(); }

private:
    engine::ScrollRect* Scroll() const { return GetComponent<engine::ScrollRect>(); }
    int NearestPanel() const;

    std::vector<engine::Handle<engine::GameObject>> m_panels;
    int m_current = 0;
    engine::Tween m_snap;
};

} // namespace ui
