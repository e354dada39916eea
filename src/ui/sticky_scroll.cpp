/*
 * Pins a copy of a list element to the edge of the scroll view while the element reaches past that
 * edge. Element finds the marked element on demand and builds the copy; each scroll change then
 * goes to OnScrollValueChanged2, which tests the element's corners against the view, swaps
 * visibility between element and copy, and places the copy. The copy takes its size from the
 * element through a per-frame subscription. An element's Rect and alpha depend on handles filled
 * in its Awake, so that has to run first.
 */
#include "ui/sticky_scroll.h"

#include "core/game_logger.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "foundation/utils_timing.h"
#include "ui/renderer_extensions.h"

namespace ui {

// Joins the set flags in the order of the table below, so 6 gives "Bot, Left".
std::string SidesName(int sides) {
    if (sides == StickyScrollController::None) {
        return "None";
    }
    std::string out;
    const std::pair<int, const char*> names[] = {{StickyScrollController::Top, "Top"},
                                                 {StickyScrollController::Bot, "Bot"},
                                                 {StickyScrollController::Left, "Left"},
                                                 {StickyScrollController::Right, "Right"}};
    for (const auto& [flag, name] : names) {
        if ((sides & flag) != 0) {
            out += out.empty() ? "" : ", ";
            out += name;
        }
    }
    return out;
}

// --- StickyScrollElement ---

void StickyScrollElement::Awake() {
    // SetAlpha works through a CanvasGroup, so one is added if the object has none.
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    m_canvas_group = group;
    m_rect = GetComponent<engine::RectTransform>();
}

float StickyScrollElement::Alpha() const {
    const engine::CanvasGroup* group = m_canvas_group.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void StickyScrollElement::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        group->SetAlpha(alpha);
    }
}

void StickyScrollElement::AttachForSizeSetter(engine::RectTransform& t) {
    // A second attach replaces the first, so at most one source drives the size.
    m_attach_sub.Dispose();
    engine::Handle<StickyScrollElement> self(this);
    engine::Handle<engine::RectTransform> source(&t);
    m_attach_sub = foundation::Utils::ForEachFrame([self, source] {
        StickyScrollElement* element = self.Get();
        engine::RectTransform* from = source.Get();
        engine::RectTransform* rect = element != nullptr ? element->Rect() : nullptr;
        // Either side missing ends the subscription; when the element itself is gone, its
        // OnDestroy takes care of that instead.
        if (rect == nullptr || from == nullptr) {
            if (element != nullptr) {
                element->m_attach_sub.Dispose();
            }
            return;
        }
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, from->Width());
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, from->Height());
    });
    engine::AddTo(m_attach_sub, t.GetGameObject());
}

// --- StickyScrollController ---

void StickyScrollController::Start() {
    m_scroll = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = m_scroll.Get()) {
        engine::Handle<StickyScrollController> self(this);
        scroll->OnValueChanged().AddListener([self](engine::Vector2 value) {
            if (StickyScrollController* controller = self.Get()) {
                controller->OnScrollValueChanged2(value);
            }
        });
    }
}

StickyScrollElement* StickyScrollController::Element() {
    if (StickyScrollElement* element = m_element.Get()) {
        return element;
    }
    // The search has to come before the copy is made: the copy is created under this object too
    // and carries the same component.
    StickyScrollElement* found = GetComponentInChildren<StickyScrollElement>(true);
    if (found == nullptr) {
        return nullptr;
    }
    // Stored before the refresh below, because OnScrollValueChanged2 calls Element again and would
    // otherwise build another copy. It also means that a failed copy is not retried while the
    // element lives.
    m_element = found;
    engine::GameObject* copy = GetEngine().Instantiate(found->TemplatePath(), &GetGameObject());
    StickyScrollElement* clone = copy != nullptr ? copy->GetComponent<StickyScrollElement>() : nullptr;
    if (clone == nullptr) {
        GetEngine().LogError("[StickyScrollController] no copy of the sticky element from \"" + found->TemplatePath() +
                             "\"");
        if (copy != nullptr) {
            GetEngine().Destroy(*copy);
        }
        return found;
    }
    m_clone = clone;
    engine::LayoutElement* layout = copy->GetComponent<engine::LayoutElement>();
    if (layout == nullptr) {
        layout = &copy->AddComponent<engine::LayoutElement>();
    }
    // Takes the copy out of any layout group, which would otherwise move it from its pinned place.
    layout->SetIgnoreLayout(true);
    if (engine::RectTransform* rect = found->Rect()) {
        clone->AttachForSizeSetter(*rect);
    }
    // Places the copy at once instead of at the next scroll. m_scroll is set in Start, so an
    // earlier call skips this.
    if (engine::ScrollRect* scroll = m_scroll.Get()) {
        OnScrollValueChanged2(scroll->NormalizedPosition());
    }
    return found;
}

