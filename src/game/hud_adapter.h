#pragma once

#include "engine/object.h"
#include "game/hud.h"
#include "hud/hud_controller.h"
#include "network/busy_indicator.h"

namespace game {

// The root's view of the real HUD (hud::HUDController): made with the root's object, it answers the root's HUD
// calls while the HUD object lives, and none once it is gone. It stays the request service's busy indicator for the
// root's whole life, showing the HUD's Loader while there is one.
class HudAdapter : public IHud, public network::IBusyIndicator {
public:
    HudAdapter(engine::GameObject& parent, hud::HudServices services);

    void InitHud() override;
    void Free() override;
    core::Locker* Locker() override;
    network::IBusyIndicator* Loader() override;
    engine::GameObject* TopLayer() override;
    ui_views::DropController* DropController() override;

    void Show() override;
    void Hide(bool instantly) override;

    // Null once the HUD object is gone.
    hud::HUDController* Controller() const { return m_hud.Get(); }

private:
    engine::Handle<hud::HUDController> m_hud;
};

} // namespace game
