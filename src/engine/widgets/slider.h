#pragma once

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by dragging or by code.
//
// A press on it, and then every drag movement, sets the value to where the pointer is along its track box
// (the fill or handle area; by default its own RectTransform): the track's start edge is the minimum, its end
// edge the maximum. Dragging starts at the first movement, with no threshold.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    // Changing the range clamps the value into it (notifying when that changes it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool WholeNumbers() const { return m_whole_numbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_value; }
    // Clamped into the range and rounded when whole numbers are on; notifies only on change.
    // NaN is refused with a warning.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Where the value sits in the range, 0 to 1; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    CallbackList<float>& OnValueChanged() { return m_on_value_changed; }

    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction) { m_direction = direction; }
    // Reads null (and the slider's own box is used) once that box is gone.
    RectTransform* TrackRect() const;
    void SetTrackRect(RectTransform* track);
    // Sets the value from a screen point along the track when IsInteractable(). Returns whether it did.
    bool SetValueFromScreenPoint(Vector2 screen_point);

    void OnPointerDown(PointerEventData& event_data) override;
    void OnDrag(PointerEventData& event_data) override;
    void OnInitializePotentialDrag(PointerEventData& event_data) override;

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_whole_numbers = false;
    float m_value = 0.0f;
    CallbackList<float> m_on_value_changed;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Handle<RectTransform> m_track;
};

} // namespace engine