// Sets a flag for each side of bounds that at least one corner of target passes; the result is a
// mask, not a count. With bounds from x 0 to 100, corners at 90 and 120 give Right, while corners
// at -10 and 120 give Left and Right together. A corner exactly on an edge sets nothing.
StickyScrollController::Sides StickyScrollController::CountInsideCornersWithIgnore(const engine::RectTransform& target,
                                                                                   const engine::Rect& bounds,
                                                                                   Sides ignore_sides) const {
    int flags = None;
    for (const engine::Vector3& corner : target.WorldCorners()) {
        if (corner.x > bounds.XMax()) {
            flags |= Right;
        }
        if (corner.x < bounds.XMin()) {
            flags |= Left;
        }
        if (corner.y > bounds.YMax()) {
            flags |= Top;
        }
        if (corner.y < bounds.YMin()) {
            flags |= Bot;
        }
    }
    // Ignored sides are cleared last, so passing them neither hides the element nor pins the copy.
    flags &= ~static_cast<int>(ignore_sides);
    core::GameLogger::debug("sides: " + SidesName(flags));
    return static_cast<Sides>(flags);
}

// Edges count as inside, so a target that exactly fills bounds gives 4.
int StickyScrollController::CountInsideCorners(const engine::RectTransform& target, const engine::Rect& bounds) const {
    int inside = 0;
    for (const engine::Vector3& corner : target.WorldCorners()) {
        if (corner.x >= bounds.XMin() && corner.x <= bounds.XMax() && corner.y >= bounds.YMin() &&
            corner.y <= bounds.YMax()) {
            ++inside;
        }
    }
    return inside;
}

// The scroll value is not used: the state is worked out afresh from world positions, so Element
// can also call this for the first placement.
void StickyScrollController::OnScrollValueChanged2(engine::Vector2 value) {
    (void)value;
    StickyScrollElement* element = Element();
    engine::RectTransform* element_rect = element != nullptr ? element->Rect() : nullptr;
    engine::RectTransform* view = GetComponent<engine::RectTransform>();
    if (element_rect == nullptr || view == nullptr) {
        return;
    }
    const engine::Rect bounds = RendererExtensions::WorldRectReal(*view);
    const int flags = CountInsideCornersWithIgnore(*element_rect, bounds, ignoreSides);
    // Made transparent rather than inactive, so the element keeps its place in the layout while
    // the copy stands in for it.
    element->SetAlpha(flags != None ? 0.0f : 1.0f);
    StickyScrollElement* clone = m_clone.Get();
    if (clone != nullptr) {
        clone->GetGameObject().SetActive(flags != None);
    }
    if (flags == None || clone == nullptr || clone->Rect() == nullptr) {
        return;
    }
    engine::RectTransform& pinned = *clone->Rect();
    // Maps one axis to a pivot: 0 for the low side, 1 for the high side, 0.5 when both or neither
    // are passed. Right alone gives (1, 0.5); Right with Top gives (1, 1), the top right corner.
    auto side = [flags](int low, int high) {
        const bool has_low = (flags & low) != 0;
        const bool has_high = (flags & high) != 0;
        return has_high && !has_low ? 1.0f : (has_low && !has_high ? 0.0f : 0.5f);
    };
    const engine::Vector2 pivot{side(Left, Right), side(Bot, Top)};
    // With pivot and anchors at the same point, a zero anchored position sets the copy flush
    // against the parent's edge from the inside.
    pinned.SetPivot(pivot);
    pinned.SetAnchorMin(pivot);
    pinned.SetAnchorMax(pivot);
    pinned.SetAnchoredPosition({0.0f, 0.0f});
    const bool horizontal_side = (flags & (Left | Right)) != 0;
    const bool vertical_side = (flags & (Top | Bot)) != 0;
    // In a corner the anchors already fix both axes.
    if (horizontal_side && vertical_side) {
        return;
    }
    engine::Transform& transform = pinned.GetTransform();
    // Read after the anchored position is set, so the pinned axis keeps its edge coordinate and
    // only the free axis is taken from the element: with Right alone, x stays and y follows the
    // element.
    engine::Vector3 position = transform.Position();
    const engine::Vector3 element_position = element_rect->GetTransform().Position();
    if (!horizontal_side) {
        position.x = element_position.x;
    }
    if (!vertical_side) {
        position.y = element_position.y;
    }
    transform.SetPosition(position);
}

} // namespace ui
