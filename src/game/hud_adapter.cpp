/*
 * Passes the root's HUD calls on to a HUD controller held by handle. Each call fetches the pointer
 * anew, so once the object is gone the getters answer null and the actions do nothing.
 */
#include "game/hud_adapter.h"

#include "ui/loader.h"

namespace game {

HudAdapter::HudAdapter(engine::GameObject& parent, hud::HudServices services)
    : m_hud(&hud::HUDController::Create(&parent, std::move(services))) {}

void HudAdapter::InitHud() {
    if (hud::HUDController* hud = m_hud.Get()) {
        hud->InitHud();
    }
}

void HudAdapter::Free() {
    if (hud::HUDController* hud = m_hud.Get()) {
        hud->Free();
    }
}

core::Locker* HudAdapter::Locker() {
    hud::HUDController* hud = m_hud.Get();
    return hud != nullptr ? hud->Locker() : nullptr;
}

network::IBusyIndicator* HudAdapter::Loader() {
    hud::HUDController* hud = m_hud.Get();
    // The adapter hands out itself, not the loader, so a caller that keeps the pointer never holds
    // a loader that a reload destroyed; Show and Hide look the current one up.
    return hud != nullptr && hud->Loader() != nullptr ? this : nullptr;
}

engine::GameObject* HudAdapter::TopLayer() {
    hud::HUDController* hud = m_hud.Get();
    return hud != nullptr ? hud->HudTopLayer() : nullptr;
}

ui_views::DropController* HudAdapter::DropController() {
    hud::HUDController* hud = m_hud.Get();
    // A controller can exist without being built, before InitHud or after Free, and then there are
    // no drops to offer.
    return hud != nullptr && hud->IsBuilt() ? hud->DropController() : nullptr;
}

void HudAdapter::Show() {
    hud::HUDController* hud = m_hud.Get();
    if (ui::Loader* loader = hud != nullptr ? hud->Loader() : nullptr) {
        loader->Show(nullptr);
    }
}

void HudAdapter::Hide(bool instantly) {
    hud::HUDController* hud = m_hud.Get();
    if (ui::Loader* loader = hud != nullptr ? hud->Loader() : nullptr) {
        loader->Hide(instantly);
    }
}

} // namespace game
