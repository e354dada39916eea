/*
 * Keeps a slider's value inside its range and turns pointer positions into values. Presses and
 * drags go through SetValueFromScreenPoint to SetNormalizedValue and on to Set, which constrains
 * the value, compares it with the stored one, stores it and then notifies. Changing the range or
 * the whole-number mode sends the current value down the same path, so listeners hear of it only
 * if the new rule moved the value.
 */
#include "engine/widgets/slider.h"

#include "engine/engine.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float min) {
    if (std::isnan(min)) {
        GetEngine().LogWarning("[Slider] NaN minimum refused on \"" + Name() + "\"");
        return;
    }
    m_min = min;
    // Fits the stored value to the new minimum: a value of 0.2 with a minimum of 0.5 becomes 0.5,
    // and listeners are told.
    Set(m_value, true);
}

void Slider::SetMaxValue(float max) {
    if (std::isnan(max)) {
        GetEngine().LogWarning("[Slider] NaN maximum refused on \"" + Name() + "\"");
        return;
    }
    m_max = max;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_whole_numbers = whole;
    Set(m_value, true);
}

float Slider::Constrain(float value) const {
    // A reversed range still holds the value between its two ends.
    float lo = std::min(m_min, m_max);
    float hi = std::max(m_min, m_max);
    float v = std::clamp(value, lo, hi);
    if (m_whole_numbers) {
        // Rounds halves away from zero, which can step over an end of the range: with a range of
        // 0.5 to 2.5, the value 2.5 rounds to 3 and is then brought back to 2.
        v = std::round(v);
        // Rounding may leave a fractional range.
        if (v < lo) {
            v = std::ceil(lo);
        } else if (v > hi) {
            v = std::floor(hi);
        }
    }
    return v;
}

void Slider::Set(float value, bool notify) {
    // NaN never compares equal to m_value, so the change test below could not filter it out.
    if (std::isnan(value)) {
        GetEngine().LogWarning("[Slider] NaN value refused on \"" + Name() + "\"");
        return;
    }
    float v = Constrain(value);
    if (v == m_value) {
        return;
    }
    // Stored before the listeners run, so they read the new Value(), and one that sets the same
    // value again stops at the comparison above instead of recursing.
    m_value = v;
    if (notify) {
        m_on_value_changed.Invoke(v);
    }
}

float Slider::NormalizedValue() const {
    if (m_max == m_min) {
        return 0.0f;
    }
    // Works for a reversed range too, as both differences are then negative: from 10 down to 0, a
    // value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        GetEngine().LogWarning("[Slider] NaN normalized value refused on \"" + Name() + "\"");
        return;
    }
    float n = std::clamp(normalized, 0.0f, 1.0f);
    // In a range of 10 to 20, 0.25 gives 12.5, which whole-number mode then turns into 13.
    SetValue(m_min + (m_max - m_min) * n);
}

RectTransform* Slider::TrackRect() const {
    if (RectTransform* track = m_track.Get()) {
        return track;
    }
    return GetComponent<RectTransform>();
}

void Slider::SetTrackRect(RectTransform* track) {
    m_track = track;
}

bool Slider::SetValueFromScreenPoint(Vector2 screen_point) {
    const RectTransform* track = TrackRect();
    if (!track || !IsInteractable()) {
        return false;
    }
    const std::optional<Vector2> local =
        UiGeometry::ScreenToLocalPoint(*track, UiGeometry::CanvasOf(track->GetGameObject()), screen_point);
    if (!local) {
        return false;
    }
    const Rect box = track->Rect();
    const bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    const float length = horizontal ? box.width : box.height;
    // Guards the division below; the negated form also catches a NaN length.
    if (!(length > 0.0f)) {
        return false;
    }
    float t = horizontal ? (local->x - box.x) / length : (local->y - box.y) / length;
    if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom) {
        // Here the minimum lies at the right or top edge, so a point a quarter of the way from the
        // left edge becomes 0.75 under RightToLeft.
        t = 1.0f - t;
    }
    // A pointer dragged past the track gives the value at that end. The result is true even if the
    // value was already there.
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
    return true;
}

void Slider::OnPointerDown(PointerEventData& event_data) {
    if (event_data.button == PointerButton::Left) {
        SetValueFromScreenPoint(event_data.position);
    }
}

void Slider::OnDrag(PointerEventData& event_data) {
    if (event_data.button == PointerButton::Left) {
        SetValueFromScreenPoint(event_data.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& event_data) {
    event_data.use_drag_threshold = false;
}

} // namespace engine
