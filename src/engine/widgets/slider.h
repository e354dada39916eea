#pragma once

#include "engine/widgets/callback_list.h"
#include "engine/widgets/selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by dragging or by code.
class Slider : public Selectable {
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

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_whole_numbers = false;
    float m_value = 0.0f;
    CallbackList<float> m_on_value_changed;
};

} // namespace engine
