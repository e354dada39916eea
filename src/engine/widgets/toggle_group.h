#pragma once

#include "engine/component.h"
#include "engine/object.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; exactly one (when it has any) unless switching off is
// allowed. Toggles joining may all be off until the group's first frame, when the first one is
// turned on, so that a group can be filled before one is picked.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_allow_switch_off; }
    // Forbidding switch-off turns the first toggle on when none is.
    void SetAllowSwitchOff(bool allow);

    // The toggles of the group that are still alive, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    bool AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool send_callback = true);
    // Turns the first toggle on when switching off is not allowed and none is on.
    void EnsureValidState();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns the toggles other than `on` off.
    void NotifyToggleOn(Toggle& on, bool send_callback);

    std::vector<Handle<Toggle>> m_toggles;
    bool m_allow_switch_off = false;
    bool m_forcing_off = false;
};

} // namespace engine
