#pragma once

#include "core/locker.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "ui/loader.h"
#include "ui_views/drop_controller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battle {
class PlayfieldHolder;
}

namespace player {
class PlayerContext;
}

namespace ui {
class WindowsController;
}

namespace hud {

class HUDContent;
class IBattleWindowOpeners;

// What the HUD follows and feeds. Each may be absent (then the HUD does without it, with a log line when it is built).
struct HudServices {
    // The player state the reward drops show; without one the HUD makes no drops.
    player::PlayerContext* player = nullptr;
    // The current battle, which chooses the half of the content that is shown.
    const battle::PlayfieldHolder* playfield = nullptr;
    // The window service, looked up when the content is built: it is made after the HUD, with the HUD's Locker.
    std::function<ui::WindowsController*()> windows;
    // What the battle HUD's missions, pause and mythic buttons open; without it they open nothing.
    IBattleWindowOpeners* battle_windows = nullptr;
};

// The HUD root: the one screen overlay in front of the game world for the whole life of the game. It holds the input
// Locker and the busy Loader from the start, and builds its content (the lobby main screen and the battle HUD) once
// per load, with the reward drops. While a window that asks for it is on top, the content fades out and its holder
// goes inactive; the top layers, the Locker and the Loader stay, so a hidden HUD still blocks input and shows that
// the game is busy.
//
// Screen order, back to front: the world; the content (the HUD's canvas); the windows layer; the three top layers;
// the tutorials on the sorting layer "Front"; the Loader and the Locker over everything. Main thread only.
class HUDController : public engine::Component {
public:
    static constexpr const char* TAG = "[HUDController] ";
    static constexpr float HUD_HIDE_TIME = 0.5f;
    // The hide key of the windows that ask the HUD to fade.
    static constexpr const char* HIDE_DEF_KEY = "def";
    static constexpr const char* CONTENT_TEMPLATE = "Prefabs/UI/HUDContent";
    static constexpr const char* FRONT_SORTING_LAYER = "Front";
    // Under the windows layer (2 and 15).
    static constexpr int CONTENT_SORT_ORDER = 0;
    // Over the windows and the panels lifted above them (200), under the tutorials.
    static constexpr int TOP_LAYER_NOT_SAFE_SORT_ORDER = 250;
    static constexpr int TOP_LAYER_SORT_ORDER = 251;
    static constexpr int HINTS_LAYER_SORT_ORDER = 252;
    // On "Front", over the tutorials (8, 10, 304); the Locker over the Loader, so a held key blocks every tap.
    static constexpr int LOADER_SORT_ORDER = 1000;
    static constexpr int LOCKER_SORT_ORDER = 1001;

    explicit HUDController(HudServices services);
    ~HUDController() override;
    HUDController(const HUDController&) = delete;
    HUDController& operator=(const HUDController&) = delete;

    // A new object "HUD" under the parent (null: the scene root) with its canvas, the content holder, the three
    // layers, the Locker and the Loader. Registers the sorting layer "Front" and the content template when missing.
    static HUDController& Create(engine::GameObject* parent, HudServices services);
    // Adds "Front" at the end of the project's sorting layers when it is not there.
    static void RegisterSortingLayers();

    // Builds the content, the reward drops and the follow of the current window, once per load.
    void InitHud();
    // Adds a hide key (once) or removes it, then fades the content out while any key is held and in when none is.
    void Hide(const std::string& key);
    void Show(const std::string& key);
    // Ends the drops' flights, destroys the content and everything in the two top layers (not the hints); InitHud
    // builds again afterwards.
    void Free();

    HUDContent* Content() const;
    // The drops of the last build (kept, freed, after Free); null before the first build or without a player.
    ui_views::DropController* DropController() const { return m_drop_controller.get(); }
    engine::GameObject* HudTopLayer() const { return m_hud_top_layer.Get(); }
    engine::GameObject* HudTopLayerNotSafe() const { return m_hud_top_layer_not_safe.Get(); }
    engine::GameObject* HudHintsLayer() const { return m_hud_hints_layer.Get(); }
    // The parent of the content; inactive once a fade-out has ended.
    engine::GameObject* HudHolder() const { return m_hud_holder.Get(); }
    core::Locker* Locker() const { return m_locker.Get(); }
    ui::Loader* Loader() const { return m_loader.Get(); }
    // The HUD as the reward drops see it.
    ui_views::IDropHud& DropHud();
    bool IsBuilt() const { return m_init_once; }
    bool IsShowed() const { return m_is_showed; }
    const std::vector<std::string>& HideKeys() const { return m_hide_keys; }

private:
    class Drops;

    void Assemble();
    void UpdateVisibility();

    HudServices m_services;
    std::string m_content_template = CONTENT_TEMPLATE;
    engine::Handle<engine::GameObject> m_hud_holder;
    engine::Handle<engine::GameObject> m_hud_top_layer_not_safe;
    engine::Handle<engine::GameObject> m_hud_top_layer;
    engine::Handle<engine::GameObject> m_hud_hints_layer;
    engine::Handle<core::Locker> m_locker;
    engine::Handle<ui::Loader> m_loader;
    engine::Handle<HUDContent> m_content;
    // Before the drops, which keep a reference to it.
    std::unique_ptr<Drops> m_drop_hud;
    std::unique_ptr<ui_views::DropController> m_drop_controller;
    bool m_init_once = false;
    bool m_is_showed = true;
    std::vector<std::string> m_hide_keys;
    engine::Tween m_hud_tween;
};

} // namespace hud
