/*
 * Builds a small HUD tree under the parent object, with a locker and a top layer, and only records
 * what it is asked to do.
 */
#include "game/defaults/default_hud.h"

#include "core/locker.h"
#include "engine/engine.h"

namespace game {

DefaultHud::DefaultHud(engine::GameObject& parent) {
    engine::Engine& engine = parent.GetEngine();
    engine::GameObject& hud = engine.CreateObject("HUD", &parent);
    engine::GameObject& locker = engine.CreateObject("Locker", &hud);
    // The locker object starts inactive, so nothing is locked until something activates it through
    // Locker().
    locker.SetActive(false);
    m_locker = engine::Handle<core::Locker>(&locker.AddComponent<core::Locker>());
    m_top_layer = engine::Handle<engine::GameObject>(&engine.CreateObject("TopLayer", &hud));
}

void DefaultHud::InitHud() {
    m_calls.emplace_back("InitHud");
    m_built = true;
}

void DefaultHud::Free() {
    m_calls.emplace_back("Free");
    m_built = false;
}

core::Locker* DefaultHud::Locker() {
    return m_locker.Get();
}

void DefaultHud::Hide(bool instantly) {
    static_cast<void>(instantly);
    ++m_loader_hidden;
}

} // namespace game
