#pragma once

#include "engine/component.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

// Sizes a layout group reads from a child: minimum, preferred and flexible size per axis (a negative value is
// unset) and a priority. Among the sources on one object (layout elements, a layout group, a text) the one with the
// highest priority that sets a value gives it. Subclasses override the getters to derive their own sizes.
class LayoutElement : public Component {
public:
    static constexpr float UNSET = -1.0f;

    virtual float MinWidth() const { return m_min_width; }
    virtual float MinHeight() const { return m_min_height; }
    virtual float PreferredWidth() const { return m_preferred_width; }
    virtual float PreferredHeight() const { return m_preferred_height; }
    virtual float FlexibleWidth() const { return m_flexible_width; }
    virtual float FlexibleHeight() const { return m_flexible_height; }
    virtual int LayoutPriority() const { return m_layout_priority; }
    // An ignored child is left where it is and takes no room in its parent's layout.
    virtual bool IgnoreLayout() const { return m_ignore_layout; }

    virtual void SetMinWidth(float value) { m_min_width = value; }
    virtual void SetMinHeight(float value) { m_min_height = value; }
    virtual void SetPreferredWidth(float value) { m_preferred_width = value; }
    virtual void SetPreferredHeight(float value) { m_preferred_height = value; }
    virtual void SetFlexibleWidth(float value) { m_flexible_width = value; }
    virtual void SetFlexibleHeight(float value) { m_flexible_height = value; }
    virtual void SetLayoutPriority(int priority) { m_layout_priority = priority; }
    virtual void SetIgnoreLayout(bool ignore) { m_ignore_layout = ignore; }

private:
    float m_min_width = UNSET;
    float m_min_height = UNSET;
    float m_preferred_width = UNSET;
    float m_preferred_height = UNSET;
    float m_flexible_width = UNSET;
    float m_flexible_height = UNSET;
    int m_layout_priority = 1;
    bool m_ignore_layout = false;
};

// The layout sizes of one box as the layout groups read them.
namespace LayoutUtility {
// Whether an enabled layout element on the object says to ignore it.
bool IsIgnored(const GameObject& object);
// The highest-priority value set on the object (layout elements, then layout groups and texts at priority 0);
// fallback when none sets one.
float GetMinSize(const RectTransform& rect, RectAxis axis, float fallback = 0.0f);
float GetPreferredSize(const RectTransform& rect, RectAxis axis, float fallback = 0.0f);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis, float fallback = 0.0f);
} // namespace LayoutUtility

} // namespace engine
