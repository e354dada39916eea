/*
 * Holds the group to its rule on how many toggles are on. Toggles join through Register and report
 * a switch-on through NotifyToggleOn, which turns the others off by calling back into Toggle::Set.
 * The list stores handles, so toggles that are gone are skipped when it is read.
 */
#include "engine/widgets/toggle_group.h"

#include "engine/widgets/toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool allow) {
    m_allow_switch_off = allow;
    if (!allow) {
        EnsureValidState();
    }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& handle : m_toggles) {
        if (Toggle* t = handle.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out = Toggles();
    std::erase_if(out, [](Toggle* t) { return !t->IsOn(); });
    return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool send_callback) {
    // Put back at the end rather than cleared, because a listener can start a nested pass;
    // clearing the flag there would let Toggle::Set refuse switch-offs in the rest of the outer
    // pass.
    bool was_forcing = m_forcing_off;
    m_forcing_off = true;
    // Handles, not pointers: a listener may destroy a toggle.
    std::vector<Handle<Toggle>> toggles = m_toggles;
    for (const auto& handle : toggles) {
        if (Toggle* t = handle.Get()) {
            t->Set(false, send_callback);
        }
    }
    m_forcing_off = was_forcing;
}

void ToggleGroup::EnsureValidState() {
    if (m_allow_switch_off || AnyTogglesOn()) {
        return;
    }
    std::vector<Toggle*> toggles = Toggles();
    if (!toggles.empty()) {
        toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), Handle<Toggle>(&toggle)) == m_toggles.end()) {
        m_toggles.emplace_back(&toggle);
    }
    // A toggle that joins while on wins: the one that was on before is turned off, with its
    // listeners told.
    if (toggle.IsOn()) {
        NotifyToggleOn(toggle, true);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    Handle<Toggle> handle(&toggle);
    // Also sweeps out handles whose toggle is gone.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return h == handle || !h; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool send_callback) {
    // A handle, as a listener may destroy this toggle; the loop then finds it empty and stops.
    Handle<Toggle> keep(&on);
    // A copy, since listeners may add or remove toggles and so disturb iteration over m_toggles.
    std::vector<Handle<Toggle>> toggles = m_toggles;
    bool was_forcing = m_forcing_off;
    m_forcing_off = true;
    for (const auto& handle : toggles) {
        if (!keep || !keep->IsOn()) {
            break; // a listener switched to another toggle; that change did the rest
        }
        Toggle* t = handle.Get();
        if (t && handle != keep) {
            t->Set(false, send_callback);
        }
    }
    m_forcing_off = was_forcing;
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : Toggles()) {
        // Resets the handle directly, as SetGroup(nullptr) would call Unregister and search the
        // list for each toggle. The toggles keep their on or off state.
        t->m_group.Reset();
    }
    m_toggles.clear();
}

} // namespace engine
