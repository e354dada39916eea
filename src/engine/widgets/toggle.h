#pragma once

#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch, optionally one of a group of which at most (or exactly) one is on. A tap on it (a pointer
// click from the event system) is a Click().
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_is_on; }
    // Notifies on change. In a group, turning on turns the others off first; turning off the only
    // toggle on is refused unless the group allows switching off.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return m_group.Get(); }
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* group);

    CallbackList<bool>& OnValueChanged() { return m_on_value_changed; }

    // A tap: flips the toggle when IsInteractable(). Returns whether it was taken.
    bool Click();

    void OnPointerClick(PointerEventData& event_data) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);

    bool m_is_on = false;
    Handle<ToggleGroup> m_group;
    CallbackList<bool> m_on_value_changed;
};

} // namespace engine
