/*
 * Switches a toggle while keeping to its group's rule. Clicks and setters end in Set, which may
 * refuse a switch-off, stores the state, has the group turn the others off and then calls the
 * listeners.
 */
#include "engine/widgets/toggle.h"

#include "engine/ui/pointer_event_data.h"
#include "engine/widgets/toggle_group.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* old = m_group.Get();
    if (old == group) {
        return;
    }
    if (old) {
        old->Unregister(*this);
    }
    // Assigned before Register, which can run listeners that ask for Group().
    m_group = group;
    if (group) {
        group->Register(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_group.Get();
    // While m_forcing_off is set the group itself is switching toggles off, and this refusal must
    // not stop it.
    if (!on && m_is_on && group && !group->m_allow_switch_off && !group->m_forcing_off) {
        bool another_on = false;
        for (Toggle* t : group->ActiveToggles()) {
            another_on = another_on || t != this;
        }
        if (!another_on) {
            return;
        }
    }
    if (m_is_on == on) {
        return;
    }
    // Must come before NotifyToggleOn, which stops at once if this toggle is not on.
    m_is_on = on;
    if (on && group) {
        group->NotifyToggleOn(*this, notify);
    }
    // The others have been told already. If one of their listeners turned this toggle back, that
    // nested change told its own listeners.
    if (notify && m_is_on == on) {
        m_on_value_changed.Invoke(on);
    }
}

bool Toggle::Click() {
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!m_is_on);
    // Says that the click was accepted; the group may still have kept the toggle on.
    return true;
}

void Toggle::OnPointerClick(PointerEventData& event_data) {
    if (event_data.button == PointerButton::Left) {
        Click();
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) {
        group->Unregister(*this);
    }
    m_group.Reset();
}

} // namespace engine
