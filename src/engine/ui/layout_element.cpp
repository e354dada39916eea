/*
 * Answers what size a box asks for on one axis by letting its enabled layout elements, its layout
 * group and its text compete. The three public size getters differ only in the Kind they pass to
 * Resolve, which collects one offer from each source and keeps the winner. Nothing is cached, so
 * each call reads the components as they are now.
 */
#include "engine/ui/layout_element.h"

#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rich_text.h"

#include <limits>

namespace engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

float FromElement(const LayoutElement& element, RectAxis axis, Kind kind) {
    const bool horizontal = axis == RectAxis::Horizontal;
    switch (kind) {
    case Kind::Min:
        return horizontal ? element.MinWidth() : element.MinHeight();
    case Kind::Preferred:
        return horizontal ? element.PreferredWidth() : element.PreferredHeight();
    case Kind::Flexible:
        return horizontal ? element.FlexibleWidth() : element.FlexibleHeight();
    }
    return LayoutElement::UNSET;
}

// A group never offers a flexible size, so only a LayoutElement can supply one.
float FromGroup(const LayoutGroup& group, RectAxis axis, Kind kind) {
    const bool horizontal = axis == RectAxis::Horizontal;
    switch (kind) {
    case Kind::Min:
        return horizontal ? group.MinWidth() : group.MinHeight();
    case Kind::Preferred:
        return horizontal ? group.PreferredWidth() : group.PreferredHeight();
    case Kind::Flexible:
        return LayoutElement::UNSET;
    }
    return LayoutElement::UNSET;
}

// A text's minimum of 0 counts as a set value: with no better offer GetMinSize returns 0, not the
// caller's fallback.
float FromText(const RichText& text, RectAxis axis, Kind kind) {
    if (kind != Kind::Preferred) {
        return kind == Kind::Min ? 0.0f : LayoutElement::UNSET;
    }
    return axis == RectAxis::Horizontal ? text.PreferredWidth() : text.PreferredHeight();
}

float Resolve(const RectTransform& rect, RectAxis axis, Kind kind, float fallback) {
    const GameObject& object = rect.GetGameObject();
    // Starting at the lowest int lets sources with a negative priority win when nothing else sets
    // a value.
    int best_priority = std::numeric_limits<int>::min();
    float best = LayoutElement::UNSET;
    // An unset value is dropped before priorities are compared, so a high-priority element that
    // leaves this size unset does not hide a lower one. On equal priority the larger value wins:
    // 40 and 60 at priority 1 give 60, but a 30 at priority 2 beats both.
    auto offer = [&](int priority, float value) {
        if (value < 0.0f) {
            return;
        }
        if (priority > best_priority || (priority == best_priority && value > best)) {
            best_priority = priority;
            best = value;
        }
    };
    for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
        if (element->IsEnabled()) {
            offer(element->LayoutPriority(), FromElement(*element, axis, kind));
        }
    }
    for (const LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->IsEnabled()) {
            offer(0, FromGroup(*group, axis, kind));
            // Only the first enabled group makes an offer, even when its value is unset.
            break;
        }
    }
    if (const RichText* text = object.GetComponent<RichText>(); text && text->IsEnabled()) {
        offer(0, FromText(*text, axis, kind));
    }
    return best < 0.0f ? fallback : best;
}

} // namespace

namespace LayoutUtility {

// One enabled element that asks for it is enough; priorities play no part here.
bool IsIgnored(const GameObject& object) {
    for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
        if (element->IsEnabled() && element->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

float GetMinSize(const RectTransform& rect, RectAxis axis, float fallback) {
    return Resolve(rect, axis, Kind::Min, fallback);
}

float GetPreferredSize(const RectTransform& rect, RectAxis axis, float fallback) {
    return Resolve(rect, axis, Kind::Preferred, fallback);
}

float GetFlexibleSize(const RectTransform& rect, RectAxis axis, float fallback) {
    return Resolve(rect, axis, Kind::Flexible, fallback);
}

} // namespace LayoutUtility

} // namespace engine
