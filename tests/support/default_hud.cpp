/*
 * Creates the HUD's objects once in the constructor and keeps them by handle, while InitHud and
 * Free only make and end the drop controller, so the HUD can be built again after Free.
 */
#include "support/default_hud.h"

#include "core/locker.h"
#include "engine/engine.h"

namespace test_support {

DefaultHud::DefaultHud(engine::GameObject& parent, player::PlayerContext* player) : m_player(player) {
    engine::Engine& engine = parent.GetEngine();
    engine::GameObject& hud = engine.CreateObject("HUD", &parent);
    engine::GameObject& locker = engine.CreateObject("Locker", &hud);
    // Switched off before the component is added, so the locker starts on an inactive object.
    locker.SetActive(false);
    m_locker = engine::Handle<core::Locker>(&locker.AddComponent<core::Locker>());
    m_content = engine::Handle<engine::GameObject>(&engine.CreateObject("Content", &hud));
    m_top_layer = engine::Handle<engine::GameObject>(&engine.CreateObject("TopLayer", &hud));
    m_loader = engine::Handle<ui::Loader>(&ui::Loader::Create(hud, LOADER_SORT_ORDER));
}

void DefaultHud::Show() {
    // Counted before the handle is checked, so a request counts even when the overlay is gone.
    ++m_loader_shown;
    if (ui::Loader* loader = m_loader.Get()) {
        loader->Show(nullptr);
    }
}

DefaultHud::~DefaultHud() = default;

void DefaultHud::InitHud() {
    // Recorded before the early return: two calls in a row leave two entries but make one
    // controller.
    m_calls.emplace_back("InitHud");
    if (m_built) {
        return;
    }
    m_built = true;
    if (m_player != nullptr) {
        m_drop_controller = std::make_unique<ui_views::DropController>(*this, *m_player);
    }
}

void DefaultHud::Free() {
    m_calls.emplace_back("Free");
    m_built = false;
    if (m_drop_controller) {
        // The controller is ended through its own Free before it is destroyed; a second Free of
        // the HUD finds none and is only recorded.
        m_drop_controller->Free();
        m_drop_controller.reset();
    }
}

core::Locker* DefaultHud::Locker() {
    return m_locker.Get();
}

void DefaultHud::Hide(bool instantly) {
    ++m_loader_hidden;
    if (ui::Loader* loader = m_loader.Get()) {
        loader->Hide(instantly);
    }
}

} // namespace test_support
