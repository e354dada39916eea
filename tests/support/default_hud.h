#pragma once

#include "engine/object.h"
#include "game/hud.h"
#include "network/busy_indicator.h"
#include "ui/loader.h"
#include "ui_views/drop_controller.h"

#include <memory>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace player {
class PlayerContext;
}

namespace test_support {

// A plain heads-up display for root tests that watch the root's HUD calls: an object "HUD" with the input locker, a
// top layer, a content object and the real busy overlay (ui::Loader, which it shows and hides as the busy indicator,
// counting) under the given parent, and a record of the calls. Building it makes the reward drops (without currency counters, so icons
// fly to the zero point), which Free ends.
class DefaultHud : public game::IHud, public network::IBusyIndicator, public ui_views::IDropHud {
public:
    // Above the windows, below the input locker's overlay.
    static constexpr int LOADER_SORT_ORDER = 90;

    // Without a player context the HUD makes no reward drops.
    explicit DefaultHud(engine::GameObject& parent, player::PlayerContext* player = nullptr);
    ~DefaultHud() override;

    void InitHud() override;
    void Free() override;
    core::Locker* Locker() override;
    network::IBusyIndicator* Loader() override { return this; }
    engine::GameObject* TopLayer() override { return m_top_layer.Get(); }
    ui_views::DropController* DropController() override { return m_drop_controller.get(); }
    engine::GameObject* Content() override { return m_content.Get(); }
    ui::IItemDropAnimated* Money1Panel() override { return nullptr; }
    ui::IItemDropAnimated* Money2Panel() override { return nullptr; }

    void Show() override;
    void Hide(bool instantly) override;
    ui::Loader* BusyOverlay() const { return m_loader.Get(); }

    bool IsBuilt() const { return m_built; }
    int LoaderShown() const { return m_loader_shown; }
    int LoaderHidden() const { return m_loader_hidden; }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    engine::Handle<core::Locker> m_locker;
    engine::Handle<engine::GameObject> m_top_layer;
    engine::Handle<engine::GameObject> m_content;
    player::PlayerContext* m_player = nullptr;
    std::unique_ptr<ui_views::DropController> m_drop_controller;
    engine::Handle<ui::Loader> m_loader;
    bool m_built = false;
    int m_loader_shown = 0;
    int m_loader_hidden = 0;
    std::vector<std::string> m_calls;
};

} // namespace test_support
